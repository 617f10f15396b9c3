#pragma once
// Printing the pre-printed forms of sold policies: one policy for the sale and the
// amendment windows, a range of policy numbers for the range dialog.
//
// printPolicy(parent, polno, what, oldPremium), the contract for the policy windows:
//  - The policy prints as stored in MOTOR: a window whose print button also saves
//    stores the policy first.
//  - MotorQ is reopened on that one number (a bound value), the form is laid out over
//    it and shown in the maximised print preview, from which the user prints; the
//    call returns when the preview closes.
//  - The schedule's coverage and passenger labels follow oldPremium (the main
//    window's OldPremium, passed in; the basic edition ignores it).
//  - Full edition: the forms print with their design page values; the stored margins
//    are not read. Basic edition: the stored margins are applied to both forms (the
//    store is created with its defaults when missing) and the schedule runs tmp().
//  - Afterwards, also when an error ends the print, the data module's MotorT is put
//    back into edit mode when it is browsing a row, so the caller's policy stays
//    editable.
//  - Returns the display list the preview showed (marked cancelled when the user
//    stopped the layout and nothing was shown). Errors (database, a stored margin
//    that is no number) are raised as platform::Error or engine::DbError after
//    MotorT is back in edit; nothing is shown then.
#include <QString>

#include "report/treport2.h"
#include "reportwriter/displaylist.h"

class QWidget;

namespace report {

reportwriter::DisplayList printPolicy(QWidget *parent, const QString &polno, PolicyPrint what, bool oldPremium);

// The range dialog's print (codes "1" and "2"): every policy whose number lies
// between first and last (compared as text, both included), in number order, one
// per page, with the margins given; the basic edition's schedule runs tmp(). A range
// without policies previews an empty page. Returns what the preview showed.
reportwriter::DisplayList printRange(QWidget *parent, PolicyPrint what, const QString &first, const QString &last,
                                     const FormMargins &margins, bool oldPremium);

} // namespace report
