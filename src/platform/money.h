#pragma once
// The money rules shared by the rating, the derived fields, the payments and the
// reports, so that a screen and a printout can never disagree on an amount.
namespace platform {

// The amount due: (((netprem + prbnetprem) + fee) − motcom) − prbcom, added in that
// order in extended precision and rounded to a whole baht, a value exactly halfway
// going to the even whole number (1000.5 → 1000, 1001.5 → 1002). The rounding mode
// is fixed here, whatever the process's floating-point environment says.
double netPaid(double netprem, double prbnetprem, double fee, double motcom, double prbcom);

// An amount that is stored after arithmetic (a payment spread over policies, a
// difference of amounts), rounded once to the satang, halves away from zero. The
// amount is taken as the decimal it was written as, so 1.005 gives 1.01 although
// the nearest double lies just below it.
double roundToSatang(double amount);

} // namespace platform
