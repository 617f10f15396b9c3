#include "money.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

namespace platform {

double netPaid(double netprem, double prbnetprem, double fee, double motcom, double prbcom)
{
    const long double sum = ((((long double)netprem + prbnetprem) + fee) - motcom) - prbcom;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(sum);
    std::fesetround(mode);
    return double(rounded);
}

double roundToSatang(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    // x * 100 of a two- or three-decimal amount lands within a few units in the last
    // place of the satang count it stands for; a nudge of that size outward keeps
    // 1.005 from falling to 1.00 without moving any amount that is not a half.
    const double satang = amount * 100.0;
    const double nudge = std::fabs(satang) * 4 * DBL_EPSILON;
    const double rounded = std::round(satang + std::copysign(nudge, satang));
    return rounded / 100.0 + 0.0; // no negative zero
}

} // namespace platform
