// qalmotor-setup's work: a fresh installation, a second run that changes nothing,
// and the failures a person can meet (a folder that cannot be written, a server
// that cannot be reached), on embedded files and on the Firebird test server.
#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

#include "data/dm.h"
#include "data/installer.h"
#include "engine/connection.h"
#include "firebird_server.h"
#include "platform/aliasregistry.h"
#include "platform/error.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "temp_stores.h"

namespace {

// Row counts of the installation's tables, one field per table, as filled in by countRows.
struct Counts {
    int province, prefix, packet, packetOld, paytype, agent, prb, sticker, stock;
};

// Each call builds a fresh module from the alias registry, so the counts show what the latest
// setup run left. The module is destroyed on return.
Counts countRows()
{
    TDm dm{platform::AliasRegistry()};
    // Counts every row of one table over the given connection.
    const auto n = [](engine::Connection &c, const char *table) {
        return c.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
    };
    // PROVINCE, PREFIX, PRB and STICKER are read from Database1 and the rest from Database2. The
    // stock field counts POLMOTOR.
    return {n(dm.Database1, "PROVINCE"), n(dm.Database1, "PREFIX"), n(dm.Database2, "PACKET"),
            n(dm.Database2, "PACKET_OLD"), n(dm.Database2, "PAYTYPE"), n(dm.Database2, "AGENT"),
            n(dm.Database1, "PRB"), n(dm.Database1, "STICKER"), n(dm.Database2, "POLMOTOR")};
}

// Setup runs twice with the same options. The first run must report work and fill the code tables;
// the second must report nothing and keep both the stored rows and a user's edit.
void expectFreshThenUnchanged(const data::InstallOptions &options)
{
    const QStringList first = data::Installer(options).run();
    EXPECT_FALSE(first.isEmpty());
    const Counts before = countRows();
    EXPECT_EQ(before.province, 77);
    EXPECT_GE(before.prefix, 3);
    // PACKET and PACKET_OLD both hold four rows after a fresh installation.
    EXPECT_EQ(before.packet, 4);
    EXPECT_EQ(before.packetOld, 4);
    EXPECT_GE(before.paytype, 1);

    // What a person changed since must survive a second run.
    {
        // This module is scoped so its connections close before setup runs again.
        TDm dm{platform::AliasRegistry()};
        dm.Database2.exec(QStringLiteral("update PACKET set PREM = ? where CODE = ?"), {1111.0, QStringLiteral("110")});
    }
    EXPECT_TRUE(data::Installer(options).run().isEmpty()) << "a second run reports nothing done";
    const Counts after = countRows();
    // std::tie compares five counts in one assertion. prefix, packetOld, paytype and sticker are
    // left out of it.
    EXPECT_EQ(std::tie(after.province, after.packet, after.agent, after.prb, after.stock),
              std::tie(before.province, before.packet, before.agent, before.prb, before.stock));
    TDm dm{platform::AliasRegistry()};
    // A premium still at 1111 shows the second run did not rewrite PACKET rows.
    EXPECT_DOUBLE_EQ(dm.Database2.scalar(QStringLiteral("select PREM from PACKET where CODE = ?"), {QStringLiteral("110")}).toDouble(), 1111.0);
}

// The branch's own tables (the policy history, the send ledger) came after the
// first installations: on an installation made without them, setup adds them and
// leaves every stored row as it was.
const QStringList kBranchTables{QStringLiteral("POLICY_HISTORY"), QStringLiteral("SEND_LEDGER")};

// The check confirms both tables start empty, stores a policy and drops the tables. It then
// expects setup to report exactly one creation per table, in kBranchTables order.
void expectBranchTablesAddedToAnOlderInstallation(const data::InstallOptions &options)
{
    {
        TDm dm{platform::AliasRegistry()};
        for (const QString &table : kBranchTables)
            EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0) << table.toStdString();
        // A policy stored before the drop must survive setup's repair.
        dm.Database2.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, FNAME) values (?, ?, ?)"),
                          {QStringLiteral("59990001"), QStringLiteral("P9990001"), QStringLiteral("สมศักดิ์")});
        for (const QString &table : kBranchTables)
            dm.Database2.exec(QStringLiteral("drop table %1").arg(table));
    }
    QStringList expected;
    for (const QString &table : kBranchTables)
        expected << QStringLiteral("created the table QALMOTOR.%1").arg(table);
    // The report must equal the expected list exactly, so the repair run does no other work.
    EXPECT_EQ(data::Installer(options).run(), expected);
    TDm dm{platform::AliasRegistry()};
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select FNAME from MOTOR where POLNO = ?"), {QStringLiteral("59990001")}).toString(),
              QStringLiteral("สมศักดิ์"));
    // Four packets remain, so the repair run did not add code rows again.
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from PACKET")).toInt(), 4);
    for (const QString &table : kBranchTables)
        EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0) << table.toStdString();
}

TEST(Installer, EmbeddedInstallationWithDemoDataThenNothingChanges)
{
    TempStores stores;
    // Empty host and paths select embedded files instead of a server.
    expectFreshThenUnchanged({.demo = true, .firebirdHost = {}, .prbPath = {}, .motorPath = {}});

    TDm dm{platform::AliasRegistry()};
    // The checks below need demo rows: the named payment type, agent 0001 with both commissions,
    // that agent's stickers, unused stock with status 0 and one STICKER2 row of type 2.
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from PAYTYPE where NAME = ?"), {QStringLiteral("บัตรเครดิต")}).toInt(), 1);
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from AGENT where AGENT = ?"), {QStringLiteral("0001")}).toInt(), 1);
    EXPECT_GT(dm.Database2.scalar(QStringLiteral("select count(*) from AGENT where MOTCOM1 > 0")).toInt(), 0);
    EXPECT_GT(dm.Database2.scalar(QStringLiteral("select count(*) from AGENT where MOTCOM2 > 0")).toInt(), 0);
    EXPECT_GT(dm.Database1.scalar(QStringLiteral("select count(*) from STICKER where AGENT = ?"), {QStringLiteral("0001")}).toInt(), 0);
    EXPECT_GT(dm.Database2.scalar(QStringLiteral("select count(*) from POLMOTOR where STATUS = ?"), {QStringLiteral("0")}).toInt(), 0);
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from STICKER2 where POLTYP = ?"), {QStringLiteral("2")}).toInt(), 1);

    // With no packaged settings file, setup writes the settings file into the program folder.
    const platform::IniFile ini(stores.programFolder() + QStringLiteral("/myinifile.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Path")), QStringLiteral("A:\\"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Server Name")), QStringLiteral("localhost"));
}

TEST(Installer, EmbeddedInstallationGetsTheBranchTablesWithoutLosingData)
{
    TempStores stores;
    const data::InstallOptions options{.demo = false, .firebirdHost = {}, .prbPath = {}, .motorPath = {}};
    data::Installer(options).run();
    // This runs against the installation made just above, which then loses its branch tables.
    expectBranchTablesAddedToAnOlderInstallation(options);
}

TEST(Installer, WithoutDemoOnlyTheCodeTables)
{
    TempStores stores;
    // With default options, no demo rows are stored, as the zero counts below show.
    data::Installer({}).run();
    const Counts c = countRows();
    EXPECT_EQ(c.province, 77);
    EXPECT_EQ(c.agent, 0);
    EXPECT_EQ(c.prb, 0);
    EXPECT_EQ(c.stock, 0);
}

// A packaged settings file under share/qalmotor makes setup write the user's own copy under config
// instead of the program folder, and name that path in its report.
TEST(Installer, InstalledProgramWritesTheUsersOwnSettingsAndSaysWhere)
{
    TempStores stores;
    QDir().mkpath(stores.path(QStringLiteral("share/qalmotor")));
    QFile packaged(stores.path(QStringLiteral("share/qalmotor/myinifile.ini")));
    ASSERT_TRUE(packaged.open(QIODevice::WriteOnly));
    // The packaged file sets Drive to C and adds a Head Office key, so the file setup writes shows
    // which value wins and which keys are kept.
    packaged.write("[Settings]\nDrive=C\nHead Office=ho.example\n");
    packaged.close();

    const QStringList done = data::Installer({}).run();
    const QString usersOwn = stores.path(QStringLiteral("config/myinifile.ini"));
    // The whole report is attached to a failure so it shows what the run said.
    EXPECT_TRUE(done.contains(QStringLiteral("created the settings file ") + usersOwn)) << done.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(stores.programFolder() + QStringLiteral("/myinifile.ini")));
    const platform::IniFile ini(usersOwn);
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Drive")), QStringLiteral("A")) << "the installation's values win";
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Server Name")), QStringLiteral("localhost"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Head Office")), QStringLiteral("ho.example"))
        << "the packaged defaults' other keys stay";
}

// An installation made before an index joined the description gets it from the next
// run, with its rows as they were.
TEST(Installer, MissingIndexIsAddedToAnOlderInstallation)
{
    TempStores stores;
    // A demo installation gives AGENT rows whose count can be compared after the repair.
    data::Installer({.demo = true, .firebirdHost = {}, .prbPath = {}, .motorPath = {}}).run();
    // The index is found by name in sqlite_master, so this check applies to the embedded files
    // only.
    const auto indexCount = [](engine::Connection &c) {
        return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = ?"),
                        {QStringLiteral("IX_MOTOR_REGNO")}).toInt();
    };
    int agents = 0;
    {
        TDm dm{platform::AliasRegistry()};
        agents = dm.Database2.scalar(QStringLiteral("select count(*) from AGENT")).toInt();
        // The drop happens inside the scope, so this module is closed before setup runs.
        dm.Database2.exec(QStringLiteral("drop index IX_MOTOR_REGNO"));
        ASSERT_EQ(indexCount(dm.Database2), 0);
    }
    // The repair run reports only the index it created.
    EXPECT_EQ(data::Installer({}).run(), QStringList{QStringLiteral("created the index QALMOTOR.IX_MOTOR_REGNO")});
    TDm dm{platform::AliasRegistry()};
    EXPECT_EQ(indexCount(dm.Database2), 1);
    EXPECT_EQ(dm.Database2.scalar(QStringLiteral("select count(*) from AGENT")).toInt(), agents);
    // A third run finds nothing left to do.
    EXPECT_TRUE(data::Installer({}).run().isEmpty());
}

TEST(Installer, FolderThatCannotBeWrittenIsNamed)
{
    TempStores stores;
    // A plain file where the program folder should be: nothing can be created in it.
    const QString blocker = stores.path(QStringLiteral("not-a-folder"));
    // Creating the file makes the path exist as a file, so setup cannot make a folder there.
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    platform::Paths::setProgramFolder(blocker);
    try {
        data::Installer({}).run();
        // This is reached only if run returns normally instead of throwing.
        ADD_FAILURE() << "setup reported success";
    } catch (const platform::Error &e) {
        // The error must name the blocked path at the start of its message.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot write the folder ") + blocker)) << e.message().toStdString();
    }
}

TEST(Installer, FirebirdInstallationThenNothingChanges)
{
    REQUIRE_FIREBIRD();
    TempStores stores;
    // The first ten characters of a fresh UUID make both database file names differ from one run
    // to the next.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString dir = qEnvironmentVariable("QALMOTOR_FB_DIR");
    const data::InstallOptions options{.demo = true,
                                       .firebirdHost = firebird_server::host(),
                                       .prbPath = dir + QStringLiteral("/prb_%1.fdb").arg(tag),
                                       .motorPath = dir + QStringLiteral("/motor_%1.fdb").arg(tag)};
    // Both database files are registered to be removed when the process exits.
    firebird_server::removeAtExit(options.prbPath);
    firebird_server::removeAtExit(options.motorPath);
    expectFreshThenUnchanged(options);
    // Setup registers a qalmotor alias. On Firebird its driver is INTRBASE and its server name is
    // the host, a colon and the motor database path.
    const auto alias = platform::AliasRegistry().find(QStringLiteral("qalmotor"));
    ASSERT_TRUE(alias.has_value());
    EXPECT_EQ(alias->driver, QStringLiteral("INTRBASE"));
    EXPECT_EQ(alias->param(QStringLiteral("SERVER NAME")), firebird_server::host() + QLatin1Char(':') + options.motorPath);
    // The same branch-table repair is checked on the server installation.
    expectBranchTablesAddedToAnOlderInstallation(options);
}

TEST(Installer, ServerThatCannotBeReachedIsSaid)
{
    TempStores stores;
    // Port 1 on the loopback: nothing listens there.
    const data::InstallOptions options{.demo = false,
                                       .firebirdHost = QStringLiteral("127.0.0.1/1"),
                                       .prbPath = QStringLiteral("/nowhere/prb.fdb"),
                                       .motorPath = QStringLiteral("/nowhere/motor.fdb")};
    try {
        // Setup must fail with platform::Error, not return, when the host gives no answer.
        data::Installer(options).run();
        ADD_FAILURE() << "setup reported success";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot reach the database server"))) << e.message().toStdString();
    }
}

} // namespace
