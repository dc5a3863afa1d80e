/*
 * Checks TextBytes and TextFromBytes against one table of texts and their exact bytes, so each row
 * must hold in both directions. A separate test covers reading alone, with malformed bytes and a
 * valid code just below the surrogates.
 */
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "window/text_bytes.h"

namespace {

struct TBytesCase {
    const char* Name;
    QString Text;
    std::string Bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of dumping
// the struct's bytes.
void PrintTo(const TBytesCase& bytesCase, std::ostream* out)
{
    *out << bytesCase.Name;
}

class TextBytesTest : public testing::TestWithParam<TBytesCase> {};

TEST_P(TextBytesTest, IsUtf8WithALoneSurrogateAsItsThreeBytesAndReadsBack)
{
    EXPECT_EQ(TextBytes(GetParam().Text), GetParam().Bytes);
    EXPECT_EQ(TextFromBytes(GetParam().Bytes), GetParam().Text);
}

// A hex escape takes in every hex digit that follows, so the 2 after \x81 needs a literal of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBytesTest,
    testing::Values(TBytesCase{"ASCII", QStringLiteral("12a"), "12a"}, TBytesCase{"empty", QString(), ""},
                    TBytesCase{"pair", QStringLiteral("1\U0001F3812"),
                               "1\xF0\x9F\x8E\x81"
                               "2"},
                    TBytesCase{"lone high", QStringLiteral("1") + QChar(0xD800) + QStringLiteral("ä"),
                               "1\xED\xA0\x80\xC3\xA4"},
                    TBytesCase{"lone low last", QStringLiteral("9") + QChar(0xDFFF), "9\xED\xBF\xBF"},
                    TBytesCase{"low before high", QString(QChar(0xDC00)) + QChar(0xD83C), "\xED\xB0\x80\xED\xA0\xBC"},
                    TBytesCase{"half a present at the end", QStringLiteral("\U0001F381") + QChar(0xD83C),
                               "\xF0\x9F\x8E\x81\xED\xA0\xBC"}),
    [](const testing::TestParamInfo<TBytesCase>& info) {
        std::string name = info.param.Name;
        // GoogleTest accepts only letters, digits and underscores here, so "lone high" becomes
        // "lone_high"; names must stay distinct after that.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Bytes that are no UTF-8 and no surrogate's code read as they always did,
// as U+FFFD; a surrogate's code cut short is no surrogate.
TEST(TextFromBytesTest, ReadsOtherInvalidBytesAsReplacementCharacters)
{
    for (const std::string bytes : {"1\xFF"
                                    "2",
                                    "\xED\xA0", "\xED\xA0\x7F", "\xC3"}) {
        EXPECT_EQ(TextFromBytes(bytes), QString::fromUtf8(bytes)) << bytes;
        EXPECT_TRUE(TextFromBytes(bytes).contains(QChar(0xFFFD))) << bytes;
    }
    // U+D7FF shares the surrogates' lead byte ED, but its second byte 9F is below A0, so it
    // decodes as ordinary UTF-8.
    EXPECT_EQ(TextFromBytes("\xED\x9F\xBF"), QStringLiteral("\uD7FF"));
}

}  // namespace
