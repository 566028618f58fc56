#include "windowstart.h"

#include "commandline.h"
#include "display.h"
#include "errorreport.h"
#include "frmmain.h"
#include "toolkitstart.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

int RunWindow(char* programPath, const std::optional<std::string>& definitionFile) {
    if (const auto missing =
            quillox::MissingDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                    std::getenv("WAYLAND_DISPLAY"))) {
        std::cerr << quillox::CannotOpenWindowLine(*missing) << std::endl;
        return quillox::ExitFailure;
    }
    int toolkitArgc = 1;
    char* toolkitArgv[] = {programPath, nullptr};
    std::unique_ptr<QApplication> application;
    {
        const ToolkitStartGuard guard;
        application = std::make_unique<QApplication>(toolkitArgc, toolkitArgv);
    }
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOX_APP_ID));
    quillox::Funkce funkce; // the flag catalogue, kept for the whole run
    FrmMain window(funkce, ApplicationInfo::OfRunningProgram(), ReportUnhandledError,
                   definitionFile);
    if (!window.Load()) {
        return quillox::ExitFailure;
    }
    window.ShowCentred();
    return application->exec();
}
