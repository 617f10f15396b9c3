// The transfer table's database work on both servers: the day's policies read for
// the table (Firebird pads CHAR columns and binds dates its own way), the marks of
// the basic edition, and an import that is refused rolled back whole.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "engine/dberror.h"
#include "platform/error.h"
#include "platform/refusal.h"
#include "transfer/import.h"
#include "transfer/motorlayout.h"
#include "transfer/paradoxwriter.h"
#include "transfer/transfertable.h"
#include "transfer_fixture.h"

using namespace transfertest;

namespace {

// The database starts in the basic edition, whose TRANSFER marks markSent and mark work on. The
// test is skipped when the Firebird server is missing.
class TransferServers : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        if (!start(GetParam(), edition::Edition::Basic))
            GTEST_SKIP() << "no Firebird test server";
    }
    engine::Connection &motor() { return dm->Database2; }
    // A trigger that refuses to store this policy, as a server's rule would.
    void refuseToStore(const QString &polno)
    {
        // SQLite aborts inside the trigger itself. Firebird needs a named exception created first,
        // which the trigger then raises. Both carry the text "refused", which the Thai-message
        // test looks for in the log.
        if (GetParam() == Server::Sqlite) {
            motor().exec(u"create trigger REFUSE_IMPORT before insert on MOTOR when new.POLNO = '%1'"
                         " begin select raise(abort, 'refused'); end"_qs.arg(polno));
        } else {
            motor().exec(u"create exception EX_REFUSE_IMPORT 'refused'"_qs);
            motor().exec(u"create trigger REFUSE_IMPORT for MOTOR before insert as begin"
                         " if (new.POLNO = '%1') then exception EX_REFUSE_IMPORT; end"_qs.arg(polno));
        }
    }
    QString mark(const QString &polno)
    {
        // Trimmed so that one expected value holds on both servers. An unmarked policy comes back
        // as an empty string.
        return motor().scalar(u"select TRANSFER from MOTOR where POLNO = ?"_qs, {polno}).toString().trimmed();
    }
};

} // namespace

TEST_P(TransferServers, TheDaysPoliciesAreWrittenTrimmedAndMarkedOnlyWhenAsked)
{
    store(motor(), transfertest::policy(u"10000002"_qs, QDate(2552, 1, 30)));
    store(motor(), transfertest::policy(u"10000001"_qs, QDate(2552, 1, 30)));
    store(motor(), transfertest::policy(u"10000003"_qs, QDate(2552, 1, 31)));

    // Only the asked day is read, so 10000003 on the 31st is left out. The numbers come back
    // ordered by policy number even though 10000002 was stored first.
    const QStringList written = transfer::writeTransferTable(motor(), QDate(2552, 1, 30), QDate(2552, 1, 30));

    EXPECT_EQ(written, (QStringList{u"10000001"_qs, u"10000002"_qs}));
    PxlibTable table(transfer::localDataFile());
    ASSERT_EQ(table.recordCount(), 2);
    const QVariantMap row = table.record(0);
    EXPECT_EQ(row.value(u"POLNO"_qs).toString(), u"10000001"_qs);
    EXPECT_EQ(row.value(u"CASH"_qs).toString(), u"1"_qs);
    EXPECT_EQ(row.value(u"AGENT"_qs).toString(), u"0001"_qs);
    // The date arrives as pxlib's day number, not as a date.
    EXPECT_EQ(row.value(u"KEYDATE"_qs).toLongLong(), pxlibDayNumber(2552, 1, 30));
    EXPECT_EQ(row.value(u"PREM"_qs).toDouble(), 1800.5);

    // Only the policies that were written get "Y"; 10000003 keeps no mark.
    transfer::markSent(motor(), written);
    EXPECT_EQ((QStringList{mark(u"10000001"_qs), mark(u"10000002"_qs), mark(u"10000003"_qs)}),
              (QStringList{u"Y"_qs, u"Y"_qs, QString()}));
}

TEST_P(TransferServers, ARefusedImportLeavesNothingAndAGoodOneAddsTheNewPolicies)
{
    // blank is a policy without PRBPOLNO, and importing it throws below.
    QVariantMap blank = transfertest::policy(u"30000002"_qs, QDate(2552, 1, 30));
    blank.remove(u"PRBPOLNO"_qs);
    store(motor(), transfertest::policy(u"30000001"_qs, QDate(2552, 1, 30)));
    store(motor(), transfertest::policy(u"30000003"_qs, QDate(2552, 1, 30)));
    const QString file = transfer::localDataFile();
    // The table holds 30000001 and 30000003. Once the database keeps only 30000001, the import
    // adds 30000003 and skips 30000001. The added row takes the branch and key date passed in, not
    // its own.
    transfer::writeTransferTable(motor(), QDate(2552, 1, 30), QDate(2552, 1, 30));
    motor().exec(u"delete from MOTOR where POLNO <> '30000001'"_qs);

    // The table as it came: 30000001 is here, 30000003 is new.
    const transfer::ImportResult result = transfer::importTransferTable(motor(), file, u"0101"_qs, QDate(2552, 2, 2));
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(motor().scalar(u"select KEYDATE from MOTOR where POLNO = '30000003'"_qs).toDate(), QDate(2552, 2, 2));
    EXPECT_EQ(motor().scalar(u"select BRANCH from MOTOR where POLNO = '30000003'"_qs).toString().trimmed(), u"0101"_qs);

    // A new policy before a refused one is taken back with it.
    motor().exec(u"delete from MOTOR where POLNO = '30000003'"_qs);
    QTemporaryDir dir;
    {
        // The rows lose BRANCH before writing. The writer is closed before the import reads its
        // file.
        transfer::ParadoxWriter writer(dir.path(), transfer::motorTableName, transfer::motorColumns());
        for (QVariantMap row : QList<QVariantMap>{transfertest::policy(u"30000003"_qs, QDate(2552, 1, 30)), blank}) {
            row.remove(u"BRANCH"_qs);
            writer.append(row);
        }
        writer.close();
        EXPECT_THROW(transfer::importTransferTable(motor(), writer.dataFilePath(), u"0101"_qs, QDate(2552, 2, 2)),
                     platform::Error);
    }
    // The one remaining row is 30000001: the 30000003 added before the refused row was taken back.
    EXPECT_EQ(motor().scalar(u"select count(*) from MOTOR"_qs).toInt(), 1);
}

// A row the database refuses is told in Thai, naming the policy; the driver's text
// is kept for the log, and nothing of the import stays.
TEST_P(TransferServers, ARowTheDatabaseRefusesIsToldInThai)
{
    refuseToStore(u"30000002"_qs);
    QTemporaryDir dir;
    transfer::ParadoxWriter writer(dir.path(), transfer::motorTableName, transfer::motorColumns());
    for (const QString &polno : {u"30000001"_qs, u"30000002"_qs}) {
        QVariantMap row = transfertest::policy(polno, QDate(2552, 1, 30));
        row.remove(u"BRANCH"_qs);
        writer.append(row);
    }
    writer.close();
    try {
        // 30000001 goes in before 30000002 is refused. The final count of zero shows that it was
        // taken back too.
        transfer::importTransferTable(motor(), writer.dataFilePath(), u"0101"_qs, QDate(2552, 2, 2));
        ADD_FAILURE() << "imported";
    } catch (const platform::RefusalError &e) {
        // The message names the policy, followed by the shared reason text for a refusal. The
        // driver's own text is kept only in the refusal's log.
        EXPECT_EQ(e.message(), u"รับข้อมูลกรมธรรม์ 30000002 ไม่ได้ ไม่มีข้อมูลใดของการรับครั้งนี้ถูกบันทึก\n"_qs
                                   + engine::reasonText(engine::DbErrorKind::Refused));
        EXPECT_TRUE(e.refusal().log.contains(u"refused"_qs)) << e.refusal().log.toStdString();
    }
    EXPECT_EQ(motor().scalar(u"select count(*) from MOTOR"_qs).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, TransferServers, testing::Values(Server::Sqlite, Server::Firebird), serverName);
