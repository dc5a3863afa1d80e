#include "app/resource_limits.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>
#include <system_error>

namespace {

// What the window needs of the process's limits. Measured on X11 with
// accessibility on: 13 files open once the window is up (the event library
// aborted under limits of 10 and 11 files), 438 MiB of address space at the
// peak (threads' stacks and the allocator's arenas, little of it ever
// touched), and a stack limit of 92 KiB for the end-to-end tests' runs,
// error boxes, pastes and drops (at 88 KiB starts and error boxes crashed,
// at 80 fontconfig overran it on every start), the threads' stacks included,
// which take the limit as their size. Below such limits starting fails by
// chance: the event library aborts, threads or fonts fail, or the window
// stays blank.
constexpr rlim_t NeededFileHandles = 64;
constexpr rlim_t NeededAddressSpace = rlim_t{512} * 1024 * 1024;
constexpr rlim_t NeededStack = rlim_t{128} * 1024;
// The soft limit of open files is raised towards the hard one, up to this.
constexpr rlim_t WantedFileHandles = 4096;

// The files the process holds open, the listing's own included.
rlim_t OpenFileCount()
{
    std::error_code error;
    rlim_t count = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
         entry.increment(error))
        ++count;
    return count;
}

QString FileHandlesShortfall()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return {};
    if (files.rlim_cur < WantedFileHandles && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min(files.rlim_max, WantedFileHandles);
        if (setrlimit(RLIMIT_NOFILE, &files) != 0)
            getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return {};
    const rlim_t open = OpenFileCount();
    const rlim_t free = files.rlim_cur > open ? files.rlim_cur - open : 0;
    if (free >= NeededFileHandles)
        return {};
    return QStringLiteral("Zu wenige Dateideskriptoren für das Fenster: %1 frei, mindestens %2 nötig (ulimit -n).")
        .arg(QString::number(free), QString::number(NeededFileHandles));
}

// A limit in KiB, as ulimit gives it, that is below `needed`; a limit the
// user set is kept, only one too small for the window ends the start.
bool Below(int resource, rlim_t needed, rlim_t& allowedKiB)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return false;
    allowedKiB = limit.rlim_cur / 1024;
    return true;
}

}  // namespace

QString ResourceLimitsShortfall()
{
    if (QString files = FileHandlesShortfall(); !files.isEmpty())
        return files;
    rlim_t allowed = 0;
    if (Below(RLIMIT_AS, NeededAddressSpace, allowed)) {
        return QStringLiteral(
                   "Zu wenig Adressraum für das Fenster: %1 KiB erlaubt, mindestens %2 KiB nötig (ulimit -v).")
            .arg(QString::number(allowed), QString::number(NeededAddressSpace / 1024));
    }
    if (Below(RLIMIT_STACK, NeededStack, allowed)) {
        return QStringLiteral(
                   "Zu wenig Stapelspeicher für das Fenster: %1 KiB erlaubt, mindestens %2 KiB nötig "
                   "(ulimit -s).")
            .arg(QString::number(allowed), QString::number(NeededStack / 1024));
    }
    return {};
}
