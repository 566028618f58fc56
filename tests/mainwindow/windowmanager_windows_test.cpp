// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's Windows side, read back from Win32 in the program's own process: the system
// menu, the owner that keeps it out of the task bar, the icons, the frame it is centred by.
#include "windowtestsupport.h"

#include <QScreen>
#include <QTest>
#include <windows.h>

namespace {

HWND Handle(const QWidget& window) {
    return reinterpret_cast<HWND>(window.winId());
}

// Wine puts an "About Wine" entry of its own into every system menu.
constexpr UINT WinesAboutEntry = 0xF141;

// The commands of the window's system menu, without separators, submenus and Wine's own.
QList<UINT> SystemMenuCommands(HWND window) {
    QList<UINT> commands;
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1) && id != WinesAboutEntry) {
            commands << id;
        }
    }
    return commands;
}

QColor SystemColour(int which) {
    const COLORREF colour = ::GetSysColor(which);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

int IconSide(HWND window, WPARAM which) {
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

} // namespace

class Win32WindowTest : public QObject {
    Q_OBJECT
private slots:
    void systemMenuOffersMoveAndCloseOnly();
    void ownedAndOutOfTheTaskBarOnceShown();
    void carriesTheProgramFilesIcon();
    void framedWindowIsCentredOnTheWorkArea();
    void backgroundIsTheInactiveBorderColour();
};

void Win32WindowTest::systemMenuOffersMoveAndCloseOnly() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QCOMPARE(SystemMenuCommands(Handle(started.window)), (QList<UINT>{SC_MOVE, SC_CLOSE}));
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(Handle(started.window), GWL_STYLE));
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)));
}

void Win32WindowTest::ownedAndOutOfTheTaskBarOnceShown() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    started.window.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&started.window));
    const HWND window = Handle(started.window);
    const HWND owner = ::GetWindow(window, GW_OWNER);
    QVERIFY2(owner != nullptr, "a window with no owner has a button in the task bar");
    QVERIFY(!::IsWindowVisible(owner));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    QVERIFY(!(exStyle & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW)));
}

void Win32WindowTest::carriesTheProgramFilesIcon() {
    // This program carries the program file's resources, as quillox.exe does.
    QVERIFY(::FindResourceW(nullptr, L"IDI_ICON1", RT_GROUP_ICON) != nullptr);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    const HWND window = Handle(started.window);
    // At the sizes the system draws, where the window's own drawing is 18 pixels.
    QCOMPARE(IconSide(window, ICON_SMALL), ::GetSystemMetrics(SM_CXSMICON));
    QCOMPARE(IconSide(window, ICON_BIG), ::GetSystemMetrics(SM_CXICON));
}

void Win32WindowTest::framedWindowIsCentredOnTheWorkArea() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    started.window.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&started.window));
    const HWND window = Handle(started.window);
    RECT outer{};
    QVERIFY(::GetWindowRect(window, &outer));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    QVERIFY(::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT area = monitor.rcWork;
    QVERIFY(std::abs((outer.left + outer.right) - (area.left + area.right)) <= 2);
    QVERIFY(std::abs((outer.top + outer.bottom) - (area.top + area.bottom)) <= 2);
    RECT client{};
    QVERIFY(::GetClientRect(window, &client));
    const qreal scale = started.window.screen()->devicePixelRatio();
    QCOMPARE(client.right, qRound(560 * scale));
    QCOMPARE(client.bottom, qRound(347 * scale));
}

void Win32WindowTest::backgroundIsTheInactiveBorderColour() {
    const QColor inactive = SystemColour(COLOR_INACTIVEBORDER);
    // The tests' Wine prefix gives an active border a colour of its own.
    QVERIFY(inactive != SystemColour(COLOR_ACTIVEBORDER));
    StartedWindow started(4);
    QVERIFY(started.loaded);
    const QImage drawn = started.window.grab().toImage();
    // A corner below the rows, where nothing but the background is drawn.
    QCOMPARE(drawn.pixelColor(drawn.width() - 3, drawn.height() - 3), inactive);
}

QTEST_MAIN(Win32WindowTest)
#include "windowmanager_windows_test.moc"
