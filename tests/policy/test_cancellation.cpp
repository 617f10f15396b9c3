// Cancelling a stored policy by statement, on SQLite and on the Firebird server.
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "platform/error.h"
#include "policy/cancellation.h"

namespace {

using namespace Qt::StringLiterals;

// Runs once per server. SetUp skips the Firebird run when start fails.
class Cancellation : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        if (!start(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
        insert(dm->Database2, u"POLMOTOR"_s, {{u"POLNO"_s, u"50000001"_s}, {u"STATUS"_s, u"1"_s}});
        // Distinct NETPREM and OUTSTANDING values and a stored payment let the test show that
        // cancelling changes STATUS and nothing else.
        policy(u"50000001"_s, {{u"NETPREM"_s, 1074.28}, {u"OUTSTANDING"_s, 574.28}, {u"STATUS"_s, QString()}});
        policy(u"50000002"_s, {{u"NETPREM"_s, 500.0}});
        insert(dm->Database2, u"PAY"_s,
               {{u"PTYPE"_s, u"เงินสด"_s}, {u"AMOUNT"_s, 500.0}, {u"PDATE"_s, QDate(2007, 6, 1)}, {u"POLNO"_s, u"50000001"_s}});
    }
    // Binds 50000001 as the only parameter, so each statement passed here needs exactly one
    // placeholder.
    QVariant stored(const char *sql) { return dm->Database2.scalar(QString::fromLatin1(sql), {u"50000001"_s}); }
};

TEST_P(Cancellation, OnlyTheStatusChanges)
{
    policy::cancelPolicy(dm->Database2, u"50000001"_s, platform::Workstation::current());
    EXPECT_EQ(stored("select STATUS from MOTOR where POLNO=?").toString().trimmed(), u"C"_s);
    EXPECT_DOUBLE_EQ(stored("select NETPREM from MOTOR where POLNO=?").toDouble(), 1074.28);
    EXPECT_DOUBLE_EQ(stored("select OUTSTANDING from MOTOR where POLNO=?").toDouble(), 574.28);
    EXPECT_EQ(stored("select STATUS from POLMOTOR where POLNO=?").toString().trimmed(), u"1"_s);
    EXPECT_EQ(stored("select count(*) from PAY where POLNO=?").toInt(), 1);
    EXPECT_TRUE(dm->Database2.scalar(u"select STATUS from MOTOR where POLNO=?"_s, {u"50000002"_s}).toString().isEmpty());

    // Cancelling a cancelled policy again keeps STATUS C and raises no error.
    policy::cancelPolicy(dm->Database2, u"50000001"_s, platform::Workstation::current());   // again: still "C", no error
    EXPECT_EQ(stored("select STATUS from MOTOR where POLNO=?").toString().trimmed(), u"C"_s);
}

TEST_P(Cancellation, APolicyThatIsGoneIsReportedNotCancelled)
{
    try {
        policy::cancelPolicy(dm->Database2, u"59999999"_s, platform::Workstation::current());
        ADD_FAILURE() << "no error for a missing policy";
    } catch (const platform::Error &e) {
        // The missing policy is reported by platform::Error with its number in the message. No
        // other row gets STATUS C.
        EXPECT_EQ(e.message(), u"ไม่พบกรมธรรม์เลขที่ 59999999"_s);
    }
    EXPECT_EQ(dm->Database2.scalar(u"select count(*) from MOTOR where STATUS='C'"_s).toInt(), 0);
}

// Each instance is named by serverName.
INSTANTIATE_TEST_SUITE_P(Servers, Cancellation, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
