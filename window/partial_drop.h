#pragma once

class QDropEvent;

// A drop that an edit takes only in part (it keeps a first line, or cuts at
// its limit) is a copy, so that the source keeps its text; as a move, the
// source would delete all that was dragged, and the part the edit left out
// would be lost. A drop taken whole stays as proposed. Where the source
// offers no copy, a drop taken in part is refused.
//
// Called after the edit has answered a drag-enter, drag-move or drop event
// with `inPart` judged on the event's text: the answer is agreed before the
// drop on some systems (Wayland), so drag-enter and drag-move answer it too.
void AnswerPartialDrop(QDropEvent& event, bool inPart);

// Whether a drop taken in part can be taken at all: only where the source
// offers a copy. Asked before the edit takes the drop, which it cannot undo.
bool MayTakeInPart(const QDropEvent& event);
