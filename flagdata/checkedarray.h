#pragma once

#include "error.h"

#include <array>
#include <cstddef>
#include <string>

namespace quillox {

// A fixed array whose every access checks the index: a bad index is an
// index-out-of-range error naming the array and the index, never a stray access.
template <typename T, std::size_t N> class CheckedArray {
public:
    explicit CheckedArray(const char* name) : name_(name) {}

    T& operator[](long long index) { return items_[checked(index)]; }
    const T& operator[](long long index) const { return items_[checked(index)]; }

    static constexpr long long size() { return static_cast<long long>(N); }

private:
    std::size_t checked(long long index) const {
        if (index < 0 || index >= size()) {
            throw Error(ErrorKind::IndexOutOfRange, std::string(name_) + " has no index " +
                                                        std::to_string(index) + " (indices 0 to " +
                                                        std::to_string(size() - 1) + ")");
        }
        return static_cast<std::size_t>(index);
    }

    const char* name_;
    std::array<T, N> items_{};
};

} // namespace quillox
