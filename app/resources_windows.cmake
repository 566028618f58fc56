# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The resources of a Windows program file: the icon, drawn from the same source as the
# Linux icons; the version record, from the project's one version; the manifest.
find_program(QUILLOX_ICOTOOL icotool REQUIRED) # Debian's icoutils

set(QUILLOX_ICON_SIDES 16 24 32 48 256)
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/windows-icon)
set(QUILLOX_ICON_FILE ${icon_folder}/quillox.ico)
set(draw_commands)
set(icon_pngs)
foreach(side IN LISTS QUILLOX_ICON_SIDES)
    set(png ${icon_folder}/quillox-${side}.png)
    list(APPEND draw_commands COMMAND /usr/bin/python3
         ${PROJECT_SOURCE_DIR}/packaging/draw-icon.py --side ${side} ${png})
    # Small sizes as bitmaps, which every reader takes; 256 as PNG, as Windows stores it.
    if(side EQUAL 256)
        list(APPEND icon_pngs --raw=${png})
    else()
        list(APPEND icon_pngs ${png})
    endif()
endforeach()
add_custom_command(OUTPUT ${QUILLOX_ICON_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
    ${draw_commands}
    COMMAND ${QUILLOX_ICOTOOL} -c -o ${QUILLOX_ICON_FILE} ${icon_pngs}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/draw-icon.py
    COMMENT "Drawing the Windows icon"
    VERBATIM)
add_custom_target(quillox_windows_icon DEPENDS ${QUILLOX_ICON_FILE})

# The version record reads major "." and the minor in two digits, "0.09" for 0.9.0; its
# numbers are the version's three and a zero.
set(QUILLOX_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," QUILLOX_VERSION_COMMAS "${QUILLOX_VERSION_NUMBERS}")
if(PROJECT_VERSION_MINOR LESS 10)
    set(QUILLOX_VERSION_RECORD "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
    set(QUILLOX_VERSION_RECORD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
set(QUILLOX_VENDOR "Quillox developers")

# quillox_add_windows_resources(TARGET DESCRIPTION): gives TARGET the icon, a version record
# naming TARGET's file and DESCRIPTION, and the manifest. The file's name is TARGET's
# OUTPUT_NAME and SUFFIX where they are set.
function(quillox_add_windows_resources target description)
    get_target_property(QUILLOX_PROGRAM_NAME ${target} OUTPUT_NAME)
    if(NOT QUILLOX_PROGRAM_NAME)
        set(QUILLOX_PROGRAM_NAME ${target})
    endif()
    get_target_property(suffix ${target} SUFFIX)
    if(NOT suffix)
        set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
    endif()
    set(QUILLOX_PROGRAM_FILE ${QUILLOX_PROGRAM_NAME}${suffix})
    set(QUILLOX_FILE_DESCRIPTION "${description}")
    set(QUILLOX_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/quillox_windows.manifest ${QUILLOX_MANIFEST_FILE} @ONLY)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/quillox_windows.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${QUILLOX_ICON_FILE};${QUILLOX_MANIFEST_FILE}")
    # The icon is drawn before the resources are compiled.
    add_dependencies(${target} quillox_windows_icon)
endfunction()
