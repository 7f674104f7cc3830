# The Visual Studio build (MSVC): a program that needs nothing beside it and carries one manifest.
# Included before any target is made; on other compilers it changes nothing.
#
# NOTE: the C and C++ runtime is linked statically (/MT, /MTd in Debug), as the MinGW build links
# its own: with policy CMP0091 NEW (from CMake 3.15) "MSVC runtime library flags are selected by
# an abstraction", CMAKE_MSVC_RUNTIME_LIBRARY, which initialises every target's
# MSVC_RUNTIME_LIBRARY; the default is the DLL runtime, which a user would have to install
# (CMake documentation: "CMP0091", "CMAKE_MSVC_RUNTIME_LIBRARY", "MSVC_RUNTIME_LIBRARY").
cmake_policy(SET CMP0091 NEW)
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

# NOTE: the program's resource script embeds its manifest as resource 1 (RT_MANIFEST); the linker
# makes one of its own by default ("/MANIFEST (Create side-by-side assembly manifest)": "The default
# is /MANIFEST", and "A manifest file is not created if you specify /MANIFEST:NO"; in a Visual Studio
# project the option is the Generate Manifest property), which would give the executable a second
# manifest or fail with a duplicate resource.
function(qv_own_manifest_only target)
    if(MSVC)
        target_link_options(${target} PRIVATE /MANIFEST:NO)
    endif()
endfunction()
