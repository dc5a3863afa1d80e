/*
 * Does nothing on Windows, so callers need no platform check.
 */
#include "app/wayland_messages.h"

void RouteWaylandMessages()
{
}
