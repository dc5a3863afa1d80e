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
// its first words. (A Windows build has its own start-up path.)
class TStartUpMessages {
public:
    explicit TStartUpMessages(const char* programName);
    ~TStartUpMessages();

    TStartUpMessages(const TStartUpMessages&) = delete;
    TStartUpMessages& operator=(const TStartUpMessages&) = delete;
};
