/*
 * Checks which values of three scaling variables IgnoreImpossibleScaleSettings removes from the
 * environment and which it leaves for the toolkit. A table drives the single-variable cases: each
 * sets its variable, makes the call, then compares the returned notes and the environment with
 * what the case expects. A last test sets two variables together and compares the notes word for
 * word. The environment belongs to the whole process, so the shared fixture clears the three
 * variables around each test.
 */
#include <ostream>
#include <string>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "app/scale_settings.h"

namespace {

struct TSettingCase {
    const char* Variable;
    const char* Value;
    // True expects one note and the variable gone; false expects no note and the value unchanged.
    bool Ignored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSettingCase; a failure then names the setting, as in "QT_FONT_DPI=47".
void PrintTo(const TSettingCase& settingCase, std::ostream* out)
{
    *out << settingCase.Variable << "=" << settingCase.Value;
}

// Each test sees the variables it sets alone.
void UnsetScaleSettings()
{
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(variable);
}

class ScaleSettings : public testing::Test {
protected:
    void SetUp() override { UnsetScaleSettings(); }
    void TearDown() override { UnsetScaleSettings(); }
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class ScaleSettingTest : public ScaleSettings, public testing::WithParamInterface<TSettingCase> {};

// Read as the toolkit reads it; taken out, with a note, where it leaves
// nothing to see; otherwise left for the toolkit.
TEST_P(ScaleSettingTest, IsTakenOutWhereItLeavesNothingToSee)
{
    const auto& [variable, value, ignored] = GetParam();
    qputenv(variable, value);
    const QStringList notes = IgnoreImpossibleScaleSettings();
    EXPECT_EQ(notes.size(), ignored ? 1 : 0);
    // An empty value is an unset variable on Windows.
    EXPECT_EQ(qgetenv(variable), ignored ? QByteArray() : QByteArray(value));
    // qgetenv returns an empty array for an unset variable and for an empty one alike, so removal
    // needs this check of its own.
    EXPECT_TRUE(!ignored || !qEnvironmentVariableIsSet(variable));
    if (ignored) {
        // The two-argument arg replaces both places in one pass, so the value "%1" is quoted as it
        // stands. The comparison stops where the wording starts to depend on the variable.
        EXPECT_TRUE(notes.front().startsWith(QStringLiteral("%1 \u201e%2\u201c wird nicht beachtet; möglich ")
                                                 .arg(QString::fromLatin1(variable), QString::fromUtf8(value))))
            << notes.front().toStdString();
    }
}

// Pairs such as 0.49 and 0.5, or 47 and 48, pin the limits, which themselves are allowed. One
// impossible entry, as in "DP-1=1.5;HDMI-1=0", removes the whole list.
INSTANTIATE_TEST_SUITE_P(
    Values, ScaleSettingTest,
    testing::Values(TSettingCase{"QT_SCALE_FACTOR", "0", true}, TSettingCase{"QT_SCALE_FACTOR", "1e9", true},
                    TSettingCase{"QT_SCALE_FACTOR", "-1", true}, TSettingCase{"QT_SCALE_FACTOR", "nan", true},
                    TSettingCase{"QT_SCALE_FACTOR", "inf", true}, TSettingCase{"QT_SCALE_FACTOR", "0.49", true},
                    TSettingCase{"QT_SCALE_FACTOR", "10.01", true},
                    // The toolkit reads no decimal comma, and no "%1" either.
                    TSettingCase{"QT_SCALE_FACTOR", "1,5", true}, TSettingCase{"QT_SCALE_FACTOR", "%1", true},
                    TSettingCase{"QT_SCALE_FACTOR", "0.5", false}, TSettingCase{"QT_SCALE_FACTOR", " 2 ", false},
                    TSettingCase{"QT_SCALE_FACTOR", "10", false}, TSettingCase{"QT_SCALE_FACTOR", "", false},
                    TSettingCase{"QT_SCREEN_SCALE_FACTORS", "1e9", true},
                    TSettingCase{"QT_SCREEN_SCALE_FACTORS", "DP-1=1.5;HDMI-1=0", true},
                    TSettingCase{"QT_SCREEN_SCALE_FACTORS", "2;1.5;", false},
                    TSettingCase{"QT_SCREEN_SCALE_FACTORS", "DP-1=1.5;HDMI-1=2", false},
                    TSettingCase{"QT_FONT_DPI", "1", true}, TSettingCase{"QT_FONT_DPI", "100000", true},
                    TSettingCase{"QT_FONT_DPI", "47", true}, TSettingCase{"QT_FONT_DPI", "0", true},
                    TSettingCase{"QT_FONT_DPI", "abc", true}, TSettingCase{"QT_FONT_DPI", "48", false},
                    TSettingCase{"QT_FONT_DPI", "960", false},
                    // 96 in C's hexadecimal notation, which the toolkit reads.
                    TSettingCase{"QT_FONT_DPI", "0x60", false}, TSettingCase{"QT_FONT_DPI", "", false}));

TEST_F(ScaleSettings, EachIgnoredValueHasItsNote)
{
    qputenv("QT_SCALE_FACTOR", "0");
    qputenv("QT_FONT_DPI", "1");
    // List equality includes the order: the scale factor's note comes before the font's.
    EXPECT_EQ(IgnoreImpossibleScaleSettings(),
              QStringList({QStringLiteral("QT_SCALE_FACTOR „0“ wird nicht beachtet; möglich ist ein Maßstab von 0.5 "
                                          "bis 10."),
                           QStringLiteral("QT_FONT_DPI „1“ wird nicht beachtet; möglich sind 48 bis 960 Punkte pro "
                                          "Zoll.")}));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_FONT_DPI"));
}

}  // namespace
