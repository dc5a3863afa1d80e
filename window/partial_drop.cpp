/*
 * Compares a dragged text with what the edit would take of it and turns the resulting share into
 * the event's answer.
 */
#include "window/partial_drop.h"

#include <QDropEvent>
#include <QString>

TDropShare ShareOf(const QString& dragged, const QString& taken)
{
    // Tested first, so an empty drag counts as whole.
    if (taken == dragged)
        return TDropShare::Whole;
    return taken.isEmpty() ? TDropShare::Nothing : TDropShare::Part;
}

bool MayTake(const QDropEvent& event, TDropShare share)
{
    switch (share) {
    case TDropShare::Whole: return true;
    case TDropShare::Part: return event.possibleActions().testFlag(Qt::CopyAction);
    case TDropShare::Nothing: return false;
    }
    return false;
}

void AnswerDrop(QDropEvent& event, TDropShare share)
{
    // An event the edit has refused stays refused.
    if (share == TDropShare::Whole || !event.isAccepted())
        return;
    if (MayTake(event, share)) {
        event.setDropAction(Qt::CopyAction);
        return;
    }
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}
