// The money rules: the amount due and the satang rounding of stored amounts.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "platform/money.h"

namespace {

TEST(Money, NetPaidKeepsHalvesToEvenWhateverTheRoundingMode)
{
    // A caller (a printer driver, a numeric library) may leave another rounding mode
    // behind; the amount due must not change with it, nor may the mode.
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(platform::netPaid(1000.25, 0, 0.25, 0, 0), 1000) << mode;
        EXPECT_EQ(platform::netPaid(1001.25, 0, 0.25, 0, 0), 1002) << mode;
        EXPECT_EQ(platform::netPaid(0, 0, 0, 1.5, 0), -2) << mode;
        EXPECT_EQ(platform::netPaid(1000.49, 0, 0, 0, 0), 1000) << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(FE_TONEAREST);
}

TEST(Money, RoundToSatangTakesTheAmountAsWritten)
{
    struct Case {
        double amount, rounded;
    };
    const Case cases[] = {
        {1.005, 1.01},   {1.004, 1.00},     {2.675, 2.68},   {-1.005, -1.01},  {1000.125, 1000.13},
        {0.1 + 0.2, 0.3}, {1234567.895, 1234567.90}, {974.0, 974.0}, {-0.001, 0.0}, {333.3333333, 333.33},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::roundToSatang(c.amount), c.rounded) << c.amount;
    EXPECT_FALSE(std::signbit(platform::roundToSatang(-0.001))) << "no negative zero is stored";
    // Spreading 100 baht over three policies and adding the parts back gives 100.
    const double third = platform::roundToSatang(100.0 / 3);
    EXPECT_EQ(platform::roundToSatang(100.0 - 2 * third), 33.34);
}

} // namespace
