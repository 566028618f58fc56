// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkitstart.h"

#include "commandline.h"
#include "display.h"
#include "windowplatform.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// The guard the toolkit's message hook reports to, and what keeps the toolkit's threads
// (the session bus is connected to on one of its own) from reporting to it at once.
ToolkitStartGuard* activeGuard = nullptr;
std::mutex activeGuardMutex;

} // namespace

ToolkitStartGuard::ToolkitStartGuard() : previous_(qInstallMessageHandler(&Handle)) {
    const std::lock_guard lock(activeGuardMutex);
    activeGuard = this;
}

ToolkitStartGuard::~ToolkitStartGuard() {
    {
        const std::lock_guard lock(activeGuardMutex);
        activeGuard = nullptr;
    }
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : held_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

void ToolkitStartGuard::Handle(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
    const std::lock_guard lock(activeGuardMutex);
    if (activeGuard == nullptr) {
        return;
    }
    if (type == QtFatalMsg || quillox::StopsTheStart(text.toStdString())) {
        activeGuard->failToStart(text);
    }
    activeGuard->held_.push_back(
        {type, QByteArray(context.category ? context.category : "default"), text});
}

void ToolkitStartGuard::failToStart(const QString& fatalText) const {
    std::vector<std::string> earlier;
    for (const HeldMessage& message : held_) {
        earlier.push_back(message.text.toStdString());
    }
    const std::string reason = quillox::ToolkitFailureReason(fatalText.toStdString(), earlier,
                                                             std::getenv("QT_QPA_PLATFORM"));
    const std::string line = quillox::CannotOpenWindowLine(reason) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Straight out: the toolkit is half made, and nothing of the program's needs saving.
    std::_Exit(quillox::ExitFailure);
}
