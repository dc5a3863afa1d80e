#include "window/decimal_separator.h"

#include <QLocale>

// A running program's locale does not change here.
std::string UserDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

void OnRegionalSettingsChange(QObject&, std::function<void()>)
{
}
