#pragma once

#include <QScrollArea>

#include "window/widget_event_filter.h"

// A scrolled client shows the control that has the focus: when the window
// opens, when the area changes its size, and after every focus change, by
// any means (a click, a mnemonic, the focus given back after an error box),
// not only by Tab as the area does by itself.
class TFocusInView : public TWidgetEventFilter<TFocusInView, QScrollArea> {
    Q_OBJECT
    friend TWidgetEventFilter;
    explicit TFocusInView(QScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After the area has laid out its scroll bars for the new size.
    void ShowFocusLater();
    void ShowFocus();

    QScrollArea& Area;
};
