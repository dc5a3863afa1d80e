#pragma once

#include <QStringList>

// The error box. Show() shows an error to the user and waits until it is
// acknowledged: a box with the stop icon, `caption` as its title, `message`
// and one OK button, modal for the whole application. The message is plain
// text, never markup: it may quote whatever the user typed. Lines too wide for
// the box are broken, at a blank where there is one, so that the box stays
// within the screen.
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
    // "caption|message" of each box answered since AnswerWithOk(), oldest
    // first; boxes show again from here on.
    static QStringList TakeAnswered();
};
