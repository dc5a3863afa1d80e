/*
 * Brings pasted and dropped text under the base's rules before QLineEdit inserts it. The paste
 * keys, the middle button and the context menu all end in Paste, which passes the text through
 * Arriving and puts the result in place of the selection. A drop that must be shortened reaches
 * QLineEdit as a substitute event, whose outcome is copied back to the real one.
 */
#include "window/edit.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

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
    // QLineEdit's menu texts end in a tab and the shortcut in native form, as in "\tCtrl+V".
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QList<QAction*> actions = menu.actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(),
                                    [&shortcut](const QAction* action) { return action->text().endsWith(shortcut); });
    return paste == actions.cend() ? nullptr : *paste;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TInputEdit(parent)
{
    setMaxLength(int(EditLimit));
}

QString TEdit::Held() const
{
    return text();
}

std::pair<qsizetype, qsizetype> TEdit::Selection() const
{
    // Without a selection selectionStart() is -1, so the cursor stands for an empty range.
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionEnd()};
}

void TEdit::InsertTyped(const QString& text)
{
    insert(text);
}

void TEdit::Paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // Inserting an empty text still deletes the selection; with neither text nor selection there
    // is nothing to do.
    if (!pasted.isEmpty() || hasSelectedText())
        insert(Arriving(TEntry::Written, pasted));
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        Paste(PasteSource(*event));
        event->accept();
        return;
    }
    TInputEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (isReadOnly() || event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // Paste would otherwise replace the selected text.
    deselect();
    Paste(QClipboard::Selection);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = PasteAction(*menu)) {
        // Without this, QLineEdit's own paste would run too and insert the text uncut.
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    // popup() returns at once, so the menu must outlive this call and delete itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event)
{
    // A drop the edit takes whole goes to it as it is.
    const QString arrived = DropArriving(*event);
    const TDropShare share = ::DropShare(*event, arrived);
    if (share == TDropShare::Whole) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!MayTake(*event, share)) {
        event->ignore();
        return;
    }
    // For a dragged "12\n34" this holds "12"; it must outlive `cut`, which only points to it.
    QMimeData firstLine;
    firstLine.setText(arrived);
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    // The drag source sees only the original event.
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
