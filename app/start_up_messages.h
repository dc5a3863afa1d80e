#pragma once

// The start-up's failures on Linux, each ended with one German line on
// standard error that names the program and the reason, and exit status 1.
// Before the toolkit starts, the process's limit of open files is raised as
// far as the window may want, and a limit of files or of address space too
// small for the window ends the start. While the application object connects
// to the display, the toolkit's messages are held back and passed on
// afterwards. Where there is no display to connect to, the toolkit would
// print its advice on plugins and abort with a core dump; instead the line
// names the missing display. An unknown platform name is named with the
// platforms there are, and any other fault the toolkit cannot start with by
// its first words. On Windows there are no such limits to check, and a user
// who starts a window program there sees no console: the line's reason is
// shown in a message box titled with the program's name instead.
//
// Who reads a failure: the user who started the program, or a test runner,
// which reads standard error everywhere and must never wait for a click.
enum class TStartUpReader { User, TestRunner };

class TStartUpMessages {
public:
    TStartUpMessages(const char* programName, TStartUpReader reader);
    ~TStartUpMessages();

    TStartUpMessages(const TStartUpMessages&) = delete;
    TStartUpMessages& operator=(const TStartUpMessages&) = delete;
};
