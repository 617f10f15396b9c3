#include "stocknumber.h"

#include "engine/connection.h"
#include "engine/dberror.h"

namespace policy {

namespace {

QString status(engine::Connection &c, const QString &polno)
{
    return engine::trimFixedText(
        c.scalar(QStringLiteral("select status from polmotor where polno=?"), {polno}).toString());
}

} // namespace

bool claimStockNumber(engine::Connection &connection, const QString &polno)
{
    try {
        return connection.exec(QStringLiteral("update polmotor set status='1' where polno=? and status='0'"),
                               {polno})
               == 1;
    } catch (const engine::DbError &) {
        // A server that versions rows refuses the update when another counter
        // changed the row since this statement began; the number is then taken.
        if (status(connection, polno) != QLatin1String("0"))
            return false;
        throw;
    }
}

std::optional<ClaimedNumber> claimNextStockNumber(engine::Connection &connection)
{
    // Each pass either takes a number or finds it taken by someone else, who then
    // holds one number fewer to race for; the stock is finite, so this ends.
    for (;;) {
        const QVariant smallest =
            connection.scalar(QStringLiteral("select min(polno) from polmotor where status='0'"));
        const QString polno = engine::trimFixedText(smallest.toString());
        if (smallest.isNull() || polno.isEmpty())
            return std::nullopt;
        if (claimStockNumber(connection, polno))
            return ClaimedNumber{
                polno,
                connection.scalar(QStringLiteral("select recdate from polmotor where polno=?"), {polno}).toDate()};
    }
}

void returnToStock(engine::Connection &connection, const QString &polno, bool deleteStoredPolicy)
{
    engine::Transaction transaction(connection);
    connection.exec(QStringLiteral("update polmotor set status='0' where polno=?"), {polno});
    if (deleteStoredPolicy)
        connection.exec(QStringLiteral("delete from motor where polno=?"), {polno});
    transaction.commit();
}

} // namespace policy
