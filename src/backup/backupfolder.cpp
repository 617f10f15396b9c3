#include "backupfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "keeprule.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "sqlitecopy.h"

namespace backup {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kPartialPrefix = QStringLiteral(".partial-");

} // namespace

BackupFolder::BackupFolder()
    : BackupFolder(platform::Paths::storeRoot() + QStringLiteral("/backups"))
{
}

BackupFolder::BackupFolder(const QString &root)
    : m_root(root)
{
}

QString BackupFolder::folderName(const QDate &date)
{
    return date.toString(kDateFormat);
}

QString BackupFolder::folderOf(const QDate &date) const
{
    return m_root + QLatin1Char('/') + folderName(date);
}

QList<QDate> BackupFolder::dates() const
{
    QList<QDate> found;
    for (const QString &name : QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDate date = QDate::fromString(name, kDateFormat);
        if (date.isValid())
            found << date;
    }
    return found;
}

bool BackupFolder::backUp(const QList<EmbeddedDatabase> &databases, const QDate &today) const
{
    const QString target = folderOf(today);
    if (QFileInfo::exists(target))
        return false;
    const auto cannotWrite = [this](const QString &why) {
        return platform::Error(QStringLiteral("The backup cannot be written to %1: %2").arg(m_root, why));
    };
    if (!QDir().mkpath(m_root))
        throw cannotWrite(QStringLiteral("the folder cannot be made."));
    removeStalePartials();

    // Removed by its destructor unless it became the day's folder.
    QTemporaryDir partial(m_root + QLatin1Char('/') + kPartialPrefix + folderName(today) + QStringLiteral("-XXXXXX"));
    if (!partial.isValid())
        throw cannotWrite(partial.errorString());
    try {
        for (const EmbeddedDatabase &database : databases)
            copyDatabase(database.file, partial.filePath(database.copyName()));
    } catch (const platform::Error &e) {
        throw cannotWrite(e.message());
    }
    if (!QDir().rename(partial.path(), target)) {
        // Another program started at the same moment and made today's backup first.
        if (QFileInfo::exists(target))
            return false;
        throw cannotWrite(QStringLiteral("%1 cannot be renamed to %2.").arg(partial.path(), target));
    }
    partial.setAutoRemove(false);
    applyKeepRule(today);
    return true;
}

void BackupFolder::removeStalePartials() const
{
    // Left by a program that was stopped in the middle of a backup. A recent one may
    // belong to a program that is making its backup right now.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    const QDir dir(m_root);
    for (const QFileInfo &info : dir.entryInfoList({kPartialPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        if (info.lastModified() < before)
            QDir(info.filePath()).removeRecursively();
    }
}

void BackupFolder::applyKeepRule(const QDate &today) const
{
    // A backup that cannot be removed now stays until the next day's backup tries again.
    for (const QDate &date : backupsToRemove(dates(), today))
        QDir(folderOf(date)).removeRecursively();
}

} // namespace backup
