#pragma once

#include <string>
#include <string_view>

#include <QString>

// The user's text as the core takes it, UTF-8, and back. A surrogate without
// its partner, which a clipboard may carry into an edit, is the user's data
// too: it travels as the three bytes its code would take (ED A0 80 for
// U+D800), which no valid UTF-8 holds, so that the box can name it instead of
// showing "?" or "�". Other invalid bytes read back as U+FFFD.
std::string TextBytes(const QString& text);
QString TextFromBytes(std::string_view bytes);
