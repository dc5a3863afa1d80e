#pragma once

#include <string>
#include <string_view>

// The user's text as the core takes it, UTF-8, and back, from the UTF-16
// units an edit holds. A surrogate without its partner, which a clipboard
// may carry into an edit, is the user's data too: it travels as the three
// bytes its code would take (ED A0 80 for U+D800), which no valid UTF-8
// holds, so that the box can name it instead of showing "?" or "�". Other
// bytes that are no UTF-8 read back as one U+FFFD each.
std::string UserTextBytes(std::u16string_view text);
std::u16string UserTextFromBytes(std::string_view bytes);
