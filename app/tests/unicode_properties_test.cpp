// The core's Unicode properties against Qt's character database, over every
// code point, so that the two cannot drift apart unnoticed when either
// follows a new version of Unicode.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include "app/unicode_properties.h"

namespace {

struct TRange {
    char32_t First;
    char32_t Last;
};

bool In(std::initializer_list<TRange> ranges, char32_t code)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const TRange& range) { return code >= range.First && code <= range.Last; });
}

// Default_Ignorable_Code_Point as DerivedCoreProperties.txt derives it, from
// the lists of PropList.txt and Qt's general categories.
bool DerivedDefaultIgnorable(char32_t code)
{
    const bool otherDefaultIgnorable = In({{0x034F, 0x034F},
                                           {0x115F, 0x1160},
                                           {0x17B4, 0x17B5},
                                           {0x2065, 0x2065},
                                           {0x3164, 0x3164},
                                           {0xFFA0, 0xFFA0},
                                           {0xFFF0, 0xFFF8},
                                           {0xE0000, 0xE0000},
                                           {0xE0002, 0xE001F},
                                           {0xE0080, 0xE00FF},
                                           {0xE01F0, 0xE0FFF}},
                                          code);
    const bool variationSelector = In({{0x180B, 0x180D}, {0x180F, 0x180F}, {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF}}, code);
    const bool prependedConcatenationMark = In({{0x0600, 0x0605},
                                                {0x06DD, 0x06DD},
                                                {0x070F, 0x070F},
                                                {0x0890, 0x0891},
                                                {0x08E2, 0x08E2},
                                                {0x110BD, 0x110BD},
                                                {0x110CD, 0x110CD}},
                                               code);
    const bool format = QChar::category(code) == QChar::Other_Format && !QChar::isSpace(code) &&
                        !In({{0xFFF9, 0xFFFB}, {0x13430, 0x1343F}}, code) && !prependedConcatenationMark;
    return otherDefaultIgnorable || variationSelector || format;
}

constexpr char32_t LastCodePoint = 0x10FFFF;

TEST(UnicodePropertiesTest, DefaultIgnorablesAreThoseDerivedFromQtsCategories)
{
    for (char32_t code = 0; code <= LastCodePoint; ++code)
        ASSERT_EQ(IsDefaultIgnorable(code), DerivedDefaultIgnorable(code))
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
}

TEST(UnicodePropertiesTest, ControlsAreQtsCategoryCc)
{
    for (char32_t code = 0; code <= LastCodePoint; ++code)
        ASSERT_EQ(IsControl(code), QChar::category(code) == QChar::Other_Control)
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
}

TEST(UnicodePropertiesTest, SpaceSeparatorsAreQtsCategoryZs)
{
    for (char32_t code = 0; code <= LastCodePoint; ++code)
        ASSERT_EQ(IsSpaceSeparator(code), QChar::category(code) == QChar::Separator_Space)
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
}

// The embeddings, overrides and isolates by their bidi class; the three
// marks share theirs with letters, so they are named.
TEST(UnicodePropertiesTest, BidiControlsAreQtsExplicitFormattingClassesAndTheThreeMarks)
{
    const auto explicitFormatting = {QChar::DirLRE, QChar::DirLRO, QChar::DirRLE, QChar::DirRLO, QChar::DirPDF,
                                     QChar::DirLRI, QChar::DirRLI, QChar::DirFSI, QChar::DirPDI};
    for (char32_t code = 0; code <= LastCodePoint; ++code) {
        const bool expected = std::find(explicitFormatting.begin(), explicitFormatting.end(), QChar::direction(code)) !=
                                  explicitFormatting.end() ||
                              code == 0x061C || code == 0x200E || code == 0x200F;
        ASSERT_EQ(IsBidiControl(code), expected) << "U+" << std::hex << static_cast<std::uint32_t>(code);
    }
}

TEST(UnicodePropertiesTest, SurrogatesAreQtsSurrogates)
{
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        ASSERT_EQ(IsSurrogate(code), QChar::isSurrogate(code)) << "U+" << std::hex << static_cast<std::uint32_t>(code);
        ASSERT_EQ(IsHighSurrogate(code), QChar::isHighSurrogate(code))
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
        ASSERT_EQ(IsLowSurrogate(code), QChar::isLowSurrogate(code))
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
    }
}

// Whether Qt's grapheme segmentation keeps `code` in the cluster of what
// comes before it.
bool JoinsCluster(const QString& before, char32_t code)
{
    const QString text = before + QString::fromUcs4(&code, 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(int(before.size()));
    return !finder.isAtBoundary();
}

// An emoji, a zero-width joiner and then a character are one cluster where
// the character is Extended_Pictographic, or where it joins any cluster
// (a combining mark, say). Qt 6.4 also keeps two Myanmar signs there, U+102C
// and U+1038, which Unicode leaves out of the spacing marks.
TEST(UnicodePropertiesTest, ExtendedPictographicsAreWhatQtJoinsToAnEmojiAfterAJoiner)
{
    const QString emojiAndJoiner = QStringLiteral("\U0001F600\u200d");
    for (char32_t code = 0; code <= LastCodePoint; ++code) {
        if (IsSurrogate(code) || code == 0x102C || code == 0x1038)
            continue;
        ASSERT_EQ(IsExtendedPictographic(code),
                  JoinsCluster(emojiAndJoiner, code) && !JoinsCluster(QStringLiteral("a"), code))
            << "U+" << std::hex << static_cast<std::uint32_t>(code);
    }
}

TEST(UnicodePropertiesTest, JoiningLettersAreQtsJoiningLettersByTheirScripts)
{
    const auto joins = {QChar::Joining_Dual, QChar::Joining_Right, QChar::Joining_Left};
    QChar::Script scripts[256] = {};
    for (char32_t code = 0; code <= LastCodePoint; ++code) {
        const bool joining =
            std::find(joins.begin(), joins.end(), QChar::joiningType(code)) != joins.end() && QChar::isLetter(code);
        const TJoiningScript script = JoiningScript(code);
        ASSERT_EQ(script != TJoiningScript::None, joining) << "U+" << std::hex << static_cast<std::uint32_t>(code);
        if (!joining)
            continue;
        // One script of Qt's for each of the core's, and none for two.
        QChar::Script& qtScript = scripts[static_cast<unsigned char>(script)];
        if (qtScript == QChar::Script_Unknown)
            qtScript = QChar::script(code);
        ASSERT_EQ(QChar::script(code), qtScript) << "U+" << std::hex << static_cast<std::uint32_t>(code);
    }
    std::sort(std::begin(scripts), std::end(scripts));
    EXPECT_EQ(std::adjacent_find(std::begin(scripts), std::end(scripts),
                                 [](QChar::Script a, QChar::Script b) { return a == b && a != QChar::Script_Unknown; }),
              std::end(scripts));
}

}  // namespace
