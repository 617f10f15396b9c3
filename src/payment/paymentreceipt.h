#pragma once
// Receiving money against outstanding policies: the payment lines are spread over
// the ticked policies of the working list, in list order, each line taking up the
// policies from the first ticked one on until its money is used up. A policy paid in
// part stays ticked and is taken up again by the next line. Every policy update and
// every PAY row of one payment is stored in one transaction: a database error stores
// none of them and leaves the working list and the payment lines as they were.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "satang.h"

class TDm;

namespace engine {
class Connection;
}

namespace payment {

struct PaymentLine
{
    int seq = 0;
    QString docNo;
    QString type;
    Satang fee = 0;
    Satang amount = 0;
    QString detail;
};

// The payment type that marks a card payment; the name is compared without the
// trailing blanks of the fixed-width column it comes from.
bool isCardPayment(const QString &type);

// Applies the lines to the policies (numbers in list order) on QalMotor: for each
// policy taken up its PAID, OUTSTANDING and CASH ("1" cash, "2" card) are updated and
// one PAY row is written, dated `payDate` (the computer's own date). Lines whose
// fee is at least their amount apply nothing. All or nothing: raises the database's
// error with nothing stored. Returns the policies settled, in the order settled.
// A policy taken up that is gone, settled, or whose outstanding amount is no longer
// the one `listed` (the working list's, by number) was paid or changed by another
// counter meanwhile: the whole payment is refused (DbErrorKind::ChangedMeanwhile,
// naming the policy), so no policy is paid twice and none goes below zero.
QStringList spreadPayment(engine::Connection &db, const QStringList &policies, const QList<PaymentLine> &lines,
                          const QDate &payDate, const QHash<QString, Satang> &listed = {});

// The payment lines of the data module's RecAll2T, without those of amount 0.
QList<PaymentLine> paymentLines(TDm &dm);

enum class PayResult { Paid, MoreThanSelected, TypeMissing };

// "ชำระเงิน" on the data module's working data: refuses a payment total above the
// selected outstanding amount, or a line with money but no payment type (nothing
// changes); otherwise spreads the lines, then
// empties the payment lines, reloads the agent list with its count and loads the
// working list for the agent on its first row. A database error changes nothing.
PayResult receivePayment(TDm &dm, const QDate &payDate);

// Reloads the agent list (RecAllQ, standing on its first row) and the total count.
void reloadAgents(TDm &dm);
// Loads the working list with the outstanding policies of the agent current in the
// agent list, unticked; empties it when the agent list is empty.
void loadCurrentAgentPolicies(TDm &dm);

} // namespace payment
