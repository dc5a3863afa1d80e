#include "window/typed_text.h"

#include <QKeyEvent>

bool InsertsTypedText(const QKeyEvent& key, bool multiLine)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // A formatting character is judged before the modifiers: some systems
    // type a joiner with Ctrl+Shift.
    if (first.category() == QChar::Other_Format)
        return true;
    if (key.modifiers() == Qt::ControlModifier || key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse)
        return true;
    if (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate())
        return true;
    return multiLine && first == u'\t';
}
