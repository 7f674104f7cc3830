#include "PrefixProcesses.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {
namespace {

// NUL-separated entries of /proc/<pid>/<file>; empty when unreadable (ended, or another user's).
std::vector<std::string> ReadNulList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        items.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Wine shows a Windows program's command line in /proc, e.g. "C:\path\Quorvindale.exe" or the
// Unix path it was started with.
std::string_view ProgramName(std::string_view commandWord) {
    const std::size_t slash = commandWord.find_last_of("/\\");
    return slash == std::string_view::npos ? commandWord : commandWord.substr(slash + 1);
}

}  // namespace

std::string CurrentWinePrefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr || *prefix == '\0')
        throw std::runtime_error(
            "WINEPREFIX is not set: run the end-to-end tests through tests/harness/with-display.sh");
    return prefix;
}

std::vector<pid_t> FindPrefixProcesses(std::string_view exeName) {
    const std::string wanted = "WINEPREFIX=" + CurrentWinePrefix();
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        const auto command = ReadNulList(entry.path() / "cmdline");
        if (command.empty() || !SameNoCase(ProgramName(command.front()), exeName))
            continue;
        const auto environment = ReadNulList(entry.path() / "environ");
        if (std::find(environment.begin(), environment.end(), wanted) != environment.end())
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

void KillPrefixProcesses(std::string_view exeName) {
    for (pid_t pid : FindPrefixProcesses(exeName))
        kill(pid, SIGKILL);
}

}  // namespace e2e
