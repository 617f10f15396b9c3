/*
 * Test helpers that insert a MOTOR row with a full set of default column values, with any of them
 * replaced by the caller, and a PAY row paid in cash with no fee. Both write through the given
 * connection, and neither reads anything back.
 */
#include "policy_rows.h"

namespace policyrows {

// Each column of the new row takes the default below unless changes names it.
void storePolicy(engine::Connection &motor, const QString &polno, const QVariantMap &changes)
{
    QVariantMap v{{QStringLiteral("POLNO"), polno},
                  {QStringLiteral("PRBPOLNO"), QStringLiteral("P5000001")},
                  {QStringLiteral("MOTORTYPE"), QStringLiteral("1")},
                  {QStringLiteral("PREFIX"), 1},
                  {QStringLiteral("FNAME"), QStringLiteral("สมศักดิ์")},
                  {QStringLiteral("LNAME"), QStringLiteral("มั่นคง")},
                  {QStringLiteral("ADDR1"), QStringLiteral("10 ถนนสุขุมวิท")},
                  {QStringLiteral("ADDR2"), QStringLiteral("แขวงคลองเตย เขตคลองเตย")},
                  {QStringLiteral("PROVINCE"), 1},
                  {QStringLiteral("POSTCODE"), QStringLiteral("10110")},
                  {QStringLiteral("KEYDATE"), QDate(2550, 5, 27)},
                  {QStringLiteral("POLDATE"), QDate(2550, 5, 27)},
                  {QStringLiteral("RECDATE"), QDate(2550, 5, 20)},
                  {QStringLiteral("EFFDATE"), QDate(2550, 5, 27)},
                  {QStringLiteral("ENDDATE"), QDate(2551, 5, 27)},
                  {QStringLiteral("CODE"), QStringLiteral("110")},
                  {QStringLiteral("POLTYP"), QStringLiteral("0")},
                  {QStringLiteral("CAR_SIZE"), QStringLiteral("10:00")},
                  {QStringLiteral("CYEAR"), QStringLiteral("2005")},
                  {QStringLiteral("BRAND"), QStringLiteral("TOYOTA")},
                  {QStringLiteral("MODEL"), QStringLiteral("VIOS")},
                  {QStringLiteral("REGNO"), QStringLiteral("1กข 1234")},
                  {QStringLiteral("SEAT"), 7},
                  {QStringLiteral("CSIZE"), 1500.0},
                  {QStringLiteral("WEIGHT"), 1100.0},
                  {QStringLiteral("CHASSI"), QStringLiteral("CH880001")},
                  {QStringLiteral("MOTORNO"), QStringLiteral("EN770001")},
                  {QStringLiteral("PREM"), 1000.0},
                  {QStringLiteral("STAMP"), 4.0},
                  {QStringLiteral("TAX"), 70.28},
                  {QStringLiteral("NETPREM"), 1074.28},
                  {QStringLiteral("PREM1"), 650.0},
                  {QStringLiteral("CASH"), QStringLiteral("0")},
                  {QStringLiteral("A"), QStringLiteral("1")},
                  {QStringLiteral("AGENT"), QStringLiteral("1001")},
                  {QStringLiteral("PAID"), 0.0},
                  {QStringLiteral("MOTCOM"), 100.0},
                  {QStringLiteral("PRBCOM"), 50.0},
                  {QStringLiteral("OUTSTANDING"), 1527.28},
                  {QStringLiteral("FEE"), 0.0}};
    // Keys in changes replace defaults of the same spelling; since QVariantMap keys are
    // case-sensitive, a key such as "polno" would add a second column instead of replacing POLNO.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        v.insert(it.key(), it.value());
    // keys() and values() of a QVariantMap come in the same key order, so columns and placeholders
    // line up: the 40 defaults give 40 "?" marks, and each new key adds one.
    QStringList marks(v.size(), QStringLiteral("?"));
    motor.exec(QStringLiteral("insert into MOTOR (%1) values (%2)")
                   .arg(v.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               v.values());
}

// The seq number also becomes the day of a June 2007 date, so it must lie between 1 and 30 for the
// date to be valid; AMOUNT and AMOUNT2 both receive the amount.
void storePayment(engine::Connection &motor, const QString &polno, int seq, const QString &docno, double amount)
{
    motor.exec(QStringLiteral("insert into PAY (PTYPE, FEE, AMOUNT, PDATE, POLNO, SEQ, DOCNO, PAYDETAIL, AMOUNT2) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("เงินสด"), 0.0, amount, QDate(2007, 6, seq), polno, seq, docno,
                QStringLiteral("งวดที่ %1").arg(seq), amount});
}

} // namespace policyrows
