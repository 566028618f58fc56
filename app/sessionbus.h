// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Connects the program to the desktop's session bus on a thread of its own, while the
// window is being built. The toolkit's accessibility support connects to that bus before
// the window first shows and waits for the connection (a thread of its own started, the
// bus daemon greeted and answering): made ahead, the connection is there when it is asked
// for. The same connection serves the whole program. Where the toolkit has no D-Bus, this
// does nothing.
class SessionBusConnector {
public:
    // Starts connecting; the toolkit's application object must exist.
    SessionBusConnector();
    // Waits until the connection is made (or has failed), before the toolkit ends.
    ~SessionBusConnector();
    SessionBusConnector(const SessionBusConnector&) = delete;
    SessionBusConnector& operator=(const SessionBusConnector&) = delete;

private:
    std::thread connecting_;
};
