#include "app/wayland_messages.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>

#include <QDebug>
#include <QString>

namespace {

// libwayland-client's log handler, as wayland-client-core.h declares it.
using TWaylandLogHandler = void (*)(const char* format, va_list arguments);
using TSetWaylandLogHandler = void (*)(TWaylandLogHandler handler);

void PassToToolkit(const char* format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    qWarning().noquote() << QString::fromLocal8Bit(text).trimmed();
}

}  // namespace

void RouteWaylandMessages()
{
    // Loaded here, the same library that the Wayland platform loads later;
    // kept loaded, as the handler must stay.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NODELETE);
    if (!library)
        return;
    if (auto setHandler = reinterpret_cast<TSetWaylandLogHandler>(dlsym(library, "wl_log_set_handler_client")))
        setHandler(PassToToolkit);
    dlclose(library);
}
