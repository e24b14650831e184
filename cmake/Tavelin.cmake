# Project-wide helpers: one static library per source folder, tests found by name.

# Libraries that open no window of their own; they never call into the window libraries.
set(TAVELIN_CORE_LIBS framework model storage platform)
# Window libraries may call each other freely: they are linked as one group.
set(TAVELIN_WINDOW_LIBS main_window word_fill clues templates dictionaries clue_library printing
    export preferences shell)

set(TAVELIN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

if(TAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The build's own number, shown after the version; release builds set it on the command line.
set(TAVELIN_BUILD_NUMBER 0 CACHE STRING "Build number shown with the version")

set(TAVELIN_BUILT_LIBS "")

# Adds the static library of one folder under src/, from every source file in it.
function(tavelin_folder_library name)
    file(GLOB _sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
    if(NOT _sources)
        return()
    endif()
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${TAVELIN_WARNINGS})
    target_compile_definitions(${name} PUBLIC
        TAVELIN_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
        TAVELIN_VERSION_MINOR=${PROJECT_VERSION_MINOR}
        TAVELIN_VERSION_PATCH=${PROJECT_VERSION_PATCH}
        TAVELIN_BUILD_NUMBER=${TAVELIN_BUILD_NUMBER})
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
    if(NOT TAVELIN_CORE_ONLY)
        target_link_libraries(${name} PUBLIC Qt6::PrintSupport)
    endif()
    set(TAVELIN_BUILT_LIBS ${TAVELIN_BUILT_LIBS} ${name} PARENT_SCOPE)
endfunction()
