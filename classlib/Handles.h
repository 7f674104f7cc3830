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
        if (T old = std::exchange(handle_, handle))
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
struct HookTraits {
    static void Close(HHOOK hook) noexcept { ::UnhookWindowsHookEx(hook); }
};

template <class T>
using UniqueGdiObject = UniqueHandle<T, GdiObjectTraits>;
using UniquePen = UniqueGdiObject<HPEN>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;
using UniqueHook = UniqueHandle<HHOOK, HookTraits>;

// A handle given back together with the value it was taken from: a GetDC handle with its window,
// the object a selection replaced with its DC.
template <class Context, class T, class Traits>
class UniqueHandleIn {
  public:
    UniqueHandleIn() noexcept = default;
    UniqueHandleIn(Context context, T handle) noexcept : context_(context), handle_(handle) {}
    ~UniqueHandleIn() { reset(); }
    UniqueHandleIn(UniqueHandleIn&& other) noexcept
        : context_(other.context_), handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandleIn& operator=(UniqueHandleIn&& other) noexcept {
        if (this != &other) {
            reset();
            context_ = other.context_;
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    UniqueHandleIn(const UniqueHandleIn&) = delete;
    UniqueHandleIn& operator=(const UniqueHandleIn&) = delete;

    T get() const noexcept { return handle_; }
    void reset() noexcept {
        if (T handle = std::exchange(handle_, nullptr))
            Traits::Close(context_, handle);
    }

  private:
    Context context_ = nullptr;
    T handle_ = nullptr;
};

struct WindowDcTraits {
    static void Close(HWND hwnd, HDC dc) noexcept { ::ReleaseDC(hwnd, dc); }
};
struct SelectionTraits {
    static void Close(HDC dc, HGDIOBJ previous) noexcept { ::SelectObject(dc, previous); }
};

// GetDC / ReleaseDC. Keeps the HWND that ReleaseDC needs; WindowDc(nullptr) is the whole screen.
class WindowDc : private UniqueHandleIn<HWND, HDC, WindowDcTraits> {
  public:
    explicit WindowDc(HWND hwnd) noexcept : UniqueHandleIn(hwnd, ::GetDC(hwnd)) {}
    using UniqueHandleIn::get;
};

// SelectObject, restoring the object it replaced when the scope ends.
class SelectScope : private UniqueHandleIn<HDC, HGDIOBJ, SelectionTraits> {
  public:
    SelectScope() noexcept = default;
    SelectScope(HDC dc, HGDIOBJ object) noexcept : UniqueHandleIn(dc, Select(dc, object)) {}
    using UniqueHandleIn::reset;

  private:
    // The object the new one replaced; none when the selection failed.
    static HGDIOBJ Select(HDC dc, HGDIOBJ object) noexcept {
        HGDIOBJ previous = ::SelectObject(dc, object);
        return previous == HGDI_ERROR ? nullptr : previous;
    }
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

  private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};
