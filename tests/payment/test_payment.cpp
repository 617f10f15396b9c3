// Paying: the payment lines spread over the ticked policies, checked in MOTOR and PAY.
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"

#include "engine/dberror.h"
#include "engine/statement.h"
#include "payment/paymentqueries.h"
#include "payment/paymentreceipt.h"
#include "payment/workinglist.h"
#include "payment_fixture.h"

using payment::PayResult;

namespace {

// The payment types as stored in PTYPE; a card payment leaves CASH "2" on the policy, a cash
// payment "1".
const QString kCash = QStringLiteral("เงินสด");
const QString kCard = QStringLiteral("บัตรเครดิต");
// PAY rows record this day as 2007-05-27, which `pay` writes into every expected row.
const QDate kPayDate(2007, 5, 27); // the computer's date: Gregorian

// One payment line as typed into RecAll2T; `seq` is the number that `append` must give it.
struct Line
{
    int seq;
    const char *doc;
    QString type;
    double fee;
    double amount;
};

struct PaymentCase
{
    const char *name;
    QStringList ticked;
    bool clearAllAfterTicking;
    QList<Line> lines;
    PayResult result;
    QMap<QString, Money> changed; // every other policy keeps its money
    QStringList payRows;                          // POLNO SEQ DOCNO PTYPE FEE AMOUNT AMOUNT2 PDATE
};

// The first four standard policies; A and B are the ones the spreads reach.
const QString A = QStringLiteral("10000001"), B = QStringLiteral("10000002"), C = QStringLiteral("10000003"),
              D = QStringLiteral("10000004");

// One PAY row as text in `payRows`' format; AMOUNT is the whole line and AMOUNT2 the part that
// went to this policy.
QString pay(const QString &polno, int seq, const char *doc, const QString &type, const char *fee,
            const char *amount, const char *amount2)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 2007-05-27")
        .arg(polno)
        .arg(seq)
        .arg(QString::fromLatin1(doc), type, QString::fromLatin1(fee), QString::fromLatin1(amount), QString::fromLatin1(amount2));
}

// Trace of the first case: A owes 1000 and takes 1000 of the 1200; the other 200 goes to B, whose
// PAID goes from 100 to 300 and OUTSTANDING from 500 to 300. A fee is taken from the line first,
// so 1000 less 20 pays 980. A line of 0, or one whose fee is at least its amount, pays nothing and
// writes no PAY row, though later lines keep their SEQ.
const PaymentCase kCases[] = {
    {"Spread1200OverAThenB", {A, B}, false, {{1, "D1", kCash, 0, 1200}}, PayResult::Paid,
     {{A, {1000, 0, "1"}}, {B, {300, 300, "1"}}},
     {pay(A, 1, "D1", kCash, "0", "1200", "1000"), pay(B, 1, "D1", kCash, "0", "1200", "200")}},
    {"FeeOf20Applies980", {A}, false, {{1, "D1", kCash, 20, 1000}}, PayResult::Paid,
     {{A, {980, 20, "1"}}},
     {pay(A, 1, "D1", kCash, "20", "1000", "980")}},
    {"LineEqualToAFinishesAtA", {A, B}, false, {{1, "D1", kCash, 0, 1000}}, PayResult::Paid,
     {{A, {1000, 0, "1"}}},
     {pay(A, 1, "D1", kCash, "0", "1000", "1000")}},
    // The card type as the fixed-width column gives it back, with trailing blanks.
    {"CardThenCash", {A, B}, false, {{1, "D1", kCard + QStringLiteral("   "), 0, 1000}, {2, "D2", kCash, 0, 500}},
     PayResult::Paid, {{A, {1000, 0, "2"}}, {B, {600, 0, "1"}}},
     {pay(A, 1, "D1", kCard, "0", "1000", "1000"), pay(B, 2, "D2", kCash, "0", "500", "500")}},
    {"TwoLinesSettleA", {A}, false, {{1, "D1", kCash, 0, 600}, {2, "D2", kCash, 0, 400}}, PayResult::Paid,
     {{A, {1000, 0, "1"}}},
     {pay(A, 1, "D1", kCash, "0", "600", "600"), pay(A, 2, "D2", kCash, "0", "400", "400")}},
    {"PartPaidPolicyTakenUpByNextLine", {A, B}, false, {{1, "D1", kCash, 0, 300}, {2, "D2", kCash, 0, 900}},
     PayResult::Paid, {{A, {1000, 0, "1"}}, {B, {300, 300, "1"}}},
     {pay(A, 1, "D1", kCash, "0", "300", "300"), pay(A, 2, "D2", kCash, "0", "900", "700"),
      pay(B, 2, "D2", kCash, "0", "900", "200")}},
    {"ZeroLineLeavesNoTrace", {A}, false, {{1, "D1", kCash, 0, 0}, {2, "D2", kCash, 0, 300}}, PayResult::Paid,
     {{A, {300, 700, "1"}}},
     {pay(A, 2, "D2", kCash, "0", "300", "300")}},
    {"FeeAtLeastAmountSettlesNothing", {A}, false, {{1, "D1", kCash, 50, 50}, {2, "D2", kCash, 0, 100}},
     PayResult::Paid, {{A, {100, 900, "1"}}},
     {pay(A, 2, "D2", kCash, "0", "100", "100")}},
    {"CancelledPolicyCanBePaid", {C}, false, {{1, "D1", kCash, 0, 250}}, PayResult::Paid,
     {{C, {250, 0, "1"}}},
     {pay(C, 1, "D1", kCash, "0", "250", "250")}},
    {"SatangSettleExactly", {D}, false, {{1, "D1", kCash, 0, 0.10}, {2, "D2", kCash, 0, 0.20}}, PayResult::Paid,
     {{D, {0.30, 0, "1"}}},
     {pay(D, 1, "D1", kCash, "0", "0.1", "0.1"), pay(D, 2, "D2", kCash, "0", "0.2", "0.2")}},
    {"NothingTicked", {}, false, {{1, "D1", kCash, 0, 100}}, PayResult::MoreThanSelected, {}, {}},
    {"ClearAllAfterSelecting", {A, B}, true, {{1, "D1", kCash, 0, 100}}, PayResult::MoreThanSelected, {}, {}},
    {"MoreThanSelected", {B}, false, {{1, "D1", kCash, 0, 500.01}}, PayResult::MoreThanSelected, {}, {}},
    {"LineWithoutType", {A}, false, {{1, "D1", QString(), 0, 100}}, PayResult::TypeMissing, {}, {}},
};

class PaymentCases : public testing::TestWithParam<PaymentCase>
{
protected:
    // SQLite only; the agents are reloaded after the policies were added.
    void SetUp() override
    {
        f.startWithPolicies();
        payment::reloadAgents(*f.dm);
    }

    // The working list of every outstanding policy numbered 1000…, ticked as the case says.
    void selectPolicies(const QStringList &ticked, bool clearAll)
    {
        f.dm->RecAllQ3->open(payment::outstandingByNumber(QStringLiteral("1000")));
        payment::loadWorkingList(*f.dm->RecAllT, *f.dm->RecAllQ3);
        for (const QString &polno : ticked) {
            // ASSERT in this void helper ends only the helper, and the test goes on with the ticks
            // it has.
            ASSERT_TRUE(f.dm->RecAllT->locate(QStringLiteral("POLNO"), polno));
            payment::toggleTick(*f.dm->RecAllT);
        }
        if (clearAll)
            payment::tickAll(*f.dm->RecAllT, false);
    }

    void enterLines(const QList<Line> &lines)
    {
        engine::Dataset &t = *f.dm->RecAll2T;
        for (const Line &l : lines) {
            t.append();
            EXPECT_EQ(t.value(QStringLiteral("SEQ")).toInt(), l.seq) << "a new line is numbered after the others";
            t.setValue(QStringLiteral("DOCNO"), QString::fromLatin1(l.doc));
            // A null type leaves PTYPE unset, which the "LineWithoutType" case needs for
            // TypeMissing.
            if (!l.type.isNull())
                t.setValue(QStringLiteral("PTYPE"), l.type);
            t.setValue(QStringLiteral("FEE"), l.fee);
            t.setValue(QStringLiteral("AMOUNT"), l.amount);
            t.post();
        }
    }

    PaymentFixture f;
};

TEST_P(PaymentCases, StoresPaidOutstandingCashAndPayRows)
{
    const PaymentCase &c = GetParam();
    selectPolicies(c.ticked, c.clearAllAfterTicking);
    enterLines(c.lines);

    EXPECT_EQ(payment::receivePayment(*f.dm, kPayDate), c.result);

    for (const PolicyRow &row : paymentdata::standardPolicies()) {
        const QString polno = QString::fromLatin1(row.polno);
        // A policy the case does not name must keep its inserted PAID and OUTSTANDING and CASH
        // "0".
        const Money expected =
            c.changed.value(polno, {row.paid, row.outstanding, "0"});
        // Exact comparison: a settled policy must hold 0, not a remainder.
        EXPECT_EQ(f.money(polno), expected) << polno.toStdString();
    }
    EXPECT_EQ(f.payRows(), c.payRows);

    // After a payment, the list is reloaded with agent 1001's policies that still owe. For the
    // first case, A owes 0 and drops out, leaving B, C and D in `standardPolicies` order.
    if (c.result == PayResult::Paid) {
        EXPECT_EQ(f.dm->RecAll2T->recordCount(), 0) << "the payment lines are emptied";
        // The working list now holds the outstanding policies of the first agent, unticked.
        EXPECT_EQ(f.dm->RecAllQ->value(QStringLiteral("AGENT")).toString(), QStringLiteral("1001"));
        QStringList expected;
        for (const PolicyRow &row : paymentdata::standardPolicies()) {
            const QString polno = QString::fromLatin1(row.polno);
            const double left = c.changed.contains(polno) ? c.changed.value(polno).outstanding : row.outstanding;
            if (row.agent && QString::fromLatin1(row.agent) == QStringLiteral("1001") && left > 0)
                expected << polno;
        }
        QStringList listed;
        for (f.dm->RecAllT->first(); !f.dm->RecAllT->eof(); f.dm->RecAllT->next())
            listed << f.dm->RecAllT->value(QStringLiteral("POLNO")).toString();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(payment::selection(*f.dm->RecAllT).count, 0);
    } else {
        EXPECT_EQ(f.dm->RecAll2T->recordCount(), c.lines.size()) << "a refused payment keeps its lines";
        // A refused payment keeps the ticks; after "clear all" there are none.
        EXPECT_EQ(payment::tickedPolicies(*f.dm->RecAllT), c.clearAllAfterTicking ? QStringList() : c.ticked);
    }
}

INSTANTIATE_TEST_SUITE_P(Payments, PaymentCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PaymentCase> &info) { return std::string(info.param.name); });

class PaymentOnServer : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        // Each test runs on both servers and skips when the Firebird server is not there.
        if (!f.startWithPolicies(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
    }

    // Every outstanding policy of agent 1001 ticked, and one payment line entered.
    engine::Dataset &tickAgent1001AndEnterLine(const QString &type, double amount, const QString &doc = {})
    {
        // Agent 1001's outstanding policies are A, B, C and D; E is paid in full.
        f.dm->RecAllQ3->open(payment::agentOutstanding(QStringLiteral("1001")));
        payment::loadWorkingList(*f.dm->RecAllT, *f.dm->RecAllQ3);
        payment::tickAll(*f.dm->RecAllT, true);
        engine::Dataset &lines = *f.dm->RecAll2T;
        lines.append();
        if (!doc.isNull())
            lines.setValue(QStringLiteral("DOCNO"), doc);
        lines.setValue(QStringLiteral("PTYPE"), type);
        lines.setValue(QStringLiteral("AMOUNT"), amount);
        lines.post();
        return lines;
    }

    PaymentFixture f;
};

TEST_P(PaymentOnServer, DatabaseErrorHalfWayStoresNothingAndKeepsTheWorkingData)
{
    // The second policy's update is refused by the database.
    engine::Connection &db = f.dm->Database2;
    if (GetParam() == Server::Sqlite) {
        // The update of B is made to fail with a trigger, written in each server's own trigger
        // syntax.
        db.exec(QStringLiteral("create trigger refuse_b before update on MOTOR when new.POLNO = '10000002'"
                               " begin select raise(abort, 'refused by the test'); end"));
    } else {
        db.exec(QStringLiteral("create exception refused_by_test 'refused by the test'"));
        db.exec(QStringLiteral("create trigger refuse_b for MOTOR before update as begin"
                               " if (new.POLNO = '10000002') then exception refused_by_test; end"));
    }
    payment::reloadAgents(*f.dm);
    engine::Dataset &lines = tickAgent1001AndEnterLine(kCash, 1200.0);

    try {
        // A is updated before B, so the checks below show that A's update is undone too.
        payment::receivePayment(*f.dm, kPayDate);
        ADD_FAILURE() << "the refused update must come back as an error";
    } catch (const engine::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("refused by the test"))) << e.message().toStdString();
    }

    for (const PolicyRow &row : paymentdata::standardPolicies())
        EXPECT_EQ(f.money(QString::fromLatin1(row.polno)), (Money{row.paid, row.outstanding, "0"}))
            << row.polno;
    EXPECT_TRUE(f.payRows().isEmpty());
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(payment::selection(*f.dm->RecAllT).count, f.dm->RecAllT->recordCount());
    // The selection total counts satang: 1,750.30 is 175030.
    EXPECT_EQ(payment::selection(*f.dm->RecAllT).outstanding, 175030) << "1,000 + 500 + 250 + 0.30 still selected";
}

TEST_P(PaymentOnServer, SpreadOverTwoPoliciesWithCard)
{
    tickAgent1001AndEnterLine(kCard, 1200.0, QStringLiteral("D1"));
    ASSERT_EQ(payment::receivePayment(*f.dm, kPayDate), PayResult::Paid);
    // A card line leaves CASH "2" on both policies it reaches.
    EXPECT_EQ(f.money(A), (Money{1000, 0, "2"}));
    EXPECT_EQ(f.money(B), (Money{300, 300, "2"}));
    EXPECT_EQ(f.payRows(), (QStringList{pay(A, 1, "D1", kCard, "0", "1200", "1000"),
                                        pay(B, 1, "D1", kCard, "0", "1200", "200")}));
}

// Two counters pay the same outstanding policy at once: the one that comes second
// is refused whole, naming the policy, and keeps its lines; nothing is paid twice.
TEST_P(PaymentOnServer, ThePolicyPaidAtAnotherCounterMeanwhileRefusesTheLaterPaymentWhole)
{
    engine::Dataset &lines = tickAgent1001AndEnterLine(kCash, 1200.0);

    // The other counter, on its own connection, pays B in part after this list was read.
    engine::Connection other(QStringLiteral("QalMotor"));
    other.openAlias(platform::AliasRegistry(), QStringLiteral("QalMotor"), TDm::userName(), TDm::password());
    payment::PaymentLine line;
    line.seq = 1;
    line.type = kCash;
    line.amount = 10000;
    // `PaymentLine::amount` counts satang here: 10000 pays 100.00, which takes B's PAID from 100
    // to 200 and its OUTSTANDING from 500 to 400. The line has no document number, so its PAY row
    // has an empty DOCNO.
    payment::spreadPayment(other, {B}, {line}, kPayDate);

    try {
        payment::receivePayment(*f.dm, kPayDate);
        ADD_FAILURE() << "the later payment was stored";
    } catch (const engine::DbError &e) {
        // The later payment ends with a ChangedMeanwhile error, and the refusal built from it
        // names policy B.
        EXPECT_EQ(e.kind(), engine::DbErrorKind::ChangedMeanwhile);
        const platform::Refusal r = engine::refusalOf(e, QStringLiteral("บันทึกการรับชำระเงินไม่ได้"));
        EXPECT_TRUE(r.text().contains(QStringLiteral("ยอดค้างชำระของกรมธรรม์เลขที่ %1").arg(B))) << r.text().toStdString();
    }
    // A comes before B and was not changed at the other counter, yet it is left unpaid: the
    // refusal covers the whole payment.
    EXPECT_EQ(f.money(A), (Money{0, 1000, "0"})) << "A, before B in the list, is not paid either";
    EXPECT_EQ(f.money(B), (Money{200, 400, "1"}));
    EXPECT_EQ(f.payRows(), (QStringList{pay(B, 1, "", kCash, "0", "100", "100")}));
    EXPECT_EQ(lines.recordCount(), 1) << "the lines stay for correction";
}

INSTANTIATE_TEST_SUITE_P(Servers, PaymentOnServer, testing::Values(Server::Sqlite, Server::Firebird), serverName);

TEST(Payment, SelectionTotalsAreExactSatang)
{
    PaymentFixture f;
    f.start(Server::Sqlite);
    paymentdata::addPolicies(f.dm->Database2, {{"30000001", "1003", 0.10, 0, nullptr, {}, {}, "x"},
                   {"30000002", "1003", 0.20, 0, nullptr, {}, {}, "y"}});
    f.dm->RecAllQ3->open(payment::agentOutstanding(QStringLiteral("1003")));
    payment::loadWorkingList(*f.dm->RecAllT, *f.dm->RecAllQ3);
    payment::tickAll(*f.dm->RecAllT, true);
    const payment::Selection s = payment::selection(*f.dm->RecAllT);
    EXPECT_EQ(s.count, 2);
    // 0.10 + 0.20 gives 30 satang, an exact integer rather than a sum of doubles.
    EXPECT_EQ(s.outstanding, 30);

    // A line of 0.30 is not more than 0.10 + 0.20, although the doubles would say so.
    engine::Dataset &lines = *f.dm->RecAll2T;
    lines.append();
    lines.setValue(QStringLiteral("PTYPE"), kCash);
    lines.setValue(QStringLiteral("AMOUNT"), 0.30);
    lines.post();
    EXPECT_EQ(payment::receivePayment(*f.dm, kPayDate), PayResult::Paid);
    // Both policies must reach exactly 0 outstanding.
    EXPECT_EQ(f.money(QStringLiteral("30000001")).outstanding, 0.0);
    EXPECT_EQ(f.money(QStringLiteral("30000002")).outstanding, 0.0);
}

TEST(Payment, CardTypeIgnoresTrailingBlanksOnly)
{
    EXPECT_TRUE(payment::isCardPayment(QStringLiteral("บัตรเครดิต")));
    // Trailing blanks are ignored, as the fixed-width column returns them; a longer type that
    // starts with the card text is not a card.
    EXPECT_TRUE(payment::isCardPayment(QStringLiteral("บัตรเครดิต          ")));
    EXPECT_FALSE(payment::isCardPayment(QStringLiteral("เงินสด")));
    EXPECT_FALSE(payment::isCardPayment(QStringLiteral("บัตรเครดิตธนาคาร")));
}

} // namespace
