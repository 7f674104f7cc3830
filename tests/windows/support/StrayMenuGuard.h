// A menu that opens where the test expects none (no MenuOpenHook waits for it) is reported at once
// (a test program fails that test, the soak its run) and closed, so that the menu's own message
// loop does not hold the whole program until its time runs out and every later case with it.
// Installed on the thread that drives the main window, for the life of the program (TestMain.cpp,
// the soak).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class StrayMenuGuard {
  public:
    // report gets what opened, once for each such menu.
    explicit StrayMenuGuard(std::function<void(const std::string& what)> report);
    ~StrayMenuGuard();
    StrayMenuGuard(const StrayMenuGuard&) = delete;
    StrayMenuGuard& operator=(const StrayMenuGuard&) = delete;

  private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD);

    inline static std::function<void(const std::string&)> report_;
    HHOOK hook_ = nullptr;
};
