/*
 * Expands a first policy number and a count into consecutive numbers, each zero-padded to the
 * width typed. It first refuses a count below one, any non-digit character, or a last number
 * longer than kPolnoLength digits.
 */
#include "numberrange.h"

#include "platform/error.h"
#include "platform/numbertext.h"

namespace stock {

QStringList numberRange(const QString &first, int count)
{
    if (count < 1)
        throw platform::Error(QStringLiteral("จำนวนกรมธรรม์ต้องมากกว่า 0"));
    // Only digits: a sign or blanks would make a number that is not the printed one.
    for (QChar c : first)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(first));
    const qint64 start = platform::toInteger64(first);
    const qint64 last = start + count - 1;
    // The limit is checked on the last number, so a range that rolls past it fails: with an
    // 8-digit limit, 99999998 and count 3 end at 100000000, nine digits.
    if (QString::number(last).size() > kPolnoLength)
        throw platform::Error(QStringLiteral("เลขกรมธรรม์สุดท้ายของช่วงนี้เกิน %1 หลัก (%2)")
                                  .arg(kPolnoLength)
                                  .arg(last));
    // Padding keeps leading zeros: "00001234" with count 3 gives 00001234, 00001235 and 00001236.
    const int width = int(first.size());
    QStringList out;
    out.reserve(count);
    for (qint64 n = start; n <= last; ++n)
        out << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return out;
}

} // namespace stock
