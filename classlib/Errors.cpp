#include "classlib/Errors.h"

#include <utility>

#include "classlib/Text.h"

Exception::Exception(std::wstring message) : message_(std::move(message)), narrow_(Utf8FromWide(message_)) {}
