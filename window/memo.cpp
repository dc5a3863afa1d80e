#include "window/memo.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "window/qt_edit_input.h"

QString TMemo::Arriving(TEntry entry, const QString& text) const
{
    const QTextCursor cursor = textCursor();
    return Arrival(TEditKind::Memo, entry, toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), text).Text;
}

TDropShare TMemo::DropShare(const QDropEvent& event) const
{
    // A move inside the memo takes its selection out where it puts it in.
    if (event.source() == this && event.dropAction() == Qt::MoveAction)
        return TDropShare::Whole;
    return ::DropShare(event, DropArrival(TEditKind::Memo, toPlainText(), event));
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QMimeData fitting;
    fitting.setText(Arriving(TEntry::Written, source->text()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (InsertsTypedText(TEditKind::Memo, *event) && !isReadOnly()) {
        const QString typed = event->text();
        const QString fitting = Arriving(TEntry::Typed, typed);
        if (fitting != typed) {
            if (!fitting.isEmpty())
                insertPlainText(fitting);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString fitting = Arriving(TEntry::Typed, event->commitString());
    if (fitting == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void TMemo::dragEnterEvent(QDragEnterEvent* event)
{
    QPlainTextEdit::dragEnterEvent(event);
    AnswerDrop(*event, DropShare(*event));
}

void TMemo::dragMoveEvent(QDragMoveEvent* event)
{
    QPlainTextEdit::dragMoveEvent(event);
    AnswerDrop(*event, DropShare(*event));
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
