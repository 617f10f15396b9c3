/*
 * Lists the day backups and the aside folders, and restores one of them. Every entry point first
 * calls embeddedOrRefuse. A restore then runs in fixed steps: resolve the folder, take the
 * exclusive use lock, check every copy, copy the current databases into a new aside folder, and
 * replace the databases one by one. Until the aside copies exist, every error says nothing was
 * changed. After that, a failed replacement puts back the databases already replaced.
 */
#include "restore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "platform/clock.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "sqlitecopy.h"
#include "uselock.h"

namespace backup {

namespace {

// Name prefix of the folders, in the backups root beside the day folders, that hold the databases
// as they were before a restore.
const QString kAsidePrefix = QStringLiteral("before-restore-");

// Refuses when neither database is an embedded file, adding the server advice to the message.
QList<EmbeddedDatabase> embeddedOrRefuse(const platform::AliasRegistry &aliases)
{
    const QList<EmbeddedDatabase> databases = embeddedDatabases(aliases);
    if (databases.isEmpty())
        throw platform::Error(QStringLiteral("The databases of this installation are not embedded files.\n")
                              + serverBackupAdvice());
    return databases;
}

// The timestamp in these names runs from year down to second, so sorting by name also sorts by
// time.
QStringList asideFolders(const BackupFolder &folder)
{
    return QDir(folder.root()).entryList({kAsidePrefix + QLatin1Char('*')}, QDir::Dirs, QDir::Name);
}

// C locale with one decimal, so the sizes look the same whatever the user's locale is.
QString size(const QString &file)
{
    return QLocale::c().formattedDataSize(QFileInfo(file).size(), 1, QLocale::DataSizeTraditionalFormat);
}

// One entry per database, for example "QALMOTOR.db 1.2 MB, QALPRB.db missing".
QString contents(const QString &folder, const QList<EmbeddedDatabase> &databases)
{
    QStringList parts;
    for (const EmbeddedDatabase &database : databases) {
        const QString copy = folder + QLatin1Char('/') + database.copyName();
        parts << (QFileInfo::exists(copy) ? QStringLiteral("%1 %2").arg(database.copyName(), size(copy))
                                          : QStringLiteral("%1 missing").arg(database.copyName()));
    }
    return parts.join(QStringLiteral(", "));
}

// The folder of the backup a person named.
QString sourceFolder(const QString &which, const BackupFolder &folder)
{
    // An aside name is taken only when it has the prefix, has no '/', and is one of the folders
    // asideFolders lists. Otherwise the text is read as a day.
    const QString trimmed = which.trimmed();
    if (trimmed.startsWith(kAsidePrefix) && !trimmed.contains(QLatin1Char('/')) && asideFolders(folder).contains(trimmed))
        return folder.root() + QLatin1Char('/') + trimmed;
    const QDate day = parseBackupDay(trimmed);
    if (!day.isValid())
        throw platform::Error(QStringLiteral("%1 is no date: give the day of the backup as 2026-12-31 or 31/12/2569.")
                                  .arg(trimmed));
    const QString source = folder.folderOf(day);
    // The error lists every day that does have a backup, so the person can pick one.
    if (!QFileInfo(source).isDir()) {
        QStringList days;
        for (const QDate &date : folder.dates())
            days << BackupFolder::folderName(date);
        throw platform::Error(QStringLiteral("There is no backup of %1 in %2. %3")
                                  .arg(BackupFolder::folderName(day), folder.root(),
                                       days.isEmpty() ? QStringLiteral("There are no backups.")
                                                      : QStringLiteral("Backups: ") + days.join(QStringLiteral(", "))));
    }
    return source;
}

} // namespace

// The ISO form is tried first, so text that is valid ISO never reaches the counter's format. A
// date read in the counter's format holds a Buddhist-era year and is turned into its Gregorian
// day.
QDate parseBackupDay(const QString &text)
{
    const QDate iso = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid())
        return iso;
    QDate buddhist;
    if (platform::DateFormat::tryFromText(text.trimmed(), &buddhist))
        return platform::Clock::toGregorian(buddhist);
    return {};
}

// Day lines show the folder name, the day in the counter's own form, and the contents. Aside
// folders follow, with the same contents column.
QStringList listBackups(const platform::AliasRegistry &aliases, const BackupFolder &folder)
{
    const QList<EmbeddedDatabase> databases = embeddedOrRefuse(aliases);
    QStringList lines;
    for (const QDate &date : folder.dates()) {
        lines << QStringLiteral("%1  (%2)  %3")
                     .arg(BackupFolder::folderName(date), platform::DateFormat::toText(platform::Clock::toBuddhist(date)),
                          contents(folder.folderOf(date), databases));
    }
    for (const QString &name : asideFolders(folder))
        lines << QStringLiteral("%1  (kept aside by a restore)  %2").arg(name, contents(folder.root() + QLatin1Char('/') + name, databases));
    return lines;
}

// Every check happens before anything is written. The missing or damaged backup case and the lock
// case both raise errors while the live files are untouched.
QStringList restoreBackup(const QString &which, const platform::AliasRegistry &aliases, const BackupFolder &folder)
{
    const QList<EmbeddedDatabase> databases = embeddedOrRefuse(aliases);
    const QString source = sourceFolder(which, folder);

    QStringList files;
    for (const EmbeddedDatabase &database : databases)
        files << database.file;
    // The lock lives in `inUse` until the function returns, so no program taking its shared lock
    // can open the databases during the restore.
    const auto inUse = UseLock::tryTake(files, UseLock::Mode::Exclusive);
    if (!inUse)
        throw platform::Error(QStringLiteral("A program has the databases open. Close every qalmotor and qalmotor-basic "
                                             "window and run the restore again; nothing was changed."));

    // Every copy is checked before any database is touched, so a backup that is bad in only one of
    // its files still changes nothing.
    for (const EmbeddedDatabase &database : databases) {
        const QString copy = source + QLatin1Char('/') + database.copyName();
        if (!QFileInfo::exists(copy))
            throw platform::Error(QStringLiteral("The backup %1 holds no copy of %2; nothing was changed.").arg(source, database.alias));
        try {
            checkDatabase(copy, database.id);
        } catch (const platform::Error &e) {
            // The checker's message is wrapped so the person also learns that nothing was changed.
            throw platform::Error(QStringLiteral("The backup cannot be used: %1 Nothing was changed.").arg(e.message()));
        }
    }

    // The databases as they are now, so that the restore can be undone.
    // A new folder each time, also for two restores within one second.
    const QString stamp = folder.root() + QLatin1Char('/') + kAsidePrefix
        + platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = stamp;
    // When that name exists already, the suffixes -2, -3 and so on are tried in turn, for example
    // before-restore-2026-12-12-093015-2.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stamp + QLatin1Char('-') + QString::number(n);
    QStringList done;
    try {
        if (!QDir().mkpath(aside))
            throw platform::Error(QStringLiteral("The folder %1 cannot be made.").arg(aside));
        for (const EmbeddedDatabase &database : databases) {
            // A live database file that does not exist has nothing to keep, so the aside folder
            // then lacks its copy.
            if (QFileInfo::exists(database.file))
                copyDatabase(database.file, aside + QLatin1Char('/') + database.copyName());
        }
    } catch (const platform::Error &e) {
        // Removes whatever part of the aside folder was made, so a failed keep leaves no stray
        // folder.
        QDir(aside).removeRecursively();
        throw platform::Error(QStringLiteral("The current databases cannot be kept aside: %1 Nothing was changed.").arg(e.message()));
    }
    done << QStringLiteral("kept the current databases in %1").arg(aside);

    // Each copy replaces its database in one transaction; when the second fails the
    // first is put back as it was.
    QList<EmbeddedDatabase> replaced;
    // `replaced` holds the databases already overwritten. When a later copy fails, only those are
    // put back from the aside folder. The database whose copy failed was written in one
    // transaction and stays as it was.
    for (const EmbeddedDatabase &database : databases) {
        try {
            copyDatabase(source + QLatin1Char('/') + database.copyName(), database.file);
        } catch (const platform::Error &e) {
            QStringList undone;
            for (const EmbeddedDatabase &earlier : replaced) {
                const QString kept = aside + QLatin1Char('/') + earlier.copyName();
                try {
                    copyDatabase(kept, earlier.file);
                } catch (const platform::Error &) {
                    // A put-back that fails does not stop the others. Its message names the file
                    // to copy by hand.
                    undone << QStringLiteral("%1 cannot be put back; copy %2 over %3 by hand.").arg(earlier.alias, kept, earlier.file);
                }
            }
            throw platform::Error(QStringLiteral("%1 cannot be restored: %2 %3")
                                      .arg(database.alias, e.message(),
                                           undone.isEmpty() ? QStringLiteral("The databases are as they were.") : undone.join(QLatin1Char(' '))));
        }
        replaced << database;
        done << QStringLiteral("restored %1 (%2) from %3").arg(database.alias, database.file, source + QLatin1Char('/') + database.copyName());
    }
    return done;
}

// The text embeddedOrRefuse adds to its refusal, for branches whose databases are on a server.
QString serverBackupAdvice()
{
    return QStringLiteral(
        "On a Firebird server the databases are backed up with the server's own tool, gbak; qalmotor makes\n"
        "no copies of a server database. Back up both databases every day (from the server's scheduler):\n"
        "  gbak -b -user SYSDBA -password PASSWORD HOST:/path/QALMOTOR.fdb /backups/QALMOTOR-2026-12-31.fbk\n"
        "  gbak -b -user SYSDBA -password PASSWORD HOST:/path/QALPRB.fdb /backups/QALPRB-2026-12-31.fbk\n"
        "To restore, first restore into a new file to check the backup:\n"
        "  gbak -c -user SYSDBA -password PASSWORD /backups/QALMOTOR-2026-12-31.fbk HOST:/path/QALMOTOR-check.fdb\n"
        "then close every qalmotor program and replace the database:\n"
        "  gbak -rep -user SYSDBA -password PASSWORD /backups/QALMOTOR-2026-12-31.fbk HOST:/path/QALMOTOR.fdb");
}

} // namespace backup
