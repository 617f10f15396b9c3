// The searches of the payment windows, run on a real database with bound values.
#include <gtest/gtest.h>

#include "payment/billnumber.h"
#include "engine/statement.h"
#include "payment/paymentqueries.h"
#include "payment/paymentreceipt.h"
#include "platform/error.h"
#include "payment_fixture.h"

namespace {

using payment::AgentList;
using engine::Statement;

// Parameterised over the server, so each test here runs once on SQLite and once on Firebird, as
// instantiated below.
class PaymentQueries : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        // When the fixture cannot start the chosen server with its policies, the test is skipped
        // rather than failed.
        if (!f.startWithPolicies(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
    }
    // Opens the statement on MotorQ and returns the POLNO of each row in result order; the tests
    // compare whole ordered lists, so both the order and the set of rows count.
    QStringList found(const Statement &q)
    {
        f.dm->MotorQ->open(q);
        QStringList out;
        // An empty result leaves the list empty, which is what the cases expecting {} compare
        // against.
        for (f.dm->MotorQ->first(); !f.dm->MotorQ->eof(); f.dm->MotorQ->next())
            out << f.dm->MotorQ->value(QStringLiteral("POLNO")).toString();
        return out;
    }
    // Builds an expected list from ASCII literals, decoded as Latin-1.
    static QStringList list(std::initializer_list<const char *> polnos)
    {
        QStringList out;
        for (const char *p : polnos)
            out << QString::fromLatin1(p);
        return out;
    }
    PaymentFixture f;
};

TEST_P(PaymentQueries, ReceiptSearchesFindOnlyOutstandingPolicies)
{
    using namespace payment;
    // One search: a label that is printed on failure, the statement to run and the policy numbers
    // expected in order.
    struct Case
    {
        const char *what;
        Statement query;
        QStringList expected;
    };
    // Eight characters match one policy, and five match every outstanding policy with that prefix,
    // while settled 10000005 is never found. The quote texts are bound as plain values, so they
    // match nothing. The bill number parses to key date 27/05/2550 and agent 1001.
    const Case cases[] = {
        {"8 characters: that policy only", outstandingByNumber(QStringLiteral("10000002")), list({"10000002"})},
        {"8 characters of a settled policy", outstandingByNumber(QStringLiteral("10000005")), {}},
        {"5 characters: every outstanding policy starting so", outstandingByNumber(QStringLiteral("10000")),
         list({"10000001", "10000002", "10000003", "10000004", "10000006"})},
        {"a quote is just a character", outstandingByNumber(QStringLiteral("1' or '")), {}},
        {"longer than a policy number: none", outstandingByNumber(QStringLiteral("1' or '1'='1")), {}},
        {"registration start, also without agent", outstandingByRegistration(QStringLiteral("5กข")),
         list({"10000006"})},
        {"registration start", outstandingByRegistration(QStringLiteral("1กข")), list({"10000001", "10000002"})},
        {"bill 5005271001", outstandingByBill(parseBillNumber(QStringLiteral("5005271001"))),
         list({"10000001", "10000002", "10000003"})},
        // The upper bound is exclusive and policies without an agent are left out.
        {"effective dates", outstandingByEffectiveDate(paymentdata::day(27), paymentdata::day(31)),
         list({"10000001", "10000002", "10000003", "10000004"})},
        {"agent 1001", agentOutstanding(QStringLiteral("1001")),
         list({"10000001", "10000002", "10000003", "10000004"})},
    };
    // The label is streamed so that a failing case names itself.
    for (const Case &c : cases)
        EXPECT_EQ(found(c.query), c.expected) << c.what;
}

// The check searches use policiesBy… rather than outstandingBy…, so settled 10000005 now appears
// by number, by prefix and by registration.
TEST_P(PaymentQueries, CheckSearchesFindPaidPoliciesTooAndPaymentsOfOnePolicy)
{
    EXPECT_EQ(found(payment::policiesByNumber(QStringLiteral("10000005"))), list({"10000005"}));
    EXPECT_EQ(found(payment::policiesByNumber(QStringLiteral("10000"))),
              list({"10000001", "10000002", "10000003", "10000004", "10000005", "10000006"}));
    EXPECT_EQ(found(payment::policiesByRegistration(QStringLiteral("4กข"))), list({"10000005"}));

    // One payment row is added for 10000005 only, so paymentsOf must filter by policy: one row for
    // it and none for 10000001.
    DmFixture::insert(f.dm->Database2, QStringLiteral("PAY"),
                      {{QStringLiteral("POLNO"), QStringLiteral("10000005")}, {QStringLiteral("PTYPE"), QStringLiteral("เงินสด")},
                       {QStringLiteral("PDATE"), QDate(2007, 5, 27)}, {QStringLiteral("AMOUNT"), 800.0},
                       {QStringLiteral("AMOUNT2"), 800.0}, {QStringLiteral("SEQ"), 1}});
    f.dm->PayQ->open(payment::paymentsOf(QStringLiteral("10000005")));
    EXPECT_EQ(f.dm->PayQ->recordCount(), 1);
    f.dm->PayQ->open(payment::paymentsOf(QStringLiteral("10000001")));
    EXPECT_EQ(f.dm->PayQ->recordCount(), 0);
}

// Adds 10000007 (agent 1001, cover to day 31), 10000008 (agent 1001, status "C") and 10000009
// (agent 1002, cover to day(1, 6)), to test the to-date and the cancelled rule.
TEST_P(PaymentQueries, AgentListsIncludeTheToDateAndLeaveCancelledOut)
{
    // A second paid policy and a cancelled paid one of agent 1001.
    paymentdata::addPolicies(f.dm->Database2, {{"10000007", "1001", 0, 300, nullptr, paymentdata::day(27), paymentdata::day(31), "7กข"},
                   {"10000008", "1001", 0, 300, "C", paymentdata::day(27), paymentdata::day(28), "8กข"},
                   {"10000009", "1002", 0, 300, nullptr, paymentdata::day(27), paymentdata::day(1, 6), "9กข"}});
    const QDate from = paymentdata::day(27), to = paymentdata::day(31);
    // An empty agent code lists every agent; policies without an agent (10000006) sort first, then
    // by agent and number, so 20000001 of agent 1002 comes last.
    EXPECT_EQ(found(payment::agentList(AgentList::Outstanding, from, to, {})),
              list({"10000006", "10000001", "10000002", "10000004", "20000001"}))
        << "by agent (none first) and number; the to-date is included; cancelled policies are not";
    EXPECT_EQ(found(payment::agentList(AgentList::Outstanding, from, to, QStringLiteral("1002"))), list({"20000001"}));
    // Paid means outstanding exactly 0 and not cancelled: 10000007 is listed and cancelled
    // 10000008 is not.
    EXPECT_EQ(found(payment::agentList(AgentList::Paid, from, to, {})), list({"10000005", "10000007"}))
        << "only outstanding exactly 0, not cancelled";
    // Widening the to-date to day(1, 6) takes in 10000009, whose date falls exactly on that day.
    EXPECT_EQ(found(payment::agentList(AgentList::Paid, from, paymentdata::day(1, 6), QStringLiteral("1002"))),
              list({"10000009"}));
    // The receipt's date search leaves out a policy whose cover starts on the to-date.
    EXPECT_EQ(found(payment::outstandingByEffectiveDate(from, to)).contains(QStringLiteral("20000001")), false);
}

TEST_P(PaymentQueries, BillingByKeyDate)
{
    // The key date of day 27 picks the outstanding policies of that day across agents, ordered
    // like the agent lists.
    EXPECT_EQ(found(payment::billingByKeyDate(paymentdata::day(27))),
              list({"10000006", "10000001", "10000002", "10000003", "20000001"}))
        << "outstanding policies of the day by agent (none first), then number";
    EXPECT_EQ(found(payment::billingByKeyDate(paymentdata::day(26))), list({"10000004"}));
}

// reloadAgents fills RecAllQ with one row per agent and its policy count, and RecAllQ2 with a
// total; 10000006 has no agent, so it is in neither.
TEST_P(PaymentQueries, AgentListOfTheReceiptLeavesOutPoliciesWithoutAgent)
{
    payment::reloadAgents(*f.dm);
    QStringList agents;
    for (f.dm->RecAllQ->first(); !f.dm->RecAllQ->eof(); f.dm->RecAllQ->next())
        agents << f.dm->RecAllQ->value(QStringLiteral("AGENT")).toString() + QLatin1Char('=')
                      + f.dm->RecAllQ->value(QStringLiteral("COUNT")).toString();
    EXPECT_EQ(agents, QStringList({QStringLiteral("1001=4"), QStringLiteral("1002=1")}));
    // The total is read from the current row of RecAllQ2 as reloadAgents leaves it: 4 for 1001
    // plus 1 for 1002 gives 5.
    EXPECT_EQ(f.dm->RecAllQ2->value(QStringLiteral("COUNT")).toInt(), 5);
}

// serverName turns each Server value into the readable suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Servers, PaymentQueries, testing::Values(Server::Sqlite, Server::Firebird), serverName);

TEST(BillNumber, TypedBillNumbers)
{
    // The digits are read as year (0–1, with "25" put in front), month (2–3), day (4–5) and agent
    // (the rest): "50" "05" "27" "1001" gives 27/05/2550 and agent 1001.
    const payment::BillNumber bill = payment::parseBillNumber(QStringLiteral("5005271001"));
    EXPECT_EQ(bill.keyDate, QDate(2550, 5, 27));
    EXPECT_EQ(bill.agent, QStringLiteral("1001"));

    struct Bad
    {
        const char *text;
        const char *message;
    };
    // Each message rebuilds the date from the raw pieces as day/month/year. For example,
    // "5013011001" gives day 01 and month 13, and "50052" gives day "2". An empty text leaves only
    // the "25" year prefix, giving '//25'.
    const Bad bad[] = {{"5013011001", "'01/13/2550' is not a valid date"},
                       {"5002301001", "'30/02/2550' is not a valid date"},
                       {"50052", "'2/05/2550' is not a valid date"},
                       {"50O5271001", "'27/O5/2550' is not a valid date"},
                       {"", "'//25' is not a valid date"}};
    for (const Bad &b : bad) {
        try {
            // If the parse returns instead of throwing, ADD_FAILURE records the text that slipped
            // through; the catch compares the exact message.
            payment::parseBillNumber(QString::fromLatin1(b.text));
            ADD_FAILURE() << b.text << " was taken as a date";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(b.message)) << b.text;
        }
    }
}

} // namespace
