#include "robustwindow.h"

#include <QPushButton>

StartedWindow::StartedWindow(const std::filesystem::path& folder)
    : window(funkce, ApplicationInfo{folder.string(), 0, 9, 0},
             [this](const UnhandledError& error) { errors.push_back(error); }) {
    loaded = window.Load();
}

QStringList StartedWindow::errorKinds() const {
    QStringList kinds;
    for (const UnhandledError& error : errors) {
        kinds << QString::fromStdString(error.kind);
    }
    return kinds;
}

unsigned StartedWindow::togglesOn() const {
    unsigned on = 0;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        if (window.Flag(i)->isChecked()) {
            on |= 1u << i;
        }
    }
    return on;
}

int StartedWindow::rowsShown() const {
    int shown = 0;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        shown += window.Flag(i)->isVisibleTo(&window) ? 1 : 0;
    }
    return shown;
}
