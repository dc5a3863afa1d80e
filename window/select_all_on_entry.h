#pragma once

#include <QLineEdit>

#include "window/widget_event_filter.h"

// An edit selects its whole text when the focus moves into it from another
// control other than by a mouse click, so typing replaces the text. Getting
// the focus back with its window (after an error box, say) keeps the
// selection as it was.
class TSelectAllOnEntry : public TWidgetEventFilter<TSelectAllOnEntry, QLineEdit> {
    Q_OBJECT
    friend TWidgetEventFilter;
    using TWidgetEventFilter::TWidgetEventFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
