#pragma once

#include <QString>

#include "window/edit_input.h"

class QDropEvent;
class QKeyEvent;

// The edits' rules (edit_input.h) on the toolkit's texts and events, with
// the boundaries between characters that QTextBoundaryFinder finds.

struct TArrival {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString Text;
};

// What of `inserted` arrives in place of [start, end) of `held`.
TArrival Arrival(TEditKind kind, TEntry entry, const QString& held, qsizetype start, qsizetype end,
                 const QString& inserted);

// The boundary between characters at or before `offset`, and the one at or after it.
qsizetype CharacterStart(const QString& text, qsizetype offset);
qsizetype CharacterEnd(const QString& text, qsizetype offset);

bool InsertsTypedText(TEditKind kind, const QKeyEvent& key);

// What of a drop's text arrives in an edit holding `held`: a drop goes in
// where it is dropped, so the selection does not give way.
QString DropArrival(TEditKind kind, const QString& held, const QDropEvent& event);

// How much of the drop's text arrives; a drop without text is the edit's to judge.
TDropShare DropShare(const QDropEvent& event, const QString& arrived);

bool MayTake(const QDropEvent& event, TDropShare share);

// Called after the edit has answered a drag-enter, drag-move or drop event:
// the answer is agreed before the drop on some systems (Wayland), so
// drag-enter and drag-move answer as the drop will.
void AnswerDrop(QDropEvent& event, TDropShare share);
