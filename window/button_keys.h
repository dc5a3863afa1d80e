#pragma once

#include <QAbstractButton>

#include "window/widget_event_filter.h"

// The keys of a focused button: Enter without Shift, Ctrl or Alt clicks it
// (there is no default button), and the arrow keys move the focus through the
// tab order. Qt's own arrow handling moves by geometry in button groups and
// mirrors Left and Right in right-to-left layouts.
class TButtonKeys : public TWidgetEventFilter<TButtonKeys, QAbstractButton> {
    Q_OBJECT
    friend TWidgetEventFilter;
    using TWidgetEventFilter::TWidgetEventFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
