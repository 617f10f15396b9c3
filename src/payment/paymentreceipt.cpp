/*
 * Receives a payment on the data module's working data. receivePayment checks the ticked total and
 * the payment types, paymentLines reads the lines from RecAll2T, and spreadPayment applies them
 * inside one transaction, comparing each policy's current outstanding amount with the listed one.
 * Only after a successful spread are the lines emptied and the agent list and working list
 * refreshed.
 */
#include "paymentreceipt.h"

#include <algorithm>

#include "engine/statement.h"
#include "data/dm.h"
#include "engine/connection.h"
#include "engine/dberror.h"
#include "paymentqueries.h"
#include "workinglist.h"

namespace payment {

namespace {

const QString kCard = QStringLiteral("บัตรเครดิต");

struct PolicyMoney
{
    bool found = false;
    Satang outstanding = 0;
    Satang paid = 0;
};

// An invalid first result is taken as no such policy, leaving found false; the paid amount is read
// only for a policy that exists.
PolicyMoney readPolicy(engine::Connection &db, const QString &polno)
{
    PolicyMoney m;
    const QVariant outstanding =
        db.scalar(QStringLiteral("select OUTSTANDING from MOTOR where POLNO = ?"), {polno});
    if (!outstanding.isValid())
        return m;
    m.found = true;
    m.outstanding = toSatang(outstanding.toDouble());
    m.paid = toSatang(db.scalar(QStringLiteral("select PAID from MOTOR where POLNO = ?"), {polno}).toDouble());
    return m;
}

// A null text binds as a null value and is stored as NULL, while an empty but non-null text is
// stored as empty text.
QVariant textOrNull(const QString &text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

// Only trailing blanks are removed, so a type with leading blanks never matches kCard.
bool isCardPayment(const QString &type)
{
    QString name = type;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name == kCard;
}

namespace {

// The payment stops whole when a ticked policy is not as the working list showed it:
// another counter paid it (in part or whole), or it is gone. Nothing of the payment is
// stored then, and the person is told which policy to look at again.
[[noreturn]] void changedMeanwhile(const QString &polno, const QString &what)
{
    throw engine::DbError(engine::DbErrorKind::ChangedMeanwhile,
                          QStringLiteral("Payment refused: policy %1 %2 since it was listed").arg(polno, what))
        .withChanged({QStringLiteral("ยอดค้างชำระของกรมธรรม์เลขที่ %1").arg(polno)});
}

} // namespace

QStringList spreadPayment(engine::Connection &db, const QStringList &policies, const QList<PaymentLine> &lines,
                          const QDate &payDate, const QHash<QString, Satang> &listed)
{
    QStringList settled;
    engine::retryingConflicts(db, [&] {
        // retryingConflicts may run this body again, so settled is cleared and expected rebuilt
        // from listed at the start of each run.
        settled.clear();
        // What each policy should still owe: as listed, less what this payment's
        // earlier lines applied to it.
        QHash<QString, Satang> expected = listed;
        engine::Transaction transaction(db);
        for (const PaymentLine &line : lines) {
            // The fee never reaches the policies: a line of 500.00 with a fee of 10.00 applies
            // 49000 satang, and a fee at or above the amount ends the policy loop at once.
            Satang remaining = line.amount - line.fee;
            const QString cash = isCardPayment(line.type) ? QStringLiteral("2") : QStringLiteral("1");
            for (const QString &polno : policies) {
                if (remaining <= 0)
                    break;
                if (settled.contains(polno))
                    continue;
                const PolicyMoney policy = readPolicy(db, polno);
                // Read in the payment's transaction, which holds the write lock
                // (SQLite) or fails on a row another counter changed after it began
                // (Firebird, tried again): what is read here is what is changed.
                if (!policy.found)
                    changedMeanwhile(polno, QStringLiteral("was removed"));
                if (expected.contains(polno) && expected.value(polno) != policy.outstanding)
                    changedMeanwhile(polno, QStringLiteral("changed its outstanding amount"));
                if (policy.outstanding <= 0)
                    changedMeanwhile(polno, QStringLiteral("was settled"));
                // Example with A listed at 300.00 and B at 200.00: a line of 400.00 settles A and
                // applies 100.00 to B, whose expected amount becomes 100.00. A next line of 150.00
                // skips A, settles B with 100.00 and leaves 50.00 unapplied.
                const Satang applied = std::min(remaining, policy.outstanding);
                remaining -= applied;
                if (expected.contains(polno))
                    expected[polno] = policy.outstanding - applied;
                // CASH is written per line, so a policy taken up by several lines keeps the kind
                // of the last one.
                db.exec(QStringLiteral("update MOTOR set PAID = ?, OUTSTANDING = ?, CASH = ? where POLNO = ?"),
                        {toBaht(policy.paid + applied), toBaht(policy.outstanding - applied), cash, polno});
                // Each PAY row repeats the whole line's FEE and AMOUNT, with AMOUNT2 holding the
                // part applied to this policy.
                db.exec(QStringLiteral("insert into PAY (POLNO, PTYPE, PDATE, FEE, AMOUNT, AMOUNT2, SEQ, DOCNO, PAYDETAIL)"
                                       " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {polno, line.type, payDate, toBaht(line.fee), toBaht(line.amount), toBaht(applied), line.seq,
                         textOrNull(line.docNo), textOrNull(line.detail)});
                if (applied == policy.outstanding)
                    settled << polno;
            }
        }
        // The commit comes after every line; an exception thrown earlier leaves before it, so
        // nothing is committed.
        transaction.commit();
    });
    return settled;
}

QList<PaymentLine> paymentLines(TDm &dm)
{
    engine::Dataset &t = *dm.RecAll2T;
    QList<PaymentLine> out;
    // A row still being edited is posted first so its values are the ones read.
    if (t.isEditing())
        t.post();
    for (t.first(); !t.eof(); t.next()) {
        PaymentLine line;
        line.amount = toSatang(t.fieldByName(QStringLiteral("AMOUNT"))->asFloat());
        if (line.amount == 0)
            continue;
        line.seq = t.fieldByName(QStringLiteral("SEQ"))->asInteger();
        line.docNo = t.value(QStringLiteral("DOCNO")).toString();
        line.type = t.value(QStringLiteral("PTYPE")).toString();
        line.fee = toSatang(t.fieldByName(QStringLiteral("FEE"))->asFloat());
        line.detail = t.value(QStringLiteral("PAYDETAIL")).toString();
        out << line;
    }
    t.first();
    return out;
}

PayResult receivePayment(TDm &dm, const QDate &payDate)
{
    // A pending edit in the working list, such as a tick, is posted so the selection and the
    // ticked policies read below include it.
    if (dm.RecAllT->isActive() && (dm.RecAllT->state() != engine::Dataset::State::Browse))
        dm.RecAllT->post();
    const Satang total = paymentTotal(*dm.RecAll2T);
    if (total > selection(*dm.RecAllT).outstanding)
        return PayResult::MoreThanSelected;
    const QList<PaymentLine> lines = paymentLines(dm);
    // A type of only blanks counts as missing; lines of amount 0 were already dropped by
    // paymentLines.
    if (std::any_of(lines.begin(), lines.end(), [](const PaymentLine &l) { return l.type.trimmed().isEmpty(); }))
        return PayResult::TypeMissing;
    // If this throws, the lines below never run, so the payment lines and the working list stay as
    // they were.
    spreadPayment(dm.Database2, tickedPolicies(*dm.RecAllT), lines, payDate, tickedOutstanding(*dm.RecAllT));
    dm.RecAll2T->emptyTable();
    reloadAgents(dm);
    loadCurrentAgentPolicies(dm);
    return PayResult::Paid;
}

void reloadAgents(TDm &dm)
{
    dm.RecAllQ->close();
    dm.RecAllQ->open();
    dm.RecAllQ2->close();
    dm.RecAllQ2->open();
}

void loadCurrentAgentPolicies(TDm &dm)
{
    if (dm.RecAllQ->isActive() && !dm.RecAllQ->isEmpty()) {
        dm.RecAllQ3->open(agentOutstanding(dm.RecAllQ->value(QStringLiteral("AGENT")).toString()));
        loadWorkingList(*dm.RecAllT, *dm.RecAllQ3);
        return;
    }
    if (!dm.RecAllT->isActive())
        dm.RecAllT->open();
    dm.RecAllT->emptyTable();
}

} // namespace payment
