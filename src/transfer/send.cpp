#include "send.h"

#include "edition/edition.h"
#include "exchangedisk.h"
#include "exchangesettings.h"
#include "feedback.h"
#include "ftp/ftpclient.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "sendledger.h"
#include "transfertable.h"

namespace transfer {

QString dayFolder(const QDate &day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// Ends the session whatever happened; a server that no longer answers QUIT changes
// nothing for the person at the counter.
void closeQuietly(ftp::FtpClient &client)
{
    try {
        client.quit();
    } catch (const platform::Error &) {
    }
}

// Uploads the local table into the day's folder. Returns whether both files went;
// each failure has been reported.
bool uploadDay(ftp::FtpClient &client, const QString &folder, Feedback &feedback)
{
    // Without the base folder, or without the day's folder, the files would land in
    // whatever folder the session is in and could replace another day's table: that
    // day is not uploaded.
    try {
        client.cwd(HeadOffice::baseFolder);
    } catch (const platform::Error &) {
        feedback.error(QStringLiteral("ไม่สามารถเข้า ") + HeadOffice::baseFolder);
        return false;
    }
    try {
        client.mkd(folder);
    } catch (const platform::Error &) {
        // The folder exists already when the day is sent again.
    }
    try {
        client.cwd(folder);
    } catch (const platform::Error &) {
        feedback.error(QStringLiteral("ไม่สามารถเข้า ") + folder);
        return false;
    }
    try {
        client.stor(localDataFile(), dataFileName);
        client.stor(localIndexFile(), indexFileName);
    } catch (const platform::Error &) {
        feedback.error(QStringLiteral("ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB"));
        return false;
    }
    return true;
}

} // namespace

void sendByFtp(engine::Connection &motor, ftp::FtpClient &client, const HeadOffice &server, const QDate &from,
               const QDate &to, Feedback &feedback)
{
    try {
        client.connect(server.host, server.port);
        client.login(HeadOffice::user, HeadOffice::password);
        client.binary();
        client.syst();
    } catch (const platform::Error &) {
        closeQuietly(client);
        throw;
    }

    const int count = from <= to ? int(from.daysTo(to)) + 1 : 0;
    QStringList notSent; // days left when the connection was lost
    int number = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        feedback.dayStarted(day, ++number, count);
        QStringList policies;
        try {
            policies = writeTransferTable(motor, day, day);
        } catch (const platform::Error &e) {
            // The day's table could not be built: nothing of it goes, the next day does.
            feedback.error(e.message());
            continue;
        }
        if (!client.isConnected()) {
            notSent << platform::DateFormat::toText(day);
            continue;
        }
        if (!uploadDay(client, dayFolder(day), feedback))
            continue;
        if (edition::isBasic()) {
            try {
                markSent(motor, policies);
            } catch (const platform::Error &) {
                feedback.error(QStringLiteral("ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB"));
            }
        }
    }
    closeQuietly(client);
    if (!notSent.isEmpty())
        feedback.error(QStringLiteral("การติดต่อกับ บ.ควาลฯ ขาดหาย ไม่ได้ส่งข้อมูลวันที่ %1").arg(notSent.join(QStringLiteral(", "))));
    feedback.information(QStringLiteral("การส่งเสร็จสิ้น"));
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
        if (!copyWithDiskPrompt(localDataFileName, exchangeDataFile(path), path, feedback)) {
            sent.outcome = LedgerOutcome::Cancelled;
            noteInLedger(motor, sent, feedback);
            return;
        }
        sent.files = ledgerFiles({platform::Paths::resolve(exchangeDataFile(path))});
        if (edition::isBasic())
            markSent(motor, policies);
    } catch (const platform::Error &e) {
        sent.outcome = LedgerOutcome::Failed;
        sent.reason = e.message();
        noteInLedger(motor, sent, feedback);
        throw;
    }
    noteInLedger(motor, sent, feedback);
    feedback.information(QStringLiteral("Save file to ") + path + QStringLiteral(" complete."));
}

} // namespace transfer
