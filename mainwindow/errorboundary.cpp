#include "errorboundary.h"

#include "error.h"

#include <exception>

namespace {

void Deliver(const ErrorReporter& report, UnhandledError error) noexcept {
    try {
        report(error);
    } catch (...) {
        // A reporter that fails has nowhere left to report to; the toolkit must not see it.
    }
}

} // namespace

bool RunHandler(const ErrorReporter& report, const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const quillox::Error& error) {
        Deliver(report, {std::string(quillox::KindName(error.kind())), error.what()});
    } catch (const std::exception& error) {
        Deliver(report, {"unexpected error", error.what()});
    } catch (...) {
        Deliver(report, {"unexpected error", "an unknown exception"});
    }
    return false;
}
