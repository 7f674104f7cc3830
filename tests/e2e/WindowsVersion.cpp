#include "WindowsVersion.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "PrefixProcesses.h"
#include "WineProcess.h"

namespace e2e {
namespace {

std::string AppDefaultsKey(const std::string& exeName) {
    return "HKCU\\Software\\Wine\\AppDefaults\\" + exeName;
}

}  // namespace

WindowsVersionOverride::WindowsVersionOverride(std::string exeName, const std::string& version)
    : exeName_(std::move(exeName)) {
    if (RunWine({"reg", "add", AppDefaultsKey(exeName_), "/v", "Version", "/d", version, "/f"}) != 0)
        throw std::runtime_error("wine reg add of the Windows version failed");
}

WindowsVersionOverride::~WindowsVersionOverride() {
    try {
        Remove(exeName_);
    } catch (...) {
        // A destructor must not throw; a leftover value shows in the next version test.
    }
}

void WindowsVersionOverride::Remove(const std::string& exeName) {
    // Only the value: the key also holds the program's other per-program settings (X11 Driver).
    RunWine({"reg", "delete", AppDefaultsKey(exeName), "/v", "Version", "/f"});
}

void WindowsVersionOverride::RemoveLeftover(const std::string& exeName) {
    // user.reg writes each key as [Software\\Wine\\AppDefaults\\<exe>] (backslashes doubled).
    std::ifstream in(CurrentWinePrefix() + "/user.reg");
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string key = "[software\\\\wine\\\\appdefaults\\\\" + exeName + "]";
    const auto lower = [](std::string& text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(saved);
    lower(key);
    if (saved.find(key) != std::string::npos)
        Remove(exeName);
}

}  // namespace e2e
