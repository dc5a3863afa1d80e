#pragma once

// The window's edits as assistive technology sees them: its two single-line
// edits and the memo, read and written through the accessibility interface.
// They offer what the toolkit's own accessible edits offer (text, caret,
// selection, character positions; the memo also its lines and font), with
// the rules the toolkit's lack. Text written through the interface keeps the
// rules of every other way into the edit (edit_input.h): cut at the limit
// between characters, and in a single-line edit only its first line, insert,
// paste and set-text alike; offsets move to the boundaries of the characters
// they fall into, so no request leaves a split character or more than the
// limit. A disabled edit, such as one behind an error box, is not editable
// and refuses every request that would change it, editing, selection, caret
// and scrolling alike; reading stays allowed.
//
// Installs the interfaces for every edit created from here on; calling it
// again changes nothing.
void InstallAccessibleEdits();
