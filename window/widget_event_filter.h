#pragma once

#include <QObject>

// An event filter that belongs to the one widget of class Widget it watches:
// AttachTo installs a new Filter with the widget as its parent, so it lives
// exactly as long as the widget. Filter derives from this class and overrides
// eventFilter, where Watched() gives the widget back.
template <typename Filter, typename Widget>
class TWidgetEventFilter : public QObject {
public:
    static void AttachTo(Widget& widget) { widget.installEventFilter(new Filter(&widget)); }

protected:
    explicit TWidgetEventFilter(Widget* widget) : QObject(widget) {}

    static Widget& Watched(QObject* watched) { return static_cast<Widget&>(*watched); }
};
