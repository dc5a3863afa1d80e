/*
 * Runs TextToInt32 over a table of accepted texts with their values and a table of rejected ones.
 * For a rejection the exception type and the whole message are checked, with a separate test for a
 * text that contains a NUL byte.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text_to_integer.h"

namespace {

struct TAccepted {
    std::string Text;
    std::int32_t Value;
};

TEST(TextToInt32, AcceptsTheDocumentedSyntax)
{
    // Hexadecimal rows are 32-bit patterns: $FFFFFFFF is -1, its negation wraps to 1, and
    // $80000000 is its own negation, so both signs give INT_MIN.
    const TAccepted cases[] = {
        {"100", 100},
        {"  250", 250},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"$abcdef", 0xabcdef},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"+0002147483647", INT_MAX},
        {"$7FFFFFFF", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
        {"-$1", -1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT_MIN},
        {"$000000000000FFFFFFFF", -1},  // leading zeros are not significant
        {" -x10", -16},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE("text: \"" + text + "\"");
        EXPECT_EQ(platform::TextToInt32(text), value);
    }
}

TEST(TextToInt32, RejectsEverythingElseWithTheTextAsRead)
{
    // The two decimal limits fail at different steps: -2147483649 exceeds 2^31 while its digits
    // are read, whereas 2147483648 equals 2^31 and is refused only because it has no minus sign.
    const std::string cases[] = {
        "",
        " ",
        "250 ",
        "\t250",
        "2147483648",
        "-2147483649",
        "99999999999999999999999",
        "+",
        "-",
        "+-1",
        "--1",
        "- 1",
        "$",
        "x",
        "0x",
        "-0X",
        "$123456789",  // nine significant hexadecimal digits
        "$1G",
        "0x-1",
        "$+1",
        "1.5",
        "1e3",
        "1,000",
        "1 2",
        "abc",
        "\xd9\xa1",                  // ARABIC-INDIC DIGIT ONE
        "\xef\xbc\x91\xef\xbc\x92",  // fullwidth 12
        "12\n",
        std::string(1 << 20, '7'),
    };
    for (const auto& text : cases) {
        // The trace is cut to 40 bytes because the last text is a mebibyte long.
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes: \"" + text.substr(0, 40) + "\"");
        try {
            platform::TextToInt32(text);
            // Unlike FAIL, this does not leave the function, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const platform::TConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' ist kein gültiger Integerwert");
        }
    }
}

TEST(TextToInt32, ShowsNulBytesInTheMessageInsteadOfEndingItThere)
{
    try {
        // The character list keeps the NUL, at which a string literal would end.
        platform::TextToInt32(std::string{'1', '\0', '2'});
        FAIL() << "accepted";
    } catch (const platform::TConversionError& error) {
        // The escape takes exactly four hexadecimal digits, so the final 2 is the text's own
        // digit.
        EXPECT_STREQ(error.what(), "'1\u24002' ist kein gültiger Integerwert");
    }
}

}  // namespace
