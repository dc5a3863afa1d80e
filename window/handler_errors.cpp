#include "window/handler_errors.h"

#include <exception>
#include <utility>

namespace {

std::exception_ptr keptError;

}  // namespace

void RunHandler(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        keptError = std::current_exception();
    }
}

void RethrowHandlerError()
{
    if (keptError)
        std::rethrow_exception(std::exchange(keptError, nullptr));
}
