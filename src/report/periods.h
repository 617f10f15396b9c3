#pragma once
// The periods the report dialogs ask for, from the texts of their boxes: a date
// range (DD/MM/25YY twice), a year (25YY, 1 January to 31 December) and a month
// (MM/25YY, its first to its real last day in the stored calendar, so 02/2551 ends
// on the 28th and 02/2552 on the 29th). A text that forms no date gives the
// standard invalid-date message and the box it came from; nothing reaches the
// database then.
#include <QDate>
#include <QString>

namespace report {

struct Period
{
    QDate from;
    QDate to;
    int badField = -1;           // 0 or 1: the box whose text is no date; -1: the period is good
    QString message;             // the invalid-date message when badField >= 0

    bool ok() const { return badField < 0; }
};

Period dateRange(const QString &fromText, const QString &toText);
Period yearPeriod(const QString &yearText);
Period monthPeriod(const QString &monthText);

} // namespace report
