/*
 * Free functions work on the working-list dataset. loadWorkingList fills the memory table from a
 * query result. tickAll and toggleTick edit the CK field. The totals and lists read the rows back
 * through forEachRow, which stores any pending edit first and afterwards puts the dataset back on
 * the row it stood on, found by its key value. Amounts are converted with toSatang row by row
 * before they are added.
 */
#include "workinglist.h"

#include "engine/memorytable.h"

namespace payment {

namespace {

const QString kTick = QStringLiteral("CK");
const QString kPolno = QStringLiteral("POLNO");
const QString kOutstanding = QStringLiteral("OUTSTANDING");

// Visits every row, a row being typed stored first; the dataset stands on the row it
// stood on before, found again by `key` (or on its first row).
template <typename Visit>
void forEachRow(engine::Dataset &rows, const QString &key, Visit visit)
{
    if (!rows.isActive())
        return;
    // A row still being typed is stored so the visit reads its stored values and the walk can move
    // away from it.
    if (rows.isEditing())
        rows.post();
    // An empty dataset has no key to remember, so the walk ends on the first row.
    const QVariant current = rows.isEmpty() ? QVariant() : rows.value(key);
    for (rows.first(); !rows.eof(); rows.next())
        visit();
    if (current.isNull() || !rows.locate(key, current))
        rows.first();
}

} // namespace

void loadWorkingList(engine::MemoryTable &list, engine::Dataset &result)
{
    if (!list.isActive())
        list.open();
    // Earlier rows are removed, so loading twice does not stack a second copy of the result.
    list.emptyTable();
    for (result.first(); !result.eof(); result.next()) {
        list.append();
        list.setValue(kTick, false);
        for (const char *name : {"STATUS", "POLNO", "REGNO", "PAID", "OUTSTANDING"})
            list.setValue(QString::fromLatin1(name), result.value(QString::fromLatin1(name)));
        // The result names these two columns with a different spelling than the list uses.
        list.setValue(QStringLiteral("NETPAID"), result.value(QStringLiteral("Netpaid")));
        list.setValue(QStringLiteral("NAME"), result.value(QStringLiteral("name")));
        list.post();
    }
    list.first();
}

Selection selection(engine::Dataset &list)
{
    Selection s;
    forEachRow(list, kPolno, [&] {
        if (list.fieldByName(kTick)->asBoolean()) {
            ++s.count;
            // Each row's amount is converted before it is added, not after the whole sum.
            s.outstanding += toSatang(list.fieldByName(kOutstanding)->asFloat());
        }
    });
    return s;
}

void tickAll(engine::Dataset &list, bool ticked)
{
    if (!list.isActive())
        return;
    for (list.first(); !list.eof(); list.next()) {
        // Rows that already have the wanted tick are skipped, so only changed rows are edited and
        // posted.
        if (list.fieldByName(kTick)->asBoolean() == ticked)
            continue;
        list.edit();
        list.setValue(kTick, ticked);
        list.post();
    }
    // Unlike forEachRow, this does not restore the row the dataset stood on.
    list.first();
}

void toggleTick(engine::Dataset &list)
{
    // Does nothing on a closed or empty list.
    if (!list.isActive() || list.isEmpty())
        return;
    const bool ticked = list.fieldByName(kTick)->asBoolean();
    list.edit();
    list.setValue(kTick, !ticked);
    list.post();
}

QStringList tickedPolicies(engine::Dataset &list)
{
    QStringList out;
    forEachRow(list, kPolno, [&] {
        if (list.fieldByName(kTick)->asBoolean())
            out << list.value(kPolno).toString();
    });
    return out;
}

QHash<QString, Satang> tickedOutstanding(engine::Dataset &list)
{
    QHash<QString, Satang> out;
    forEachRow(list, kPolno, [&] {
        if (list.fieldByName(kTick)->asBoolean())
            out.insert(list.value(kPolno).toString(), toSatang(list.fieldByName(kOutstanding)->asFloat()));
    });
    return out;
}

Satang paymentTotal(engine::Dataset &lines)
{
    Satang total = 0;
    // Rows are found again by SEQ. Each line adds amount less fee: an amount of 1000.00 with a fee
    // of 20.00 adds 980.00.
    forEachRow(lines, QStringLiteral("SEQ"), [&] {
        total += toSatang(lines.fieldByName(QStringLiteral("AMOUNT"))->asFloat())
                 - toSatang(lines.fieldByName(QStringLiteral("FEE"))->asFloat());
    });
    return total;
}

} // namespace payment
