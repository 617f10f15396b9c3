// Start-up: aliases made from myinifile.ini only when missing, an alias error shown
// without stopping the start-up, a database that cannot be connected ending it with
// a message that names the database.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "backup/dailybackup.h"
#include "backup/restore.h"
#include "backup/uselock.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "data/dm.h"
#include "data/installer.h"
#include "edition/edition.h"
#include "platform/aliasregistry.h"
#include "platform/inifile.h"
#include "platform/log.h"
#include "recording_messages.h"
#include "shell/aliassetup.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "temp_stores.h"
#include "transfer/sendledger.h"

namespace {

// Writes myinifile.ini where the start-up reads it. The ASSERT returns only from this helper.
void writeConfig(const TempStores &stores, const QString &text)
{
    QFile f(stores.programFolder() + QStringLiteral("/myinifile.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A fresh AliasRegistry is built on each call, so the value comes from the stored aliases, not
// from the registry object the test passed in.
QString location(const char *alias)
{
    // The SERVER NAME parameter holds the location: the server name followed by the DbPath. With
    // an empty server, ":C:\...\QALPRB" stays ":C:\...\QALPRB".
    return platform::AliasRegistry().find(QLatin1String(alias))->param(QStringLiteral("SERVER NAME"));
}

TEST(AliasSetup, LocationsJoinServerAndPathAndAnExistingAliasIsNeverChanged)
{
    TempStores stores;
    writeConfig(stores, QStringLiteral("[Settings]\nServer Name=\nDbPath1=:C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB\n"
                                       "DbPath2=:/data/QALMOTOR.fdb\n"));
    // With Server Name empty, each location is just its DbPath, leading colon included.
    platform::AliasRegistry aliases;
    shell::setUpAliases(aliases);
    EXPECT_EQ(location("QALPRB"), QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB"));
    EXPECT_EQ(location("QALMOTOR"), QStringLiteral(":/data/QALMOTOR.fdb"));
    // Besides the two database aliases, a "Transfer" alias is made. Its driver, path and default
    // driver are fixed, not taken from the file.
    const auto transfer = aliases.find(QStringLiteral("Transfer"));
    ASSERT_TRUE(transfer.has_value());
    EXPECT_EQ(transfer->driver, QStringLiteral("STANDARD"));
    EXPECT_EQ(transfer->param(QStringLiteral("PATH")), QStringLiteral("C:\\Qalmotor\\Transfer"));
    EXPECT_EQ(transfer->param(QStringLiteral("DEFAULT DRIVER")), QStringLiteral("PARADOX"));
    // The database aliases get the user name SYSDBA.
    EXPECT_EQ(aliases.find(QStringLiteral("QALPRB"))->param(QStringLiteral("USER NAME")), QStringLiteral("SYSDBA"));

    // Editing the file after the first start changes nothing at the next one.
    writeConfig(stores, QStringLiteral("[Settings]\nServer Name=otherhost\nDbPath1=:x\nDbPath2=:y\n"));
    // Second call on the same registry: the aliases already exist, so the new server name and
    // paths in the file are not used.
    shell::setUpAliases(aliases);
    EXPECT_EQ(location("QALMOTOR"), QStringLiteral(":/data/QALMOTOR.fdb"));
    EXPECT_EQ(location("QALPRB"), QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB"));
}

TEST(Startup, DatabaseThatCannotBeConnectedEndsTheProgramNamingIt)
{
    TempStores stores;
    RecordingMessages messages;
    // No configuration file: the aliases get an empty server name and cannot connect.
    shell::Startup startup;
    // start() returns false when the program must end.
    EXPECT_FALSE(startup.start());
    ASSERT_EQ(messages.shown().size(), 1);
    // The one message is an error and names "QalMotor".
    EXPECT_EQ(messages.shown()[0].kind, widgets::MessageKind::Error);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("QalMotor"))) << messages.last().toStdString();
    // The main window exists but has not been shown.
    EXPECT_FALSE(startup.mainWindow()->isVisible());
    EXPECT_EQ(location("QALPRB"), QString()) << "the alias was made from the missing file's empty values";
}

// A server that does not answer at start-up: the message names the database, the
// server and its path and says what to check, in Thai; the driver's own words go to
// the program's log only.
TEST(Startup, AServerThatDoesNotAnswerIsNamedWithWhatToCheck)
{
    TempStores stores;
    RecordingMessages messages;
    // The server name given here is one the test expects not to answer, so the connection fails
    // for a network reason rather than an empty name.
    writeConfig(stores, QStringLiteral("[Settings]\nServer Name=127.0.0.1/1\nDbPath1=:/srv/qalmotor/QALPRB.FDB\n"
                                       "DbPath2=:/srv/qalmotor/QALMOTOR.FDB\n"));
    shell::Startup startup;
    EXPECT_FALSE(startup.start());
    ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
    const QString text = messages.last();
    // The message names the server and the QALMOTOR database path from DbPath2, and the text is in
    // Thai.
    EXPECT_TRUE(text.startsWith(QStringLiteral("เปิดฐานข้อมูล QalMotor ไม่ได้\nเครื่องแม่ข่าย 127.0.0.1/1 ไม่ตอบสนอง "
                                               "(ฐานข้อมูล /srv/qalmotor/QALMOTOR.FDB) กรุณาตรวจสอบ")))
        << text.toStdString();
    // After the two allowed Latin names are removed, no run of three or more Latin letters may
    // remain, so no English driver text reaches the message.
    EXPECT_FALSE(QString(text).remove(QStringLiteral("QalMotor")).remove(QStringLiteral("/srv/qalmotor/QALMOTOR.FDB"))
                     .contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
        << text.toStdString();
    QFile log(platform::logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The driver's own wording is found in the program's log instead.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Unable to complete network request")));
}

TEST(Startup, AliasErrorIsShownAndTheStartUpGoesOn)
{
    TempStores stores;
    RecordingMessages messages;
    // A directory at the alias file's path makes writing the aliases fail.
    ASSERT_TRUE(QDir().mkpath(platform::AliasRegistry::defaultFile()));   // cannot be written
    shell::Startup startup;
    // The start still fails, because no configuration exists and the databases cannot be
    // connected.
    EXPECT_FALSE(startup.start());
    // Two messages in order: first the alias error naming its file, then the database error. This
    // shows the start-up went on after the first.
    ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(platform::AliasRegistry::defaultFile()));
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("QalMotor"))) << "the data module was still created";
}

TEST(Startup, PreparedInstallationStartsWithTheMainWindowShown)
{
    TempStores stores;
    RecordingMessages messages;
    // Running the installer first gives the start-up databases it can open.
    data::Installer({}).run();
    shell::Startup startup;
    ASSERT_TRUE(startup.start()) << messages.last().toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    // The main window opens maximized.
    EXPECT_TRUE(startup.mainWindow()->isMaximized());
    // Dm is the global data module; after a successful start it exists and both databases are
    // open.
    ASSERT_NE(Dm, nullptr);
    EXPECT_TRUE(Dm->Database1.isOpen());
    EXPECT_TRUE(Dm->Database2.isOpen());
    EXPECT_TRUE(startup.mainWindow()->action(QStringLiteral("Disk1"))->isEnabled());
}

// A damaged myinifile.ini: the start-up says which lines it did not use and goes on
// with the defaults for them.
TEST(Startup, DamagedSettingsLinesAreNamedAndTheStartUpGoesOn)
{
    TempStores stores;
    RecordingMessages messages;
    data::Installer({}).run();
    writeConfig(stores, QStringLiteral("[Settings]\nDrive=A\nPath A:\\\n\x7f\x7f\x7f\n"));
    shell::Startup startup;
    ASSERT_TRUE(startup.start()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, widgets::MessageKind::Warning);
    // A single warning, not an error, quotes each unused line as written after its number. The
    // start-up still succeeds.
    EXPECT_EQ(messages.last(), QStringLiteral("แฟ้ม myinifile.ini มีบรรทัดที่อ่านไม่ได้ โปรแกรมไม่ใช้บรรทัดเหล่านี้และใช้ค่าเดิมแทน\n"
                                              "บรรทัดที่ 3: Path A:\\\nบรรทัดที่ 4: \x7f\x7f\x7f"));
    EXPECT_TRUE(startup.mainWindow()->isVisible());
}

// At start-up the program names once the days before today whose policies never
// went to head office: the full edition from its send ledger, the basic edition from
// the policies' TRANSFER marks.
TEST(Startup, TheDaysWhosePoliciesNeverWentAreNamedOnce)
{
    // Each edition runs with fresh stores, because the two editions find unsent days from
    // different sources.
    for (const edition::Edition e : {edition::Edition::Full, edition::Edition::Basic}) {
        SCOPED_TRACE(e == edition::Edition::Full ? "full" : "basic");
        TempStores stores;
        RecordingMessages messages;
        edition::set(e);
        // The clock is fixed at 27 May 2007, which the stored dates write in the Buddhist era:
        // 2007 + 543 gives 27/05/2550.
        platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(8, 30)));
        data::Installer({}).run();
        {
            // The data module is destroyed at the closing brace, before the start-up creates its
            // own.
            TDm dm{platform::AliasRegistry()};
            const auto policy = [&](const char *polno, const QDate &day, const char *mark) {
                // POLNO and PRBPOLNO get the same value; only KEYDATE and the TRANSFER mark matter
                // here.
                dm.Database2.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, KEYDATE, TRANSFER) values (?, ?, ?, ?)"),
                                  {QLatin1String(polno), QLatin1String(polno), day, QLatin1String(mark)});
            };
            // The 24th is marked sent and also recorded in the ledger below, so both editions
            // treat it as gone. The 25th and 26th are unsent, and the 27th is today and is not
            // named.
            policy("10000001", QDate(2550, 5, 24), "Y");
            policy("10000002", QDate(2550, 5, 25), "N");
            policy("10000003", QDate(2550, 5, 26), "N");
            policy("10000004", QDate(2550, 5, 27), "N"); // today's sales go tonight
            transfer::LedgerEntry sent;
            sent.from = sent.to = QDate(2550, 5, 24);
            // This ledger entry covers only the 24th.
            transfer::recordInLedger(dm.Database2, sent);
        }
        shell::Startup startup;
        ASSERT_TRUE(startup.start()) << messages.last().toStdString();
        // Exactly one message, naming the 25th and 26th in date order.
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("ยังไม่ได้ส่งข้อมูลกรมธรรม์ของวันที่ 25/05/2550, 26/05/2550 ให้บริษัท")});
        // The clock and edition are put back for later tests. A failed ASSERT above ends the test
        // before this point and leaves them set.
        platform::Clock::reset();
        edition::set(edition::Edition::Full);
    }
}

// The day's backup runs beside the program: made once a day, its failure told once
// with the program going on, and while the program runs a restore is refused.
TEST(Startup, DailyBackupIsMadeWhileTheProgramRunsAndBlocksARestore)
{
    TempStores stores;
    RecordingMessages messages;
    data::Installer({}).run();
    platform::Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    // BackupFolder lists the backups made, by date.
    const backup::BackupFolder backups;
    {
        shell::Startup startup;
        ASSERT_TRUE(startup.start()) << messages.last().toStdString();
        ASSERT_NE(startup.dailyBackup(), nullptr);
        // finished carries success as its first argument.
        QSignalSpy finished(startup.dailyBackup(), &backup::DailyBackup::finished);
        // Waits up to 20 seconds for the backup, which runs while the program goes on.
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_TRUE(finished.at(0).at(0).toBool());
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().toStdString();
        // Exactly one backup exists, for the fixed day.
        EXPECT_EQ(backups.dates(), QList<QDate>{QDate(2026, 12, 12)});
        // While the Startup object lives, the restore must throw a platform::Error saying the
        // databases are open.
        try {
            backup::restoreBackup(QStringLiteral("2026-12-12"), platform::AliasRegistry(), backups);
            ADD_FAILURE() << "restored under a running program";
        } catch (const platform::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("A program has the databases open"))) << e.message().toStdString();
        }
    }
    // The Startup was destroyed at the closing brace, so the same restore now goes through.
    EXPECT_NO_THROW(backup::restoreBackup(QStringLiteral("2026-12-12"), platform::AliasRegistry(), backups))
        << "the program has ended";
    platform::Clock::reset();
}

TEST(Startup, BackupThatFailsIsToldOnceAndTheProgramGoesOn)
{
    TempStores stores;
    RecordingMessages messages;
    data::Installer({}).run();
    // A plain file at the backup root makes creating the backup folder fail.
    QFile blocker(backup::BackupFolder().root());   // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    shell::Startup startup;
    ASSERT_TRUE(startup.start());
    QSignalSpy finished(startup.dailyBackup(), &backup::DailyBackup::finished);
    ASSERT_TRUE(finished.wait(20000));
    // Lets events posted around the finished signal run before the messages are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages.shown()[0].kind, widgets::MessageKind::Error);
    // The one error starts with the daily-backup failure text and names the backup root.
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("สำรองข้อมูลประจำวันไม่สำเร็จ")));
    EXPECT_TRUE(messages.last().contains(backup::BackupFolder().root()));
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    // The failed backup leaves the program running with its database open.
    EXPECT_TRUE(Dm->Database2.isOpen());
}

TEST(Startup, ProgramStartedDuringARestoreWaitsThenEndsWithAMessage)
{
    TempStores stores;
    RecordingMessages messages;
    data::Installer({}).run();
    // Collects the embedded database files and takes an exclusive use lock on them, the lock a
    // restore holds.
    QStringList files;
    for (const auto &database : backup::embeddedDatabases(platform::AliasRegistry()))
        files << database.file;
    const auto restoring = backup::UseLock::tryTake(files, backup::UseLock::Mode::Exclusive);
    // The lock stays held while "restoring" lives, which covers the whole start below.
    ASSERT_TRUE(restoring);
    shell::Startup startup;
    EXPECT_FALSE(startup.start());
    // While the lock is held, no data module is created.
    EXPECT_EQ(startup.dataModule(), nullptr) << "the databases were opened during the restore";
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("ฐานข้อมูลกำลังถูกกู้คืน")));
}

} // namespace
