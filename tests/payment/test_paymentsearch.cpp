// The searches of the payment receipt and the payment check as values: which boxes
// search, in which order, which box each one focuses, and the refusal of a bill
// number or a date that is no date, before anything runs.
#include <gtest/gtest.h>

#include "payment/billnumber.h"
#include "payment/paymentqueries.h"
#include "payment/paymentsearch.h"
#include "platform/refusal.h"

namespace {

using namespace Qt::StringLiterals;
using namespace payment;

// Shared bill number: key date 27/05/2550, agent 1001.
const QString kBill = u"5005271001"_s;

// Keeps only the box name of each criterion, for checks that ignore the statements.
QStringList boxesOf(const QList<Criterion> &criteria)
{
    QStringList out;
    for (const Criterion &c : criteria)
        out << c.box;
    return out;
}

// SearchBoxes are filled positionally as number, registration, bill, from-date and to-date;
// receiptSearch yields one criterion per filled box, in that order.
TEST(PaymentSearch, ReceiptCriteriaInBoxOrder)
{
    struct Case
    {
        const char *what;
        SearchBoxes boxes;
        QList<Criterion> expected;
    };
    const BillNumber bill = parseBillNumber(kBill);
    // The two date boxes together give a single criterion. The typed year is kept as is (QDate
    // 2550) and is reported under the BILL box. An empty middle box is skipped without breaking
    // the order.
    const Case cases[] = {
        {"nothing typed: nothing runs", {}, {}},
        {"number", {u"1000"_s}, {{u"POLNO"_s, outstandingByNumber(u"1000"_s)}}},
        {"every box, in order",
         {u"10000001"_s, u"1กข"_s, kBill, u"27/05/2550"_s, u"31/05/2550"_s},
         {{u"POLNO"_s, outstandingByNumber(u"10000001"_s)},
          {u"REGNO"_s, outstandingByRegistration(u"1กข"_s)},
          {u"BILL"_s, outstandingByBill(bill)},
          // nothing found by the cover dates focuses the bill box, as it always has
          {u"BILL"_s, outstandingByEffectiveDate(QDate(2550, 5, 27), QDate(2550, 5, 31))}}},
        {"registration and bill", {{}, u"5กข"_s, kBill},
         {{u"REGNO"_s, outstandingByRegistration(u"5กข"_s)}, {u"BILL"_s, outstandingByBill(bill)}}},
    };
    // Comparing whole Criterion lists checks both the box each one focuses and the statement with
    // its bound values.
    for (const Case &c : cases)
        EXPECT_EQ(receiptSearch(c.boxes), c.expected) << c.what;
}

TEST(PaymentSearch, PaymentCheckCriteriaLeaveTheDatesAlone)
{
    // The check search ignores both date boxes, so "no date" in the from box is neither refused
    // nor searched. The bill still uses the outstanding query.
    const SearchBoxes all{u"10000005"_s, u"4กข"_s, kBill, u"no date"_s, {}};
    const QList<Criterion> expected = {{u"POLNO"_s, policiesByNumber(u"10000005"_s)},
                                       {u"REGNO"_s, policiesByRegistration(u"4กข"_s)},
                                       {u"BILL"_s, outstandingByBill(parseBillNumber(kBill))}};
    EXPECT_EQ(paymentCheckSearch(all), expected);
    // With only a registration typed, only the REGNO criterion is built.
    EXPECT_EQ(boxesOf(paymentCheckSearch({{}, u"4กข"_s})), QStringList{u"REGNO"_s});
    EXPECT_TRUE(paymentCheckSearch({}).isEmpty());
}

// A refusal carries both the message and the box to focus, and it is thrown before any statement
// is built or run.
TEST(PaymentSearch, ABoxThatIsNoDateIsRefusedNamingIt)
{
    struct Case
    {
        const char *what;
        SearchBoxes boxes;
        bool receipt;
        QString message;
        QString box;
    };
    // "5013321001" gives day 32 and month 13. A filled number box does not save a bad bill. A year
    // typed short, or a to-date left as its blank mask, is refused under its own box name.
    const Case cases[] = {
        {"receipt: bill of no date", {u"1000"_s, {}, u"5013321001"_s}, true, u"'32/13/2550' is not a valid date"_s, u"BILL"_s},
        {"receipt: from date", {{}, {}, {}, u"31/02/2550"_s, u"01/03/2550"_s}, true, u"'31/02/2550' is not a valid date"_s,
         u"FROMDATE"_s},
        {"receipt: year not typed whole", {{}, {}, {}, u"01/05/25  "_s, u"01/03/2550"_s}, true,
         u"'01/05/25  ' is not a valid date"_s, u"FROMDATE"_s},
        {"receipt: to date left blank", {{}, {}, {}, u"01/05/2550"_s, u"  /  /25  "_s}, true,
         u"'  /  /25  ' is not a valid date"_s, u"TODATE"_s},
        {"check: bill of no date, even with a number", {u"10000005"_s, {}, u"5002301001"_s}, false,
         u"'30/02/2550' is not a valid date"_s, u"BILL"_s},
    };
    for (const Case &c : cases) {
        try {
            (void)(c.receipt ? receiptSearch(c.boxes) : paymentCheckSearch(c.boxes));
            ADD_FAILURE() << c.what << ": nothing refused";
        } catch (const platform::RefusalError &e) {
            EXPECT_EQ(e.refusal().text(), c.message) << c.what;
            EXPECT_EQ(e.refusal().field, c.box) << c.what;
        }
    }
}

} // namespace
