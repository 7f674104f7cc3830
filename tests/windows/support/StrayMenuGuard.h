// A menu that opens where the test expects none (no MenuOpenHook waits for it) fails that test at
// once with a message and is closed, so that the menu's own message loop does not hold the whole
// test program until its time runs out and every later case with it. Installed on the thread that
// runs the tests, for the life of the program (TestMain.cpp).
#pragma once

#include <windows.h>

class StrayMenuGuard {
  public:
    StrayMenuGuard();
    ~StrayMenuGuard();
    StrayMenuGuard(const StrayMenuGuard&) = delete;
    StrayMenuGuard& operator=(const StrayMenuGuard&) = delete;

  private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD);

    HHOOK hook_ = nullptr;
};
