/*
 * Turns key presses on a watched button into clicks or focus moves; a true result keeps the press
 * from the button, false lets it through.
 */
#include "window/button_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Moves the focus as Tab or Shift+Tab would, wrapping at the ends.
void MoveFocusInTabOrder(QAbstractButton& button, bool forward)
{
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    // Delivered synchronously, so the event can live on the stack; it passes this filter again,
    // where Tab and Backtab fall to the default case.
    QCoreApplication::sendEvent(&button, &tab);
}

}  // namespace

bool TButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QAbstractButton& button = Watched(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const auto modifiers = key.modifiers();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            button.click();
        // Swallowed even with a modifier, so Shift+Enter does nothing.
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers & Qt::AltModifier)
            return false;
        MoveFocusInTabOrder(button, key.key() == Qt::Key_Right || key.key() == Qt::Key_Down);
        return true;
    default: return false;
    }
}
