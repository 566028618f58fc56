// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowstart.h"

#include "commandline.h"
#include "desktopenvironment.h"
#include "display.h"
#include "errorreport.h"
#include "desktop/fontfamily.h"
#include "frmmain.h"
#include "sessionbus.h"
#include "toolkitstart.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The toolkit's own arguments: the program's name, and the platform to start on where the
// user chose none. None of the user's arguments is ever taken as one of the toolkit's.
class ToolkitArguments {
public:
    explicit ToolkitArguments(char* programPath) : arguments_{programPath} {
        if (const auto platform = quillox::ToolkitPlatform()) {
            platform_ = *platform;
            arguments_.push_back(platformOption_.data());
            arguments_.push_back(platform_.data());
        }
        count_ = static_cast<int>(arguments_.size());
        arguments_.push_back(nullptr);
    }

    int& count() { return count_; }
    char** values() { return arguments_.data(); }

private:
    std::string platformOption_ = "-platform";
    std::string platform_;
    std::vector<char*> arguments_;
    int count_ = 0;
};

} // namespace

int RunWindow(char* programPath, const std::optional<std::string>& definitionFile) {
    if (const auto missing = quillox::WhyNoWindowCanOpen()) {
        std::cerr << quillox::CannotOpenWindowLine(*missing) << std::endl;
        return quillox::ExitFailure;
    }
    quillox::PrepareToolkitEnvironment();
    // The toolkit keeps the arguments for the whole run.
    ToolkitArguments toolkitArguments(programPath);
    std::unique_ptr<QApplication> application;
    std::optional<SessionBusConnector> sessionBus; // ends before the toolkit
    quillox::Funkce funkce;                        // the flag catalogue, kept for the whole run
    std::unique_ptr<FrmMain> window;
    {
        // Until the window is up, a fatal toolkit error is one line and status 1.
        const ToolkitStartGuard guard;
        application =
            std::make_unique<QApplication>(toolkitArguments.count(), toolkitArguments.values());
        sessionBus.emplace();
        SettleApplicationFontFamily();
        // Lets the desktop match the window to its entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOX_APP_ID));
        window = std::make_unique<FrmMain>(funkce, ApplicationInfo::OfRunningProgram(),
                                           ReportUnhandledError, definitionFile);
        if (!window->Load()) {
            return quillox::ExitFailure;
        }
        // The program ends when its window closes. The toolkit ends it by itself when its
        // last window closes, but counts no window that has an owner, and on Windows the
        // window has one to stay out of the task bar.
        QObject::connect(window.get(), &QDialog::finished, application.get(),
                         &QCoreApplication::quit);
        window->ShowCentred();
        QCoreApplication::processEvents(); // the first paint
    }
    return application->exec();
}
