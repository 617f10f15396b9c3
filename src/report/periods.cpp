/*
 * Turns the texts of the report dialogs' date boxes into a Period, or into a refusal that names
 * the box and carries the invalid-date message. Dates are parsed by platform::DateFormat; years
 * and months are checked for exact digit counts before any date is formed.
 */
#include "periods.h"

#include <QRegularExpression>

#include "platform/dateformat.h"

namespace report {

namespace {

Period refused(const char *box, const QString &text)
{
    Period p;
    p.refusal = platform::Refusal{platform::DateFormat::invalidDateMessage(text), {}, QString::fromLatin1(box), {}};
    return p;
}

// All digits and exactly as many as the box holds ("25  " is not a year).
bool digits(const QString &text, qsizetype count)
{
    static const QRegularExpression allDigits(QStringLiteral("^[0-9]+$"));
    return text.size() == count && allDigits.match(text).hasMatch();
}

// A whole date: the year typed to its four digits ("27/05/25  " is not 27 May of the year 25).
bool wholeDate(const QString &text, QDate *date)
{
    static const QRegularExpression fourDigitYear(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    // Both must hold: the pattern demands one- or two-digit day and month and a four-digit year,
    // and DateFormat must accept the text as a date.
    return fourDigitYear.match(text).hasMatch() && platform::DateFormat::tryFromText(text, date);
}

} // namespace

Period dateRange(const QString &fromText, const QString &toText)
{
    Period p;
    // The from box is checked first, so when both texts are bad only the from box is refused.
    if (!wholeDate(fromText, &p.from))
        return refused(kFromBox, fromText);
    if (!wholeDate(toText, &p.to))
        return refused(kToBox, toText);
    return p;
}

Period yearPeriod(const QString &yearText)
{
    // Exactly four digits and not zero, so 0000 and 251 are refused.
    if (!digits(yearText, 4) || yearText.toInt() < 1)
        return refused(kFromBox, yearText);
    const int year = yearText.toInt();
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

Period monthPeriod(const QString &monthText)
{
    const QString month = monthText.left(2);
    const QString year = monthText.mid(3);
    // The text must be exactly MM/YYYY: 2/2551 fails the length and 02-2551 fails the slash.
    if (monthText.size() != 7 || monthText.at(2) != QLatin1Char('/') || !digits(month, 2) || !digits(year, 4))
        return refused(kFromBox, monthText);
    const QDate first(year.toInt(), month.toInt(), 1);
    if (!first.isValid() || year.toInt() < 1)
        return refused(kFromBox, monthText);
    // The period ends on the month's last day as QDate counts it; for example, 04/2551 ends on the
    // 30th.
    return {first, QDate(first.year(), first.month(), first.daysInMonth())};
}

} // namespace report
