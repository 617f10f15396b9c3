/*
 * Decides which day backups the keep rule lets go. It first finds the latest backup of each month,
 * then tests every backup against the day window and the month window.
 */
#include "keeprule.h"

#include <QHash>
#include <algorithm>

namespace backup {

namespace {

// Months counted straight across years, so neighbouring months always differ by one: December 2026
// gives 2026*12+11 = 24323 and January 2027 gives 24324.
int monthNumber(const QDate &date)
{
    return date.year() * 12 + date.month() - 1;
}

} // namespace

QList<QDate> backupsToRemove(const QList<QDate> &backups, const QDate &today)
{
    QHash<int, QDate> latestOfMonth;
    for (const QDate &date : backups) {
        QDate &latest = latestOfMonth[monthNumber(date)];
        if (!latest.isValid() || date > latest)
            latest = date;
    }
    QList<QDate> removed;
    for (const QDate &date : backups) {
        // Dates after today, and dates fewer than 30 days back (daysTo 0 to 29), are kept
        // outright.
        if (date > today || date.daysTo(today) < kKeepDays)
            continue;
        // Example with today 2026-12-12: 2026-11-05 is 1 month back and 2025-12-31 is 12 months
        // back, so each is kept if it is its month's latest. 2025-11-30 is 13 months back and
        // goes. The current month (0 back) gets no monthly keep.
        const int monthsBack = monthNumber(today) - monthNumber(date);
        if (monthsBack >= 1 && monthsBack <= kKeepMonths && latestOfMonth.value(monthNumber(date)) == date)
            continue;
        removed << date;
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

} // namespace backup
