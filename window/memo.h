#pragma once

#include <QPlainTextEdit>

#include "window/edit_input.h"

// The memo: editable plain text that takes at most EditLimit units as it
// stores them, whether typed, pasted or dropped; what does not fit is cut
// between characters. Without a limit a pasted megabyte freezes the window.
// A drop it takes only in part is a copy, so the source keeps its text, and
// one it takes nothing of is refused.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What of `text` arrives in place of the selection.
    QString Arriving(TEntry entry, const QString& text) const;
    // How much of `event`'s text a drop would take.
    TDropShare DropShare(const QDropEvent& event) const;
};
