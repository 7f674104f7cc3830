// Reads a message box as the user sees it, for the end-to-end tests: window_texts.exe CAPTION
// writes the text of each child window of the visible dialog box of that caption (its message and
// its buttons) to the standard output, one a line, in UTF-8. Exit code 0 when such a box was
// found, 1 when not.
#include <windows.h>

#include <string>

namespace {

struct Search {
    std::wstring Caption;
    HWND Found = nullptr;
};

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770" && TextOf(window) == search.Caption) {
        search.Found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK WriteText(HWND child, LPARAM) {
    const std::wstring text = TextOf(child) + L"\n";
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Search search;
    const std::string caption = argv[1];
    search.Caption.resize(caption.size());
    search.Caption.resize(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, caption.data(), static_cast<int>(caption.size()),
                                                     search.Caption.data(), static_cast<int>(search.Caption.size()))));
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.Found)
        return 1;
    EnumChildWindows(search.Found, WriteText, 0);
    return 0;
}
