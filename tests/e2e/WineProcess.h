// A Windows program started under Wine as a child of the test, with the test's environment
// (DISPLAY, WINEPREFIX, WINEDEBUG from the harness). Started by its path, the Unix process that
// `wine` becomes is the Windows process itself: its exit status is the program's exit code, its
// windows carry its pid (_NET_WM_PID), and killing it kills the program (the wineserver sees it
// go, as if it had been ended from Task Manager).
// NOTE: a bare name such as `wine notepad` is started as another process and `wine` ends at
// once; always pass a path.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Wait.h"

namespace e2e {

class WineProcess {
  public:
    // Runs `wine program args...`. Throws std::runtime_error when it cannot be spawned.
    static WineProcess Start(const std::string& program, const std::vector<std::string>& args = {});

    WineProcess(WineProcess&& other) noexcept;
    WineProcess& operator=(WineProcess&& other) noexcept;
    WineProcess(const WineProcess&) = delete;
    WineProcess& operator=(const WineProcess&) = delete;
    // Kills the process if it is still running.
    ~WineProcess();

    pid_t Pid() const { return pid_; }
    bool IsRunning();
    // The exit code once the process has ended (waits up to timeout); nullopt while it runs.
    // A process ended by a signal reports minus the signal number.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultDeadline);
    // SIGKILL, then reaps the process. Does nothing once it has ended.
    void Kill();

  private:
    explicit WineProcess(pid_t pid) : pid_(pid) {}
    bool Reap(bool block);

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs `wine args...` to the end and returns its exit code; kills it and throws
// std::runtime_error when it takes longer than timeout.
int RunWine(const std::vector<std::string>& args, std::chrono::milliseconds timeout = kDefaultDeadline);

}  // namespace e2e
