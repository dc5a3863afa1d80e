#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "window/user_text.h"

namespace {

struct TUserTextCase {
    const char* Name;
    std::u16string Text;
    std::string Bytes;
};

void PrintTo(const TUserTextCase& textCase, std::ostream* out)
{
    *out << textCase.Name;
}

std::string TestName(const char* name)
{
    std::string testName = name;
    for (char& c : testName)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return testName;
}

class UserTextTest : public testing::TestWithParam<TUserTextCase> {};

TEST_P(UserTextTest, IsUtf8WithALoneSurrogateAsItsThreeBytesAndReadsBack)
{
    EXPECT_EQ(UserTextBytes(GetParam().Text), GetParam().Bytes);
    EXPECT_EQ(UserTextFromBytes(GetParam().Bytes), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UserTextTest,
    testing::Values(TUserTextCase{"ASCII", u"12a", "12a"}, TUserTextCase{"empty", u"", ""},
                    TUserTextCase{"two and three bytes", u"ä\u20AC", "\xC3\xA4\xE2\x82\xAC"},
                    TUserTextCase{"pair", u"1\U0001F3812",
                                  "1\xF0\x9F\x8E\x81"
                                  "2"},
                    TUserTextCase{"lone high", std::u16string{u'1', 0xD800, u'ä'}, "1\xED\xA0\x80\xC3\xA4"},
                    TUserTextCase{"lone low last", std::u16string{u'9', 0xDFFF}, "9\xED\xBF\xBF"},
                    TUserTextCase{"low before high", std::u16string{0xDC00, 0xD83C}, "\xED\xB0\x80\xED\xA0\xBC"},
                    TUserTextCase{"half a present at the end", u"\U0001F381" + std::u16string{0xD83C},
                                  "\xF0\x9F\x8E\x81\xED\xA0\xBC"},
                    TUserTextCase{"last before the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
                    TUserTextCase{"largest", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"}),
    [](const testing::TestParamInfo<TUserTextCase>& info) { return TestName(info.param.Name); });

// Bytes that are no UTF-8 and no surrogate's code read as one U+FFFD each,
// as the toolkit reads them: a stray or cut-short sequence, a longer form
// than needed, a code beyond U+10FFFF.
class InvalidBytesTest : public testing::TestWithParam<TUserTextCase> {};

TEST_P(InvalidBytesTest, ReadEachAsAReplacementCharacter)
{
    EXPECT_EQ(UserTextFromBytes(GetParam().Bytes), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, InvalidBytesTest,
    testing::Values(TUserTextCase{"no lead", u"1\uFFFD2",
                                  "1\xFF"
                                  "2"},
                    TUserTextCase{"surrogate cut short", u"\uFFFD\uFFFD", "\xED\xA0"},
                    TUserTextCase{"surrogate with ASCII", u"\uFFFD\uFFFD\x7F", "\xED\xA0\x7F"},
                    TUserTextCase{"lead at the end", u"\uFFFD", "\xC3"},
                    TUserTextCase{"four cut short", u"\uFFFD\uFFFD\uFFFD", "\xF0\x9F\x8E"},
                    TUserTextCase{"longer two", u"\uFFFD\uFFFD", "\xC0\x80"},
                    TUserTextCase{"longer three", u"\uFFFD\uFFFD\uFFFD", "\xE0\x80\x80"},
                    TUserTextCase{"beyond U+10FFFF", u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},
                    TUserTextCase{"five bytes", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "\xF8\x88\x80\x80\x80"}),
    [](const testing::TestParamInfo<TUserTextCase>& info) { return TestName(info.param.Name); });

}  // namespace
