#pragma once
// Stored policies and payments for the policy window tests, written straight into
// the demo installation's QalMotor database with bound values.
#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "engine/connection.h"

namespace policyrows {

// A complete policy in the form the sale stores it (package 110, agent 1001, the
// demo's first compulsory policy, a year from 27/05/2550); `changes` replace columns.
void storePolicy(engine::Connection &motor, const QString &polno, const QVariantMap &changes = {});
void storePayment(engine::Connection &motor, const QString &polno, int seq, const QString &docno, double amount);

} // namespace policyrows
