#include "windowstart.h"

#include "commandline.h"
#include "display.h"
#include "errorreport.h"
#include "frmmain.h"
#include "toolkitstart.h"
#include "windowplatform.h"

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
        if (const auto platform =
                quillox::PlatformToStartOn(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                           std::getenv("WAYLAND_DISPLAY"))) {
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

// Qt's GTK theme, chosen on GNOME, starts GTK, and GTK's accessibility bridge would give
// screen readers a second, empty entry for the program beside the one Qt's bridge serves.
// A user who set the variable keeps their choice.
void KeepGtkOffTheAccessibilityBus() {
    setenv("NO_AT_BRIDGE", "1", /*overwrite=*/0);
}

} // namespace

int RunWindow(char* programPath, const std::optional<std::string>& definitionFile) {
    if (const auto missing =
            quillox::MissingDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                    std::getenv("WAYLAND_DISPLAY"))) {
        std::cerr << quillox::CannotOpenWindowLine(*missing) << std::endl;
        return quillox::ExitFailure;
    }
    KeepGtkOffTheAccessibilityBus();
    // The toolkit keeps the arguments for the whole run.
    ToolkitArguments toolkitArguments(programPath);
    std::unique_ptr<QApplication> application;
    quillox::Funkce funkce; // the flag catalogue, kept for the whole run
    std::unique_ptr<FrmMain> window;
    {
        // Until the window is up, a fatal toolkit error is one line and status 1.
        const ToolkitStartGuard guard;
        application =
            std::make_unique<QApplication>(toolkitArguments.count(), toolkitArguments.values());
        // Lets the desktop match the window to its entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOX_APP_ID));
        window = std::make_unique<FrmMain>(funkce, ApplicationInfo::OfRunningProgram(),
                                           ReportUnhandledError, definitionFile);
        if (!window->Load()) {
            return quillox::ExitFailure;
        }
        window->ShowCentred();
        QCoreApplication::processEvents(); // the first paint
    }
    return application->exec();
}
