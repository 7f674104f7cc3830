# Run at the end of project() of the real tree (CMAKE_PROJECT_INCLUDE) configured as the Visual
# Studio build would see it: the MinGW toolchain stands in for the compiler and MSVC is set by hand,
# as CMake's MSVC compiler setup sets it. Once every folder is in, it checks what the Visual Studio
# build is given and fails the configuration when something is missing.
if(NOT PROJECT_NAME STREQUAL "Quorvindale")
    return()  # GoogleTest's own projects
endif()

function(qv_check_msvc_settings)
    set(faults "")
    cmake_policy(GET CMP0091 runtimePolicy)
    if(NOT runtimePolicy STREQUAL "NEW")
        list(APPEND faults "policy CMP0091 is ${runtimePolicy}, not NEW: CMAKE_MSVC_RUNTIME_LIBRARY is ignored")
    endif()
    set(static "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    set(targets Quorvindale)
    foreach(extra app_tests classlib_tests gtest gtest_main)
        if(TARGET ${extra})
            list(APPEND targets ${extra})
        endif()
    endforeach()
    foreach(target ${targets})
        get_target_property(runtime ${target} MSVC_RUNTIME_LIBRARY)
        if(NOT runtime STREQUAL static)
            list(APPEND faults "${target} links the runtime \"${runtime}\", not the static one")
        endif()
    endforeach()
    get_target_property(linkOptions Quorvindale LINK_OPTIONS)
    if(NOT "/MANIFEST:NO" IN_LIST linkOptions)
        list(APPEND faults "Quorvindale's link options (${linkOptions}) keep the linker's own manifest")
    endif()
    if(faults)
        list(JOIN faults "\n  " text)
        message(FATAL_ERROR "The Visual Studio build is not as meant:\n  ${text}")
    endif()
    message(STATUS "QV-MSVC-SETTINGS: checked ${targets}: static runtime, one manifest")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qv_check_msvc_settings)
