#include "window/text_bytes.h"

#include "window/user_text.h"

std::string TextBytes(const QString& text)
{
    return UserTextBytes(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

QString TextFromBytes(std::string_view bytes)
{
    const std::u16string text = UserTextFromBytes(bytes);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
