#include "app/show_state.h"

#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#endif

void ShowAsStarted(QWidget& window)
{
#ifdef _WIN32
    // Qt picks the show command from the window state alone, so the state
    // the starter asked for becomes the window state.
    STARTUPINFOW startUp{};
    startUp.cb = sizeof startUp;
    GetStartupInfoW(&startUp);
    if (startUp.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startUp.wShowWindow) {
        case SW_SHOWMAXIMIZED: window.showMaximized(); return;
        case SW_SHOWMINNOACTIVE: window.showMinimized(); return;
        default: break;
        }
    }
#endif
    window.show();
}
