/*
 * Reads the local clock for a new policy's stored date and time. It also asks the database,
 * through the connection's dialect, for its current timestamp and cuts it to whole seconds.
 */
#include "saleday.h"

#include "engine/connection.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace policy {

QDate saleKeyDate()
{
    const QDate today = platform::Clock::today();
    if (today.isValid())
        return today;
    // The message shows today's real day and month, zero-padded to two digits, with the year plus
    // 543.
    const QDate real = platform::Clock::gregorianToday();
    const QString day = QStringLiteral("%1/%2/%3")
                            .arg(real.day(), 2, 10, QLatin1Char('0'))
                            .arg(real.month(), 2, 10, QLatin1Char('0'))
                            .arg(real.year() + 543);
    throw platform::Error(
        QStringLiteral("วันนี้ (%1) บันทึกเป็นวันที่ของกรมธรรม์ไม่ได้ จึงสร้างกรมธรรม์ใหม่ไม่ได้ในวันนี้").arg(day));
}

QString applicationTime()
{
    return platform::Clock::now().time().toString(QStringLiteral("HH:mm"));
}

QDateTime serverTime(engine::Connection &connection)
{
    const engine::Dialect &d = connection.dialect();
    const QVariant v = connection.scalar(d.selectWithoutTable(d.currentTimestamp()));
    // The driver may return the timestamp as text rather than a date-time, so an ISO parse is
    // tried as a fallback.
    QDateTime t = v.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!t.isValid())
        throw platform::Error(QStringLiteral("The server's time cannot be read: '%1'").arg(v.toString()));
    // Rebuilding the time from hours, minutes and seconds drops any milliseconds the server
    // returned.
    const QTime seconds = t.time();
    t.setTime(QTime(seconds.hour(), seconds.minute(), seconds.second()));
    return t;
}

} // namespace policy
