#pragma once
// Which daily backups are kept: every backup of the last 30 days (today and the 29
// days before it), and of each of the 12 months before this one the latest backup
// taken in that month. A backup dated after today (the clock was set back) is kept.
#include <QDate>
#include <QList>

namespace backup {

constexpr int kKeepDays = 30;
constexpr int kKeepMonths = 12;

// The backups of `backups` (Gregorian dates) that the rule lets go, in date order.
QList<QDate> backupsToRemove(const QList<QDate> &backups, const QDate &today);

} // namespace backup
