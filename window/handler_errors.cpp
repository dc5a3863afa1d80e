/*
 * Holds at most one error between the two calls: a later one replaces it, and rethrowing empties
 * the slot first.
 */
#include "window/handler_errors.h"

#include <exception>
#include <utility>

namespace {

std::exception_ptr KeptError;

}  // namespace

void RunHandler(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        KeptError = std::current_exception();
    }
}

void RethrowHandlerError()
{
    if (KeptError)
        std::rethrow_exception(std::exchange(KeptError, nullptr));
}
