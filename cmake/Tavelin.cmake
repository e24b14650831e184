# Project-wide helpers. Every library is declared in its folder's CMakeLists.txt with the libraries and
# Qt modules it uses; a folder may hold a window-free library beside its window library.

set(TAVELIN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

if(TAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TAVELIN_LIBFUZZER)
    # libFuzzer's coverage in every library; only the fuzz targets link libFuzzer itself.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The build's own number, shown after the version; release builds set it on the command line.
set(TAVELIN_BUILD_NUMBER 0 CACHE STRING "Build number shown with the version")

# Steps slowed on purpose, to see a benchmark notice (framework/StepDelay.h): "SAVE=12000;CLUES_REPAINT=800"
# defines TAVELIN_DELAY_SAVE=12000 and TAVELIN_DELAY_CLUES_REPAINT=800 (microseconds) everywhere.
set(TAVELIN_STEP_DELAYS "" CACHE STRING "Steps slowed on purpose, as NAME=microseconds;...")
foreach(delay IN LISTS TAVELIN_STEP_DELAYS)
    if(NOT delay MATCHES "^([A-Z][A-Z0-9_]*)=([0-9]+)$")
        message(FATAL_ERROR "TAVELIN_STEP_DELAYS: \"${delay}\" is not NAME=microseconds")
    endif()
    add_compile_definitions(TAVELIN_DELAY_${CMAKE_MATCH_1}=${CMAKE_MATCH_2})
endforeach()

# Precompiled Qt headers, by the widest of Core, Gui and Widgets that a library reaches.
set(TAVELIN_PCH_Core <QtCore>)
set(TAVELIN_PCH_Gui <QtCore> <QtGui>)
set(TAVELIN_PCH_Widgets <QtCore> <QtGui> <QtWidgets>)

# Gives <target> the precompiled header shared by every library that reaches the same Qt modules (the
# modules define macros, so the set must match). One header is some 300 MB: one per library would
# fill a small disk.
function(_tavelin_share_pch target)
    _tavelin_closure(${target} _reached)
    set(_modules "")
    foreach(link IN LISTS _reached)
        if(link MATCHES "^Qt6::(.+)$")
            list(APPEND _modules ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(NOT _modules)
        return()
    endif()
    list(SORT _modules)
    list(JOIN _modules "_" _key)
    set(_headers "")
    foreach(module Core Gui Widgets)
        if(module IN_LIST _modules)
            set(_headers ${TAVELIN_PCH_${module}})
        endif()
    endforeach()
    set(_pch tavelin_pch_${_key})
    if(NOT TARGET ${_pch})
        set(_source ${PROJECT_BINARY_DIR}/pch/${_pch}.cpp)
        file(WRITE ${_source} "// The precompiled Qt headers of the libraries that reach ${_key}.\n")
        add_library(${_pch} OBJECT ${_source})
        target_compile_options(${_pch} PRIVATE ${TAVELIN_WARNINGS})
        list(TRANSFORM _modules PREPEND Qt6:: OUTPUT_VARIABLE _qt)
        target_link_libraries(${_pch} PRIVATE ${_qt})
        target_precompile_headers(${_pch} PRIVATE ${_headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${_pch})
endfunction()

# Lays out <build>/include/<name>/<folder>/ with links to the headers among <sources> of the calling
# folder: the include directory of <name>, which shows no other header.
function(tavelin_include_directory name)
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(_include ${PROJECT_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${_include})
    file(MAKE_DIRECTORY ${_include}/${_folder})
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.h$")
            get_filename_component(_header ${source} NAME)
            get_filename_component(_path ${source} ABSOLUTE)
            file(CREATE_LINK ${_path} ${_include}/${_folder}/${_header} SYMBOLIC)
        endif()
    endforeach()
endfunction()

# tavelin_library(<name> [WIDGET_FREE] [WINDOW] [NO_UNITY] [SOURCES <file>...] [EXCLUDE <file>...]
#                 [USES <library>...] [QT <module>...])
#
# Adds the static library <name> from SOURCES, or else from every .cpp and .h of the calling folder but
# those in EXCLUDE. Its public include directory holds only its own headers, as "<folder>/<header>", so
# a library that does not declare another in USES cannot include that one's headers.
# WIDGET_FREE: the library and everything it uses must not reach Qt Widgets.
# WINDOW: a window library. It names in USES the window libraries beneath it, as every library names
# what it uses; tavelin_windows links them all for the program and the tests.
# NO_UNITY: compile each source on its own, for a library whose sources share names in anonymous
# namespaces; the others are compiled as unity sources.
function(tavelin_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGET_FREE;WINDOW;NO_UNITY" "" "SOURCES;EXCLUDE;USES;QT")
    if(arg_SOURCES)
        list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE _sources)
    else()
        file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        list(TRANSFORM arg_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE _excluded)
        list(REMOVE_ITEM _sources ${_excluded})
    endif()

    add_library(${name} STATIC ${_sources})
    tavelin_include_directory(${name} ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_BINARY_DIR}/include/${name})
    target_compile_options(${name} PRIVATE ${TAVELIN_WARNINGS})

    list(TRANSFORM arg_QT PREPEND Qt6:: OUTPUT_VARIABLE _qt)
    target_link_libraries(${name} PUBLIC ${arg_USES} ${_qt})
    set_target_properties(${name} PROPERTIES TAVELIN_USES "${arg_USES};${_qt}")
    if(NOT arg_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    endif()

    if(arg_WIDGET_FREE)
        set_property(GLOBAL APPEND PROPERTY TAVELIN_WIDGET_FREE_LIBS ${name})
    endif()
    if(arg_WINDOW)
        set_property(GLOBAL APPEND PROPERTY TAVELIN_WINDOW_LIBS ${name})
    else()
        set_property(GLOBAL APPEND PROPERTY TAVELIN_CORE_LIBS ${name})
    endif()
endfunction()

# tavelin_layer(<library>...)
#
# The libraries of the next layer, the calls made from the bottom layer up. A library uses only
# libraries of its own layer or of a layer below; tavelin_finish_libraries refuses a use that climbs
# and a library that no call names.
function(tavelin_layer)
    get_property(_layers GLOBAL PROPERTY _TAVELIN_LAYERS)
    if(NOT _layers)
        set(_layers 0)
    endif()
    math(EXPR _layers "${_layers} + 1")
    set_property(GLOBAL PROPERTY _TAVELIN_LAYERS ${_layers})
    foreach(library IN LISTS ARGN)
        get_property(_layer GLOBAL PROPERTY _TAVELIN_LAYER_OF_${library})
        if(_layer)
            message(FATAL_ERROR "Library ${library} is named in layer ${_layer} and in layer ${_layers}")
        endif()
        set_property(GLOBAL PROPERTY _TAVELIN_LAYER_OF_${library} ${_layers})
    endforeach()
endfunction()

# Stops configuring when <name> has no layer or uses a library of a higher layer.
function(_tavelin_check_layer name)
    get_property(_layer GLOBAL PROPERTY _TAVELIN_LAYER_OF_${name})
    if(NOT _layer)
        message(FATAL_ERROR "Library ${name} has no layer: name it in one of the tavelin_layer() calls")
    endif()
    get_target_property(_uses ${name} TAVELIN_USES)
    foreach(used IN LISTS _uses)
        get_property(_used_layer GLOBAL PROPERTY _TAVELIN_LAYER_OF_${used})
        if(_used_layer AND _used_layer GREATER _layer)
            message(FATAL_ERROR "Library ${name} (layer ${_layer}) must not use ${used}, which lies above it "
                                "(layer ${_used_layer})")
        endif()
    endforeach()
endfunction()

# Every project library that <target> links, directly or through another project library.
function(_tavelin_closure target out)
    set(_seen "")
    set(_todo ${target})
    while(_todo)
        list(POP_FRONT _todo _current)
        get_target_property(_links ${_current} LINK_LIBRARIES)
        foreach(link IN LISTS _links)
            if(TARGET ${link} AND NOT link IN_LIST _seen)
                list(APPEND _seen ${link})
                get_target_property(_imported ${link} IMPORTED)
                if(NOT _imported)
                    list(APPEND _todo ${link})
                endif()
            endif()
        endforeach()
    endwhile()
    set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# Stops configuring when the libraries that <name> uses lead back to a library on <path>: the declared
# graph has no circle.
function(_tavelin_visit name path)
    if(name IN_LIST path)
        list(APPEND path ${name})
        list(JOIN path " -> " _circle)
        message(FATAL_ERROR "The libraries use each other in a circle: ${_circle}")
    endif()
    get_property(_done GLOBAL PROPERTY _TAVELIN_VISITED)
    if(name IN_LIST _done)
        return()
    endif()
    list(APPEND path ${name})
    get_target_property(_uses ${name} TAVELIN_USES)
    foreach(used IN LISTS _uses)
        if(TARGET ${used})
            get_target_property(_declared ${used} TAVELIN_USES)
            if(_declared)
                _tavelin_visit(${used} "${path}")
            endif()
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY _TAVELIN_VISITED ${name})
endfunction()

# After every library is declared: the checks of the declared graph and the group of the window
# libraries (tavelin_windows). A circle, a library without a layer or using one of a higher layer, a
# core library that reaches a window library, or a widget-free one that reaches Qt Widgets stops the
# build. The window libraries' graph is shown while configuring.
function(tavelin_finish_libraries)
    get_property(_windows GLOBAL PROPERTY TAVELIN_WINDOW_LIBS)
    get_property(_core GLOBAL PROPERTY TAVELIN_CORE_LIBS)
    get_property(_widget_free GLOBAL PROPERTY TAVELIN_WIDGET_FREE_LIBS)

    set_property(GLOBAL PROPERTY _TAVELIN_VISITED "")
    foreach(library IN LISTS _core _windows)
        _tavelin_visit(${library} "")
    endforeach()
    foreach(library IN LISTS _core _windows)
        _tavelin_check_layer(${library})
    endforeach()
    foreach(library IN LISTS _core _windows)
        _tavelin_share_pch(${library})
    endforeach()

    add_library(tavelin_windows INTERFACE)
    target_link_libraries(tavelin_windows INTERFACE ${_windows})
    foreach(window IN LISTS _windows)
        get_target_property(_uses ${window} TAVELIN_USES)
        set(_window_uses "")
        foreach(used IN LISTS _uses)
            if(used IN_LIST _windows)
                list(APPEND _window_uses ${used})
            endif()
        endforeach()
        if(NOT _window_uses)
            set(_window_uses "(none)")
        endif()
        list(JOIN _window_uses ", " _shown)
        message(STATUS "Window library ${window} uses: ${_shown}")
    endforeach()

    foreach(library IN LISTS _core)
        _tavelin_closure(${library} _reached)
        foreach(window IN LISTS _windows)
            if(window IN_LIST _reached)
                message(FATAL_ERROR "Core library ${library} must not use the window library ${window}")
            endif()
        endforeach()
    endforeach()
    foreach(library IN LISTS _widget_free)
        _tavelin_closure(${library} _reached)
        if(Qt6::Widgets IN_LIST _reached)
            message(FATAL_ERROR "Library ${library} must not use Qt Widgets")
        endif()
    endforeach()
endfunction()
