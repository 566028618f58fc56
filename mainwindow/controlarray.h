// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "messages.h"

#include <array>

// One name for a row of 16 like controls, addressed by index: Flag(3), LblPC(15).
// An index the window has no row for is a no-such-control-element error.
template <typename Control> class ControlArray {
public:
    static constexpr int Count = 16;

    ControlArray(const char* name) : name_(name) {}

    Control* operator()(int index) const {
        if (index < 0 || index >= Count) {
            throw quillox::messages::NoSuchRow(index, Count);
        }
        return controls_[static_cast<std::size_t>(index)];
    }

    void set(int index, Control* control) {
        controls_.at(static_cast<std::size_t>(index)) = control;
    }

    const char* name() const { return name_; }

private:
    const char* name_;
    std::array<Control*, Count> controls_{};
};
