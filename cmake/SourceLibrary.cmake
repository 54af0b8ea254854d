# ringfall_source_library(NAME DIR... [EXCLUDE file...]) builds a static library from every .cpp
# below the DIRs, so adding a file never means editing a CMakeLists. Headers are included by their
# path from the repo root ("framework/base/StateMachine.h"). Folders with no sources yet give an
# interface library, so the layers link the same way from the first day.
function(ringfall_source_library name)
    cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir IN LISTS arg_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(excluded IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${excluded})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PRIVATE ringfall_options)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# ringfall_link(NAME [libs...]) links a source library publicly, whichever kind it is.
function(ringfall_link name)
    get_target_property(kind ${name} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(${name} INTERFACE ${ARGN})
    else()
        target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
endfunction()
