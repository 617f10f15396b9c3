#pragma once
// The backups folder of the store (<store>/backups): one folder per day named by its
// Gregorian date (2026-12-12) holding a copy of each embedded database (QALMOTOR.db,
// QALPRB.db). A day's folder appears whole or not at all: the copies are made in a
// hidden folder beside it that is renamed when the last copy is done.
#include <QDate>
#include <QList>
#include <QString>

#include "embeddeddatabases.h"

namespace backup {

class BackupFolder
{
public:
    BackupFolder();                       // <store>/backups
    explicit BackupFolder(const QString &root);

    const QString &root() const { return m_root; }
    static QString folderName(const QDate &date);    // "2026-12-12"
    QString folderOf(const QDate &date) const;
    // The days that have a backup, oldest first.
    QList<QDate> dates() const;

    // Makes the backup of `today` unless it exists, then removes the backups that the
    // keep rule lets go. Returns false when there was one already. Raises
    // platform::Error naming the folder and the reason when the copy cannot be made;
    // nothing half made is left behind then.
    bool backUp(const QList<EmbeddedDatabase> &databases, const QDate &today) const;

private:
    void removeStalePartials() const;
    void applyKeepRule(const QDate &today) const;
    QString m_root;
};

} // namespace backup
