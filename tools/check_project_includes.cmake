# cmake -DSOURCE_DIR=<the sources' folder> -P <this>
#
# Fails, naming each place, when a .cpp or .h under the folder includes a project header in any spelling
# but "<folder>/<Header>.h", <folder> one of the source folder's own folders. The quoted form first
# looks beside the including file, so a bare name ("PrintCommand.h") reaches the other library of a
# folder that holds two, and a climb ("../shell/App.h") reaches any library: neither passes through the
# include folders that each library's declared uses decide. In angle brackets a project header, a
# climb, a "." step or an absolute path is refused too; other angle-bracket includes (<QtCore>,
# <vector>, <sys/stat.h>) are not this check's business. An include named by a macro cannot be read
# and is refused.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not given")
endif()
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "The source folder ${SOURCE_DIR} does not exist")
endif()

file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(_folders "")
foreach(entry IN LISTS _entries)
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
        list(APPEND _folders "${entry}")
    endif()
endforeach()
file(GLOB_RECURSE _sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")

# Each place on a line of its own (errors would be wrapped), then one error with the count.
set(_offences 0)
foreach(source IN LISTS _sources)
    # Only the include lines, so that no other line's semicolons or brackets split the list.
    file(STRINGS "${source}" _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS _lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include(_next)?([ \t\"<].*)?$")
            continue()
        endif()
        string(STRIP "${CMAKE_MATCH_2}" _rest)
        set(_fault "")
        if(_rest MATCHES "^\"([^\"]*)\"")
            set(_included "${CMAKE_MATCH_1}")
            if(NOT _included MATCHES "^([a-z_]+)/[A-Za-z0-9_]+\\.h$" OR NOT CMAKE_MATCH_1 IN_LIST _folders)
                set(_fault "includes \"${_included}\", not spelt \"<folder>/<Header>.h\"")
            endif()
        elseif(_rest MATCHES "^<([^>]*)>")
            set(_included "${CMAKE_MATCH_1}")
            string(STRIP "${_included}" _path)
            string(REPLACE "/" ";" _steps "${_path}")
            list(GET _steps 0 _first)
            if(_path MATCHES "^/" OR "." IN_LIST _steps OR ".." IN_LIST _steps)
                set(_fault "includes <${_included}>, a path that leaves the include folders")
            elseif(_first IN_LIST _folders)
                set(_fault "includes <${_included}>, a project header, which is spelt \"<folder>/<Header>.h\"")
            endif()
        else()
            set(_fault "includes ${_rest}, which names no header the check can read")
        endif()
        if(_fault)
            message(NOTICE "${source}: ${_fault}")
            math(EXPR _offences "${_offences} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH _sources _count)
if(_offences GREATER 0)
    message(FATAL_ERROR "${_offences} include(s) of the ${_count} sources under ${SOURCE_DIR} not spelt "
                        "\"<folder>/<Header>.h\"")
endif()
message(STATUS "Every project include of the ${_count} sources under ${SOURCE_DIR} is spelt \"<folder>/<Header>.h\"")
