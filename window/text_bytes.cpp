/*
 * Leaves runs of ordinary text to Qt's UTF-8 conversion and codes lone surrogates by hand. In both
 * directions runStart marks the first unit not yet converted; the run is flushed before each
 * surrogate and once more after the loop.
 */
#include "window/text_bytes.h"

std::string TextBytes(const QString& text)
{
    std::string bytes;
    qsizetype runStart = 0;
    const auto appendRun = [&](qsizetype end) {
        bytes += QStringView(text).sliced(runStart, end - runStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Steps over both halves, or the low one would next be taken as lone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!c.isSurrogate())
            continue;
        appendRun(i);
        const char16_t code = c.unicode();
        // For U+D83C the three bytes are ED, A0 and BC.
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
        runStart = i + 1;
    }
    appendRun(text.size());
    return bytes;
}

QString TextFromBytes(std::string_view bytes)
{
    QString text;
    std::size_t runStart = 0;
    // Adding to i, not subtracting from the unsigned size, keeps inputs under three bytes from
    // wrapping.
    for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const auto third = static_cast<unsigned char>(bytes[i + 2]);
        if (lead != 0xED || second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80)
            continue;
        text += QString::fromUtf8(QByteArrayView(bytes.data() + runStart, static_cast<qsizetype>(i - runStart)));
        // With A0 80 this gives D000 | 800 | 0 = D800.
        text += QChar(static_cast<char16_t>(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F)));
        i += 2;
        runStart = i + 1;
    }
    text += QString::fromUtf8(QByteArrayView(bytes.data() + runStart, static_cast<qsizetype>(bytes.size() - runStart)));
    return text;
}
