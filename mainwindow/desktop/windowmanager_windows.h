// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMargins>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QWindow;

// What the window needs of Windows where Qt has no API of its own: the frame Win32 puts
// around it, an owner that keeps it out of the task bar, a system menu without the sizes
// it cannot take, the program file's icon and the system's colour of an inactive window
// border. The same calls as X11WindowManager, so that the window is the same on both.
class Win32WindowManager {
public:
    // The kind of window the program's window is: a dialog, which has the same frame,
    // buttons and system menu here, while the owner keeps it out of the task bar. For a
    // main window Qt first asks Direct3D which graphics card drives which screen, which
    // takes a quarter of a second under Wine before the window can show.
    static constexpr Qt::WindowType WindowKind = Qt::Dialog;

    // Gives the window its Win32 window at once, with its system menu and icons.
    explicit Win32WindowManager(QWidget& window);
    ~Win32WindowManager();
    Win32WindowManager(const Win32WindowManager&) = delete;
    Win32WindowManager& operator=(const Win32WindowManager&) = delete;

    // Win32 knows its frame without asking anyone.
    void RequestFrameExtents() {}

    // The frame Win32 puts around the window, in the monitor's device pixels.
    std::optional<QMargins> FrameExtents();

    // Keeps the window out of the task bar: a window with an owner has no button there.
    void SkipTaskbar();

    // Win32 places the window where it is told; nothing to keep.
    void ShowKeepingCentre(const std::function<void()>& show) { show(); }

    // Win32 shows a window as it is asked; nothing waits to be sent.
    void SendNow() {}

    // The system colour of an inactive window's border, as the system reports it now.
    std::optional<QColor> InactiveBorderColour() const;

private:
    void KeepOnlyMoveAndClose();
    void UseProgramFileIcon();

    QWidget& window_;
    std::unique_ptr<QWindow> owner_; // hidden, never shown
};
