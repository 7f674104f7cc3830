// The Wine processes of this test run's prefix. The prefix (WINEPREFIX of the environment)
// belongs to the test run, so the tests may end its processes; processes of any other prefix or
// user are never touched.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// WINEPREFIX of the environment; throws std::runtime_error when it is unset, so that nothing
// can act on the user's default prefix.
std::string CurrentWinePrefix();

// Running processes whose environment has this run's WINEPREFIX and whose program (first
// command-line word, Unix or Windows path) is named exeName, compared without case.
std::vector<pid_t> FindPrefixProcesses(std::string_view exeName);

// SIGKILL to each process that FindPrefixProcesses(exeName) returns.
void KillPrefixProcesses(std::string_view exeName);

}  // namespace e2e
