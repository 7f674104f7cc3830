# Windows test programs. Every program lands in bin/ beside Quorvindale.exe, and its name is
# written to windows-tests.cmake, which the native configuration reads to run it under Wine.
# SERIAL: a program that measures time and runs with no other test beside it.

# A GoogleTest program, built with the machine's GoogleTest sources and the same toolchain, with
# the tests' own entry point (tests/windows/support/TestMain.cpp).
function(qv_add_windows_test name)
    cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qv_test_main)
    if(ARG_SERIAL)
        qv_register_windows_test(${name} SERIAL)
    else()
        qv_register_windows_test(${name})
    endif()
endfunction()

# A program made elsewhere that passes with exit code 0 and fails otherwise.
function(qv_register_windows_test name)
    cmake_parse_arguments(ARG "SERIAL" "" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QV_WINDOWS_TESTS ${name})
    if(ARG_SERIAL)
        set_property(GLOBAL APPEND PROPERTY QV_WINDOWS_SERIAL_TESTS ${name})
    endif()
endfunction()

# Called once, after every folder that registers a program.
function(qv_write_windows_test_list)
    get_property(tests GLOBAL PROPERTY QV_WINDOWS_TESTS)
    get_property(serial GLOBAL PROPERTY QV_WINDOWS_SERIAL_TESTS)
    file(WRITE ${CMAKE_BINARY_DIR}/windows-tests.cmake
         "set(QV_WINDOWS_TESTS ${tests})\nset(QV_WINDOWS_SERIAL_TESTS ${serial})\n")
endfunction()
