#pragma once
// The history of a policy: every amendment and cancellation stores who made it (the
// computer and the operating-system user), when, and each column it changed with
// the old and the new value, in POLICY_HISTORY. The history rows are written in the
// transaction of the change itself, so a change the database refuses leaves none,
// and a history the database refuses undoes the change. The history stays at the
// branch: nothing sent to head office reads it.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "platform/workstation.h"

namespace engine {
class Connection;
class Dataset;
} // namespace engine

namespace policy {

struct HistoryEntry
{
    QDateTime when;              // the clock's local time
    platform::Workstation who;
    QString column;              // the MOTOR column
    QString oldValue;            // as the history shows it: dates dd/mm/yyyy, amounts with two decimals
    QString newValue;

    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// Runs `change` (which writes the policy's MOTOR row through `connection`) in one
// transaction with the history of what it changed: the row is read before and after,
// and each column whose value differs gets one history row. Raises what `change` or
// the database raised; nothing is stored then.
void changeWithHistory(engine::Connection &connection, const QString &polno, const platform::Workstation &who,
                       const std::function<void()> &change);

// The amendment's store: posts the row that `motorT` (the policy table dataset on
// `connection`) edits, with its history. When the history cannot be written after
// the row was posted, the change is undone and `motorT` shows the stored row again,
// in edit state; the error is raised.
void postAmendment(engine::Connection &connection, engine::Dataset &motorT, const platform::Workstation &who);

// The policy's history, oldest first, in column order within one change.
QList<HistoryEntry> policyHistory(engine::Connection &connection, const QString &polno);

// A stored value as the history shows it.
QString historyText(const QVariant &value);

} // namespace policy
