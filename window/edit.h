#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "window/input_edit.h"

// A single-line edit that takes text in as classic single-line edits do. A
// paste or a drop keeps only the text before its first line break, so a
// count copied with its line's end arrives as the count alone; typed text is
// taken as it is. Whatever arrives is cut at EditLimit between characters,
// never inside one. The four ways text is pasted or dropped are covered: the
// paste keys, the context menu, the middle button's selection and a drop. A
// drop it takes only in part is a copy, so the source keeps its text, and one
// it takes nothing of is refused. It selects its whole text when the focus
// moves into it from another control other than by a mouse click, so typing
// replaces the text; getting the focus back with its window (after an error
// box, say) keeps the selection as it was.
class TEdit : public TInputEdit<QLineEdit, TEditKind::SingleLine> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString Held() const override;
    std::pair<qsizetype, qsizetype> Selection() const override;
    void InsertTyped(const QString& text) override;
    void Paste(QClipboard::Mode mode);
};
