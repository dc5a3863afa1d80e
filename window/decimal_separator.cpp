#include "window/decimal_separator.h"

#include <QLocale>

char DecimalSeparatorOf(const QLocale& locale)
{
    const QString separator = locale.decimalPoint();
    // The result text is built byte by byte, so only an ASCII separator fits.
    if (separator.size() == 1 && separator.front().unicode() < 0x80)
        return separator.front().toLatin1();
    return '.';
}
