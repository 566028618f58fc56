// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The line no exception crosses into the toolkit: what each kind of failure is reported as.
#include "errorboundary.h"
#include "messages.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One failure to provoke: the trace label, a handler that throws, and the kind and message the
// reporter must be handed for it.
struct BoundaryCase {
    const char* what;
    std::function<void()> handler;
    std::string kind;
    std::string message;
};

// Every case must make RunHandler return false and call the reporter exactly once; the
// runtime_error's line feed comes back as the four characters \x0A, so the message stays on one
// line.
TEST(RunHandler, ReportsEveryFailureInWordsAndLetsNoneThrough) {
    const std::vector<BoundaryCase> cases = {
        {"a Quillox error", [] { throw quillox::messages::NoDefinitionFile("/g/q.ini"); },
         "file not found", "There is no definition file at /g/q.ini."},
        {"memory running out", [] { throw std::bad_alloc(); }, "not enough memory",
         "There was not enough memory to finish what the window was doing."},
        {"any other exception", [] { throw std::runtime_error("odd\nthing"); }, "unexpected error",
         "odd\\x0Athing"},
        {"something that is no exception", [] { throw 42; }, "unexpected error",
         "an unknown exception"},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UnhandledError> reported;
        EXPECT_FALSE(
            RunHandler([&](const UnhandledError& error) { reported.push_back(error); }, c.handler));
        // ASSERT, not EXPECT, so that reported[0] is never read when nothing was reported.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].kind, c.kind);
        EXPECT_EQ(reported[0].message, c.message);
    }
}

TEST(RunHandler, AHandlerThatEndsIsNotReported) {
    int reports = 0;
    // A handler that returns normally gives true and no report.
    EXPECT_TRUE(RunHandler([&](const UnhandledError&) { ++reports; }, [] {}));
    EXPECT_EQ(reports, 0);
}

TEST(RunHandler, AReporterThatFailsStopsThere) {
    // Here the reporter itself throws bad_alloc while reporting; the test asks only that
    // RunHandler still returns false, since any exception escaping the call would fail the test.
    EXPECT_FALSE(RunHandler([](const UnhandledError&) { throw std::bad_alloc(); },
                            [] { throw std::bad_alloc(); }));
}

} // namespace
