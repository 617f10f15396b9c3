/*
 * Checks the texts of the date, month and year boxes. Whatever reads as a date, a one-day range, a
 * month or a year must print and read back as the same days, and whatever is refused must carry a
 * message.
 */
#include "checks.h"

#include <QDate>

#include "platform/dateformat.h"
#include "report/periods.h"

namespace fuzzcheck {

namespace {

QString dateReadsBack(const QDate &date)
{
    const QString printed = platform::DateFormat::toText(date);
    QDate again;
    if (!platform::DateFormat::tryFromText(printed, &again))
        return QStringLiteral("%1 printed as %2 is refused").arg(date.toString(Qt::ISODate), printed);
    if (again != date)
        return QStringLiteral("%1 printed as %2 reads as %3").arg(date.toString(Qt::ISODate), printed,
                                                                  again.toString(Qt::ISODate));
    // The printed day, given as both ends of a range, must give a range of just that day.
    const report::Period range = report::dateRange(printed, printed);
    if (!range.ok() || range.from != date || range.to != date)
        return QStringLiteral("%1 printed as %2 is no date range of that day").arg(date.toString(Qt::ISODate), printed);
    return {};
}

// read is the period reader to use, so one helper serves both years and months.
QString periodReadsBack(const report::Period &period, const QString &printed,
                        report::Period (*read)(const QString &))
{
    const report::Period again = read(printed);
    if (!again.ok() || again.from != period.from || again.to != period.to)
        return QStringLiteral("the period %1 printed as %2 does not read back").arg(period.from.toString(Qt::ISODate),
                                                                                  printed);
    return {};
}

} // namespace

QString dateTexts(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    QString failure;
    QDate date;
    if (platform::DateFormat::tryFromText(text, &date)) {
        if (!date.isValid())
            return QStringLiteral("[%1] reads as an invalid date").arg(text);
        if (!(failure = dateReadsBack(date)).isEmpty())
            return failure;
    } else if (platform::DateFormat::invalidDateMessage(text).isEmpty()) {
        return QStringLiteral("refused without a message");
    }

    const report::Period range = report::dateRange(text, text);
    if (range.ok() && !(failure = dateReadsBack(range.from)).isEmpty())
        return failure;
    if (!range.ok() && range.refusal->text().isEmpty())
        return QStringLiteral("a date range refused without a message");

    const report::Period year = report::yearPeriod(text);
    if (year.ok()) {
        // Printed as four digits, zero-padded: year 7 gives 0007.
        const QString printed = QStringLiteral("%1").arg(year.from.year(), 4, 10, QLatin1Char('0'));
        if (!(failure = periodReadsBack(year, printed, report::yearPeriod)).isEmpty())
            return failure;
    }
    const report::Period month = report::monthPeriod(text);
    if (month.ok()) {
        // A month must run from its first day to its last: the day after 31 January is 1 February,
        // which is day 1.
        if (month.to.addDays(1).day() != 1 || month.from.day() != 1)
            return QStringLiteral("the month [%1] does not end on its last day").arg(text);
        const QString printed = QStringLiteral("%1/%2")
                                    .arg(month.from.month(), 2, 10, QLatin1Char('0'))
                                    .arg(month.from.year(), 4, 10, QLatin1Char('0'));
        if (!(failure = periodReadsBack(month, printed, report::monthPeriod)).isEmpty())
            return failure;
    }

    // A date made from the input's first bytes, anywhere in the years 1 to 9999.
    if (input.size() >= 4) {
        // Julian days of 1 January of year 1 and 31 December 9999; span counts the days from the
        // first to the last, both included.
        const qint64 first = QDate(1, 1, 1).toJulianDay();
        const qint64 span = QDate(9999, 12, 31).toJulianDay() - first + 1;
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | quint8(input[i]);
        // The remainder picks a day in range: bytes 00 00 00 05 give 6 January of year 1.
        return dateReadsBack(QDate::fromJulianDay(first + qint64(bits % quint64(span))));
    }
    return {};
}

} // namespace fuzzcheck
