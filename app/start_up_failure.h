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
// there are), one that finds no screen or cannot make the window, and any
// other fault by the toolkit's first words.
QString StartUpFailureReason(const TStartUpAccount& account);

// Whether a message while the toolkit made a first window says that the
// platform made it only in name: vkkhrdisplay makes every window as a Vulkan
// one, and one like the form's never shows.
bool RefusesTheWindow(const QString& message);

// Whether a message held while the toolkit started is passed on once it
// has. Qt's notice of a missing XDG_RUNTIME_DIR is not: it falls back to a
// folder of its own, and the program needs none.
bool IsPassedOn(const QString& message);

// A title or reason as one line by the error box's rule, so that nothing
// from the environment (the program's name, a display or platform name) can
// break or turn it.
QString StartUpText(const QString& text);

// The start-up line: the program's title, a colon and the reason, as one
// line by that rule.
QString StartUpLine(const QString& title, const QString& reason);
