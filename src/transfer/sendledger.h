#pragma once
// The send ledger: what went to head office and what came from the exchange disk,
// kept at the branch in SEND_LEDGER. Every FTP send records one entry per day (sent,
// failed with the reason, or cancelled), a send to the disk one entry for its range,
// a receive one entry. Head office receives exactly what it received before: the
// ledger is written beside the send, never into the transfer table or MOTOR.
//
// At start-up the program names the days with policies that never went: the basic
// edition knows them by the policies' TRANSFER marks, the full edition from the ledger.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "edition/edition.h"

namespace engine {
class Connection;
}

namespace transfer {

enum class LedgerKind { FtpSend, DiskSend, DiskReceive };
enum class LedgerOutcome { Sent, Failed, Cancelled };

struct LedgerFile
{
    QString name;
    qint64 size = 0;
    friend bool operator==(const LedgerFile &, const LedgerFile &) = default;
};

struct LedgerEntry
{
    int number = 0;          // counts the entries; the newest is the highest
    QDateTime when;          // the clock's local time
    LedgerKind kind = LedgerKind::FtpSend;
    QDate from, to;          // the key dates sent (an FTP entry: one day); null for a receive
    int policies = 0;        // policies in the table sent, or new policies received
    QList<LedgerFile> files;
    QString destination;     // where the files went (a receive: where they came from)
    LedgerOutcome outcome = LedgerOutcome::Sent;
    QString reason;          // why it failed

    friend bool operator==(const LedgerEntry &, const LedgerEntry &) = default;
};

// The local files as they are now (a missing file counts 0 bytes).
QList<LedgerFile> ledgerFiles(const QStringList &paths);

// Stores an entry with the next number and the clock's time (both are set in the
// entry given back). Raises engine::DbError when the database refuses.
LedgerEntry recordInLedger(engine::Connection &motor, LedgerEntry entry);

// Records an entry for a send or receive that has run: a ledger the database
// refuses does not undo what went; the person is told that it was not recorded.
class Feedback;
void noteInLedger(engine::Connection &motor, const LedgerEntry &entry, Feedback &feedback);

// Every entry, newest first.
QList<LedgerEntry> readLedger(engine::Connection &motor);

// The key dates before today that hold policies and never went to head office.
QList<QDate> daysNeverSent(engine::Connection &motor, edition::Edition edition, const QDate &today);

// The start-up reminder for those days; empty when there are none. A long list names
// the latest days and counts the others.
QString neverSentReminder(const QList<QDate> &days);

// How the ledger window names a kind and an outcome.
QString kindText(LedgerKind kind);
QString outcomeText(const LedgerEntry &entry);
QString filesText(const QList<LedgerFile> &files);

} // namespace transfer
