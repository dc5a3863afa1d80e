#include "window/edit.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "window/qt_edit_input.h"

namespace {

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

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(int(EditLimit));
}

QString TEdit::Arriving(TEntry entry, const QString& text) const
{
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return Arrival(TEditKind::SingleLine, entry, this->text(), start, end, text).Text;
}

void TEdit::Paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || hasSelectedText())
        insert(Arriving(TEntry::Written, pasted));
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            Paste(PasteSource(*event));
            event->accept();
            return;
        }
        // Typed text is taken whole or, at the limit, as far as it fits.
        if (InsertsTypedText(TEditKind::SingleLine, *event)) {
            const QString typed = event->text();
            const QString fitting = Arriving(TEntry::Typed, typed);
            if (fitting != typed) {
                if (!fitting.isEmpty())
                    insert(fitting);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString fitting = Arriving(TEntry::Typed, event->commitString());
    if (isReadOnly() || fitting == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (isReadOnly() || event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    Paste(QClipboard::Selection);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = PasteAction(*menu)) {
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent* event)
{
    QLineEdit::dragEnterEvent(event);
    AnswerDrop(*event, DropShare(*event, DropArrival(TEditKind::SingleLine, text(), *event)));
}

void TEdit::dragMoveEvent(QDragMoveEvent* event)
{
    QLineEdit::dragMoveEvent(event);
    AnswerDrop(*event, DropShare(*event, DropArrival(TEditKind::SingleLine, text(), *event)));
}

void TEdit::dropEvent(QDropEvent* event)
{
    // A drop the edit takes whole goes to it as it is.
    const QString arrived = DropArrival(TEditKind::SingleLine, text(), *event);
    const TDropShare share = DropShare(*event, arrived);
    if (share == TDropShare::Whole) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!MayTake(*event, share)) {
        event->ignore();
        return;
    }
    QMimeData firstLine;
    firstLine.setText(arrived);
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
    AnswerDrop(*event, share);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: break;
    default: selectAll();
    }
    QLineEdit::focusInEvent(event);
}
