// The entry point of every Windows test program: GoogleTest's, with a guard against menus that
// open where a test expects none, and a crash that fails the program.
#include <gtest/gtest.h>

#include <string>

#include "CrashFails.h"
#include "StrayMenuGuard.h"

int main(int argc, char** argv) {
    FailOnCrash();
    testing::InitGoogleTest(&argc, argv);
    const StrayMenuGuard guard([](const std::string& what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
