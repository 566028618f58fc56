// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmanager_x11.h"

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
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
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

// The values of a property whose format is 32 bits, as its reply gives them: none when
// the window has no such property, or not of the type asked for.
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection,
                                          xcb_get_property_cookie_t cookie) {
    auto* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The EWMH atoms the program uses, interned together on Qt's own X connection in one
// round trip. (The xcb-ewmh library interns all 80 of the protocol's, and loading it
// with the program cost more of the start-up than the few requests it would spare.)
struct EwmhAtoms {
    explicit EwmhAtoms(xcb_connection_t* connection) {
        static constexpr std::array<const char*, 6> Names = {
            "_NET_WM_STATE",  "_NET_WM_STATE_SKIP_TASKBAR", "_NET_SUPPORTING_WM_CHECK",
            "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
        std::array<xcb_intern_atom_cookie_t, Names.size()> cookies{};
        for (std::size_t i = 0; i < Names.size(); ++i) {
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(Names[i])), Names[i]);
        }
        std::array<xcb_atom_t*, Names.size()> atoms = {
            &wmState,   &skipTaskbar,         &supportingWmCheck,
            &supported, &requestFrameExtents, &frameExtents};
        for (std::size_t i = 0; i < Names.size(); ++i) {
            auto* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            *atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            complete = complete && reply;
            std::free(reply);
        }
    }

    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    bool complete = true;
};

// The root of the X screen `window` is on: none when it cannot be told.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A display of one X screen (nearly every one) has the window on it: no question to
    // the server, which would wait for its answer.
    if (screens.rem == 1) {
        return screens.data->root;
    }
    auto* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : XCB_NONE;
    std::free(geometry);
    return root;
}

} // namespace

// The EWMH atoms on Qt's own X connection, and the window with the root of its X screen.
struct X11WindowManager::Connection {
    Connection(xcb_connection_t* connection, xcb_window_t id)
        : connection(connection), atoms(connection), window(id),
          root(atoms.complete ? RootOf(connection, id) : XCB_NONE) {}

    // What the root tells of the window manager: whether one runs, and whether it offers
    // `feature`. Both questions go out together, so that the program waits for one answer
    // where no window manager runs, and for two where one does.
    struct WindowManagerAnswer {
        bool runs = false;
        bool supports = false;
    };
    WindowManagerAnswer AskWindowManager(xcb_atom_t feature) {
        const auto check =
            xcb_get_property(connection, 0, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW, 0, 1);
        const auto supported =
            xcb_get_property(connection, 0, root, atoms.supported, XCB_ATOM_ATOM, 0, MaximumAtoms);
        WindowManagerAnswer answer;
        answer.runs = WindowManagerRuns(check);
        const std::vector<std::uint32_t> features = PropertyValues(connection, supported);
        answer.supports = std::find(features.begin(), features.end(), feature) != features.end();
        return answer;
    }

    // A window manager runs when the root names a check window that names itself; a
    // property left behind by one that has ended does not count.
    bool WindowManagerRuns(xcb_get_property_cookie_t rootCheck) {
        const std::vector<std::uint32_t> check = PropertyValues(connection, rootCheck);
        if (check.size() != 1) {
            return false;
        }
        const std::vector<std::uint32_t> self = PropertyValues(
            connection, xcb_get_property(connection, 0, check[0], atoms.supportingWmCheck,
                                         XCB_ATOM_WINDOW, 0, 1));
        return self == check;
    }

    // Read as the property's four numbers, in their own order, so that one tested
    // function alone says which side each is.
    std::optional<QMargins> ReadFrameExtents() {
        std::array<std::uint32_t, 4> extents{};
        const std::vector<std::uint32_t> values =
            PropertyValues(connection, xcb_get_property(connection, 0, window, atoms.frameExtents,
                                                        XCB_ATOM_CARDINAL, 0, extents.size()));
        if (values.size() != extents.size()) {
            return std::nullopt;
        }
        std::copy(values.begin(), values.end(), extents.begin());
        return FrameFromNetFrameExtents(extents);
    }

    // As many atoms as a window manager's list of features can hold, and more.
    static constexpr std::uint32_t MaximumAtoms = 4096;

    xcb_connection_t* connection;
    EwmhAtoms atoms;
    xcb_window_t window;
    xcb_window_t root; // none where the atoms or the screen could not be had
};

X11WindowManager::X11WindowManager(QWidget& window) : window_(window) {
    if (xcb_connection_t* connection = QtConnection()) {
        x11_ = std::make_unique<Connection>(connection, static_cast<xcb_window_t>(window.winId()));
        if (x11_->root == XCB_NONE) {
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
    const xcb_atom_t states[] = {x11_->atoms.skipTaskbar};
    xcb_change_property(x11_->connection, XCB_PROP_MODE_REPLACE, x11_->window, x11_->atoms.wmState,
                        XCB_ATOM_ATOM, 32, 1, states);
    xcb_flush(x11_->connection);
}

void X11WindowManager::ShowKeepingCentre(const std::function<void()>& show) {
    if (!x11_) {
        show();
        return;
    }
    xcb_connection_t* connection = x11_->connection;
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
        xcb_connection_t* connection = x11_->connection;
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
        xcb_flush(x11_->connection);
    }
}

void X11WindowManager::SetCentreGravity() {
    xcb_connection_t* connection = x11_->connection;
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
    const auto windowManager = x11_->AskWindowManager(x11_->atoms.requestFrameExtents);
    if (!windowManager.runs) {
        frame_ = FrameAnswer::NoFrame;
        return;
    }
    if (!windowManager.supports) {
        return;
    }
    // A client message to the root, as the protocol has it, naming the window.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = x11_->window;
    request.type = x11_->atoms.requestFrameExtents;
    xcb_send_event(x11_->connection, 0, x11_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x11_->connection);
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
