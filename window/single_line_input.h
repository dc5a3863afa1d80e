#pragma once

#include <QLineEdit>

#include "window/widget_event_filter.h"

// What a single-line edit takes in, as classic single-line edits do. A paste
// or a drop keeps only the text before its first line break, so a count
// copied with its line's end arrives as the count alone; typed text is taken
// as it is. Whatever arrives is cut at the edit's limit between characters,
// never inside one. The four ways text is pasted or dropped are covered: the
// paste keys, the context menu, the middle button's selection and a drop. A
// drop it takes only in part is a copy, so the source keeps its text, and one
// it takes nothing of is refused.
class TSingleLineInput : public TWidgetEventFilter<TSingleLineInput, QLineEdit> {
    Q_OBJECT
    friend TWidgetEventFilter;
    using TWidgetEventFilter::TWidgetEventFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Resending = false;
};
