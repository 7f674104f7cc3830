# Windows test programs: GoogleTest built from the machine's sources with the same toolchain.
# Every program lands in bin/ beside Quorvindale.exe, and its name is written to
# windows-tests.cmake, which the native configuration reads to run it under Wine. SERIAL: a program
# that measures time and runs with no other test beside it.
function(qv_add_windows_test name)
    cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
    set_property(GLOBAL APPEND PROPERTY QV_WINDOWS_TESTS ${name})
    if(ARG_SERIAL)
        set_property(GLOBAL APPEND PROPERTY QV_WINDOWS_SERIAL_TESTS ${name})
    endif()
endfunction()

function(qv_write_windows_test_list)
    get_property(tests GLOBAL PROPERTY QV_WINDOWS_TESTS)
    get_property(serial GLOBAL PROPERTY QV_WINDOWS_SERIAL_TESTS)
    file(WRITE ${CMAKE_BINARY_DIR}/windows-tests.cmake
         "set(QV_WINDOWS_TESTS ${tests})\nset(QV_WINDOWS_SERIAL_TESTS ${serial})\n")
endfunction()
