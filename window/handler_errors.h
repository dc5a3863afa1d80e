#pragma once

#include <functional>

// Qt is not built to be unwound through: an exception leaving a slot that Qt
// called skips the clean-up in Qt's own frames. So a handler runs its body
// through RunHandler, which keeps an escaping error, and the code that
// dispatched the event rethrows it with RethrowHandlerError once Qt has
// returned, to report it there. One user-interface thread; no locking.
void RunHandler(const std::function<void()>& body);

// Rethrows the error that a handler kept, if any, and forgets it.
void RethrowHandlerError();
