#pragma once

#include <QString>

// The longest start of `text` of at most `units` UTF-16 units that ends
// between two grapheme clusters, so that a limit never splits a character:
// neither a surrogate pair nor a letter from its combining marks.
QString GraphemeStart(const QString& text, qsizetype units);

// What of `inserted` fits whole into a text of `held` units under `limit`
// when `replaced` of those units give way to it: the rule every path into an
// edit keeps (typing, an input method, a paste, a drop, assistive technology).
QString FittingInsert(const QString& inserted, qsizetype held, qsizetype replaced, qsizetype limit);
