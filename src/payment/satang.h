#pragma once
// Payment arithmetic in whole satang, so that sums, differences and comparisons of
// amounts are exact: a policy settled by 0.10 and 0.20 keeps an outstanding amount
// of exactly 0, never a remainder that would keep it on every outstanding list.
#include <QtGlobal>
#include <cmath>

#include "platform/money.h"

namespace payment {

using Satang = qint64;

// An amount in baht as whole satang, rounded by the one satang rule.
inline Satang toSatang(double baht)
{
    return std::llround(platform::roundToSatang(baht) * 100.0);
}

inline double toBaht(Satang satang)
{
    return double(satang) / 100.0;
}

} // namespace payment
