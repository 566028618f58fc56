// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillox {

// The six ways anything in Quillox can fail. Nothing inside the program catches them;
// they travel up to the report of unhandled errors.
enum class ErrorKind {
    FileNotFound,
    FileError,
    InvalidArgument,
    IndexOutOfRange,
    Overflow,
    NoSuchControlElement,
};

// A short human name for the kind, e.g. "file not found".
std::string_view KindName(ErrorKind kind);

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message);

    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace quillox
