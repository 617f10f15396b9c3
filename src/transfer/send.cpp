#include "send.h"

#include "edition/edition.h"
#include "exchangedisk.h"
#include "feedback.h"
#include "transfertable.h"

namespace transfer {

QString dayFolder(const QDate &day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

void sendToDisk(engine::Connection &motor, const QDate &from, const QDate &to, const QString &path,
                Feedback &feedback)
{
    const QStringList policies = writeTransferTable(motor, from, to);
    if (!copyWithDiskPrompt(localDataFileName, exchangeDataFile(path), path, feedback))
        return;
    if (edition::isBasic())
        markSent(motor, policies);
    feedback.information(QStringLiteral("Save file to ") + path + QStringLiteral(" complete."));
}

} // namespace transfer
