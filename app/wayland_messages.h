#pragma once

// Before the toolkit starts: libwayland, which the Wayland platform connects
// through, writes its complaints straight to standard error, where they would
// stand before the start-up line; this passes them to the toolkit's messages
// instead, which the start-up holds and the toolkit prints after it. Where
// there is no libwayland (Windows, or a system without Wayland), nothing.
void RouteWaylandMessages();
