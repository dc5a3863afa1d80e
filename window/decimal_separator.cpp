/*
 * Converts the toolkit's string to the UTF-16 the rule takes.
 */
#include "window/decimal_separator.h"

#include <QLocale>
#include <QString>

#include "window/commands.h"

std::string DecimalSeparatorOf(const QLocale& locale)
{
    return DecimalSeparatorFrom(locale.decimalPoint().toStdU16String());
}
