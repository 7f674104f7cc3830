// The application object and its hidden window. The window carries the title and the icon, owns
// the forms when MainFormOnTaskBar is false (owned windows get no taskbar button), and receives
// the deferred-release message of caFree forms, so a form is destroyed only after the message
// that closed it has been handled.
#include "classlib/Application.h"

#include <algorithm>
#include <new>

#include "classlib/BoxClearOf.h"
#include "classlib/Errors.h"
#include "classlib/Text.h"
#include "classlib/WineDetection.h"

namespace {

constexpr UINT kReleaseFormMessage = WM_APP + 0x100;
constexpr classlib::detail::WindowClass kApplicationClass{L"QvApplication", 0};

TApplication theApplication;

// The text the user is shown for an error.
std::wstring MessageOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return L"Out of memory";
    return WideFromUtf8(e.what());
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::~TApplication() {
    DestroyAllForms();
    DestroyTargetWindow();
}

void TApplication::Initialize() {
    if (!postedMessageFilter_)
        postedMessageFilter_.emplace();
    if (!icon_.Handle()) {
        HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), L"MAINICON");
        icon_ = TIconHandle(icon ? icon : ::LoadIconW(nullptr, IDI_APPLICATION));
    }
    if (TargetWindow())
        return;
    // Never shown: the main form hides it on show, so it only ever owns.
    HWND hwnd = CreateTargetWindow(kApplicationClass, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                   title_.c_str(), RECT{0, 0, 0, 0}, nullptr);
    ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.Handle()));
    ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.Handle()));
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (HWND hwnd = TargetWindow())
        ::SetWindowTextW(hwnd, title_.c_str());
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(OwnedForm{std::move(form), nextSerial_++});
}

void TApplication::Run() {
    terminated_ = false;
    if (!mainForm_)
        return;
    running_ = true;
    try {
        mainForm_->Show();
    } catch (const std::exception& e) {
        HandleException(e);
    }
    MSG msg;
    while (!terminated_) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        DispatchOne(msg);
    }
    terminated_ = true;
    running_ = false;
    DestroyAllForms();
}

void TApplication::Terminate() {
    terminated_ = true;
    ::PostQuitMessage(0);
}

void TApplication::DispatchOne(const MSG& msg) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

void TApplication::HandleException(const std::exception& e) {
    const std::wstring message = MessageOf(e);
    struct ReportingScope {
        int& depth;
        explicit ReportingScope(int& d) : depth(d) { ++depth; }
        ~ReportingScope() { --depth; }
    } reporting(reporting_);
    if (OnException) {
        OnException(message);
        return;
    }
    const HWND mainWindow = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : nullptr;
    if (mainWindow && classlib::RunningUnderWine()) {
        ShowErrorUnderWine(mainWindow, message);
        return;
    }
    ::MessageBoxW(mainWindow ? mainWindow : TargetWindow(), message.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

// NOTE: Wine hands a window that owns a framed window (the box) to the window manager at its next
// move or frame, and never takes it back: the main window would be placed, framed and stacked by
// the window manager from then on (docs/platform-notes.md). So under Wine the box is owned by the
// application window, and the main window is disabled while it is open, as a box disables its
// owner (MB_APPLMODAL, the default: "the user must respond to the message box before continuing
// work in the window identified by the hWnd parameter", MessageBoxW in the Windows documentation).
// The main window, which Wine keeps above every framed window, is kept clear of the box too.
void TApplication::ShowErrorUnderWine(HWND mainWindow, const std::wstring& message) {
    const bool wasEnabled = ::EnableWindow(mainWindow, FALSE) == 0;  // 0: it was enabled
    classlib::MessageBoxClearOf(mainWindow, TargetWindow(), message.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    if (wasEnabled && ::IsWindow(mainWindow))
        ::EnableWindow(mainWindow, TRUE);
}

// The message names the form by its serial only and destroys only a form that asked for it: the
// same message posted by another program, with any values, destroys nothing else.
void TApplication::ReleaseForm(TForm* form) {
    auto it =
        std::find_if(forms_.begin(), forms_.end(), [form](const auto& owned) { return owned.Form.get() == form; });
    if (it == forms_.end())
        return;
    it->Released = true;
    ::PostMessageW(TargetWindow(), kReleaseFormMessage, it->Serial, 0);
}

void TApplication::DestroyReleasedForm(WPARAM serial) {
    auto it = std::find_if(forms_.begin(), forms_.end(),
                           [&](const auto& owned) { return owned.Released && owned.Serial == serial; });
    if (it != forms_.end())
        DestroyForm(it->Form.get());
}

void TApplication::DestroyForm(TForm* form) {
    auto it =
        std::find_if(forms_.begin(), forms_.end(), [form](const auto& owned) { return owned.Form.get() == form; });
    if (it == forms_.end())
        return;  // already gone (released twice, or destroyed at the end of Run)
    std::unique_ptr<TForm> doomed = std::move(it->Form);
    forms_.erase(it);
    if (doomed.get() == mainForm_) {
        mainForm_ = nullptr;
        if (running_)
            Terminate();
    }
    // OnDestroy runs before the derived class's members are destroyed.
    doomed->DestroyHandle();
    doomed.reset();
}

void TApplication::DestroyAllForms() noexcept {
    while (!forms_.empty()) {
        std::unique_ptr<TForm> last = std::move(forms_.back().Form);
        forms_.pop_back();
        if (last.get() == mainForm_)
            mainForm_ = nullptr;
        last->DestroyHandle();
        last.reset();
    }
}

LRESULT TApplication::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (msg) {
        case kReleaseFormMessage: DestroyReleasedForm(wParam); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}
