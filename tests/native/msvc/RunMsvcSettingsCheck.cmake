# cmake -DSOURCE=<tree> -DBINARY=<folder> -DTOOLCHAIN=<MinGW toolchain file> -P RunMsvcSettingsCheck.cmake
# Configures the tree afresh in BINARY as the Visual Studio build would see it (MsvcSettingsCheck.cmake)
# and fails when that configuration fails or never ran the check.
file(REMOVE_RECURSE ${BINARY})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DMSVC=ON
            -DCMAKE_PROJECT_INCLUDE=${CMAKE_CURRENT_LIST_DIR}/MsvcSettingsCheck.cmake
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the configuration as the Visual Studio build failed")
endif()
if(NOT output MATCHES "QV-MSVC-SETTINGS: checked")
    message(FATAL_ERROR "the check of the Visual Studio build never ran")
endif()
