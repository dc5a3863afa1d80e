#pragma once

#include <QString>

// The longest start of `text` of at most `units` UTF-16 units that ends
// between two grapheme clusters, so that a limit never splits a character:
// neither a surrogate pair nor a letter from its combining marks.
QString GraphemeStart(const QString& text, qsizetype units);
