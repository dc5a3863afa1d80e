#include "app/application_title.h"

#include <QDir>

QString ApplicationTitle(const QString& executablePath)
{
    // The system's own separators count too: "\" on Windows, where a drive's
    // "C:" only ever stands before one.
    const QString path = QDir::fromNativeSeparators(executablePath);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    // The first character may take two UTF-16 units.
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
