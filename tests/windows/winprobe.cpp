// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows itself says of a program's window, for the real-window tests under Wine:
// its place and frame, its styles, its owner, its system menu, the work area of its
// monitor; and the text on the clipboard. One "name=value" line each.
//
//   winprobe.exe window TITLE    the top-level window whose title is TITLE
//   winprobe.exe texts TITLE     the texts of that window's controls as they are, line ends
//                                and all, each ended by a NUL
//   winprobe.exe clipboard       the clipboard's text, as UTF-8
//   winprobe.exe families        the font families GDI has, one a line
#include "widetext_windows.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace {

void PrintRect(const char* name, const RECT& rect) {
    std::printf("%s=%ld,%ld,%ld,%ld\n", name, rect.left, rect.top, rect.right, rect.bottom);
}

int DescribeWindow(const char* title) {
    const HWND window = ::FindWindowW(nullptr, quillox::windows::WideFromUtf8(title).c_str());
    if (!window) {
        std::printf("found=0\n");
        return 1;
    }
    std::printf("found=1\n");
    RECT outer{};
    ::GetWindowRect(window, &outer);
    PrintRect("window", outer);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    std::printf("client=%ld,%ld,%ld,%ld\n", origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    PrintRect("workarea", monitor.rcWork);

    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    std::printf("caption=%d\nsysmenu=%d\nminimizebox=%d\nmaximizebox=%d\nthickframe=%d\n",
                (style & WS_CAPTION) == WS_CAPTION, (style & WS_SYSMENU) != 0,
                (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0,
                (style & WS_THICKFRAME) != 0);
    std::printf("appwindow=%d\ntoolwindow=%d\n", (exStyle & WS_EX_APPWINDOW) != 0,
                (exStyle & WS_EX_TOOLWINDOW) != 0);
    std::printf("owned=%d\n", ::GetWindow(window, GW_OWNER) != nullptr);

    std::printf("sysmenu_commands=");
    if (const HMENU menu = ::GetSystemMenu(window, FALSE)) {
        const int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id != 0 && id != static_cast<UINT>(-1)) {
                std::printf("%s%u", i ? "," : "", id);
            }
        }
    }
    std::printf("\n");
    const COLORREF border = ::GetSysColor(COLOR_INACTIVEBORDER);
    std::printf("inactive_border=%02x%02x%02x\n", GetRValue(border), GetGValue(border),
                GetBValue(border));
    const COLORREF activeBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    std::printf("active_border=%02x%02x%02x\n", GetRValue(activeBorder), GetGValue(activeBorder),
                GetBValue(activeBorder));
    return 0;
}

BOOL CALLBACK PrintControlText(HWND control, LPARAM) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    const std::string bytes = quillox::windows::Utf8FromWide(text);
    std::fwrite(bytes.data(), 1, bytes.size() + 1, stdout); // with its NUL
    return TRUE;
}

int PrintControlTexts(const char* title) {
    const HWND window = ::FindWindowW(nullptr, quillox::windows::WideFromUtf8(title).c_str());
    if (!window) {
        return 1;
    }
    // Binary: the C runtime would write each LF as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    ::EnumChildWindows(window, PrintControlText, 0);
    return 0;
}

int CALLBACK PrintFamily(const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM) {
    std::printf("%s\n", quillox::windows::Utf8FromWide(face->lfFaceName).c_str());
    return TRUE;
}

int PrintFamilies() {
    LOGFONTW every{};
    every.lfCharSet = ANSI_CHARSET; // each family once, not once per character set
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &every, PrintFamily, 0, 0);
    ::ReleaseDC(nullptr, screen);
    return 0;
}

int PrintClipboard() {
    if (!::OpenClipboard(nullptr)) {
        return 1;
    }
    std::wstring text;
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = characters;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    std::fputs(quillox::windows::Utf8FromWide(text).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && argc == 3) {
        return DescribeWindow(argv[2]);
    }
    if (command == "texts" && argc == 3) {
        return PrintControlTexts(argv[2]);
    }
    if (command == "clipboard") {
        return PrintClipboard();
    }
    if (command == "families") {
        return PrintFamilies();
    }
    std::fputs("usage: winprobe.exe window TITLE | texts TITLE | clipboard | families\n", stderr);
    return 2;
}
