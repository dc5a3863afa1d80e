#include "window/focus_in_view.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>

TFocusInView::TFocusInView(QScrollArea* area) : TWidgetEventFilter(area), Area(*area)
{
    // The viewport changes its size also when a scroll bar comes or goes.
    area->viewport()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TFocusInView::ShowFocusLater);
}

bool TFocusInView::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        ShowFocusLater();
    return false;
}

void TFocusInView::ShowFocusLater()
{
    QMetaObject::invokeMethod(this, &TFocusInView::ShowFocus, Qt::QueuedConnection);
}

// The whole control where it fits, with a little room around it: the area's
// own ensureWidgetVisible shows only an edit's caret. A control larger than
// the view shows its caret or its top left corner.
void TFocusInView::ShowFocus()
{
    constexpr int Room = 8;
    QWidget* focus = Area.window()->focusWidget();
    if (!focus || !Area.widget() || !Area.widget()->isAncestorOf(focus))
        return;
    const QRect control(focus->mapTo(Area.widget(), QPoint(0, 0)), focus->size());
    const QSize view = Area.viewport()->size();
    if (control.width() > view.width() || control.height() > view.height()) {
        Area.ensureWidgetVisible(focus);
        return;
    }
    const QPoint center = control.center();
    Area.ensureVisible(center.x(), center.y(), std::min(control.width() / 2 + Room, view.width() / 2),
                       std::min(control.height() / 2 + Room, view.height() / 2));
}
