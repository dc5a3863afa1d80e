#include "window/grapheme_cut.h"

#include <QTextBoundaryFinder>

QString GraphemeStart(const QString& text, qsizetype units)
{
    if (text.size() <= units)
        return text;
    if (units <= 0)
        return {};
    // Whether a cluster ends at `units` depends on the text before it and on
    // the character that starts there, not on what follows: a pasted
    // megabyte need not be looked at beyond the limit.
    const QString looked = text.left(units + 2);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, looked);
    boundaries.setPosition(units);
    if (!boundaries.isAtBoundary())
        boundaries.toPreviousBoundary();
    return looked.left(qMax<qsizetype>(boundaries.position(), 0));
}

QString FittingInsert(const QString& inserted, qsizetype held, qsizetype replaced, qsizetype limit)
{
    return GraphemeStart(inserted, limit - (held - replaced));
}
