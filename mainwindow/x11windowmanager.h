#pragma once

#include <QMargins>
#include <memory>
#include <optional>

class QWidget;

// What the desktop's window manager on X11 is asked, through the EWMH protocol, where Qt
// has no API of its own. On any other platform (Wayland, offscreen) or with no window
// manager, nothing is asked and nothing is known.
class X11WindowManager {
public:
    // For a window that has not been shown yet: the window manager reads what is asked
    // when the window first appears.
    explicit X11WindowManager(QWidget& window);
    ~X11WindowManager();
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;

    // Asks to keep the window out of the task bar (_NET_WM_STATE_SKIP_TASKBAR).
    void SkipTaskbar();

    // The frame the window will have on X11: none when no window manager runs, else what
    // the window manager says it will put around the window (_NET_FRAME_EXTENTS), asked for
    // before the window is shown (_NET_REQUEST_FRAME_EXTENTS). Unknown where there is no
    // X11 or the window manager gives no estimate.
    std::optional<QMargins> FrameExtents();

private:
    struct Connection;
    std::unique_ptr<Connection> x11_; // none where there is no X11
};
