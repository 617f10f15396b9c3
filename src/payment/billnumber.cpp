#include "billnumber.h"

#include <algorithm>

#include "platform/dateformat.h"
#include "platform/error.h"

namespace payment {

BillNumber parseBillNumber(const QString &text)
{
    // YYMMDD becomes the date text DD/MM/25YY the counter would have typed. The
    // date conversion accepts one-digit days, so a short or non-digit start is
    // refused here before it could be read as some other day.
    const QString dateText = text.mid(4, 2) + QLatin1Char('/') + text.mid(2, 2) + QStringLiteral("/25") + text.mid(0, 2);
    const QString start = text.left(6);
    const bool sixDigits = start.size() == 6 && std::all_of(start.begin(), start.end(), [](QChar c) {
                               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                           });
    if (!sixDigits)
        throw platform::Error(platform::DateFormat::invalidDateMessage(dateText));
    return {platform::DateFormat::fromText(dateText), text.mid(6, 4)};
}

} // namespace payment
