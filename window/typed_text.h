#pragma once

class QKeyEvent;

// Whether an edit takes a key's text as typed text, by the rule Qt's own
// edits apply: a printable character, a formatting one (a joiner, a
// directional mark), a private-use one or a character outside the Basic
// Multilingual Plane, which arrives as a surrogate pair, and in a multi-line
// edit a tab; not a key held with Ctrl alone or Ctrl+Shift. An edit that
// limits its length must judge the same keys as the edit it guards, or a
// key it judges otherwise reaches the edit uncut.
bool InsertsTypedText(const QKeyEvent& key, bool multiLine);
