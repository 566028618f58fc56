// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The session bus is connected to on a thread of its own while the window is built: once
// the connector ends, the program is on the bus, and where there is no bus to be had the
// connector ends all the same, and the program goes on without one.
#include "sessionbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QTest>
#include <unistd.h>

namespace {

// The connections to the bus that this process holds, counted by the bus daemon, through
// a connection of the test's own (which is one of them).
int ConnectionsOfThisProcess() {
    const QDBusConnection probe =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe"));
    if (!probe.isConnected()) {
        return -1;
    }
    int count = 0;
    const QStringList names = probe.interface()->registeredServiceNames();
    for (const QString& name : names) {
        if (name.startsWith(u':') &&
            probe.interface()->servicePid(name).value() == static_cast<uint>(getpid())) {
            ++count;
        }
    }
    return count;
}

} // namespace

class SessionBusTest : public QObject {
    Q_OBJECT
private slots:
    // Run under a session bus of the test's own.
    void connectsToTheSessionBus() {
        QCOMPARE(ConnectionsOfThisProcess(), 1); // the probe alone
        { const SessionBusConnector connector; }
        QCOMPARE(ConnectionsOfThisProcess(), 2);
        // The toolkit is handed that connection, not a second one.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QCOMPARE(ConnectionsOfThisProcess(), 2);
    }

    // Run with an address where no bus listens, and no display to start one for.
    void endsWhereThereIsNoBus() {
        QElapsedTimer timer;
        timer.start();
        { const SessionBusConnector connector; }
        QVERIFY2(timer.elapsed() < 5000, "waited for a bus that is not there");
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
    }
};

QTEST_GUILESS_MAIN(SessionBusTest)
#include "sessionbus_test.moc"
