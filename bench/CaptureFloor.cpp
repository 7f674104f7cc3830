// capture_floor: what a live frame over a still screen cannot do without, alone in a process of
// its own, for the CPU benchmark (bench/cpu_bench.sh) to measure next to the program. At the
// program's start-up rate (a timer of 33 ms), each tick reads the cursor (GetCursorInfo), takes the
// screen's context, copies the source rectangle around the cursor (zoom 2, placed as a live frame
// places it) into a screen-sized surface like the program's Snapshot, and gives the context back.
// No window, no stretch, no present.
//
//   wine capture_floor.exe WINDOW_WIDTH WINDOW_HEIGHT
#include <windows.h>

#include <cstdlib>

#include "classlib/Bitmap.h"
#include "classlib/Handles.h"
#include "magnifier/MagnifierState.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const ScreenSize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MagnifierState state;
    state.WindowWidth = std::atoi(argv[1]);
    state.WindowHeight = std::atoi(argv[2]);
    state.ZoomFactor = 2;
    TBitmap snapshot;
    snapshot.SetSize(screen.Width, screen.Height);
    HDC dc = snapshot.Canvas().Handle();

    SetTimer(nullptr, 0, 33, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_TIMER)
            continue;
        CURSORINFO cursor{};
        cursor.cbSize = sizeof(cursor);
        if (!GetCursorInfo(&cursor))
            continue;
        CentreSourceOnPoint(state, cursor.ptScreenPos.x, cursor.ptScreenPos.y, screen);
        WindowDc screenDc(nullptr);
        BitBlt(dc, state.SourceLeft, state.SourceTop, state.SourceWidth, state.SourceHeight, screenDc.get(),
               state.SourceLeft, state.SourceTop, SRCCOPY | CAPTUREBLT);
    }
    return 0;
}
