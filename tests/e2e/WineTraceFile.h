// Wine's debugging output (and the standard error) of the program and of every process it starts,
// in a file, for the end-to-end tests that read what Wine printed.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace e2e {

// Wine's debugging output of the program and of every process it starts, in a file. They write
// to the standard error they inherit when the program starts, so the test's standard error and
// WINEDEBUG are redirected only while it starts.
class WineTraceFile {
  public:
    WineTraceFile(std::string path, const char* channels) : path_(std::move(path)) {
        if (const char* old = std::getenv("WINEDEBUG"))
            savedChannels_ = old;
        setenv("WINEDEBUG", channels, 1);
        std::fflush(stderr);
        savedStderr_ = dup(STDERR_FILENO);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        if (file >= 0) {
            dup2(file, STDERR_FILENO);
            close(file);
        }
    }
    ~WineTraceFile() { Restore(); }
    WineTraceFile(const WineTraceFile&) = delete;
    WineTraceFile& operator=(const WineTraceFile&) = delete;

    // Gives the test its own standard error and WINEDEBUG back; processes started before keep
    // writing to the file.
    void Restore() {
        if (savedStderr_ < 0)
            return;
        std::fflush(stderr);
        dup2(savedStderr_, STDERR_FILENO);
        close(savedStderr_);
        savedStderr_ = -1;
        if (savedChannels_)
            setenv("WINEDEBUG", savedChannels_->c_str(), 1);
        else
            unsetenv("WINEDEBUG");
    }

    std::string Text() const {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::optional<std::string> savedChannels_;
    int savedStderr_ = -1;
};

}  // namespace e2e
