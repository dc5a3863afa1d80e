#include "window/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "window/grapheme_cut.h"

QString TMemo::Fitting(const QString& text) const
{
    // A line break counts as one character, as in the text the memo gives back.
    const qsizetype kept = document()->characterCount() - 1 - textCursor().selectedText().size();
    return GraphemeStart(text, Limit - kept);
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
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty() &&
                         (typed.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (inserts && !isReadOnly()) {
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
