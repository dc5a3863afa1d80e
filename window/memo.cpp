#include "window/memo.h"

#include <QMimeData>

QString TMemo::Held() const
{
    return toPlainText();
}

std::pair<qsizetype, qsizetype> TMemo::Selection() const
{
    return {textCursor().selectionStart(), textCursor().selectionEnd()};
}

void TMemo::InsertTyped(const QString& text)
{
    insertPlainText(text);
}

TDropShare TMemo::DropShare(const QDropEvent& event) const
{
    // A move inside the memo takes its selection out where it puts it in.
    if (event.source() == this && event.dropAction() == Qt::MoveAction)
        return TDropShare::Whole;
    return TInputEdit::DropShare(event);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QMimeData fitting;
    fitting.setText(Arriving(TEntry::Written, source->text()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void TMemo::dropEvent(QDropEvent* event)
{
    // Judged before the drop changes the memo's text.
    const TDropShare share = DropShare(*event);
    if (!MayTake(*event, share)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(event);
    AnswerDrop(*event, share);
}
