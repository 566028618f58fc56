// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapwatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

MapWatcher::MapWatcher() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the display named by DISPLAY");
    }
    // A window whose client never sets this property can never be matched to a process.
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    // Substructure events on the root report a MapNotify for each child of the root, that is, each
    // top-level window.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // Passing True discards every event already queued, so no map from before this object existed
    // is counted.
    XSync(display_, True);
}

MapWatcher::~MapWatcher() {
    XCloseDisplay(display_);
}

void MapWatcher::Discard() {
    XSync(display_, True);
}

bool MapWatcher::BelongsTo(unsigned long window, pid_t pid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Offset 0 and length 1 ask for a single 32-bit item; Xlib hands format-32 data back as an
    // array of long, which is why it is read as unsigned long.
    const int status = XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL,
                                          &type, &format, &count, &remaining, &data);
    bool belongs = false;
    // A missing property, a different type or format, or more than one item all count as not
    // belonging.
    if (status == Success && data != nullptr && format == 32 && count == 1) {
        belongs = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    }
    // The buffer is freed whenever Xlib returned one, whether or not it matched.
    if (data != nullptr) {
        XFree(data);
    }
    return belongs;
}

std::chrono::steady_clock::time_point
MapWatcher::WaitForWindowOf(pid_t pid, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so time spent handling events counts against the timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    const int connection = ConnectionNumber(display_);
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify) {
                continue;
            }
            // The time is taken before BelongsTo's round trip to the server, so the property query
            // does not delay the measured moment.
            const Clock::time_point mapped = Clock::now();
            if (BelongsTo(event.xmap.window, pid)) {
                return mapped;
            }
        }
        int status = 0;
        // WNOHANG reaps the child if it has already ended without waiting; a process that has
        // ended will map no window.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            throw std::runtime_error("process " + std::to_string(pid) +
                                     " ended before its window was mapped");
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The deadline is checked only after the queue has been drained, so a window mapped just
        // before it is still reported.
        if (left.count() <= 0) {
            throw std::runtime_error("no window of process " + std::to_string(pid) + " within " +
                                     std::to_string(timeout.count()) + " ms");
        }
        // Wakes on the next event at once; the slice only bounds how late an early exit shows.
        pollfd readable{connection, POLLIN, 0};
        // Each wait lasts at most 100 ms: with 350 ms left it sleeps 100 ms, then rechecks the
        // process and the deadline.
        poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}
