#include "errorreport.h"
#include "frmmain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOX_APP_ID));
    quillox::Funkce funkce; // the flag catalogue, kept for the whole run
    FrmMain window(funkce, ApplicationInfo::OfRunningProgram(), ReportUnhandledError);
    if (!window.Load()) {
        return 1;
    }
    window.ShowCentred();
    return application.exec();
}
