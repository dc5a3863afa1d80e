/*
 * Translates between Qt's strings, key events and drop events and the core's edit rules, which
 * take UTF-16 views, unsigned offsets and character classes. Most functions convert their
 * arguments, call the core's overload of the same name and convert the answer back. For a drop,
 * DropArrival finds the text that arrives, DropShare compares it with the dragged text, and
 * AnswerDrop writes the resulting decision into the event.
 */
#include "window/qt_edit_input.h"

#include <algorithm>

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "window/grapheme_text.h"

namespace {

// The rules read a cluster's end from the text before it and the character
// that starts there, never beyond SegmentedUnits.
TGraphemeText Segmented(const QString& text)
{
    return TGraphemeText(text, qsizetype(SegmentedUnits));
}

std::size_t Offset(qsizetype offset)
{
    // Without the clamp a negative offset, such as the -1 Qt returns for no selection, would turn
    // into a huge unsigned one.
    return std::size_t(std::max<qsizetype>(offset, 0));
}

TCharacterClass ClassOf(QChar c)
{
    // Judges a single UTF-16 unit, so the first half of a surrogate pair counts as Unprintable.
    switch (c.category()) {
    case QChar::Other_Format: return TCharacterClass::Format;
    case QChar::Other_PrivateUse: return TCharacterClass::PrivateUse;
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned: return TCharacterClass::Unprintable;
    default: return TCharacterClass::Printable;
    }
}

}  // namespace

TArrival Arrival(TEditKind kind, TEntry entry, const QString& held, qsizetype start, qsizetype end,
                 const QString& inserted)
{
    const TEditChange change = Arrival(kind, entry, Segmented(held), Offset(start), Offset(end), Segmented(inserted));
    // fromUtf16 copies the units, so the returned text does not depend on the change or on the
    // segmented arguments.
    return {qsizetype(change.Start), qsizetype(change.End), QString::fromUtf16(change.Text.data(), change.Text.size())};
}

qsizetype CharacterStart(const QString& text, qsizetype offset)
{
    return qsizetype(CharacterStart(Segmented(text), Offset(offset)));
}

qsizetype CharacterEnd(const QString& text, qsizetype offset)
{
    return qsizetype(CharacterEnd(Segmented(text), Offset(offset)));
}

bool InsertsTypedText(TEditKind kind, const QKeyEvent& key)
{
    // Kept in a local because key.text() returns a temporary, and the view passed below must not
    // outlive its string.
    const QString text = key.text();
    // Shift is left out and Control is reported by itself, so Ctrl+Alt sets both Control and
    // OtherModifiers.
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier);
    return InsertsTypedText(kind, {.Text = Utf16View(text),
                                   .FirstClass = text.isEmpty() ? TCharacterClass::Unprintable : ClassOf(text.front()),
                                   .Control = key.modifiers().testFlag(Qt::ControlModifier),
                                   .OtherModifiers = others != Qt::NoModifier,
                                   .LineBreakKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter});
}

QString DropArrival(TEditKind kind, const QString& held, const QDropEvent& event)
{
    return Arrival(kind, TEntry::Written, held, 0, 0, event.mimeData()->text()).Text;
}

TDropShare DropShare(const QDropEvent& event, const QString& arrived)
{
    if (!event.mimeData()->hasText())
        return TDropShare::Whole;
    return ShareOf(Utf16View(event.mimeData()->text()), Utf16View(arrived));
}

bool MayTake(const QDropEvent& event, TDropShare share)
{
    return MayTake(share, event.possibleActions().testFlag(Qt::CopyAction));
}

void AnswerDrop(QDropEvent& event, TDropShare share)
{
    // A drop taken whole keeps its proposed action, and one the edit has already refused stays
    // refused.
    if (share == TDropShare::Whole || !event.isAccepted())
        return;
    if (MayTake(event, share)) {
        event.setDropAction(Qt::CopyAction);
        return;
    }
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}
