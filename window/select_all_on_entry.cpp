/*
 * Selects the text on focus-in, except after a click, window activation or a popup; the edit still
 * receives the event.
 */
#include "window/select_all_on_entry.h"

#include <QFocusEvent>

bool TSelectAllOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<const QFocusEvent&>(*event).reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason: break;
        default: Watched(watched).selectAll();
        }
    }
    return false;
}
