// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "messages.h"

#include <array>
#include <cstddef>

namespace quillox {

// A fixed array whose every access checks the index: a bad index is an
// index-out-of-range error naming the index, never a stray access. `noun` says what an
// entry stands for ("flag", "line") in the words of the error.
template <typename T, std::size_t N> class CheckedArray {
public:
    explicit CheckedArray(const char* noun) : noun_(noun) {}

    T& operator[](long long index) { return items_[checked(index)]; }
    const T& operator[](long long index) const { return items_[checked(index)]; }

    static constexpr long long size() { return static_cast<long long>(N); }

private:
    std::size_t checked(long long index) const {
        if (index < 0 || index >= size()) {
            throw messages::NoSuchEntry(noun_, index, size());
        }
        return static_cast<std::size_t>(index);
    }

    const char* noun_;
    std::array<T, N> items_{};
};

} // namespace quillox
