// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error.h"

namespace quillox {

// Every kind maps to a string literal, so the returned view stays valid for the whole program.
std::string_view KindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::FileNotFound:
        return "file not found";
    case ErrorKind::FileError:
        return "file error";
    case ErrorKind::InvalidArgument:
        return "invalid argument";
    case ErrorKind::IndexOutOfRange:
        return "index out of range";
    case ErrorKind::Overflow:
        return "overflow";
    case ErrorKind::NoSuchControlElement:
        return "no such control element";
    }
    // This is reached only for a value outside the enumerators, such as one cast from an integer.
    return "unknown error";
}

// The message becomes what(), and the kind is kept apart from it so callers can sort errors
// without parsing text.
Error::Error(ErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

} // namespace quillox
