/*
 * Sends a range of key dates to the exchange disk and records every attempt in the send ledger.
 * The range's transfer table is written first, and then its data file is copied to the disk. Each
 * ending leaves one ledger entry: cancelled, failed with its reason, or sent with the copied
 * file's size.
 */
#include "send.h"

#include "edition/edition.h"
#include "exchangedisk.h"
#include "feedback.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "sendledger.h"
#include "transfertable.h"

namespace transfer {

QString dayFolder(const QDate &day)
{
    // Zero padding makes the day 2552-01-05 come out as "2552-01-05", so the folder names sort by
    // date.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

void sendToDisk(engine::Connection &motor, const QDate &from, const QDate &to, const QString &path,
                Feedback &feedback)
{
    LedgerEntry sent;
    sent.kind = LedgerKind::DiskSend;
    sent.from = from;
    sent.to = to;
    sent.destination = exchangeDataFile(path);
    try {
        const QStringList policies = writeTransferTable(motor, from, to);
        sent.policies = int(policies.size());
        // A cancelled copy is logged and returns quietly, and no policies are marked.
        if (!copyWithDiskPrompt(localDataFileName, exchangeDataFile(path), path, feedback)) {
            sent.outcome = LedgerOutcome::Cancelled;
            noteInLedger(motor, sent, feedback);
            return;
        }
        sent.files = ledgerFiles({platform::Paths::resolve(exchangeDataFile(path))});
        // Policies are marked only after the copy has succeeded, so a failed copy leaves them
        // unsent.
        if (edition::isBasic())
            markSent(motor, policies);
    } catch (const platform::Error &e) {
        sent.outcome = LedgerOutcome::Failed;
        sent.reason = e.message();
        noteInLedger(motor, sent, feedback);
        // The failure is logged first, and then the error still reaches the caller.
        throw;
    }
    noteInLedger(motor, sent, feedback);
    feedback.information(QStringLiteral("Save file to ") + path + QStringLiteral(" complete."));
}

} // namespace transfer
