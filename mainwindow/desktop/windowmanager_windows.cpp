// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmanager_windows.h"

#include <QWidget>
#include <QWindow>
#include <windows.h>

namespace {

HWND Handle(QWidget& window) {
    return reinterpret_cast<HWND>(window.winId());
}

// The icon the program file carries, at a size the system asks for.
HICON ProgramFileIcon(int metricX, int metricY) {
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON,
                                           ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY),
                                           LR_DEFAULTCOLOR));
}

} // namespace

Win32WindowManager::Win32WindowManager(QWidget& window) : window_(window) {
    Handle(window_);
    KeepOnlyMoveAndClose();
    UseProgramFileIcon();
}

Win32WindowManager::~Win32WindowManager() = default;

std::optional<QMargins> Win32WindowManager::FrameExtents() {
    const HWND handle = Handle(window_);
    RECT outer{};
    RECT client{};
    if (!::GetWindowRect(handle, &outer) || !::GetClientRect(handle, &client)) {
        return std::nullopt;
    }
    POINT origin{0, 0};
    ::ClientToScreen(handle, &origin);
    const int left = origin.x - outer.left;
    const int top = origin.y - outer.top;
    return QMargins(left, top, (outer.right - outer.left) - client.right - left,
                    (outer.bottom - outer.top) - client.bottom - top);
}

void Win32WindowManager::SkipTaskbar() {
    // A window owned by another has no button in the task bar. Qt makes a window's
    // transient parent its owner, and keeps it so as it shows it.
    owner_ = std::make_unique<QWindow>();
    // Not a main window: for one of those Qt first asks Direct3D which graphics card drives
    // which screen, a quarter of a second under Wine.
    owner_->setFlags(Qt::Tool);
    owner_->create();
    window_.windowHandle()->setTransientParent(owner_.get());
}

std::optional<QColor> Win32WindowManager::InactiveBorderColour() const {
    const COLORREF colour = ::GetSysColor(COLOR_INACTIVEBORDER);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void Win32WindowManager::KeepOnlyMoveAndClose() {
    // A window of one fixed size offers no size, minimize, maximize or restore in its
    // system menu either.
    const HMENU menu = ::GetSystemMenu(Handle(window_), FALSE);
    if (!menu) {
        return;
    }
    for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        ::DeleteMenu(menu, command, MF_BYCOMMAND);
    }
}

void Win32WindowManager::UseProgramFileIcon() {
    // The program file's own icon at the sizes the system draws, where Qt would scale
    // the window's small drawing.
    const HWND handle = Handle(window_);
    if (const HICON small = ProgramFileIcon(SM_CXSMICON, SM_CYSMICON)) {
        ::SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
    if (const HICON big = ProgramFileIcon(SM_CXICON, SM_CYICON)) {
        ::SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
}
