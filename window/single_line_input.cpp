#include "window/single_line_input.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "window/grapheme_cut.h"
#include "window/partial_drop.h"
#include "window/typed_text.h"

namespace {

// `text` up to its first line break: LF, CR, NEL, LS or PS.
QString FirstLine(const QString& text)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\u0085' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
    return text.left(lineBreak - text.cbegin());
}

// As much of `text` as fits into `edit` in place of its selection.
QString Fitting(const QLineEdit& edit, const QString& text)
{
    return FittingInsert(text, edit.text().size(), edit.selectedText().size(), edit.maxLength());
}

// What of a dropped text the edit takes: its first line, as much as fits. A
// drop goes in where it is dropped, so the selection does not give way.
QString DropFitting(const QLineEdit& edit, const QString& text)
{
    return FittingInsert(FirstLine(text), edit.text().size(), 0, edit.maxLength());
}

// How much of `drop`'s text the edit would take.
TDropShare DropShare(const QLineEdit& edit, const QDropEvent& drop)
{
    if (!drop.mimeData()->hasText())
        return TDropShare::Whole;
    return ShareOf(drop.mimeData()->text(), DropFitting(edit, drop.mimeData()->text()));
}

void Paste(QLineEdit& edit, QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || edit.hasSelectedText())
        edit.insert(Fitting(edit, FirstLine(pasted)));
}

// Where the paste keys take their text from: Ctrl+Shift+Insert pastes the
// selection where the system has one, as the edit itself would.
QClipboard::Mode PasteSource(const QKeyEvent& key)
{
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The edit's paste command in its context menu, known by its shortcut.
QAction* PasteAction(const QMenu& menu)
{
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QList<QAction*> actions = menu.actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(),
                                    [&shortcut](const QAction* action) { return action->text().endsWith(shortcut); });
    return paste == actions.cend() ? nullptr : *paste;
}

// Lets the edit answer a drag-enter or drag-move event of a drop it would
// not take whole through its copy `answered`, since the edit accepts the
// proposed action, then answers for the share it takes.
template <typename TDragEvent, typename TResend>
void AnswerDrag(TDragEvent& drag, TDragEvent& answered, const TResend& resend, TDropShare share)
{
    answered.setDropAction(drag.dropAction());
    resend(answered);
    drag.setDropAction(answered.dropAction());
    drag.setAccepted(answered.isAccepted());
    AnswerDrop(drag, share);
}

}  // namespace

bool TSingleLineInput::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit& edit = Watched(watched);
    if (Resending || edit.isReadOnly())
        return false;
    // An event whose text has been cut goes to the edit in its place.
    const auto resend = [this, &edit](QEvent& replacement) {
        Resending = true;
        QCoreApplication::sendEvent(&edit, &replacement);
        Resending = false;
    };

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (key.matches(QKeySequence::Paste)) {
            Paste(edit, PasteSource(key));
            return true;
        }
        // Typed text is taken whole or, at the limit, as far as it fits.
        if (!InsertsTypedText(key, false))
            return false;
        const QString typed = key.text();
        const QString fitting = Fitting(edit, typed);
        if (fitting == typed)
            return false;
        if (!fitting.isEmpty())
            edit.insert(fitting);
        return true;
    }
    case QEvent::InputMethod: {
        auto& input = static_cast<QInputMethodEvent&>(*event);
        const QString fitting = Fitting(edit, input.commitString());
        if (fitting == input.commitString())
            return false;
        QInputMethodEvent cut(input.preeditString(), input.attributes());
        cut.setCommitString(fitting, input.replacementStart(), input.replacementLength());
        resend(cut);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent&>(*event).button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        edit.deselect();
        Paste(edit, QClipboard::Selection);
        return true;
    case QEvent::ContextMenu: {
        QMenu* menu = edit.createStandardContextMenu();
        if (QAction* paste = PasteAction(*menu)) {
            paste->disconnect(&edit);
            connect(paste, &QAction::triggered, &edit, [&edit] { Paste(edit, QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent&>(*event).globalPos());
        return true;
    }
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDragEnterEvent&>(*event);
        const TDropShare share = DropShare(edit, enter);
        if (share == TDropShare::Whole)
            return false;
        QDragEnterEvent answered(enter.position().toPoint(), enter.possibleActions(), enter.mimeData(), enter.buttons(),
                                 enter.modifiers());
        AnswerDrag(enter, answered, resend, share);
        return true;
    }
    case QEvent::DragMove: {
        auto& move = static_cast<QDragMoveEvent&>(*event);
        const TDropShare share = DropShare(edit, move);
        if (share == TDropShare::Whole)
            return false;
        QDragMoveEvent answered(move.position().toPoint(), move.possibleActions(), move.mimeData(), move.buttons(),
                                move.modifiers());
        AnswerDrag(move, answered, resend, share);
        return true;
    }
    case QEvent::Drop: {
        // A drop the edit takes whole goes to it as it is.
        auto& drop = static_cast<QDropEvent&>(*event);
        const TDropShare share = DropShare(edit, drop);
        if (share == TDropShare::Whole)
            return false;
        if (!MayTake(drop, share)) {
            drop.ignore();
            return true;
        }
        QMimeData firstLine;
        firstLine.setText(DropFitting(edit, drop.mimeData()->text()));
        QDropEvent cut(drop.position(), drop.possibleActions(), &firstLine, drop.buttons(), drop.modifiers());
        cut.setDropAction(drop.dropAction());
        resend(cut);
        drop.setDropAction(cut.dropAction());
        drop.setAccepted(cut.isAccepted());
        AnswerDrop(drop, share);
        return true;
    }
    default: return false;
    }
}
