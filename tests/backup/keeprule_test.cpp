// The keep rule over a calendar: the last 30 days, then the latest backup of each of
// the 12 months before this one; nothing dated after today is let go.
#include <gtest/gtest.h>

#include "backup/keeprule.h"

namespace {

struct Kept {
    const char *date;
    bool kept;
};

void expectRule(const char *today, std::initializer_list<Kept> cases)
{
    QList<QDate> backups, removed;
    for (const Kept &c : cases) {
        const QDate date = QDate::fromString(QLatin1String(c.date), Qt::ISODate);
        backups << date;
        if (!c.kept)
            removed << date;
    }
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(backup::backupsToRemove(backups, QDate::fromString(QLatin1String(today), Qt::ISODate)), removed)
        << "today " << today;
}

TEST(KeepRule, LastThirtyDaysAndTheLatestBackupOfEachOfTwelveMonths)
{
    expectRule("2026-12-12", {
        {"2027-01-03", true},    // after today: the clock was set back, never let go
        {"2026-12-12", true},    // today
        {"2026-11-13", true},    // the 30th day, counting today
        {"2026-11-30", true},
        {"2026-11-12", false},   // 30 days back, and not November's latest
        {"2026-10-31", true},    // October's latest
        {"2026-10-15", false},
        {"2026-06-09", true},    // June's only backup, though not on its last day
        {"2026-02-27", true},    // latest of February although the 28th had none
        {"2026-02-01", false},
        {"2025-12-31", true},    // 12 months back
        {"2025-12-30", false},
        {"2025-11-30", false},   // 13 months back
        {"2024-12-31", false},
    });
}

TEST(KeepRule, MonthsCountAcrossTheTurnOfTheYear)
{
    expectRule("2027-01-05", {
        {"2027-01-05", true},
        {"2026-12-07", true},    // 29 days back
        {"2026-12-06", false},   // 30 days back, and not December's latest
        {"2026-01-31", true},    // 12 months back
        {"2025-12-31", false},   // 13 months back
    });
}

} // namespace
