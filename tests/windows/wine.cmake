# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests of the Windows build run under Wine, in one session for the whole run: the
# windows.session fixture starts it (X server, window manager, Wine server, the prefix made
# once per build folder) and windows.session.end ends it.
set(QUILLOX_WINE_SESSION ${CMAKE_BINARY_DIR}/wine)

add_test(NAME windows.session
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/wine_session.py start
                 ${QUILLOX_WINE_SESSION})
add_test(NAME windows.session.end
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/wine_session.py stop
                 ${QUILLOX_WINE_SESSION})
set_tests_properties(windows.session PROPERTIES
    FIXTURES_SETUP wine_session LABELS windows TIMEOUT 600)
set_tests_properties(windows.session.end PROPERTIES
    FIXTURES_CLEANUP wine_session LABELS windows TIMEOUT 120)

# quillox_windows_test_properties(TEST LABEL [PROPERTY VALUE]...): a test that runs in the
# Wine session, labelled windows and LABEL.
function(quillox_windows_test_properties test label)
    set_tests_properties(${test} PROPERTIES
        LABELS "windows;${label}"
        FIXTURES_REQUIRED wine_session
        TIMEOUT 300
        ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 "QUILLOX_WINE_SESSION=${QUILLOX_WINE_SESSION}")
endfunction()
