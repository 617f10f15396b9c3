#pragma once
// Payment arithmetic in whole satang, so that sums, differences and comparisons of
// amounts are exact: a policy settled by 0.10 and 0.20 keeps an outstanding amount
// of exactly 0, never a remainder that would keep it on every outstanding list.
#include <QtGlobal>
#include <cmath>

namespace payment {

using Satang = qint64;

// An amount in baht as whole satang, halves away from zero.
inline Satang toSatang(double baht)
{
    return std::llround(baht * 100.0);
}

inline double toBaht(Satang satang)
{
    return double(satang) / 100.0;
}

} // namespace payment
