#pragma once
// The periods the report dialogs ask for, from the texts of their boxes: a date
// range (DD/MM/25YY twice), a year (25YY, 1 January to 31 December) and a month
// (MM/25YY, its first to its real last day in the stored calendar, so 02/2551 ends
// on the 28th and 02/2552 on the 29th). A text that forms no date gives the
// standard invalid-date message and the box it came from (kFromBox for a year's or a
// month's one box); nothing reaches the database then.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/refusal.h"

namespace report {

inline constexpr const char *kFromBox = "FROM";
inline constexpr const char *kToBox = "TO";

struct Period
{
    QDate from;
    QDate to;
    std::optional<platform::Refusal> refusal; // the box whose text is no date, and why

    bool ok() const { return !refusal; }
};

Period dateRange(const QString &fromText, const QString &toText);
Period yearPeriod(const QString &yearText);
Period monthPeriod(const QString &monthText);

} // namespace report
