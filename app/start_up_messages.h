#pragma once

#include "app/start_up_report.h"

// The start-up's failures, each told to its reader (start_up_report.h) with
// the program's title and the reason, and exit status 1. Before the toolkit
// starts, the process's limits are checked (resource_limits.h), and settings
// of scale that would leave nothing to see are taken out (scale_settings.h),
// each said in a line once the window can open. While the
// application object connects to the display, and while a first window is
// tried, the toolkit's messages are held back and passed on afterwards. Where
// the toolkit cannot start, it would print its advice on plugins and abort
// with a core dump, and where it started but cannot make the window it would
// abort or wait for ever; instead the reason is told in German
// (start_up_failure.h).
class TStartUpMessages {
public:
    TStartUpMessages(const char* programName, TStartUpReader reader);
    ~TStartUpMessages();

    TStartUpMessages(const TStartUpMessages&) = delete;
    TStartUpMessages& operator=(const TStartUpMessages&) = delete;

    // Once the application object is there: tries a window as the form's,
    // which some platforms cannot make (no screen, or Vulkan surfaces only)
    // or show (minimal).
    void CheckWindowCanOpen() const;

    // Once the fonts are in place: whether the window's text can be drawn.
    void CheckTextCanShow() const;
};
