#pragma once
// The bill number printed on the billing document and typed to find its policies:
// the key date as YYMMDD (YY the last two digits of the Buddhist-era year) followed
// by the four-character agent code, "5005271001" for agent 1001 on 27/05/2550.
#include <QDate>
#include <QString>

namespace payment {

struct BillNumber
{
    QDate keyDate;
    QString agent;
};

// Reads a typed bill number. Raises platform::Error with the standard invalid-date
// message when its first six characters do not form a date.
BillNumber parseBillNumber(const QString &text);

} // namespace payment
