#include "window/qt_edit_input.h"

#include <algorithm>
#include <vector>

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBoundaryFinder>

namespace {

std::u16string_view View(const QString& text)
{
    return {QStringView(text).utf16(), std::size_t(text.size())};
}

// Whether a cluster ends somewhere depends on the text before it and on the
// character that starts there, not on what follows: a pasted megabyte need
// not be looked at beyond the units that the rules read.
class TSegmented {
public:
    explicit TSegmented(const QString& text) : Text(text)
    {
        const QString looked = text.left(qsizetype(SegmentedUnits));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, looked);
        for (qsizetype boundary = finder.toNextBoundary(); boundary > 0; boundary = finder.toNextBoundary())
            Boundaries.push_back(std::size_t(boundary));
    }

    operator TSegmentedText() const { return {View(Text), Boundaries}; }

private:
    const QString& Text;
    std::vector<std::size_t> Boundaries;
};

std::size_t Offset(qsizetype offset)
{
    return std::size_t(std::max<qsizetype>(offset, 0));
}

TCharacterClass ClassOf(QChar c)
{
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
    const TEditChange change = Arrival(kind, entry, TSegmented(held), Offset(start), Offset(end), TSegmented(inserted));
    return {qsizetype(change.Start), qsizetype(change.End), QString::fromUtf16(change.Text.data(), change.Text.size())};
}

qsizetype CharacterStart(const QString& text, qsizetype offset)
{
    return qsizetype(CharacterStart(TSegmented(text), Offset(offset)));
}

qsizetype CharacterEnd(const QString& text, qsizetype offset)
{
    return qsizetype(CharacterEnd(TSegmented(text), Offset(offset)));
}

bool InsertsTypedText(TEditKind kind, const QKeyEvent& key)
{
    const QString text = key.text();
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier);
    return InsertsTypedText(kind, {.Text = View(text),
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
    return ShareOf(View(event.mimeData()->text()), View(arrived));
}

bool MayTake(const QDropEvent& event, TDropShare share)
{
    return MayTake(share, event.possibleActions().testFlag(Qt::CopyAction));
}

void AnswerDrop(QDropEvent& event, TDropShare share)
{
    if (share == TDropShare::Whole || !event.isAccepted())
        return;
    if (MayTake(event, share)) {
        event.setDropAction(Qt::CopyAction);
        return;
    }
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}
