# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Package settings: a Debian package of the installed layout and a portable .tar.gz.
# `cpack` in the build folder makes both; `cpack -G DEB` or `cpack -G TGZ` one of them.

set(CPACK_PACKAGE_NAME quillox)
set(CPACK_PACKAGE_VENDOR "Quillox developers")
set(CPACK_PACKAGE_CONTACT "${QUILLOX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DMFLAGS calculator for game servers")
set(CPACK_PACKAGE_DESCRIPTION
"Quillox works out a game's DMFLAGS value, a whole number in which every bit
switches one server option on. A definition file names the game and up to 16
flags; the window shows one toggle per flag. Type a value to see which flags it
holds, or switch the toggles to build a value. On servers without a display,
quillox --explain and quillox --compose do the same on the command line.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) reads the Qt and C++ libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin is only suggested: in a Wayland session the window goes through
# XWayland, where the desktop can centre it, keep it out of the task bar and give it a
# close button only, and a desktop without XWayland is rare. Where neither works, the
# program names the package in its one-line message.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
# dpkg keeps a changed /etc/quillox/quillox.ini across updates and reinstalls.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/control/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The package takes its components, the archive the portable one alone.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
