#pragma once

// Holds back the toolkit's messages while the application object connects to
// the display, and passes them on afterwards. Where there is no display to
// connect to, the toolkit would print its advice on plugins and abort with a
// core dump; instead the process ends with one line on standard error that
// names the program and the missing display, and exit status 1. Any other
// fault the toolkit cannot start with ends the same way, in its own words.
class TStartUpMessages {
public:
    explicit TStartUpMessages(const char* programName);
    ~TStartUpMessages();

    TStartUpMessages(const TStartUpMessages&) = delete;
    TStartUpMessages& operator=(const TStartUpMessages&) = delete;
};
