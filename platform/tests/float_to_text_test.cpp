#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/float_to_text.h"

namespace {

struct TCase {
    double Value;
    const char* Comma;  // as shown with a comma as the decimal separator
};

std::string Describe(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

TEST(FloatToText, FormatsWithFifteenSignificantDigits)
{
    const TCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {0.63, "0,63"},
        {0.5, "0,5"},
        {-0.5, "-0,5"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00005, "5E-5"},
        {1.0 / 30000.0, "3,33333333333333E-5"},
        {0.00012345, "0,00012345"},
        {100.0, "100"},
        {12345.678, "12345,678"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {-2.5e-10, "-2,5E-10"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        // A carry out of the first digit raises the exponent.
        {0.9999999999999999, "1"},
        {0.00009999999999999999, "0,0001"},
        // The exact value lies just below the half, its 18-digit rounding on
        // it: rounding once would give ...490, ...278 and ...385.
        {0.7579617834394905, "0,757961783439491"},
        {0.2848101265822785, "0,284810126582279"},
        {0.05027932960893855, "0,0502793296089386"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, comma] : cases) {
        SCOPED_TRACE("value: " + Describe(value));
        EXPECT_EQ(platform::FloatToText(value, ","), comma);
    }
}

TEST(FloatToText, UsesTheGivenSeparator)
{
    EXPECT_EQ(platform::FloatToText(0.63, "."), "0.63");
    EXPECT_EQ(platform::FloatToText(1.0 / 30000.0, "."), "3.33333333333333E-5");
    // The Arabic decimal separator, U+066B, of two bytes; the digits stay ASCII.
    EXPECT_EQ(platform::FloatToText(2.0 / 3.0, "\u066B"), "0\u066B666666666666667");
    EXPECT_EQ(platform::FloatToText(1.0 / 30000.0, "\u066B"), "3\u066B33333333333333E-5");
    EXPECT_EQ(platform::FloatToText(12345.678, "\u066B"), "12345\u066B678");
}

}  // namespace
