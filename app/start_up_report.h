#pragma once

#include <QString>

// Who reads a failure to start: the user who started the program, or a test
// runner, which reads standard error everywhere and must never wait for a
// click.
enum class TStartUpReader { User, TestRunner };

// Tells `reader` why the program cannot start and ends the process with
// status 1. On Linux that is one line on standard error (StartUpLine). A
// user who starts a window program on Windows sees no console: the reason is
// shown in a message box captioned with the program's title instead.
[[noreturn]] void ReportStartUpFailure(const QString& title, const QString& reason, TStartUpReader reader);

// One line on standard error (StartUpLine): the start-up line, or a note that
// does not keep the window from opening, such as a setting ignored.
void WriteStartUpLine(const QString& title, const QString& text);

// The line on standard error, then the end with status 1. Not exit(): the
// application object may be half built, and nothing has been done yet that
// would need cleaning up.
[[noreturn]] void EndWithStartUpLine(const QString& title, const QString& reason);
