# cmake -DWIDGETS_DIR=<Qt's QtWidgets header folder> -DSOURCES_FILE=<file naming one source a line> -P <this>
#
# Fails, naming each place, when a listed source includes a Qt Widgets header in any spelling: through
# the QtWidgets folder (<QtWidgets/QWidget>, <qt6/QtWidgets/qwidget.h>, <QtWidgets>) or by the name of
# one of that folder's headers (<QWidget>, "QWidget", <qwidget.h>), in any letter case. The few names
# that QtCore or QtGui also have (the forwarding headers such as qaction.h) count only through the
# QtWidgets folder.
cmake_minimum_required(VERSION 3.25)

foreach(variable WIDGETS_DIR SOURCES_FILE)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not given")
    endif()
endforeach()
if(NOT IS_DIRECTORY "${WIDGETS_DIR}")
    message(FATAL_ERROR "The Qt Widgets header folder ${WIDGETS_DIR} does not exist")
endif()
if(NOT EXISTS "${SOURCES_FILE}")
    message(FATAL_ERROR "The list of sources ${SOURCES_FILE} does not exist")
endif()

# The header names of the folder, in lower case, less those the Core and Gui folders beside it share.
file(GLOB _headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
get_filename_component(_qt_headers "${WIDGETS_DIR}" DIRECTORY)
file(GLOB _shared RELATIVE "${_qt_headers}/QtCore" "${_qt_headers}/QtCore/*")
file(GLOB _gui RELATIVE "${_qt_headers}/QtGui" "${_qt_headers}/QtGui/*")
list(APPEND _shared ${_gui})
list(TRANSFORM _headers TOLOWER)
list(TRANSFORM _shared TOLOWER)
list(REMOVE_ITEM _headers ${_shared})
if(NOT _headers)
    message(FATAL_ERROR "The Qt Widgets header folder ${WIDGETS_DIR} holds no headers")
endif()

file(STRINGS "${SOURCES_FILE}" _sources)
# Each place on a line of its own (errors would be wrapped), then one error with the counts.
set(_offences 0)
set(_unread 0)
foreach(source IN LISTS _sources)
    if(NOT EXISTS "${source}")
        message(NOTICE "${source}: cannot be read")
        math(EXPR _unread "${_unread} + 1")
        continue()
    endif()
    # Only the include lines, so that no other line's semicolons or brackets split the list.
    file(STRINGS "${source}" _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS _lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
            continue()
        endif()
        set(_included "${CMAKE_MATCH_1}")
        string(STRIP "${_included}" _path)
        string(TOLOWER "${_path}" _path)
        string(REPLACE "\\" "/" _path "${_path}")
        string(REPLACE "/" ";" _parts "${_path}")
        list(GET _parts -1 _name)
        if("qtwidgets" IN_LIST _parts OR _name IN_LIST _headers)
            message(NOTICE "${source}: includes the Qt Widgets header \"${_included}\"")
            math(EXPR _offences "${_offences} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH _sources _count)
if(_offences GREATER 0 OR _unread GREATER 0)
    message(FATAL_ERROR "${_offences} Qt Widgets include(s) in the sources of the widget-free libraries, "
                        "${_unread} source(s) unreadable")
endif()
message(STATUS "No Qt Widgets header in the ${_count} sources of the widget-free libraries")
