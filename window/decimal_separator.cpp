#include "window/decimal_separator.h"

#include <QLocale>
#include <QObject>
#include <QString>

#ifdef _WIN32
#include <cwchar>
#include <iterator>
#include <utility>
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#endif

namespace {

char SeparatorFrom(const QString& separator)
{
    // The result text is built byte by byte, so only an ASCII separator fits.
    if (separator.size() == 1 && separator.front().unicode() < 0x80)
        return separator.front().toLatin1();
    return '.';
}

#ifdef _WIN32
// Lives as a child of the object it reports to; the filter leaves the
// application when it is destroyed.
class TSettingsChangeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    TSettingsChangeFilter(QObject& owner, std::function<void()> changed) : QObject(&owner), Changed(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (eventType == "windows_generic_MSG" && msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
            Changed();
        // The toolkit sees the message too.
        return false;
    }

private:
    std::function<void()> Changed;
};
#endif

}  // namespace

char DecimalSeparatorOf(const QLocale& locale)
{
    return SeparatorFrom(locale.decimalPoint());
}

#ifdef _WIN32

char UserDecimalSeparator()
{
    // At most three characters and the terminating null, by the system's rule.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    if (length <= 1)
        return DecimalSeparatorOf(QLocale::system());
    return SeparatorFrom(QString::fromWCharArray(separator, length - 1));
}

void OnRegionalSettingsChange(QObject& owner, std::function<void()> changed)
{
    new TSettingsChangeFilter(owner, std::move(changed));
}

#else

char UserDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

void OnRegionalSettingsChange(QObject&, std::function<void()>)
{
}

#endif
