#pragma once
// The policy numbers of the number stock (POLMOTOR) as the sale takes and returns
// them. Several counters may share one database: taking a number is one claim that
// succeeds for exactly one of them.
#include <QDate>
#include <QString>
#include <optional>

namespace engine {
class Connection;
}

namespace policy {

struct ClaimedNumber
{
    QString polno;
    QDate recdate; // the stock row's receive date
};

// Takes the smallest free number (status "0", in text order) and marks it used
// ("1"). The mark is made only if the row is still free, checked by the rows the
// statement changed; a number another counter took in between is passed over for
// the next free one. Nothing when the stock has no free number (nothing changed).
std::optional<ClaimedNumber> claimNextStockNumber(engine::Connection &connection);

// Marks one number used if it is still free; true when this call took it.
bool claimStockNumber(engine::Connection &connection, const QString &polno);

// Gives a number back to the stock (status "0") and, when the policy was stored
// already, deletes its row from MOTOR: both or neither.
void returnToStock(engine::Connection &connection, const QString &polno, bool deleteStoredPolicy);

} // namespace policy
