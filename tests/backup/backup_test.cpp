// The day's backup on real SQLite files: a consistent copy while another connection
// has a write transaction open, one backup a day, the keep rule applied on disk, and a
// folder that cannot be written or a write that fails half way reported with nothing half made left.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "backup/dailybackup.h"
#include "backup/sqlitecopy.h"
#include "backup/uselock.h"
#include "backup_fixture.h"
#include "platform/error.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using BackUp = InstalledStore;

TEST_F(BackUp, CopyTakenDuringAnOpenWriteTransactionIsTheCommittedStateAndOpens)
{
    addPolicy(motorFile(), QStringLiteral("00000001"));
    engine::Connection writer(QStringLiteral("QalMotor"));
    writer.openSqlite(motorFile());
    writer.beginTransaction();
    writer.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO) values (?, ?)"), {QStringLiteral("00000002"), QStringLiteral("P2")});
    writer.exec(QStringLiteral("update MOTOR set BRANCH = ? where POLNO = ?"), {QStringLiteral("0101"), QStringLiteral("00000001")});

    ASSERT_TRUE(m_backups.backUp(databases(), m_today));
    writer.commit();

    for (const auto &database : databases())
        EXPECT_NO_THROW(backup::checkDatabase(copyOf(m_today, database.copyName()), database.id)) << database.alias.toStdString();
    EXPECT_TRUE(hasPolicy(copyOf(m_today), QStringLiteral("00000001")));
    EXPECT_FALSE(hasPolicy(copyOf(m_today), QStringLiteral("00000002"))) << "an uncommitted row was copied";
    engine::Connection copy(QStringLiteral("QalMotor"));
    copy.openSqlite(copyOf(m_today));
    EXPECT_EQ(copy.scalar(QStringLiteral("select BRANCH from MOTOR where POLNO = '00000001'")).toString(), QString());
    EXPECT_TRUE(hasPolicy(motorFile(), QStringLiteral("00000002"))) << "the writer's commit went through after the copy";
}

TEST_F(BackUp, OneBackupADayAndTheKeepRuleAppliedToTheFolder)
{
    for (const QDate &day : {QDate(2026, 10, 15), QDate(2026, 10, 31), QDate(2026, 12, 11)})
        ASSERT_TRUE(m_backups.backUp(databases(), day));
    addPolicy(motorFile(), QStringLiteral("00000001"));
    ASSERT_TRUE(m_backups.backUp(databases(), m_today));
    addPolicy(motorFile(), QStringLiteral("00000002"));
    EXPECT_FALSE(m_backups.backUp(databases(), m_today)) << "today's backup existed already";
    EXPECT_FALSE(hasPolicy(copyOf(m_today), QStringLiteral("00000002"))) << "today's backup was overwritten";

    EXPECT_EQ(m_backups.dates(), (QList<QDate>{{2026, 10, 31}, {2026, 12, 11}, {2026, 12, 12}}));
    EXPECT_EQ(QDir(m_backups.root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("2026-10-31"), QStringLiteral("2026-12-11"), QStringLiteral("2026-12-12")}))
        << "nothing else is left in the folder";
}

TEST_F(BackUp, FolderThatCannotBeWrittenIsReportedAndLeavesNothingHalfMade)
{
    // A file where the folder should be: not writable for any user, root included.
    QFile blocker(m_backups.root());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_backups.root()).path()) && blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        m_backups.backUp(databases(), m_today);
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().contains(m_backups.root())) << e.message().toStdString();
    }

    // A copy that fails half way (the day's copy of QALPRB cannot be made) leaves no
    // day folder and no partial folder.
    ASSERT_TRUE(blocker.remove());
    auto withMissing = databases();
    withMissing[1].file = m_stores.path(QStringLiteral("gone/QALPRB.db"));
    EXPECT_THROW(m_backups.backUp(withMissing, m_today), platform::Error);
    EXPECT_TRUE(QDir(m_backups.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(m_backups.backUp(databases(), m_today)) << "the next try makes the backup";
}

TEST_F(BackUp, WriteThatFailsHalfWayIsReportedAndLeavesNothingHalfMade)
{
    // Files of this process may grow to 64 KiB only, less than the QALMOTOR copy needs:
    // its writes fail part of the way through, as on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        m_backups.backUp(databases(), m_today);
    } catch (const platform::Error &e) {
        message = e.message();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_GT(QFileInfo(motorFile()).size(), small.rlim_cur);
    EXPECT_TRUE(message.contains(QStringLiteral("QALMOTOR.db cannot be copied")) && message.contains(m_backups.root()))
        << message.toStdString();
    EXPECT_TRUE(QDir(m_backups.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(BackUp, DailyBackupReportsOnTheCallingThread)
{
    backup::DailyBackup daily;
    QSignalSpy finished(&daily, &backup::DailyBackup::finished);
    daily.start(databases(), m_backups, m_today);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    EXPECT_EQ(finished.at(0).at(1).toString(), QString());
    EXPECT_TRUE(QFile::exists(copyOf(m_today)));

    backup::DailyBackup broken;
    QSignalSpy failed(&broken, &backup::DailyBackup::finished);
    broken.start(databases(), backup::BackupFolder(motorFile()), m_today);   // a file as the folder
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.at(0).at(0).toBool(), false);
    EXPECT_TRUE(failed.at(0).at(1).toString().contains(motorFile()));
}

TEST(UseLock, SharedLocksLiveTogetherAndAnExclusiveOneExcludesThem)
{
    TempStores stores;
    const QStringList files{stores.path(QStringLiteral("a.db")), stores.path(QStringLiteral("b.db"))};
    using Mode = backup::UseLock::Mode;
    {
        auto program = backup::UseLock::tryTake(files, Mode::Shared);
        auto second = backup::UseLock::tryTake(files, Mode::Shared);
        ASSERT_TRUE(program && second);
        EXPECT_FALSE(backup::UseLock::tryTake(files, Mode::Exclusive));
        program.reset();
        EXPECT_FALSE(backup::UseLock::tryTake({files[1]}, Mode::Exclusive)) << "one program still runs";
    }
    auto restore = backup::UseLock::tryTake(files, Mode::Exclusive);
    ASSERT_TRUE(restore);
    EXPECT_FALSE(backup::UseLock::tryTake({files[0]}, Mode::Shared));
    restore.reset();
    EXPECT_TRUE(backup::UseLock::tryTake(files, Mode::Shared));
}

} // namespace
