#include "app/show_state.h"

#include <windows.h>

#include <QWidget>

void ShowAsStarted(QWidget& window)
{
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
    window.show();
}
