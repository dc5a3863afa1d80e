#pragma once

#include <QString>
#include <QStringList>

// What the toolkit said while it started, and how that ended.
struct TStartUpAccount {
    // Its messages while it started, in order.
    QStringList Messages;
    // Its last words; empty where it started but could not make a window.
    QString FatalText;
    // The platform it started, where it did.
    QString Platform;
    // The variables naming the displays, empty where unset.
    QString Display;
    QString WaylandDisplay;
};

// Why the window cannot open, in German, from the toolkit's own wordings:
// a display that is not set or not reached (named by the platform that
// tried it), a platform that does not exist or does not load (with those
// there are), one that finds no screen, no graphics device or cannot make
// the window, and any other fault by the toolkit's first words.
QString StartUpFailureReason(const TStartUpAccount& account);

// Why the window would show no text: no font on the system draws a digit
// (an empty fontconfig configuration, say).
QString MissingFontReason();

// Whether a message while the toolkit made a first window says that the
// platform made it only in name: vkkhrdisplay makes every window as a Vulkan
// one, and one like the form's never shows.
bool RefusesTheWindow(const QString& message);

// Whether the platform that started draws the windows nowhere: minimal
// paints them into memory that no one sees, and the program would run for
// ever without a window. (offscreen does the same, but a test reads its
// pictures, and the tests take it.)
bool ShowsNoWindow(const QString& platform);

// Whether a message held while the toolkit started is passed on once it
// has. Qt's notice of a missing XDG_RUNTIME_DIR is not: it falls back to a
// folder of its own, and the program needs none.
bool IsPassedOn(const QString& message);

// How many of the first messages held while the toolkit started came from
// platforms it tried before the one that started, which are not passed on:
// a Wayland display not reached, and the window opened on X after all. They
// end with the toolkit's word that it could not load or find the platform.
qsizetype PassedOverPlatformsMessages(const QStringList& messages);

// A title or reason as one line by the error box's rule, so that nothing
// from the environment (the program's name, a display or platform name) can
// break or turn it.
QString StartUpText(const QString& text);

// The start-up line: the program's title, a colon and the reason, as one
// line by that rule.
QString StartUpLine(const QString& title, const QString& reason);
