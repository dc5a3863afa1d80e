#pragma once

#include <utility>

#include <QObject>

// An event filter that belongs to the one widget of class Widget it watches:
// AttachTo installs a new Filter with the widget as its parent, so it lives
// exactly as long as the widget, and hands its constructor the further
// arguments. Filter derives from this class and overrides eventFilter, where
// Watched() gives the widget back.
template <typename Filter, typename Widget>
class TWidgetEventFilter : public QObject {
public:
    template <typename... Arguments>
    static void AttachTo(Widget& widget, Arguments&&... arguments)
    {
        widget.installEventFilter(new Filter(&widget, std::forward<Arguments>(arguments)...));
    }

protected:
    explicit TWidgetEventFilter(Widget* widget) : QObject(widget) {}

    static Widget& Watched(QObject* watched) { return static_cast<Widget&>(*watched); }
};
