#include "WineProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace e2e {
namespace {

pid_t SpawnWine(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"wine"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, "wine", nullptr, nullptr, pointers.data(), environ);
    if (error != 0)
        throw std::runtime_error(std::string("cannot start wine: ") + std::strerror(error));
    return pid;
}

}  // namespace

WineProcess WineProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    return WineProcess(SpawnWine(all));
}

WineProcess::WineProcess(WineProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exitCode_(std::exchange(other.exitCode_, std::nullopt)) {}

WineProcess& WineProcess::operator=(WineProcess&& other) noexcept {
    if (this != &other) {
        Kill();
        pid_ = std::exchange(other.pid_, -1);
        exitCode_ = std::exchange(other.exitCode_, std::nullopt);
    }
    return *this;
}

WineProcess::~WineProcess() {
    Kill();
}

bool WineProcess::Reap(bool block) {
    if (pid_ < 0 || exitCode_)
        return true;
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    if (result < 0)
        exitCode_ = -1;  // not our child any more: nothing left to wait for
    else if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else
        exitCode_ = WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    return true;
}

bool WineProcess::IsRunning() {
    return pid_ >= 0 && !Reap(false);
}

std::optional<int> WineProcess::WaitForExit(std::chrono::milliseconds timeout) {
    WaitUntil([this] { return Reap(false); }, timeout);
    return exitCode_;
}

void WineProcess::Kill() {
    if (pid_ < 0 || Reap(false))
        return;
    kill(pid_, SIGKILL);
    Reap(true);
}

int RunWine(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    if (args.empty())
        throw std::invalid_argument("RunWine needs a program");
    auto process = WineProcess::Start(args.front(), {args.begin() + 1, args.end()});
    const auto code = process.WaitForExit(timeout);
    if (!code)
        throw std::runtime_error("wine " + args.front() + " did not finish in time");
    return *code;
}

}  // namespace e2e
