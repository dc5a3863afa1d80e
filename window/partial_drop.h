#pragma once

class QDropEvent;
class QString;

// How much of a dragged text an edit takes: all, a part (it keeps a first
// line, or cuts at its limit) or nothing (it is full).
enum class TDropShare { Whole, Part, Nothing };

TDropShare ShareOf(const QString& dragged, const QString& taken);

// A drop that an edit takes only in part is a copy, so that the source keeps
// its text; as a move, the source would delete all that was dragged, and the
// part the edit left out would be lost. A drop taken whole stays as
// proposed. A drop taken in part where the source offers no copy, and one
// of which the edit takes nothing, are refused.
//
// Called after the edit has answered a drag-enter, drag-move or drop event:
// the answer is agreed before the drop on some systems (Wayland), so
// drag-enter and drag-move answer as the drop will.
void AnswerDrop(QDropEvent& event, TDropShare share);

// Whether the edit may take a drop of this share at all. Asked before the
// edit takes the drop, which it cannot take back.
bool MayTake(const QDropEvent& event, TDropShare share);
