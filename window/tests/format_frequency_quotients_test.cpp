// FormatFrequency over whole families of the quotients a run can produce,
// against an exact computation of the two-stage rounding in integers.

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/extended_division.h"
#include "platform/xoshiro256.h"
#include "window/commands.h"

namespace {

__extension__ typedef unsigned __int128 TUint128;  // a GCC and clang extension, hence the marker

constexpr std::uint64_t TenTo(int power)
{
    std::uint64_t result = 1;
    while (power-- > 0)
        result *= 10;
    return result;
}

// 15 significant digits d1..d15 of a value in (0, 1] and the exponent E with
// value ~ 0.d1...d15 x 10^E, by the two-stage rounding; and whether rounding
// the exact value once to 15 digits would have given other digits.
struct TRounded {
    std::uint64_t Digits15;
    int Exponent;
    bool DiffersFromSingleRounding;
};

TRounded RoundExactly(double value)
{
    // The double is exactly mantissa / 2^shift. Copied, not std::bit_cast,
    // which the libc++ of Debian 12's emscripten lacks.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biasedExponent = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biasedExponent;

    // value x 10^scale = mantissa x 5^scale / 2^(shift - scale): find the scale
    // that leaves 18 digits before the point.
    int scale = 17;
    TUint128 scaled;
    int dropped;
    for (;; ++scale) {
        std::uint64_t fivePower = 1;
        for (int i = 0; i < scale; ++i)
            fivePower *= 5;
        scaled = TUint128{mantissa} * fivePower;
        dropped = shift - scale;
        if ((scaled >> dropped) >= TenTo(17))
            break;
    }
    int exponent = 18 - scale;

    // Stage 1: to 18 digits, ties to even.
    auto digits18 = static_cast<std::uint64_t>(scaled >> dropped);
    const TUint128 remainder = scaled - (TUint128{digits18} << dropped);
    const TUint128 half = TUint128{1} << (dropped - 1);
    if (remainder > half || (remainder == half && digits18 % 2 == 1))
        ++digits18;
    if (digits18 == TenTo(18)) {
        digits18 = TenTo(17);
        ++exponent;
    }

    // Stage 2: half up from 18 digits to 15.
    std::uint64_t digits15 = digits18 / 1000 + (digits18 % 1000 >= 500 ? 1 : 0);
    int exponent15 = exponent;
    if (digits15 == TenTo(15)) {
        digits15 = TenTo(14);
        ++exponent15;
    }

    // The single rounding, to compare: half up from the exact value.
    const TUint128 unit = TUint128{1000} << dropped;
    auto single = static_cast<std::uint64_t>(scaled / unit + (2 * (scaled % unit) >= unit ? 1 : 0));
    if (single == TenTo(15))
        single = TenTo(14);
    return {digits15, exponent15, single != digits15};
}

// The text the format rules give for a value in [0, 1].
std::string ExpectedText(double value, const std::string& separator)
{
    if (value == 0)
        return "0";
    const TRounded r = RoundExactly(value);
    std::string digits = std::to_string(r.Digits15);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (r.Exponent < -3) {
        const std::string fraction = digits.size() > 1 ? separator + digits.substr(1) : "";
        return digits.substr(0, 1) + fraction + "E" + std::to_string(r.Exponent - 1);
    }
    if (r.Exponent <= 0)
        return "0" + separator + std::string(-r.Exponent, '0') + digits;
    // A value of at most 1 has E = 1 only for 1 itself.
    return digits;
}

// As RunSimulation divides.
double Quotient(std::int64_t hits, std::int64_t trials)
{
    return platform::DivideExtended(static_cast<std::int32_t>(hits), static_cast<std::int32_t>(trials));
}

struct TFamilyCheck {
    std::int64_t Quotients = 0;
    std::int64_t DoubleRoundingCases = 0;
    int Failures = 0;

    void Check(std::int64_t hits, std::int64_t trials)
    {
        const double value = Quotient(hits, trials);
        ++Quotients;
        if (value != 0 && RoundExactly(value).DiffersFromSingleRounding)
            ++DoubleRoundingCases;
        const std::string expected = ExpectedText(value, ",");
        const std::string shown = FormatFrequency(value, ",");
        if (shown != expected && ++Failures <= 10) {
            ADD_FAILURE() << hits << " / " << trials << ": shown " << shown << ", expected " << expected;
        }
    }
};

TEST(FormatFrequencyQuotients, EveryQuotientOfUpTo2000Trials)
{
    TFamilyCheck check;
    for (std::int64_t trials = 1; trials <= 2000; ++trials) {
        for (std::int64_t hits = 0; hits <= trials; ++hits)
            check.Check(hits, trials);
    }
    EXPECT_EQ(check.Failures, 0);
    EXPECT_EQ(check.Quotients, 2003000);  // 2 + 3 + ... + 2001
    // The families must include quotients that only the two-stage rounding gets right.
    EXPECT_GT(check.DoubleRoundingCases, 0);
    RecordProperty("doubleRoundingCases", std::to_string(check.DoubleRoundingCases));
}

TEST(FormatFrequencyQuotients, RandomQuotientsOfLargerRuns)
{
    // Trial counts spread over every order of magnitude up to the largest 32-bit count.
    auto generator = platform::TXoshiro256::FromSeed(20261215);
    TFamilyCheck check;
    for (int i = 0; i < 1000000; ++i) {
        const int bits = 11 + static_cast<int>(platform::DrawBelow(generator, 21));
        const auto span = static_cast<std::uint32_t>((std::int64_t{1} << bits) - 2001);
        const std::int64_t trials = 2001 + platform::DrawBelow(generator, span);
        const std::int64_t hits = static_cast<std::int64_t>((TUint128{generator.Next()} * (trials + 1)) >> 64);
        check.Check(hits, trials);
    }
    EXPECT_EQ(check.Failures, 0);
    EXPECT_GT(check.DoubleRoundingCases, 0);
    RecordProperty("doubleRoundingCases", std::to_string(check.DoubleRoundingCases));
}

}  // namespace
