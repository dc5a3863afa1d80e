#include "app/application_title.h"

QString ApplicationTitle(const QString& executablePath)
{
    const QString name =
        executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1).section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    // The first character may take two UTF-16 units.
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
