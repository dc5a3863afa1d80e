#pragma once

#include <QString>

// Before the toolkit starts: raises the process's soft limit of open files
// as far as the window may want, and tells why the window cannot open where
// a limit (of open files, address space or stack) is too small for it; an
// empty text where none is. Windows sets no such limits on a process.
QString ResourceLimitsShortfall();
