// Bitmaps to the clipboard. The clipboard gets a device-dependent copy (CF_BITMAP); the copy
// belongs to the clipboard only once SetClipboardData has taken it, and is deleted otherwise.
#include "classlib/Clipboard.h"

#include <windows.h>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Errors.h"
#include "classlib/Handles.h"

namespace {

// NOTE: OpenClipboard fails while another window has the clipboard open ("OpenClipboard function",
// Windows documentation), and other programs open it for a moment whenever it changes (clipboard
// managers and viewers, remote-desktop clients). The copy asks again every 15 ms for up to half a
// second before it reports the clipboard busy; the message loop waits no longer than that, and only
// while another program holds the clipboard.
constexpr DWORD kOpenRetryMs = 15;
constexpr ULONGLONG kOpenPatienceMs = 500;

bool OpenClipboardPatiently(HWND owner) noexcept {
    const ULONGLONG giveUp = ::GetTickCount64() + kOpenPatienceMs;
    while (!::OpenClipboard(owner)) {
        if (::GetTickCount64() >= giveUp)
            return false;
        ::Sleep(kOpenRetryMs);
    }
    return true;
}

// OpenClipboard (asked for again for a while) / CloseClipboard.
class ClipboardScope {
  public:
    explicit ClipboardScope(HWND owner) noexcept : open_(OpenClipboardPatiently(owner)) {}
    ~ClipboardScope() {
        if (open_)
            ::CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    explicit operator bool() const noexcept { return open_; }

  private:
    bool open_;
};

UniqueBitmap ScreenCompatibleCopy(TBitmap& bitmap) {
    WindowDc screen(nullptr);
    UniqueBitmap copy(::CreateCompatibleBitmap(screen.get(), bitmap.Width(), bitmap.Height()));
    UniqueDc dc(::CreateCompatibleDC(screen.get()));
    if (!copy || !dc)
        throw EOutOfResources(L"Out of system resources");
    SelectScope selection(dc.get(), copy.get());
    ::BitBlt(dc.get(), 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
    return copy;
}

TClipboard theClipboard;

}  // namespace

TClipboard& Clipboard() {
    return theClipboard;
}

void TClipboard::Assign(TBitmap& bitmap) {
    UniqueBitmap copy = ScreenCompatibleCopy(bitmap);
    // With no owner window EmptyClipboard leaves the clipboard without an owner and
    // SetClipboardData fails, so the application window opens it.
    ClipboardScope clipboard(Application->Handle());
    if (!clipboard)
        throw EClipboardException(L"Cannot open clipboard");
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_BITMAP, copy.get()))
        throw EClipboardException(L"Cannot write to clipboard");
    copy.release();  // the clipboard owns it now
}
