#include "window/select_all_on_entry.h"

#include <QFocusEvent>
#include <QLineEdit>

void SelectAllOnEntry::AttachTo(QLineEdit& edit)
{
    edit.installEventFilter(new SelectAllOnEntry(&edit));
}

bool SelectAllOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<const QFocusEvent&>(*event).reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            static_cast<QLineEdit&>(*watched).selectAll();
        }
    }
    return false;
}
