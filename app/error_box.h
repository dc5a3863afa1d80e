#pragma once

#include <QStringList>

// The error box. Show() shows an error to the user and waits until it is
// acknowledged: a box with the stop icon, `caption` as its title, `message`
// as ErrorBoxText() shows it and one OK button, modal for the whole
// application. The message is plain text, never markup: it may quote
// whatever the user typed. The box wraps its lines at blanks and, in a word
// too wide for it, at the break chances ErrorBoxText() gives (between
// characters, a code whole), without adding line breaks. It fits
// the screen it opens on, down to 320×240 logical pixels: where the message
// would make it higher than the screen, the message is shortened further.
// It is as wide as its title needs, where the screen has room. Assistive
// technology reads the message as ErrorBoxSpokenText() gives it. While it
// shows, the program's other windows are disabled but look as they did.
//
// Tests that only need boxes acknowledged answer them here instead of
// clicking: after AnswerWithOk(), boxes are not shown but answered with OK at
// once and recorded, until TakeAnswered() hands the record over. Every box in
// between is answered, so a second one fails a test instead of hanging it.
// An answered box takes the focus away as a shown one would.
class TErrorBox {
public:
    static void Show(const QString& caption, const QString& message);

    static void AnswerWithOk();
    // "caption|text" of each box answered since AnswerWithOk(), oldest
    // first, the text as ErrorBoxText() shows the message; boxes show again
    // from here on.
    static QStringList TakeAnswered();
};
