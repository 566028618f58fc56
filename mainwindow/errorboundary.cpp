// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorboundary.h"

#include "error.h"
#include "messages.h"

#include <exception>
#include <new>

namespace {

// Builds the error and reports it. Building can fail as well (memory runs short again), and
// a reporter that fails has nowhere left to report to: the toolkit must see neither.
template <typename Build> void Deliver(const ErrorReporter& report, const Build& build) noexcept {
    try {
        report(build());
    } catch (...) {
    }
}

} // namespace

bool RunHandler(const ErrorReporter& report, const std::function<void()>& handler) noexcept {
    using quillox::messages::Shown;
    try {
        handler();
        return true;
    } catch (const quillox::Error& error) {
        Deliver(report, [&] {
            return UnhandledError{std::string(quillox::KindName(error.kind())), error.what()};
        });
    } catch (const std::bad_alloc&) {
        Deliver(report, [] {
            return UnhandledError{std::string(quillox::messages::NotEnoughMemoryKind()),
                                  quillox::messages::NotEnoughMemoryInWindow()};
        });
    } catch (const std::exception& error) {
        Deliver(report, [&] { return UnhandledError{"unexpected error", Shown(error.what())}; });
    } catch (...) {
        Deliver(report, [] { return UnhandledError{"unexpected error", "an unknown exception"}; });
    }
    return false;
}
