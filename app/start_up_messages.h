#pragma once

// Holds back the toolkit's messages while the application object connects to
// the display, and passes them on afterwards. Where there is no display to
// connect to, the toolkit would print its advice on plugins and abort with a
// core dump; instead the process ends with one line on standard error that
// names the program and the missing display, and exit status 1.
class StartUpMessages {
public:
    explicit StartUpMessages(const char* programName);
    ~StartUpMessages();

    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;
};
