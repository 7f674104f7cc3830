# The layers of the program, stated by the folders themselves. At the top of its CMakeLists.txt a
# folder calls
#
#   qv_layer(<folder> [PLATFORM_FREE | WIN_SUFFIX] [USES <folders...>])
#
# naming the folders whose headers its code may include (its own always): PLATFORM_FREE, no file
# of it uses the Windows API or the class layer; WIN_SUFFIX, only its files named *_win.* do;
# neither, any file may. Every folder states its layer in both configurations, also one that
# builds only for Windows.
#
# qv_check_layers(), once every folder is in, writes the table to layers.txt in the build folder
# and makes the build check every #include of those folders against it (tools/check_layers.py)
# before any target of the tree is built: a wrong include fails the build.
function(qv_layer folder)
    cmake_parse_arguments(ARG "PLATFORM_FREE;WIN_SUFFIX" "" "USES" ${ARGN})
    if(ARG_PLATFORM_FREE AND ARG_WIN_SUFFIX)
        message(FATAL_ERROR "qv_layer(${folder}): PLATFORM_FREE or WIN_SUFFIX, not both")
    elseif(ARG_PLATFORM_FREE)
        set(kind platform-free)
    elseif(ARG_WIN_SUFFIX)
        set(kind win-suffix)
    else()
        set(kind windows)
    endif()
    list(JOIN ARG_USES " " uses)
    string(STRIP "${folder} ${kind}: ${uses}" line)
    set_property(GLOBAL APPEND PROPERTY QV_LAYERS "${line}")
    set_property(GLOBAL APPEND PROPERTY QV_LAYER_DIRS ${PROJECT_SOURCE_DIR}/${folder})
endfunction()

function(qv_check_layers)
    get_property(lines GLOBAL PROPERTY QV_LAYERS)
    get_property(dirs GLOBAL PROPERTY QV_LAYER_DIRS)
    list(JOIN lines "\n" table)
    # Rewritten only when it changes, so that an unchanged table does not start the check again.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt
         CONTENT "# <folder> <kind>: <folders whose headers it may include>, from qv_layer()\n${table}\n" @ONLY)
    if(NOT Python3_Interpreter_FOUND)
        message(STATUS "Python 3 not found: the includes are not checked against the layers")
        return()
    endif()
    set(sources "")
    foreach(dir ${dirs})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp ${dir}/*.c)
        list(APPEND sources ${found})
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/layers-checked.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check_layers.py
                --layers ${CMAKE_BINARY_DIR}/layers.txt ${PROJECT_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${CMAKE_BINARY_DIR}/layers.txt ${sources}
        COMMENT "Checking the includes against the layers (layers.txt)"
        VERBATIM)
    add_custom_target(qv_layers ALL DEPENDS ${stamp})
    # Every target of the tree waits for the check, also those that compile a folder's sources
    # themselves (the sanitized core); GoogleTest's, from outside the tree, do not.
    set(pending ${PROJECT_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        foreach(subdir ${subdirs})
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdir} NORMALIZE inside)
            if(inside)
                list(APPEND pending ${subdir})
            endif()
        endforeach()
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(REMOVE_ITEM targets qv_layers)
        foreach(target ${targets})
            add_dependencies(${target} qv_layers)
        endforeach()
    endwhile()
endfunction()
