#pragma once
// Listing the backups and putting one back in place of the embedded databases, for
// qalmotor-setup. A restore checks the backup first, refuses while a program has the
// databases open, keeps the current databases aside, and replaces both or neither.
#include <QDate>
#include <QString>
#include <QStringList>

#include "backupfolder.h"

namespace platform {
class AliasRegistry;
}

namespace backup {

// The day a person names: "2026-12-12", or the counter's own form with the
// Buddhist-era year "12/12/2569". Invalid when the text is neither.
QDate parseBackupDay(const QString &text);

// One line per backup, oldest first, with the sizes of its copies, then the folders
// kept aside by earlier restores. Raises platform::Error when the databases are not
// embedded.
QStringList listBackups(const platform::AliasRegistry &aliases, const BackupFolder &folder);

// Restores the backup of a day (any form parseBackupDay takes), or a folder kept aside
// by an earlier restore named as listBackups shows it. Returns the lines that say what
// was done. Raises platform::Error, with the databases unchanged, when the backup is
// missing or damaged, a program has the databases open, or a file cannot be written.
QStringList restoreBackup(const QString &which, const platform::AliasRegistry &aliases, const BackupFolder &folder);

// How a branch whose databases are on a Firebird server backs them up and restores
// them with the server's own tool.
QString serverBackupAdvice();

} // namespace backup
