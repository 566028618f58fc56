// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's window manager, asked for what Qt has no API of its own: through Win32 on
// Windows, through the X11 protocols elsewhere (and nothing where there is no X11). Both
// offer the same calls.
#if defined(_WIN32)
#include "windowmanager_windows.h"
using WindowManager = Win32WindowManager;
#else
#include "windowmanager_x11.h"
using WindowManager = X11WindowManager;
#endif
