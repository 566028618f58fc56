// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up guard over the toolkit's messages, in a start that goes well: what the
// toolkit says while the window is built is held back, and passed on once it is up.
#include "toolkitstart.h"

#include <QLoggingCategory>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct Passed {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What reached the message hook that was in place before the guard.
std::vector<Passed>& PassedOn() {
    static std::vector<Passed> messages;
    return messages;
}

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    PassedOn().push_back({type, QByteArray(context.category), text});
}

Q_LOGGING_CATEGORY(PlatformCategory, "qt.qpa.xcb")

TEST(ToolkitStartGuard, PassesOnTheToolkitsMessagesOfAGoodStartOnceItEnds) {
    PassedOn().clear();
    const QtMessageHandler before = qInstallMessageHandler(&Collect);
    {
        const ToolkitStartGuard guard;
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
        qCWarning(PlatformCategory, "XKeyboard extension not present on the X server");
        qCritical("a critical message");
        qInfo("an informative message");
        EXPECT_TRUE(PassedOn().empty()) << "passed on before the window was up";
    }
    qInstallMessageHandler(before);
    const std::vector<Passed> expected = {
        {QtWarningMsg, "default",
         "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"},
        {QtWarningMsg, "qt.qpa.xcb", "XKeyboard extension not present on the X server"},
        {QtCriticalMsg, "default", "a critical message"},
        {QtInfoMsg, "default", "an informative message"},
    };
    ASSERT_EQ(PassedOn().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(PassedOn()[i].type, expected[i].type);
        EXPECT_EQ(PassedOn()[i].category, expected[i].category);
        EXPECT_EQ(PassedOn()[i].text, expected[i].text);
    }
}

// The toolkit reports from threads of its own (the session bus is connected to on one):
// messages that come from several threads at once are each held, and each passed on.
TEST(ToolkitStartGuard, HoldsMessagesFromManyThreadsAtOnce) {
    PassedOn().clear();
    const QtMessageHandler before = qInstallMessageHandler(&Collect);
    constexpr int Threads = 4;
    constexpr int MessagesEach = 500;
    {
        const ToolkitStartGuard guard;
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < MessagesEach; ++i) {
                    qWarning("thread %d, message %d", t, i);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_TRUE(PassedOn().empty()) << "passed on before the window was up";
    }
    qInstallMessageHandler(before);
    ASSERT_EQ(PassedOn().size(), std::size_t{Threads * MessagesEach});
    // Each thread's messages in the order it gave them.
    std::vector<int> next(Threads, 0);
    for (const Passed& message : PassedOn()) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(qPrintable(message.text), "thread %d, message %d", &t, &i), 2)
            << message.text.toStdString();
        ASSERT_TRUE(t >= 0 && t < Threads);
        EXPECT_EQ(i, next[t]++);
    }
}

} // namespace
