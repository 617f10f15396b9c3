#pragma once
// The statements of the payment windows, with every typed value bound. Each one
// replaces the whole text of the query it is opened on (QueryDataset::open).
#include <QDate>
#include <QString>

#include "billnumber.h"
#include "engine/statement.h"

namespace payment {

// A policy-number search: exactly 8 characters find that policy, fewer find every
// policy whose number starts with them.
inline constexpr int kPolicyNumberLength = 8;

// Payment receipt: the outstanding policies of one agent, in policy order.
engine::Statement agentOutstanding(const QString &agent);
// Payment receipt: outstanding policies by number or by the start of a registration.
engine::Statement outstandingByNumber(const QString &text);
engine::Statement outstandingByRegistration(const QString &text);
// The outstanding policies of one bill (key date and agent), by agent and number;
// used by the receipt, the payment check and the billing document.
engine::Statement outstandingByBill(const BillNumber &bill);
// Payment receipt: outstanding policies of any agent whose cover starts on or after
// `from` and before `toExclusive`. Policies without an agent are left out.
engine::Statement outstandingByEffectiveDate(const QDate &from, const QDate &toExclusive);

// Payment check: policies by number or registration, paid or not.
engine::Statement policiesByNumber(const QString &text);
engine::Statement policiesByRegistration(const QString &text);
// The payments recorded for one policy (the text of PayQ with its parameter).
engine::Statement paymentsOf(const QString &polno);

// The outstanding and paid lists: cover starting from `from` up to and including
// `to`, for one agent or for all when `agent` is empty; cancelled policies are left
// out. The paid list holds only policies whose outstanding amount is exactly 0.
enum class AgentList { Outstanding, Paid };
engine::Statement agentList(AgentList list, const QDate &from, const QDate &to, const QString &agent);

// The billing document: the outstanding policies keyed on one day.
engine::Statement billingByKeyDate(const QDate &keyDate);

} // namespace payment
