#include "app/Startup.h"

#include <objbase.h>
#include <windows.h>

#include <string>

#include "app/MainForm.h"
#include "classlib/Application.h"
#include "classlib/BoxClearOf.h"
#include "classlib/Errors.h"
#include "classlib/WineDetection.h"
#include "magnifier/Win32SurfaceOps_win.h"

namespace {

constexpr DWORD kErrorBoxStyle = MB_TOPMOST | MB_ICONERROR;

bool SystemTooOld() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);  // 276
    // Not tested: a failed call leaves the major version 0, which refuses.
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#endif
    GetVersionExW(&version);
    return version.dwMajorVersion < 5;
}

bool AnotherInstanceRuns() {
    // The handle is kept for the life of the process; ownership ends with it.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"QUORVINDALE");
    // Only a time-out means another owner; an abandoned mutex (an instance that was killed) is
    // ours now, and a failed wait lets the start go on.
    return WaitForSingleObject(mutex, 0) == WAIT_TIMEOUT;
}

// NOTE: under Wine the running instance's main window is an override-redirect X window (the
// program keeps it out of the window manager's hands), and the X server keeps such a window above
// every window that the window manager stacks, this box included, whatever the windows' z-order
// says: a box in the middle of the screen under a window there could be neither seen nor clicked.
// So under Wine the box keeps clear of that window. On Windows both are topmost and the box, shown
// later, stands above it, as the system centres it.
HWND RunningInstanceUnderWine() {
    if (!classlib::RunningUnderWine())
        return nullptr;
    return FindWindowW(L"QvForm", L"Quorvindale");  // the class of every form of ours (classlib/Form.cpp)
}

// The shell's "open" may use COM objects, which want the calling thread in a single-threaded
// apartment. Joined once for the life of the program, left when it ends.
class ComApartment {
  public:
    ComApartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (joined_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool joined_;
};

}  // namespace

int RunQuorvindale() {
    return RunQuorvindale(std::make_unique<Win32SurfaceOps>());
}

int RunQuorvindale(std::unique_ptr<SurfaceOps> surfaceOps) {
    if (SystemTooOld()) {
        MessageBoxW(GetDesktopWindow(), L"The Windows 2000/XP operating systems or above is required!", L"Quorvindale",
                    kErrorBoxStyle);
        return 0;
    }
    if (AnotherInstanceRuns()) {
        classlib::MessageBoxClearOf(RunningInstanceUnderWine(), GetDesktopWindow(),
                                    L"Quorvindale is already running!\r\nClose this to run another one.",
                                    L"Quorvindale v8", kErrorBoxStyle);
        return 0;
    }

    const ComApartment com;
    Application->Initialize();
    Application->MainFormOnTaskBar = false;
    Application->SetTitle(L"Quorvindale");

    // A failure while the main window is made (its components' windows, its surfaces) would
    // leave a window that cannot draw: report it and end with an error code instead of running
    // on. An error in the window's definition leaves no window; one in its creation handler
    // leaves a half-made window, destroyed here.
    bool failed = false;
    std::wstring startError;
    Application->OnException = [&failed, &startError](const std::wstring& message) {
        if (!failed)
            startError = message;
        failed = true;
    };
    try {
        Application->CreateForm(MainForm, std::move(surfaceOps), std::make_unique<Win32ShellOpener>());
    } catch (const std::exception& e) {
        Application->HandleException(e);
    } catch (...) {
        Application->HandleException(Exception(L"Unknown error"));
    }
    Application->OnException = nullptr;
    if (failed) {
        Application->DestroyForm(MainForm);
        MainForm = nullptr;
        const std::wstring text = L"Quorvindale could not start:\r\n" + startError;
        MessageBoxW(GetDesktopWindow(), text.c_str(), L"Quorvindale", kErrorBoxStyle);
        return 1;
    }

    Application->Run();
    return 0;
}
