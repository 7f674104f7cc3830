#include "classlib/Composition.h"

#include <windows.h>
// After windows.h, which it needs.
#include <versionhelpers.h>

#include "classlib/SystemFunction.h"
#include "classlib/WineDetection.h"

namespace classlib {

namespace {

using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using DwmFlushFn = HRESULT(WINAPI*)();

struct DesktopWindowManager {
    DwmIsCompositionEnabledFn IsCompositionEnabled = nullptr;
    DwmFlushFn Flush = nullptr;
    bool AlwaysComposed = false;
};

// NOTE: under Wine, which draws every window straight to its X window, dwmapi's
// DwmIsCompositionEnabled reports composition off and DwmFlush does nothing but print a "fixme"
// (Wine 8's dlls/dwmapi): the library is not even loaded there. dwmapi.dll exists from Windows
// Vista on; on Windows XP there is nothing to wait for either.
const DesktopWindowManager& Dwm() {
    static const DesktopWindowManager dwm = [] {
        if (RunningUnderWine())
            return DesktopWindowManager{};
        // NOTE: "As of Windows 8, DWM composition is always enabled", but DwmIsCompositionEnabled
        // reports it only to a program whose manifest declares Windows 8 compatibility, which this
        // one does not ("DwmIsCompositionEnabled function"). Without that declaration the version
        // read is 6.2 from Windows 8 on, so IsWindows8OrGreater holds there all the same
        // ("IsWindows8OrGreater function", "Targeting your application for Windows").
        return DesktopWindowManager{SystemFunction<DwmIsCompositionEnabledFn>(L"dwmapi.dll", "DwmIsCompositionEnabled"),
                                    SystemFunction<DwmFlushFn>(L"dwmapi.dll", "DwmFlush"),
                                    ::IsWindows8OrGreater() != FALSE};
    }();
    return dwm;
}

}  // namespace

void WaitForComposedDesktop() {
    const DesktopWindowManager& dwm = Dwm();
    if (!dwm.IsCompositionEnabled || !dwm.Flush)
        return;
    // NOTE: DwmFlush "issues a flush call that blocks the caller until the next call to a Present
    // method, when all of the Microsoft DirectX surface updates that are currently outstanding have
    // been made" (DwmFlush function, learn.microsoft.com/windows/win32/api/dwmapi/nf-dwmapi-dwmflush). With
    // composition off (Windows 7's basic themes; it is always on from Windows 8) windows are drawn
    // to the screen directly and nothing is waited for. Before Windows 8 it is asked each time: the
    // user can switch it while the program runs.
    BOOL enabled = FALSE;
    if (dwm.AlwaysComposed || (SUCCEEDED(dwm.IsCompositionEnabled(&enabled)) && enabled))
        dwm.Flush();
}

}  // namespace classlib
