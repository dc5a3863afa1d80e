#include "window/memo.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "window/grapheme_cut.h"
#include "window/partial_drop.h"
#include "window/typed_text.h"

namespace {

// The memo's length as the text it gives back counts it: a line break is one character.
qsizetype Held(const QPlainTextEdit& memo)
{
    return memo.document()->characterCount() - 1;
}

}  // namespace

QString TMemo::Fitting(const QString& text) const
{
    return FittingInsert(text, Held(*this), textCursor().selectedText().size(), Limit);
}

TDropShare TMemo::DropShare(const QDropEvent& event) const
{
    if (!event.mimeData()->hasText())
        return TDropShare::Whole;
    // A move inside the memo takes its selection out where it puts it in.
    if (event.source() == this && event.dropAction() == Qt::MoveAction)
        return TDropShare::Whole;
    // A drop goes in at the place it is dropped at; the selection stays.
    const QString dropped = event.mimeData()->text();
    return ShareOf(dropped, FittingInsert(dropped, Held(*this), 0, Limit));
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QMimeData fitting;
    fitting.setText(Fitting(source->text()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    const bool inserts =
        InsertsTypedText(*event, true) ||
        (!event->text().isEmpty() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter));
    if (inserts && !isReadOnly()) {
        const QString typed = event->text();
        const QString fitting = Fitting(typed);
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
    const QString fitting = Fitting(event->commitString());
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
