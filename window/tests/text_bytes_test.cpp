#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "window/text_bytes.h"

namespace {

// The rule itself is the core's (user_text_test.cpp); here the toolkit's
// strings carry it whole, a lone surrogate and a pair among other text.
TEST(TextBytesTest, CarriesTheCoresTextBothWays)
{
    const QString text = QStringLiteral("1") + QChar(0xD800) + QStringLiteral("ä\U0001F381") + QChar(0xDFFF);
    const std::string bytes = "1\xED\xA0\x80\xC3\xA4\xF0\x9F\x8E\x81\xED\xBF\xBF";
    EXPECT_EQ(TextBytes(text), bytes);
    EXPECT_EQ(TextFromBytes(bytes), text);
    EXPECT_EQ(TextBytes(QString()), "");
    EXPECT_TRUE(TextFromBytes("").isEmpty());
}

// Bytes that are no UTF-8 and no surrogate's code read as they always did,
// as U+FFFD; a surrogate's code cut short is no surrogate.
TEST(TextFromBytesTest, ReadsOtherInvalidBytesAsReplacementCharacters)
{
    for (const std::string bytes : {"1\xFF"
                                    "2",
                                    "\xED\xA0", "\xED\xA0\x7F", "\xC3", "\xC0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(TextFromBytes(bytes), QString::fromUtf8(bytes)) << bytes;
        EXPECT_TRUE(TextFromBytes(bytes).contains(QChar(0xFFFD))) << bytes;
    }
    EXPECT_EQ(TextFromBytes("\xED\x9F\xBF"), QStringLiteral("\uD7FF"));
}

}  // namespace
