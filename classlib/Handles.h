// Move-only owners of Win32 handles, one type per acquire/release pair, so that a handle is
// always given back the way it was taken (a GetDC handle with ReleaseDC and its HWND, a memory DC
// with DeleteDC) and never twice. Shared handles (stock objects, LoadIcon of a system icon,
// LR_SHARED images) are never put into these.
#pragma once

#include <windows.h>

#include <utility>

template <class T, class Traits>
class UniqueHandle {
  public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(T handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    T get() const noexcept { return handle_; }
    T release() noexcept { return std::exchange(handle_, nullptr); }
    void reset(T handle = nullptr) noexcept {
        T old = std::exchange(handle_, handle);
        if (old)
            Traits::Close(old);
    }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

  private:
    T handle_ = nullptr;
};

struct GdiObjectTraits {
    static void Close(HGDIOBJ object) noexcept { ::DeleteObject(object); }
};
struct MemoryDcTraits {
    static void Close(HDC dc) noexcept { ::DeleteDC(dc); }
};
struct IconTraits {
    static void Close(HICON icon) noexcept { ::DestroyIcon(icon); }
};
struct MenuTraits {
    static void Close(HMENU menu) noexcept { ::DestroyMenu(menu); }
};
struct WindowTraits {
    static void Close(HWND hwnd) noexcept { ::DestroyWindow(hwnd); }
};

template <class T>
using UniqueGdiObject = UniqueHandle<T, GdiObjectTraits>;
using UniquePen = UniqueGdiObject<HPEN>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueRegion = UniqueGdiObject<HRGN>;
using UniqueDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

// GetDC / ReleaseDC. Keeps the HWND that ReleaseDC needs; WindowDc(nullptr) is the whole screen.
class WindowDc {
  public:
    WindowDc() noexcept = default;
    explicit WindowDc(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDc() { reset(); }
    WindowDc(WindowDc&& other) noexcept : hwnd_(other.hwnd_), dc_(other.release()) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        if (this != &other) {
            reset();
            hwnd_ = other.hwnd_;
            dc_ = other.release();
        }
        return *this;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const noexcept { return dc_; }
    HWND window() const noexcept { return hwnd_; }
    // The caller takes over the ReleaseDC (with window()).
    HDC release() noexcept { return std::exchange(dc_, nullptr); }
    void reset() noexcept {
        if (HDC dc = std::exchange(dc_, nullptr))
            ::ReleaseDC(hwnd_, dc);
    }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

  private:
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;
};

// SelectObject, restoring the object it replaced when the scope ends.
class SelectScope {
  public:
    SelectScope() noexcept = default;
    SelectScope(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {
        if (!previous_ || previous_ == HGDI_ERROR) {
            dc_ = nullptr;
            previous_ = nullptr;
        }
    }
    ~SelectScope() { reset(); }
    SelectScope(SelectScope&& other) noexcept : dc_(other.dc_), previous_(other.release()) {}
    SelectScope& operator=(SelectScope&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = other.dc_;
            previous_ = other.release();
        }
        return *this;
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

    // The object that was selected before and is put back at the end.
    HGDIOBJ get() const noexcept { return previous_; }
    HGDIOBJ release() noexcept { return std::exchange(previous_, nullptr); }
    void reset() noexcept {
        if (HGDIOBJ previous = std::exchange(previous_, nullptr))
            ::SelectObject(dc_, previous);
    }
    explicit operator bool() const noexcept { return previous_ != nullptr; }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// BeginPaint / EndPaint for one WM_PAINT.
class PaintDc {
  public:
    explicit PaintDc(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &paint_)) {}
    ~PaintDc() {
        if (dc_)
            ::EndPaint(hwnd_, &paint_);
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC get() const noexcept { return dc_; }
    const PAINTSTRUCT& paint() const noexcept { return paint_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};
