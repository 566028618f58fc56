// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

// The property text is a string_view and need not end in a null, so it is printed with its size
// through %.*s. The detail goes on its own line, and an empty detail prints an empty line.
[[noreturn]] void PropertyBroken(std::string_view property, const std::string& detail) {
    std::fprintf(stderr, "property broken: %.*s\n%s\n", static_cast<int>(property.size()),
                 property.data(), detail.c_str());
    std::abort();
}

std::optional<quillox::ErrorKind> FailureOf(const std::function<void()>& action) {
    // The quillox::Error handler comes before std::exception, so that error still gives its kind
    // even if it also derives from std::exception.
    try {
        action();
    } catch (const quillox::Error& error) {
        return error.kind();
    } catch (const std::exception& error) {
        PropertyBroken("only quillox::Error leaves the core", error.what());
    } catch (...) {
        PropertyBroken("only quillox::Error leaves the core", "an exception of unknown type");
    }
    // This is reached only when the action returns normally. Every handler above either returns a
    // kind or aborts.
    return std::nullopt;
}

std::string Describe(const std::optional<quillox::ErrorKind>& failure) {
    return failure ? std::string(quillox::KindName(*failure)) : std::string("success");
}
