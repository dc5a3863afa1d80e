#pragma once

#include <QPlainTextEdit>

#include "window/input_edit.h"

// The memo: editable plain text that takes at most EditLimit units as it
// stores them, whether typed, pasted or dropped; what does not fit is cut
// between characters. Without a limit a pasted megabyte freezes the window.
// A drop it takes only in part is a copy, so the source keeps its text, and
// one it takes nothing of is refused.
class TMemo : public TInputEdit<QPlainTextEdit, TEditKind::Memo> {
    Q_OBJECT
public:
    using TInputEdit::TInputEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    TDropShare DropShare(const QDropEvent& event) const override;

private:
    QString Held() const override;
    std::pair<qsizetype, qsizetype> Selection() const override;
    void InsertTyped(const QString& text) override;
};
