#include "window/decimal_separator.h"

#include <QLocale>
#include <QString>

char DecimalSeparatorFrom(const QString& separator)
{
    // The result text is built byte by byte, so only an ASCII separator fits.
    if (separator.size() == 1 && separator.front().unicode() < 0x80)
        return separator.front().toLatin1();
    return '.';
}

char DecimalSeparatorOf(const QLocale& locale)
{
    return DecimalSeparatorFrom(locale.decimalPoint());
}
