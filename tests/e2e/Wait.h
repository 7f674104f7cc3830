// Polling with a deadline. Wine takes seconds to start a program, so the default deadline is
// generous; a condition that holds returns at the next poll.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kDefaultDeadline = 15s;
constexpr std::chrono::milliseconds kPollPeriod = 50ms;

// Calls done() until it returns true or the deadline passes; returns its last result.
template <class Condition>
bool WaitUntil(Condition&& done, std::chrono::milliseconds timeout = kDefaultDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollPeriod);
    }
}

}  // namespace e2e
