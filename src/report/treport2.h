#pragma once
// The report form of the two pre-printed forms handed to the customer: the policy
// schedule (QuickRep1) and the windscreen sticker (QuickRep2). Only the variable
// data is printed, into the boxes of the forms; every item sits at a fixed place
// relative to the printable area, so the top and left margins move the whole print
// and the page length sets the feed of the continuous paper.
//
// Both layouts read MotorQ (rows of MOTOR with their derived fields), one policy per
// page. Item names are the component names the dialogs and tests speak of.
#include <QString>

#include "edition/edition.h"
#include "reportwriter/layout.h"

namespace report {

// Which of the two forms.
enum class PolicyPrint { Schedule, Sticker };

// Top margin, left margin and page length of a form, in inches.
struct FormMargins
{
    double top = 0;
    double left = 0;
    double length = 0;

    friend bool operator==(const FormMargins &, const FormMargins &) = default;
};

class TReport2
{
public:
    explicit TReport2(edition::Edition edition = edition::current());

    reportwriter::Layout QuickRep1;   // the policy schedule
    reportwriter::Layout QuickRep2;   // the sticker

    edition::Edition edition() const { return m_edition; }
    reportwriter::Layout &form(PolicyPrint which) { return which == PolicyPrint::Schedule ? QuickRep1 : QuickRep2; }
    const reportwriter::Layout &form(PolicyPrint which) const
    {
        return which == PolicyPrint::Schedule ? QuickRep1 : QuickRep2;
    }

    // The page values a form is designed with (used whenever no stored margin applies).
    static FormMargins designMargins(PolicyPrint which, edition::Edition edition);
    FormMargins margins(PolicyPrint which) const;
    void setMargins(PolicyPrint which, const FormMargins &margins);

    // The coverage labels of the schedule: "50,000" in the three coverage amounts and
    // each policy's seats less the driver as its passenger count, or "-" in all four
    // while the old premium scale is in use (full edition only; the basic edition
    // always prints the amounts).
    void setCoverage(bool oldPremium);

    // Basic edition: from 11 to 27 February 2009 (calendar dates, both included) the
    // schedule's foot prints the fixed date "11/02/2552" twice instead of the start
    // date and the policy date; on any other day it prints the real dates. Today is
    // the clock's calendar date.
    void tmp();

private:
    edition::Edition m_edition;
};

} // namespace report
