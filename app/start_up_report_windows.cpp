/*
 * Shows the failure in a message box and then exits, except for a test runner, which gets the
 * standard error line.
 */
#include "app/start_up_report.h"

#include <cstdlib>
#include <windows.h>

#include "app/start_up_failure.h"

void ReportStartUpFailure(const QString& title, const QString& reason, TStartUpReader reader)
{
    if (reader == TStartUpReader::TestRunner)
        EndWithStartUpLine(title, reason);
    // Named variables, because utf16() points into them during the call.
    const QString caption = StartUpText(title);
    const QString text = StartUpText(reason);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                reinterpret_cast<const wchar_t*>(caption.utf16()), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::_Exit(1);
}
