/*
 * Checks a typed bill number: it is either refused with a message or read into a valid key date
 * and agent that, printed by data::invoiceNumber and read again, give the same two.
 */
#include "checks.h"

#include "data/invoicenumber.h"
#include "payment/billnumber.h"
#include "platform/error.h"

namespace fuzzcheck {

QString billNumber(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    payment::BillNumber bill;
    try {
        bill = payment::parseBillNumber(text);
    } catch (const platform::Error &e) {
        // A refusal with a message passes.
        return e.message().isEmpty() ? QStringLiteral("refused without a message") : QString();
    }
    if (!bill.keyDate.isValid())
        return QStringLiteral("read as an invalid date");
    const QString printed = data::invoiceNumber(bill.keyDate, bill.agent);
    try {
        const payment::BillNumber again = payment::parseBillNumber(printed);
        // Only the key date and the agent must match.
        if (again.keyDate != bill.keyDate || again.agent != bill.agent)
            return QStringLiteral("printed as %1, read back as another bill").arg(printed);
    } catch (const platform::Error &e) {
        return QStringLiteral("printed as %1, refused: %2").arg(printed, e.message());
    }
    return {};
}

} // namespace fuzzcheck
