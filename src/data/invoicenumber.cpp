/*
 * Formats the key date as yymmdd, each part as two digits, and appends the agent code.
 */
#include "invoicenumber.h"

namespace data {

QString invoiceNumber(const QDate &keyDate, const QString &agent)
{
    if (!keyDate.isValid())
        return agent;
    int year = 0, month = 0, day = 0;
    keyDate.getDate(&year, &month, &day);
    QString number;
    number.reserve(6 + agent.size());
    // Year 2550 gives 50, month 5 gives 05.
    for (const int part : {year % 100, month, day}) {
        number += QChar(u'0' + part / 10);
        number += QChar(u'0' + part % 10);
    }
    return number + agent;
}

} // namespace data
