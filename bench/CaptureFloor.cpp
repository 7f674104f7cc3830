// capture_floor: what a live frame over a still screen cannot do without, alone in a process of
// its own, for the CPU benchmark (bench/cpu_bench.sh) to measure next to the program. At the
// program's start-up rate (a timer of 33 ms), each tick reads the cursor (GetCursorInfo), takes the
// screen's context, copies the source rectangle around the cursor into a screen-sized 32-bpp DIB
// section, and gives the context back. No window, no stretch, no present.
//
//   wine capture_floor.exe SOURCE_WIDTH SOURCE_HEIGHT
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "classlib/Handles.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const int sourceWidth = std::atoi(argv[1]);
    const int sourceHeight = std::atoi(argv[2]);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = screenWidth;
    info.bmiHeader.biHeight = -screenHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    UniqueBitmap surface(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueDc dc(CreateCompatibleDC(nullptr));
    if (!surface || !dc)
        return 1;
    SelectScope selected(dc.get(), surface.get());

    SetTimer(nullptr, 0, 33, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_TIMER)
            continue;
        CURSORINFO cursor{};
        cursor.cbSize = sizeof(cursor);
        if (!GetCursorInfo(&cursor))
            continue;
        const int left =
            std::max(0, std::min(static_cast<int>(cursor.ptScreenPos.x) - sourceWidth / 2, screenWidth - sourceWidth));
        const int top = std::max(
            0, std::min(static_cast<int>(cursor.ptScreenPos.y) - sourceHeight / 2, screenHeight - sourceHeight));
        WindowDc screen(nullptr);
        BitBlt(dc.get(), left, top, sourceWidth, sourceHeight, screen.get(), left, top, SRCCOPY | CAPTUREBLT);
    }
    return 0;
}
