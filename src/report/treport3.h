#pragma once
// The sales, register and billing reports: daily sales by agent (QuickRep1), cash
// or credit sales (QuickRep2), compulsory-policy sales (QuickRep3), the billing
// document (QuickRep4), the policy register (QuickRep5), payments received by
// agent (QuickRep6) and outstanding policies by agent (QuickRep7). All read MotorQ
// with its derived fields. The basic edition has the register only.
#include "reportform.h"

namespace report {

class TReport3 : public ReportForm
{
public:
    TReport3();
};

// The layouts one by one (the form holds those of the edition).
reportwriter::Layout dailySalesByAgent();
reportwriter::Layout cashOrCreditSales();
reportwriter::Layout compulsorySales();
reportwriter::Layout billingDocument();
reportwriter::Layout policyRegister();
reportwriter::Layout paymentsReceivedByAgent();
reportwriter::Layout outstandingByAgent();

// The billing document's amount due for a group total s: the whole baht, a half or
// more rounded up (1,234.50 gives 1,235, 1,234.49 gives 1,234).
QString billingAmountDueExpression();

} // namespace report
