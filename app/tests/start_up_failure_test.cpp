/*
 * Feeds wordings of Qt's start-up messages to the functions that explain a failed start, and
 * compares the results with the exact German texts. StartUpFailureReason gets the whole account,
 * made of messages, last fatal text, platform and display variables, and gives the reason;
 * StartUpLine puts the program's title before a reason and keeps the result on one line. Further
 * tests check the decisions about single messages, about messages of platforms tried in vain and
 * about a platform that started but draws nowhere. The tables drive parameterized tests, so a new
 * wording needs just a new row.
 */
#include <ostream>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/start_up_failure.h"

namespace {

// The toolkit's last words where no platform could start, as Qt 6.4 and
// Qt 6.8 word them (the plugins as Debian 12's and 13's qt6-base list them).
constexpr char NoPlatformStarted[] =
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\n";
constexpr char DebianPlatforms64[] =
    "Available platform plugins are: eglfs, linuxfb, minimal, minimalegl, offscreen, "
    "vkkhrdisplay, vnc, wayland-egl, wayland, xcb.\n";
// The same ten names as above in another order. The expectations that list them take Sorted, so
// the order in which Qt names its plugins must not reach the user.
constexpr char DebianPlatforms68[] =
    "Available platform plugins are: wayland-egl, wayland, offscreen, xcb, eglfs, "
    "minimalegl, vkkhrdisplay, minimal, linuxfb, vnc.\n";
constexpr char Sorted[] =
    "eglfs, linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc, wayland, wayland-egl, xcb";

struct TFailureCase {
    // Becomes the end of the test's name as well, so it must be unique in its table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* Name;
    // In the order in which the toolkit gave them; the cause can stand before the general message
    // that a plugin was not loaded.
    std::vector<const char*> Messages;
    // Empty where the toolkit did not end by itself, as with a platform that waits for ever.
    std::string FatalText;
    // Empty in the rows where no platform started; otherwise the one that did and still could not
    // show the window.
    const char* Platform;
    const char* Display;
    const char* WaylandDisplay;
    std::string Expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// TFailureCase. Without it a failure would print the bytes of the struct in place of the row's
// name.
void PrintTo(const TFailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.Name;
}

std::string Reason(const TFailureCase& failureCase)
{
    TStartUpAccount account{{},
                            QString::fromStdString(failureCase.FatalText),
                            QString::fromUtf8(failureCase.Platform),
                            QString::fromUtf8(failureCase.Display),
                            QString::fromUtf8(failureCase.WaylandDisplay)};
    for (const char* message : failureCase.Messages)
        account.Messages.append(QString::fromUtf8(message));
    return StartUpFailureReason(account).toStdString();
}

class StartUpFailureReasonTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(StartUpFailureReasonTest, NamesTheCauseInGerman)
{
    EXPECT_EQ(Reason(GetParam()), GetParam().Expected);
}

// The list of plugins follows the sentence directly, as one fatal text; the row NoPlatformsAtAll
// uses the sentence alone and expects "keine".
const std::string Fatal64 = std::string(NoPlatformStarted) + DebianPlatforms64;
const std::string Fatal68 = std::string(NoPlatformStarted) + DebianPlatforms68;
// Stands in rows with an unreachable display and in the one with a library lacking, so it does not
// settle the cause. After "could not connect to display :99" the reason is the display; after the
// notice about xcb-cursor0 it is the plugin.
constexpr char XcbNotLoaded[] = "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
constexpr char WaylandNotLoaded[] =
    "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.";

// Rows that look alike differ in what settles the reason. With xcb refused and both variables
// empty, both are named as not set; with WAYLAND_DISPLAY at "wayland-1" only DISPLAY is. With
// Wayland refused and its variable empty, the display is "wayland-0", the default of Wayland
// clients, even though DISPLAY is ":0". An unknown platform's name is quoted as it came, line feed
// included, since StartUpLine replaces that. Of a fatal text that matches no known cause, the
// first line alone is kept.
INSTANTIATE_TEST_SUITE_P(
    ToolkitWordings, StartUpFailureReasonTest,
    testing::Values(
        TFailureCase{"NoDisplayVariable",
                     {"could not connect to display ", XcbNotLoaded},
                     Fatal64,
                     "",
                     "",
                     "",
                     "Kein Bildschirm für das Fenster: DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt."},
        TFailureCase{"DeadXServer",
                     {"could not connect to display :99", XcbNotLoaded},
                     Fatal64,
                     "",
                     ":99",
                     "",
                     "Kein Bildschirm für das Fenster: die Anzeige „:99“ ist nicht erreichbar."},
        TFailureCase{"XServerBesideAWaylandDisplay",
                     {"could not connect to display ", XcbNotLoaded},
                     Fatal68,
                     "",
                     "",
                     "wayland-1",
                     "Kein Bildschirm für das Fenster: DISPLAY ist nicht gesetzt."},
        TFailureCase{"NoCompositor",
                     {"Failed to create wl_display (No such file or directory)", WaylandNotLoaded},
                     Fatal64,
                     "",
                     "",
                     "nirgends",
                     "Kein Bildschirm für das Fenster: die Anzeige „nirgends“ ist nicht erreichbar."},
        TFailureCase{
            "NoRuntimeFolderForTheCompositor",
            {"error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
             "Failed to create wl_display (No such file or directory)", WaylandNotLoaded},
            Fatal64,
            "",
            "",
            "nirgends",
            "Kein Bildschirm für das Fenster: die Anzeige „nirgends“ ist nicht erreichbar (XDG_RUNTIME_DIR ist "
            "nicht gesetzt)."},
        // The display named is the one the platform tried, not the X server beside it.
        TFailureCase{"NoCompositorBesideAnXServer",
                     {"Failed to create wl_display (No such file or directory)", WaylandNotLoaded},
                     Fatal68,
                     "",
                     ":0",
                     "",
                     "Kein Bildschirm für das Fenster: die Anzeige „wayland-0“ ist nicht erreichbar."},
        // Qt 6.8's xcb plugin needs a library that Qt 6.4's did not.
        TFailureCase{
            "XcbWithoutItsCursorLibrary",
            {"From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin.", XcbNotLoaded},
            Fatal68,
            "",
            ":0",
            "",
            std::string("Die Plattform „xcb“ für das Fenster ließ sich nicht laden; vorhanden sind: ") + Sorted + "."},
        TFailureCase{
            "UnknownPlatform",
            {"Could not find the Qt platform plugin \"nirgends\" in \"\""},
            Fatal64,
            "",
            ":0",
            "",
            std::string("Die Plattform „nirgends“ für das Fenster gibt es nicht; vorhanden sind: ") + Sorted + "."},
        TFailureCase{
            "TwoUnknownPlatforms",
            {"Could not find the Qt platform plugin \"nir\ngends\" in \"\"",
             "Could not find the Qt platform plugin \"bogus\" in \"\""},
            Fatal68,
            "",
            ":0",
            "",
            std::string("Die Plattformen „nir\ngends“, „bogus“ für das Fenster gibt es nicht; vorhanden sind: ") +
                Sorted + "."},
        TFailureCase{"NoPlatformsAtAll",
                     {"Could not find the Qt platform plugin \"xcb\" in \"\""},
                     NoPlatformStarted,
                     "",
                     ":0",
                     "",
                     "Die Plattform „xcb“ für das Fenster gibt es nicht; vorhanden sind: keine."},
        // A name with "%1" of its own stays as it is.
        TFailureCase{"PlatformNamedLikeAPlaceholder",
                     {"Could not find the Qt platform plugin \"%1%2\" in \"\""},
                     "This application failed to start because no Qt platform plugin could be initialized. "
                     "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: windows.",
                     "",
                     "",
                     "",
                     "Die Plattform „%1%2“ für das Fenster gibt es nicht; vorhanden sind: windows."},
        // linuxfb without a framebuffer starts with no screen; the first
        // window then ends the toolkit.
        TFailureCase{
            "FramebufferWithoutAScreen",
            {"Unable to figure out framebuffer device. Specify it manually.", "linuxfb: Failed to initialize screen"},
            "Cannot create window: no screens available",
            "linuxfb",
            "",
            "",
            "Kein Bildschirm für das Fenster: die Plattform „linuxfb“ hat keinen gefunden."},
        // vkkhrdisplay makes Vulkan windows alone and waits for ever otherwise.
        TFailureCase{"VulkanSurfacesAlone",
                     {"vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface"},
                     "",
                     "vkkhrdisplay",
                     "",
                     "",
                     "Die Plattform „vkkhrdisplay“ kann das Fenster nicht zeigen."},
        // eglfs on a machine without a graphics device, as Qt 6.4 and 6.8 say.
        TFailureCase{"NoGraphicsDevice",
                     {},
                     "Could not find DRM device!",
                     "eglfs",
                     "",
                     "",
                     "Kein Bildschirm für das Fenster: die Plattform „eglfs“ hat kein Grafikgerät (DRM) gefunden."},
        TFailureCase{"AnotherFault",
                     {},
                     "EGLFS: Can't continue without a display\nSecond line",
                     "eglfs",
                     "",
                     "",
                     "Das Fenster ließ sich nicht öffnen: EGLFS: Can't continue without a display"}),
    [](const testing::TestParamInfo<TFailureCase>& info) { return std::string(info.param.Name); });

// What becomes of a message while the toolkit starts.
struct TMessageCase {
    const char* Message;
    // Whether the message by itself means that the window will not show, even if no fatal text
    // follows.
    bool RefusesTheWindow;
    bool PassedOn;
};

class HeldMessageTest : public testing::TestWithParam<TMessageCase> {};

TEST_P(HeldMessageTest, RefusesTheWindowOrIsPassedOn)
{
    const QString message = QString::fromUtf8(GetParam().Message);
    EXPECT_EQ(RefusesTheWindow(message), GetParam().RefusesTheWindow);
    EXPECT_EQ(IsPassedOn(message), GetParam().PassedOn);
}

// Both QStandardPaths rows begin alike, yet the notice of a default folder is not passed on and
// the warning about permissions is, so the prefix alone cannot decide.
INSTANTIATE_TEST_SUITE_P(
    Messages, HeldMessageTest,
    testing::Values(
        // vkkhrdisplay makes every window a Vulkan one, which never shows.
        TMessageCase{"vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface", true,
                     true},
        // Qt's notice of the folder it takes instead.
        TMessageCase{"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false, false},
        TMessageCase{"QStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700", false,
                     true},
        TMessageCase{"This plugin does not support propagateSizeHints()", false, true}));

// The platforms that started: minimal draws nowhere; offscreen, which the
// tests take, stays.
TEST(ShowsNoWindow, TheMinimalPlatformAlone)
{
    EXPECT_TRUE(ShowsNoWindow(QStringLiteral("minimal")));
    for (const char* platform : {"offscreen", "xcb", "wayland", "windows", "vnc", "linuxfb"})
        EXPECT_FALSE(ShowsNoWindow(QString::fromLatin1(platform))) << platform;
}

struct TPassedOverCase {
    const char* Name;
    std::vector<const char*> Messages;
    // How many messages, counted from the start of the list, belong to platforms given up before
    // another one was tried.
    qsizetype PassedOver;
};

void PrintTo(const TPassedOverCase& passedOverCase, std::ostream* out)
{
    *out << passedOverCase.Name;
}

class PassedOverTest : public testing::TestWithParam<TPassedOverCase> {};

TEST_P(PassedOverTest, CountsTheMessagesOfPlatformsTriedBefore)
{
    QStringList messages;
    for (const char* message : GetParam().Messages)
        messages.append(QString::fromUtf8(message));
    EXPECT_EQ(PassedOverPlatformsMessages(messages), GetParam().PassedOver);
}

// In the first row the message that the wayland plugin was not loaded is the fourth of five, so
// the count is 4: it takes in the messages before it, whatever they are about. The fifth comes
// from the platform that opened afterwards. Without such a failure message, or without messages at
// all, the count is 0.
INSTANTIATE_TEST_SUITE_P(
    Messages, PassedOverTest,
    testing::Values(
        // A Wayland display not reached, and no runtime folder: the window opens on X.
        TPassedOverCase{"WaylandDisplayNotReached",
                        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
                         "error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
                         ": Failed to create wl_display (No such file or directory)", WaylandNotLoaded,
                         "This plugin does not support propagateSizeHints()"},
                        4},
        TPassedOverCase{"UnknownPlatformFirst", {"Could not find the Qt platform plugin \"nirgends\" in \"\""}, 1},
        TPassedOverCase{"TheFirstPlatformStarted", {"This plugin does not support propagateSizeHints()"}, 0},
        TPassedOverCase{"NoMessages", {}, 0}),
    [](const testing::TestParamInfo<TPassedOverCase>& info) { return std::string(info.param.Name); });

struct TLineCase {
    const char* Title;
    const char* Reason;
    const char* Expected;
};

class StartUpLineTest : public testing::TestWithParam<TLineCase> {};

TEST_P(StartUpLineTest, IsOneLineThatNothingTurns)
{
    EXPECT_EQ(StartUpLine(QString::fromUtf8(GetParam().Title), QString::fromUtf8(GetParam().Reason)).toStdString(),
              GetParam().Expected);
}

// Title and reason are treated alike. Line feed and tab become their control pictures, U+240A and
// U+2409, and the paragraph separator U+2029 becomes U+2424, so nothing breaks the line. The
// right-to-left override and the zero-width space are spelled out as codes, "<U+202E>" and
// "<U+200B>". The German quotation marks pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartUpLineTest,
    testing::Values(TLineCase{"geschenk-simulation", "Kein Bildschirm.", "geschenk-simulation: Kein Bildschirm."},
                    // A program named with a right-to-left override would turn the line.
                    TLineCase{"geschenk\u202e-simulation", "Kein Bildschirm.",
                              "geschenk<U+202E>-simulation: Kein Bildschirm."},
                    TLineCase{"geschenk-simulation", "Die Plattform „nir\ngends\u2029“ gibt es nicht.",
                              "geschenk-simulation: Die Plattform „nir\u240agends\u2424“ gibt es nicht."},
                    TLineCase{"geschenk\u200b", "x\ty", "geschenk<U+200B>: x\u2409y"}));

}  // namespace
