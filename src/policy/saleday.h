#pragma once
// The dates and times a new policy is stamped with.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace engine {
class Connection;
}

namespace policy {

// Today with the Buddhist-era year: the new policy's key, policy and effective
// date. On a real 29 February whose Buddhist-era year has no 29 February in the
// stored calendar (29 February 2008 would be 29/02/2551) no such date can be
// stored; that raises platform::Error with a message saying so.
QDate saleKeyDate();

// The time of application as the policy stores it: hours and minutes, "14:35".
QString applicationTime();

// The database server's current time, on the real calendar, to the second (the
// basic edition's T_INSERT and T_CHANGE).
QDateTime serverTime(engine::Connection &connection);

} // namespace policy
