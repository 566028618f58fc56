// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windowtestsupport.h"

#include <filesystem>

// FrmMain over a fresh catalogue, started from `folder` as the program's own, with the
// report of unhandled errors recorded instead of shown.
class WindowFromFolder : public WindowUnderTest {
public:
    explicit WindowFromFolder(const std::filesystem::path& folder);

    // Rows whose toggle is on, as bits: row i is bit i.
    unsigned toggleBits() const;
    // Rows whose toggle is shown.
    int rowsShown() const;

    bool loaded = false;
};
