// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionbus.h"

#if defined(QUILLOX_WITH_DBUS)

#include <QDBusConnection>

// The toolkit keeps the connection for the rest of the program, under its own name.
SessionBusConnector::SessionBusConnector() : connecting_([] { QDBusConnection::sessionBus(); }) {}

#else

SessionBusConnector::SessionBusConnector() = default;

#endif

SessionBusConnector::~SessionBusConnector() {
    if (connecting_.joinable()) {
        connecting_.join();
    }
}
