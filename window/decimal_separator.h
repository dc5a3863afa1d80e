#pragma once

#include <functional>
#include <string>

class QLocale;
class QObject;

// The decimal separator of shown results (UTF-8), by the core's rule
// (DecimalSeparatorFrom in commands.h), from the separator of `locale`.
std::string DecimalSeparatorOf(const QLocale& locale);

// The separator, by the same rule, of the user's regional settings as they
// are now. On Windows it is read from the system each time, since the user
// may change the settings while the program runs and the toolkit's system
// locale keeps what it read first; elsewhere it is the locale's that the
// program started with.
std::string UserDecimalSeparator();

// Calls `changed` each time the system announces a change of the user's
// regional settings, for as long as `owner` lives. Windows announces it to
// every window (WM_SETTINGCHANGE with "intl"); elsewhere a running program's
// locale does not change, and `changed` is never called.
void OnRegionalSettingsChange(QObject& owner, std::function<void()> changed);
