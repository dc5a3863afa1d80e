/*
 * Checks DivideExtended in three ways: against literal quotients, for the sign of a zero result,
 * and against the processor's own long double division over two million seeded pairs. The sweep
 * needs a long double with a 64-bit significand and is skipped elsewhere, which leaves the literal
 * rows as the check of rounding there.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/extended_division.h"
#include "platform/xoshiro256.h"

namespace {

using TLimits = std::numeric_limits<std::int32_t>;

// Compares with EXPECT_EQ and no tolerance, because a wrong rounding shows only in the last bit of
// the double.
TEST(DivideExtended, GivesTheX87QuotientRoundedToDouble)
{
    struct TCase {
        std::int32_t Dividend;
        std::int32_t Divisor;
        double Quotient;
    };
    // The first rows round differently when divided in double precision
    // (or in quad precision, as long double is on arm64).
    const TCase cases[] = {
        {1312, 2067, 0.63473633284954034},  // double: ...045
        {-929133610, -1874307949, 0.49572089287447185},
        {38079519, -1649238223, -0.023089156235254198},
        {1713813358, 356910110, 4.8018067014128576},
        {786288288, 1015603231, 0.77420813955642087},
        {63, 100, 0.63},
        {2, 3, 0.66666666666666663},
        {1, 1, 1.0},
        {TLimits::max(), 1, 2147483647.0},
        {TLimits::min(), -1, 2147483648.0},
        {TLimits::min(), 1, -2147483648.0},
        {1, TLimits::max(), 4.6566128752457969e-10},
        {-1, TLimits::min(), 4.6566128730773926e-10},
        {TLimits::max(), TLimits::min(), -0.99999999953433871},
        {TLimits::max() - 1, TLimits::max(), 0.99999999953433871},
    };
    for (const auto& [dividend, divisor, quotient] : cases) {
        EXPECT_EQ(platform::DivideExtended(dividend, divisor), quotient) << dividend << " / " << divisor;
    }
}

TEST(DivideExtended, AZeroDividendTakesTheDivisorsSign)
{
    // The sign bit is read directly because 0.0 == -0.0 holds, so the comparison below would
    // accept either zero.
    EXPECT_FALSE(std::signbit(platform::DivideExtended(0, 5)));
    EXPECT_TRUE(std::signbit(platform::DivideExtended(0, -5)));
    EXPECT_EQ(platform::DivideExtended(0, -5), 0.0);
}

TEST(DivideExtended, EqualsTheX87OverSeededQuotients)
{
    if (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    // Runs' quotients (hits no more than trials) and any pair of 32-bit integers.
    auto generator = platform::TXoshiro256::FromSeed(20261215);
    int doubleRoundingCases = 0;
    for (int i = 0; i < 2000000; ++i) {
        const std::uint64_t word = generator.Next();
        auto dividend = static_cast<std::int32_t>(word);
        auto divisor = static_cast<std::int32_t>(word >> 32);
        if (i % 2 == 0) {
            // Even rounds build a quotient from 0 to 1. The shift leaves 31 bits, so the divisor
            // stays positive, and the set low bit keeps it from being 0.
            divisor = static_cast<std::int32_t>((word >> 33) | 1);
            // The remainder lies between 0 and the divisor inclusive. The sum is formed in 64 bits
            // because a divisor of 2147483647 plus one would overflow 32.
            dividend = static_cast<std::int32_t>((word & 0x7FFFFFFF) % (std::uint64_t(divisor) + 1));
        }
        // Only odd rounds, which use the two halves of the word as they are, can get here.
        if (divisor == 0) {
            continue;
        }
        // Both integers fit a 64-bit significand exactly, so the division is the first rounding
        // and the conversion to double the second.
        const auto extended = static_cast<long double>(dividend) / static_cast<long double>(divisor);
        const double expected = static_cast<double>(extended);
        const double quotient = platform::DivideExtended(dividend, divisor);
        ASSERT_EQ(quotient, expected) << dividend << " / " << divisor;
        // Needed beside the equality check for zero dividends with a negative divisor, where -0.0
        // is expected.
        ASSERT_EQ(std::signbit(quotient), std::signbit(expected)) << dividend << " / " << divisor;
        // Adds one when a plain double division, which rounds once, gives another result.
        doubleRoundingCases += expected != static_cast<double>(dividend) / static_cast<double>(divisor);
    }
    // The sweep must reach the quotients where the two roundings matter.
    EXPECT_GT(doubleRoundingCases, 100);
    RecordProperty("doubleRoundingCases", std::to_string(doubleRoundingCases));
}

}  // namespace
