#include "platform/extended_division.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace platform {

double DivideExtended(std::int32_t dividend, std::int32_t divisor)
{
    const bool negative = (dividend < 0) != (divisor < 0);
    const auto a = static_cast<std::uint64_t>(std::abs(std::int64_t{dividend}));
    const auto b = static_cast<std::uint64_t>(std::abs(std::int64_t{divisor}));
    if (a == 0) {
        return negative ? -0.0 : 0.0;
    }

    // Scale so that the integer quotient has exactly 64 bits: with a and b
    // below 2^32 the shifted dividend stays below 2^97.
    __extension__ typedef unsigned __int128 TUint128;  // a GCC and clang extension
    int scale = 63 - (static_cast<int>(std::bit_width(a)) - static_cast<int>(std::bit_width(b)));
    TUint128 quotient = (TUint128{a} << scale) / b;
    if (quotient >> 63 == 0) {
        ++scale;
        quotient = (TUint128{a} << scale) / b;
    }
    const TUint128 twiceRemainder = 2 * ((TUint128{a} << scale) - quotient * b);
    if (twiceRemainder > b || (twiceRemainder == b && (quotient & 1) != 0)) {
        // Never up to 2^64: a quotient of 32-bit integers that is no power of
        // two lies at least 2^-32 of itself away from one.
        ++quotient;
    }

    // The conversion to double is the second rounding; the scaling is exact.
    const double magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(quotient)), -scale);
    return negative ? -magnitude : magnitude;
}

}  // namespace platform
