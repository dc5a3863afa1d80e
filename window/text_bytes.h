#pragma once

#include <string>
#include <string_view>

#include <QString>

// The user's text as the core takes it and back (window/user_text.h), from
// and to the toolkit's strings.
std::string TextBytes(const QString& text);
QString TextFromBytes(std::string_view bytes);
