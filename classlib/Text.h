// Conversions between the forms text takes in the program: the wide strings of Win32 and of the
// class layer, the UTF-16 text tables of the platform-free code, and UTF-8 (what() of exceptions).
#pragma once

#include <string>

// wchar_t is a UTF-16 code unit on Windows, so this is a plain copy.
std::wstring WideFromUtf16(const std::u16string& text);
// An empty string for text that cannot be converted.
std::wstring WideFromUtf8(const char* text);
std::string Utf8FromWide(const std::wstring& text);
