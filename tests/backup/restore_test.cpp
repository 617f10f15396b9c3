// Restoring a backup on real SQLite files: a policy deleted after the backup comes
// back and the current databases are kept aside (and can be put back the same way);
// a restore is refused, with nothing changed, while a program (this one or another
// process) has the databases open or when the backup is missing or damaged.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "backup/restore.h"
#include "backup/uselock.h"
#include "backup_fixture.h"
#include "platform/error.h"

namespace {

// Each test starts from the state set up here: the backup of the fixture's day holds policy
// 00000001, while the live QALMOTOR file has since lost 00000001 and gained 00000002. A restore
// that works therefore swaps which of the two policies is present, and a refused restore leaves
// both as they are.
class Restore : public InstalledStore
{
protected:
    // The order matters: the backup is taken after 00000001 is added and before it is deleted and
    // 00000002 is added, so the two states differ in exactly these two policies.
    void SetUp() override
    {
        InstalledStore::SetUp();
        addPolicy(motorFile(), QStringLiteral("00000001"));
        // A fatal assertion in SetUp ends SetUp, and gtest then skips the test body, so no test
        // runs against a missing backup.
        ASSERT_TRUE(m_backups.backUp(databases(), m_today));
        deletePolicy(motorFile(), QStringLiteral("00000001"));
        addPolicy(motorFile(), QStringLiteral("00000002"));
    }

    // Restores the backup named by `which`, using a fresh alias registry and the fixture's backup
    // folder. It returns the lines reporting what was done; the first test expects three of them:
    // the aside folder, then QALMOTOR, then QALPRB.
    QStringList restore(const QString &which) { return backup::restoreBackup(which, platform::AliasRegistry(), m_backups); }

    // Gives the message of the platform::Error thrown by a refused restore. If the restore goes
    // through, it returns a null QString, on which the callers' contains checks fail. Errors of
    // any other type propagate.
    QString refusal(const QString &which)
    {
        try {
            restore(which);
        } catch (const platform::Error &e) {
            return e.message();
        }
        return QString();
    }

    // Gives folder names, not paths, under the backup root that match before-restore-*. A refused
    // restore must leave this list empty.
    QStringList asideFolders() const
    {
        return QDir(m_backups.root()).entryList({QStringLiteral("before-restore-*")}, QDir::Dirs);
    }

    // Checks the state SetUp left: 00000001 absent, 00000002 present, and nothing kept aside.
    void expectUnchanged()
    {
        EXPECT_FALSE(hasPolicy(motorFile(), QStringLiteral("00000001")));
        EXPECT_TRUE(hasPolicy(motorFile(), QStringLiteral("00000002")));
        EXPECT_TRUE(asideFolders().isEmpty());
    }
};

TEST_F(Restore, BringsBackAPolicyDeletedAfterTheBackupAndKeepsTheCurrentDatabasesAside)
{
    // This is the same backup the other tests call 2026-12-12. The listing test shows the two
    // forms side by side.
    const QStringList done = restore(QStringLiteral("12/12/2569"));   // the counter's own date form
    EXPECT_TRUE(hasPolicy(motorFile(), QStringLiteral("00000001")));
    EXPECT_FALSE(hasPolicy(motorFile(), QStringLiteral("00000002")));

    // There must be exactly one aside folder, and its QALMOTOR copy still holding 00000002 shows
    // that it holds the databases as they were before the restore.
    ASSERT_EQ(asideFolders().size(), 1);
    const QString aside = m_backups.root() + QLatin1Char('/') + asideFolders().at(0);
    EXPECT_TRUE(hasPolicy(aside + QStringLiteral("/QALMOTOR.db"), QStringLiteral("00000002")));
    EXPECT_TRUE(QFile::exists(aside + QStringLiteral("/QALPRB.db")));
    ASSERT_EQ(done.size(), 3) << done.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(done[0].contains(aside));
    EXPECT_TRUE(done[1].contains(QStringLiteral("QALMOTOR")) && done[2].contains(QStringLiteral("QALPRB")));

    // The folder kept aside undoes the restore the same way.
    restore(asideFolders().at(0));
    // Restoring by the aside folder's name, not by a date, brings back SetUp's state.
    EXPECT_FALSE(hasPolicy(motorFile(), QStringLiteral("00000001")));
    EXPECT_TRUE(hasPolicy(motorFile(), QStringLiteral("00000002")));
}

TEST_F(Restore, RefusedWhileAProgramHasTheDatabasesOpen)
{
    // Every database file is locked, just as a running program would lock them.
    QStringList files;
    for (const auto &database : databases())
        files << database.file;
    {
        // The shared lock lives only inside this block. The restore at the end of the test
        // succeeds only if leaving the block gives it up.
        const auto program = backup::UseLock::tryTake(files, backup::UseLock::Mode::Shared);
        ASSERT_TRUE(program);
        EXPECT_TRUE(refusal(QStringLiteral("2026-12-12")).contains(QStringLiteral("A program has the databases open")));
        expectUnchanged();
    }
    // Held by another process, which then dies without a word: its lock goes with it,
    // though its lock file stays.
    QProcess other;
    // The shell becomes `sleep` holding the descriptor that `flock` locked.
    other.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\"; flock --shared 9; exec sleep 60"),
                                       backup::UseLock::lockFileOf(files[0])});
    // A started process only means the shell is running, not that flock already holds the lock.
    // The next line waits for that.
    ASSERT_TRUE(other.waitForStarted());
    // Polls for up to 5000 ms until an exclusive take of the first file fails, which means the
    // child's shared lock is in place.
    QTRY_VERIFY_WITH_TIMEOUT(!backup::UseLock::tryTake({files[0]}, backup::UseLock::Mode::Exclusive), 5000);
    EXPECT_TRUE(refusal(QStringLiteral("2026-12-12")).contains(QStringLiteral("A program has the databases open")));
    expectUnchanged();
    // The process is killed and waited on, so its descriptor, and with it its lock, is gone before
    // the checks that follow.
    other.kill();
    other.waitForFinished();
    // The lock file stays behind after the kill. The restore that follows must therefore judge by
    // the lock, not by whether the file exists.
    EXPECT_TRUE(QFile::exists(backup::UseLock::lockFileOf(files[0])));
    EXPECT_NO_THROW(restore(QStringLiteral("2026-12-12"))) << "refused after the program ended";
}

TEST_F(Restore, MissingOrDamagedBackupIsRefusedWithNothingChanged)
{
    // Damages one copy in the fixture's backup. Before calling `how`, it saves a twin with the
    // suffix ".saved", and it returns that twin's path so the loop can put the good copy back.
    const auto damage = [this](const QString &copyName, const std::function<void(const QString &)> &how) {
        const QString file = copyOf(m_today, copyName);
        const QString saved = file + QStringLiteral(".saved");
        QFile::copy(file, saved);
        how(file);
        return saved;
    };
    struct Case {
        const char *what;
        QString which;
        std::function<QString()> prepare;   // returns a file to put back afterwards
        QString expected;
    };
    const QList<Case> cases = {
        {"no such day", QStringLiteral("2026-12-11"), [] { return QString(); },
         QStringLiteral("There is no backup of 2026-12-11")},
        {"not a date", QStringLiteral("yesterday"), [] { return QString(); }, QStringLiteral("yesterday is no date")},
        {"copy not a database", QStringLiteral("2026-12-12"),
         [&] {
             // Replaces the copy with 8192 bytes of 'x', which do not form an SQLite file.
             return damage(QStringLiteral("QALPRB.db"), [](const QString &f) {
                 QFile out(f);
                 out.open(QIODevice::WriteOnly);
                 out.write(QByteArray(8192, 'x'));
             });
         },
         QStringLiteral("The backup cannot be used")},
        {"copy without a table", QStringLiteral("2026-12-12"),
         [&] {
             // Leaves a valid database that lacks the POLMOTOR table.
             return damage(QStringLiteral("QALMOTOR.db"), [](const QString &f) {
                 engine::Connection c(QStringLiteral("QalMotor"));
                 c.openSqlite(f);
                 c.exec(QStringLiteral("drop table POLMOTOR"));
             });
         },
         QStringLiteral("has no table POLMOTOR")},
        {"copy missing", QStringLiteral("2026-12-12"),
         [&] { return damage(QStringLiteral("QALPRB.db"), [](const QString &f) { QFile::remove(f); }); },
         QStringLiteral("holds no copy of QALPRB")},
    };
    // Each case prepares its damage, expects a refusal, and checks that nothing changed. It then
    // puts the good copy back so the next case starts from a sound backup.
    for (const Case &c : cases) {
        const QString saved = c.prepare();
        const QString message = refusal(c.which);
        EXPECT_TRUE(message.contains(c.expected)) << c.what << ": " << message.toStdString();
        expectUnchanged();
        if (!saved.isEmpty()) {
            // chopped(6) strips ".saved" to recover the copy's path. The damaged file is removed
            // first because QFile::rename does not overwrite an existing file. In the "copy
            // missing" case, the remove has nothing to delete.
            const QString file = saved.chopped(6);
            QFile::remove(file);
            ASSERT_TRUE(QFile::rename(saved, file));
        }
    }
    // Once every copy is put back, the same backup restores without error.
    EXPECT_NO_THROW(restore(QStringLiteral("2026-12-12")));
}

TEST_F(Restore, ListShowsEachBackupWithBothDatesAndItsCopies)
{
    const QStringList lines = backup::listBackups(platform::AliasRegistry(), m_backups);
    ASSERT_EQ(lines.size(), 1);
    // Each line shows the ISO date, then the counter's date in parentheses, then the copy files.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2026-12-12  (12/12/2569)  QALMOTOR.db "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("QALPRB.db")));
}

TEST(RestoreOnAServer, ExplainsTheServersOwnTool)
{
    TempStores stores;
    data::InstallOptions options;
    platform::AliasRegistry aliases;
    // Both names are registered as INTRBASE server aliases. The restore must refuse them with a
    // pointer to gbak instead of touching any files, and it does so even with an empty
    // BackupFolder.
    platform::Alias server{QStringLiteral("QALMOTOR"), QStringLiteral("INTRBASE"), {{QStringLiteral("SERVER NAME"), QStringLiteral("h:/x.fdb")}}};
    aliases.createIfMissing(server);
    server.name = QStringLiteral("QALPRB");
    aliases.createIfMissing(server);
    try {
        backup::restoreBackup(QStringLiteral("2026-12-12"), aliases, backup::BackupFolder());
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("gbak -b"))) << e.message().toStdString();
    }
}

} // namespace
