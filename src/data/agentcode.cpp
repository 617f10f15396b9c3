/*
 * Proposes the next free agent code. It scans existing codes for the greatest one made of one to
 * four digits, and the database overload feeds it every AGENT code.
 */
#include "agentcode.h"


#include "engine/connection.h"

namespace data {

QString nextAgentCode(const QStringList &existingCodes)
{
    // The search starts at 1000, so the first code is "1001" and small codes like "0001" never
    // count. For example {"0001", "1005", " 1012 ", "A12"} gives "1013".
    int greatest = 1000;
    for (const QString &code : existingCodes) {
        const QString digits = code.trimmed();
        if (digits.isEmpty() || digits.size() > 4)
            continue;
        bool allDigits = true;
        for (QChar c : digits)
            allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (allDigits)
            greatest = qMax(greatest, digits.toInt());
    }
    // When 9999 is taken there is no four-digit code left, and the result is the empty string.
    if (greatest >= 9999)
        return {};
    return QStringLiteral("%1").arg(greatest + 1, 4, 10, QLatin1Char('0'));
}

QString nextAgentCode(engine::Connection &qalMotor)
{
    QStringList codes;
    engine::Rows query = qalMotor.select(QStringLiteral("select agent from agent"));
    while (query.next())
        codes << query.value(0).toString();
    return nextAgentCode(codes);
}

} // namespace data
