#include "window/decimal_separator.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <utility>
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QObject>
#include <QString>

#include "window/commands.h"

namespace {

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

}  // namespace

std::string UserDecimalSeparator()
{
    // At most three characters and the terminating null, by the system's rule.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    if (length <= 1)
        return DecimalSeparatorOf(QLocale::system());
    return DecimalSeparatorFrom(QString::fromWCharArray(separator, length - 1).toStdU16String());
}

void OnRegionalSettingsChange(QObject& owner, std::function<void()> changed)
{
    new TSettingsChangeFilter(owner, std::move(changed));
}
