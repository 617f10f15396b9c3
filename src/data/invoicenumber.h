#pragma once
// The bill number printed on the billing document: yymmdd of the stored
// (Buddhist-era) key date followed by the agent code, "5005271001" for agent 1001 on
// 27/05/2550. The counter types it back to find its policies (payment::parseBillNumber).
#include <QDate>
#include <QString>

namespace data {

// Without a key date, the agent code alone.
QString invoiceNumber(const QDate &keyDate, const QString &agent);

} // namespace data
