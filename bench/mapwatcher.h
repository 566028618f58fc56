// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <sys/types.h>

struct _XDisplay;

// Watches a display for top-level windows being mapped: it subscribes to the root
// window's substructure events, so the X server tells it the moment a window appears.
class MapWatcher {
public:
    MapWatcher(); // the display named by DISPLAY
    ~MapWatcher();
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Drops the events of earlier runs.
    void Discard();

    // Blocks until a window of process `pid` is mapped and returns the moment its
    // MapNotify arrived. Throws when the process ends first or `timeout` passes.
    std::chrono::steady_clock::time_point WaitForWindowOf(pid_t pid,
                                                          std::chrono::milliseconds timeout);

private:
    bool BelongsTo(unsigned long window, pid_t pid);

    _XDisplay* display_;
    unsigned long pidAtom_;
};
