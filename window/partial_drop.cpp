#include "window/partial_drop.h"

#include <QDropEvent>

bool MayTakeInPart(const QDropEvent& event)
{
    return event.possibleActions().testFlag(Qt::CopyAction);
}

void AnswerPartialDrop(QDropEvent& event, bool inPart)
{
    if (!inPart || !event.isAccepted())
        return;
    if (MayTakeInPart(event)) {
        event.setDropAction(Qt::CopyAction);
        return;
    }
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}
