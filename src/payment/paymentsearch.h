#pragma once
// The policy searches of the payment receipt and of the payment check, apart from
// their windows: what the boxes hold becomes the statements to run, in the order the
// window runs them, each with the box that gets the focus when it finds nothing.
//
// Every box is read before anything runs: a bill number or a date that forms no date
// raises platform::RefusalError with the standard invalid-date message, naming its
// box (kBillBox, kFromDateBox, kToDateBox) as the refusal's field.
#include <QList>
#include <QString>

#include "engine/statement.h"

namespace payment {

// The boxes, as the refusal and the criteria name them.
inline constexpr const char *kPolicyNumberBox = "POLNO";
inline constexpr const char *kRegistrationBox = "REGNO";
inline constexpr const char *kBillBox = "BILL";
inline constexpr const char *kFromDateBox = "FROMDATE";
inline constexpr const char *kToDateBox = "TODATE";

// What was typed. A date box gives its text with the mask's blanks ("27/05/2550",
// "  /  /25  "); the first date box gives an empty text when nothing is typed in it.
struct SearchBoxes
{
    QString policyNumber;
    QString registration;
    QString billNumber;
    QString fromDate; // the receipt only
    QString toDate;   // the receipt only; the upper bound, not included
};

struct Criterion
{
    QString box; // the box that gets the focus when the statement finds nothing
    engine::Statement statement;
    bool operator==(const Criterion &) const = default;
};

// The payment receipt: outstanding policies by number, registration, bill and cover
// start, each box that holds text in that order. The cover dates search when the
// first date is given; nothing found by them focuses the bill box.
QList<Criterion> receiptSearch(const SearchBoxes &boxes);

// The payment check: policies paid or not by number, then registration, then the
// outstanding policies of a bill; the dates are not read.
QList<Criterion> paymentCheckSearch(const SearchBoxes &boxes);

} // namespace payment
