// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "robustwindow.h"

#include <QPushButton>

// Load runs here, once, so `loaded` records whether start-up succeeded before any test touches the
// window.
WindowFromFolder::WindowFromFolder(const std::filesystem::path& folder)
    : WindowUnderTest(ApplicationInfo{folder.string(), 0, 9, 0}) {
    loaded = window.Load();
}

unsigned WindowFromFolder::toggleBits() const {
    unsigned bits = 0;
    for (int i : togglesOn()) {
        // Each index from togglesOn sets its own bit: rows 0 and 2 on give 0b101.
        bits |= 1u << i;
    }
    return bits;
}

int WindowFromFolder::rowsShown() const {
    int shown = 0;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        // isVisibleTo asks whether the row would show with the window shown, so the count holds
        // before show() is called.
        shown += window.Flag(i)->isVisibleTo(&window) ? 1 : 0;
    }
    return shown;
}
