// The errors the class layer raises. They carry a wide message for the application's error box
// and a UTF-8 copy for what().
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
  public:
    explicit Exception(std::wstring message);
    const std::wstring& Message() const { return message_; }
    const char* what() const noexcept override { return narrow_.c_str(); }

  private:
    std::wstring message_;
    std::string narrow_;
};

// A bitmap, device context or window could not be created.
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};

class EClipboardException : public Exception {
  public:
    using Exception::Exception;
};
