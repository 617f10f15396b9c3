#pragma once
// What the number-stock windows do, apart from the windows: each operation checks
// what was typed, runs its statements (in one transaction where several rows change
// together) and returns the input failure to show, or nothing when it is done.
// Database errors other than the ones named here are raised as engine::DbError.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/refusal.h"

namespace engine {
class Connection;
}

namespace stock {

using Failure = std::optional<platform::Refusal>;

// The number issue: puts the range of `countText` numbers from `first` into
// POLMOTOR with status "0" and records the batch in STICKER2, received on the date
// of `receivedText` (dd/mm/yyyy), all or nothing. Failures name "POLNO" (the first
// number), "STICKCOUNT" (the count) or "RECDATE" (the date); a number already in
// stock fails on "POLNO" with nothing stored.
Failure issueNumbers(engine::Connection &qalMotor, const QString &first, const QString &countText,
                     const QString &receivedText);

// The deletion of a received batch: every stock number and every policy-number
// batch row received on `received`, in one transaction.
void removeReceivedBatch(engine::Connection &qalMotor, const QDate &received);

// A number typed for the lock release or the withdrawal: empty, or not in stock,
// fails on "POLNO".
Failure checkStockNumber(engine::Connection &qalMotor, const QString &polno);
// The status of a stock number as read now (empty when it has none or is not there).
QString stockStatus(engine::Connection &qalMotor, const QString &polno);
// Gives the stock number its new status, if it still has the status `read` (what the
// window read before its question): a number another counter took, gave back or
// withdrew meanwhile keeps what that counter made of it. Fails on "POLNO" when the
// number is no longer there or its status changed meanwhile.
Failure setStockStatus(engine::Connection &qalMotor, const QString &polno, const QString &status, const QString &read);

} // namespace stock
