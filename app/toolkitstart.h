// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

// Watches the toolkit's messages while the program starts: from making the application
// object until the window is first up. The toolkit ends the process with an abort (and a
// core dump) when it cannot start (no display, no platform plugin, no screen), or goes on
// where it cannot show the window and waits for ever (a platform for Vulkan surfaces
// only); under this guard either becomes one line on standard error, saying what to
// install or set, and exit status 1.
// Other messages are held back, so a failed start says one thing only, and are passed on
// when the guard ends. One guard at a time: the toolkit's message hook is a plain function.
class ToolkitStartGuard {
public:
    ToolkitStartGuard();
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void failToStart(const QString& fatalText) const;

    QtMessageHandler previous_;
    std::vector<HeldMessage> held_;
};
