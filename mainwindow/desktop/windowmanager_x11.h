// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMargins>
#include <Qt>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What the desktop's window manager on X11 is asked, through the EWMH and ICCCM
// protocols, where Qt has no API of its own. On any other platform (Wayland, offscreen)
// nothing is asked and nothing is known.
class X11WindowManager {
public:
    // The kind of window the program's window is: its main window, not a dialog of
    // another. Window managers then honour its wish to stay out of the task bar (mutter
    // keeps a dialog without a parent in it, whatever the dialog asks).
    static constexpr Qt::WindowType WindowKind = Qt::Window;

    // For a window that has not been shown yet: the window manager reads what is asked
    // when the window first appears. Gives the window its X11 window at once.
    explicit X11WindowManager(QWidget& window);
    ~X11WindowManager();
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;

    // Asks the window manager, if one runs and offers it, for the frame it will put around
    // the window (_NET_REQUEST_FRAME_EXTENTS). The answer comes while the program goes on.
    void RequestFrameExtents();

    // The frame the window will have, in the screen's device pixels: none when no window
    // manager runs, else the answer to RequestFrameExtents (_NET_FRAME_EXTENTS), waited for
    // a few milliseconds at most. Unknown where there is no X11, or the window manager
    // gives no estimate in time.
    std::optional<QMargins> FrameExtents();

    // Asks to keep the window out of the task bar (_NET_WM_STATE_SKIP_TASKBAR).
    void SkipTaskbar();

    // Runs `show`, which maps the window, with the window manager asked to put the centre
    // of the framed window where the centre of the client area was placed (ICCCM's centre
    // gravity). For window managers that give no frame estimate.
    void ShowKeepingCentre(const std::function<void()>& show);

    // Sends what has been asked of the X server so far at once. The toolkit sends the map of
    // a window it shows only when its event loop next runs, after the work queued for then
    // (the labels fitting their texts): sent now, the server and the window manager take the
    // window on while that work is done.
    void SendNow();

    // The desktop's colour of an inactive window's border: X11 has no such colour.
    std::optional<QColor> InactiveBorderColour() const { return std::nullopt; }

private:
    enum class FrameAnswer { Unknown, NoFrame, Asked };

    void SetCentreGravity();
    void WaitUntilTakenOn();

    struct Connection;
    QWidget& window_;
    std::unique_ptr<Connection> x11_; // none where there is no X11
    FrameAnswer frame_ = FrameAnswer::Unknown;
    std::chrono::steady_clock::time_point answerDeadline_;
};

// The frame that _NET_FRAME_EXTENTS describes, whose four numbers come in the order left,
// right, top, bottom.
QMargins FrameFromNetFrameExtents(const std::array<std::uint32_t, 4>& leftRightTopBottom);
