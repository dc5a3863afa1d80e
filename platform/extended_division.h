#pragma once

#include <cstdint>

namespace platform {

// dividend / divisor as the x87 divides in extended precision: the exact
// quotient rounded to a 64-bit significand, then to double, each time to the
// nearest, ties to even. Done in integers, so that processors whose long double
// is another format (arm64: quad precision) give the same double. The divisor
// must not be 0; a zero dividend gives a zero signed as the divisor.
double DivideExtended(std::int32_t dividend, std::int32_t divisor);

}  // namespace platform
