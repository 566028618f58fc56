#include "x11windowmanager.h"

#include <QWidget>
#include <QtGui/qtguiglobal.h>

QMargins FrameFromNetFrameExtents(const std::array<std::uint32_t, 4>& leftRightTopBottom) {
    const auto [left, right, top, bottom] = leftRightTopBottom;
    return QMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom));
}

#if defined(QUILLOX_WITH_X11) && QT_CONFIG(xcb)

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace {

// How long after the request a window manager that offers frame estimates may take to
// give one. Those that need the estimate (they ignore the centre gravity) answer within a
// millisecond or two; one that offers estimates but never gives any must not hold the
// window back. The request goes out while the window is still being built, so most of
// this time passes before anything waits for the answer.
constexpr auto EstimateTimeout = std::chrono::milliseconds(10);
constexpr auto PollInterval = std::chrono::milliseconds(1);
// How long a window manager may take to frame and map a window it was asked to map. It
// takes a few milliseconds; past this the window is shown all the same.
constexpr auto TakeOnTimeout = std::chrono::milliseconds(200);

xcb_connection_t* QtConnection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

// The EWMH atoms on Qt's own X connection, interned together in one round trip, and the
// window with the X screen it is on.
struct X11WindowManager::Connection {
    Connection(xcb_connection_t* connection, xcb_window_t id) : window(id) {
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &ewmh);
        ready = xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr) != 0;
        screen = ready ? ScreenOfWindow() : -1;
    }
    ~Connection() {
        if (ready) {
            xcb_ewmh_connection_wipe(&ewmh);
        }
    }

    int ScreenOfWindow() {
        // A display of one X screen (nearly every one) has the window on it: no question
        // to the server, which would wait for its answer.
        if (ewmh.nb_screens == 1) {
            return 0;
        }
        auto* geometry = xcb_get_geometry_reply(ewmh.connection,
                                                xcb_get_geometry(ewmh.connection, window), nullptr);
        if (!geometry) {
            return -1;
        }
        int found = -1;
        for (int i = 0; i < ewmh.nb_screens; ++i) {
            found = ewmh.screens[i]->root == geometry->root ? i : found;
        }
        std::free(geometry);
        return found;
    }

    // What the root tells of the window manager: whether one runs, and whether it offers
    // `feature`. Both questions go out together, so that the program waits for one answer
    // where no window manager runs, and for two where one does.
    struct WindowManagerAnswer {
        bool runs = false;
        bool supports = false;
    };
    WindowManagerAnswer AskWindowManager(xcb_atom_t feature) {
        const xcb_window_t root = ewmh.screens[screen]->root;
        const auto checkCookie = xcb_ewmh_get_supporting_wm_check(&ewmh, root);
        const auto supportedCookie = xcb_ewmh_get_supported(&ewmh, screen);
        WindowManagerAnswer answer;
        answer.runs = WindowManagerRuns(checkCookie);
        xcb_ewmh_get_atoms_reply_t supported{};
        if (xcb_ewmh_get_supported_reply(&ewmh, supportedCookie, &supported, nullptr)) {
            for (std::uint32_t i = 0; i < supported.atoms_len; ++i) {
                answer.supports = answer.supports || supported.atoms[i] == feature;
            }
            xcb_ewmh_get_atoms_reply_wipe(&supported);
        }
        return answer;
    }

    // A window manager runs when the root names a check window that names itself; a
    // property left behind by one that has ended does not count.
    bool WindowManagerRuns(xcb_get_property_cookie_t rootCheck) {
        xcb_window_t check = XCB_NONE;
        xcb_window_t self = XCB_NONE;
        return xcb_ewmh_get_supporting_wm_check_reply(&ewmh, rootCheck, &check, nullptr) &&
               xcb_ewmh_get_supporting_wm_check_reply(
                   &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, check), &self, nullptr) &&
               self == check;
    }

    // Read as the property's four numbers, in their own order, so that one tested
    // function alone says which side each is.
    std::optional<QMargins> ReadFrameExtents() {
        std::array<std::uint32_t, 4> extents{};
        auto* reply = xcb_get_property_reply(ewmh.connection,
                                             xcb_get_property(ewmh.connection, 0, window,
                                                              ewmh._NET_FRAME_EXTENTS,
                                                              XCB_ATOM_CARDINAL, 0, extents.size()),
                                             nullptr);
        const bool whole =
            reply && reply->format == 32 && xcb_get_property_value_length(reply) == sizeof extents;
        if (whole) {
            std::memcpy(extents.data(), xcb_get_property_value(reply), sizeof extents);
        }
        std::free(reply);
        return whole ? std::optional(FrameFromNetFrameExtents(extents)) : std::nullopt;
    }

    xcb_ewmh_connection_t ewmh{};
    xcb_window_t window;
    bool ready = false;
    int screen = -1;
};

X11WindowManager::X11WindowManager(QWidget& window) : window_(window) {
    if (xcb_connection_t* connection = QtConnection()) {
        x11_ = std::make_unique<Connection>(connection, static_cast<xcb_window_t>(window.winId()));
        if (x11_->screen < 0) {
            x11_.reset();
        }
    }
}

X11WindowManager::~X11WindowManager() = default;

void X11WindowManager::SkipTaskbar() {
    if (!x11_) {
        return;
    }
    // Qt adds its own states to these when it maps the window, keeping ours.
    xcb_atom_t states[] = {x11_->ewmh._NET_WM_STATE_SKIP_TASKBAR};
    xcb_ewmh_set_wm_state(&x11_->ewmh, x11_->window, 1, states);
    xcb_flush(x11_->ewmh.connection);
}

void X11WindowManager::ShowKeepingCentre(const std::function<void()>& show) {
    if (!x11_) {
        show();
        return;
    }
    xcb_connection_t* connection = x11_->ewmh.connection;
    // The toolkit writes its own size hints (static gravity) right before it maps the
    // window, and the window manager reads them when it takes the window on, whenever
    // that is: KWin through XWayland, which a server grab does not hold, read them
    // before the gravity here could replace them in most starts. So the window is
    // mapped here first, with its place and the centre gravity, and the toolkit shows
    // it only once the window manager has taken it on: its own map then changes nothing.
    // The toolkit gives a window that has not shown its place only as it shows it.
    if (QWindow* handle = window_.windowHandle()) {
        handle->setGeometry(window_.geometry());
    }
    SetCentreGravity();
    xcb_map_window(connection, x11_->window);
    xcb_flush(connection);
    WaitUntilTakenOn();
    show();
    SetCentreGravity();
    xcb_flush(connection);
}

void X11WindowManager::WaitUntilTakenOn() {
    // A window manager maps the window it was asked to map once it has framed it.
    const auto deadline = std::chrono::steady_clock::now() + TakeOnTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        xcb_connection_t* connection = x11_->ewmh.connection;
        auto* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, x11_->window), nullptr);
        const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(attributes);
        if (mapped) {
            return;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

void X11WindowManager::SendNow() {
    if (x11_) {
        xcb_flush(x11_->ewmh.connection);
    }
}

void X11WindowManager::SetCentreGravity() {
    xcb_connection_t* connection = x11_->ewmh.connection;
    xcb_size_hints_t hints{};
    if (xcb_icccm_get_wm_normal_hints_reply(
            connection, xcb_icccm_get_wm_normal_hints(connection, x11_->window), &hints, nullptr)) {
        xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_CENTER);
        xcb_icccm_set_wm_normal_hints(connection, x11_->window, &hints);
    }
}

void X11WindowManager::RequestFrameExtents() {
    if (!x11_) {
        return;
    }
    const auto windowManager = x11_->AskWindowManager(x11_->ewmh._NET_REQUEST_FRAME_EXTENTS);
    if (!windowManager.runs) {
        frame_ = FrameAnswer::NoFrame;
        return;
    }
    if (!windowManager.supports) {
        return;
    }
    xcb_ewmh_request_frame_extents(&x11_->ewmh, x11_->screen, x11_->window);
    xcb_flush(x11_->ewmh.connection);
    frame_ = FrameAnswer::Asked;
    answerDeadline_ = std::chrono::steady_clock::now() + EstimateTimeout;
}

std::optional<QMargins> X11WindowManager::FrameExtents() {
    switch (frame_) {
    case FrameAnswer::NoFrame:
        return QMargins();
    case FrameAnswer::Unknown:
        return std::nullopt;
    case FrameAnswer::Asked:
        break;
    }
    // The answer comes as a property of the window. Qt's own thread reads the X events,
    // so the property is asked for until it is there.
    do {
        if (const auto extents = x11_->ReadFrameExtents()) {
            return extents;
        }
        std::this_thread::sleep_for(PollInterval);
    } while (std::chrono::steady_clock::now() < answerDeadline_);
    return std::nullopt;
}

#else

struct X11WindowManager::Connection {};

X11WindowManager::X11WindowManager(QWidget& window) : window_(window) {}
X11WindowManager::~X11WindowManager() = default;
void X11WindowManager::RequestFrameExtents() {}
void X11WindowManager::SkipTaskbar() {}
void X11WindowManager::ShowKeepingCentre(const std::function<void()>& show) {
    show();
}
void X11WindowManager::SendNow() {}
std::optional<QMargins> X11WindowManager::FrameExtents() {
    return std::nullopt;
}

#endif
