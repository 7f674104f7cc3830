// The Windows version that Wine reports to one program, set in the prefix's registry
// (HKCU\Software\Wine\AppDefaults\<exe>\Version, e.g. "nt40" for major version 4) for the life
// of this object. The prefix outlives the test, so the value is always deleted again.
#pragma once

#include <string>

namespace e2e {

class WindowsVersionOverride {
  public:
    // Throws std::runtime_error when `wine reg add` fails.
    WindowsVersionOverride(std::string exeName, const std::string& version);
    ~WindowsVersionOverride();
    WindowsVersionOverride(const WindowsVersionOverride&) = delete;
    WindowsVersionOverride& operator=(const WindowsVersionOverride&) = delete;

    // Deletes the override of exeName.
    static void Remove(const std::string& exeName);
    // Deletes an override of exeName that an interrupted run left in the prefix. Reads the
    // prefix's saved registry (user.reg) first, so that it costs nothing when there is none; call
    // it before the program's first start in a test, while no wineserver holds newer values.
    static void RemoveLeftover(const std::string& exeName);

  private:
    std::string exeName_;
};

}  // namespace e2e
