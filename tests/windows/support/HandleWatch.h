// Watches, for the life of the object, the handles this program makes and counts those still
// alive, by kind, as the platform sees them; what the system's own counts would show where they
// are missing (GetGuiResources reads 0 under Wine). The program's calls that make a handle are
// replaced through its import table (ImportHook), each handle made is recorded, and Live() asks
// the system which of them are still alive, forgetting the others. Asking beats pairing each
// make with its destroy: DestroyMenu frees the submenus too, DestroyWindow the windows a window
// owns, and a handle given to the system (a bitmap put on the clipboard) lives as long as the
// system keeps it.
//
// Handles made before the watch starts, and those made inside system libraries, are not seen.
// A selection that is never put back needs no count of its own: an object selected into a DC
// is not deleted ("DeleteObject function", Windows documentation: it fails for an object
// selected into a DC; Wine 8 reports success but keeps the object until it is deselected), so
// it stays alive and shows among the GDI objects. Only one watch may live at a time.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <mutex>

#include "ImportHook.h"

class HandleWatch {
  public:
    struct Counts {
        long GdiObjects = 0;  // bitmaps, pens, brushes, fonts
        long MemoryDcs = 0;
        long WindowDcs = 0;  // from GetDC, until their ReleaseDC
        long Icons = 0;      // loaded as the program's own (not shared)
        long Menus = 0;
        long Windows = 0;
    };

    HandleWatch() {
        active_ = this;
        for (const Replacement& r : kReplacements)
            hooks_.emplace_back(r.Dll, r.Function, r.Address);
    }
    ~HandleWatch() {
        hooks_.clear();
        active_ = nullptr;
    }
    HandleWatch(const HandleWatch&) = delete;
    HandleWatch& operator=(const HandleWatch&) = delete;

    // The handles made since the watch started that are alive now.
    Counts Live() {
        std::lock_guard lock(mutex_);
        Counts counts;
        for (auto it = handles_.begin(); it != handles_.end();) {
            if (Alive(it->first, it->second)) {
                ++Field(counts, it->second.kind);
                ++it;
            } else {
                it = handles_.erase(it);
            }
        }
        for (const auto& [dc, taken] : windowDcs_)
            counts.WindowDcs += taken;
        return counts;
    }

  private:
    // Of the handles recorded by value; window DCs are recorded apart, by how often each is held.
    enum class Kind { GdiObject, MemoryDc, Icon, Menu, Window };
    struct Record {
        Kind kind;
        DWORD objectType;  // of a GDI object or DC as made: the handle reused for another type is not it
    };
    struct Replacement {
        const char* Dll;
        const char* Function;
        void* Address;
    };
    // The position of each function in kReplacements, and so of its hook in hooks_.
    enum Slot {
        kCreateCompatibleDC,
        kCreateCompatibleBitmap,
        kCreateDIBSection,
        kCreatePen,
        kExtCreatePen,
        kCreateSolidBrush,
        kCreateFontW,
        kGetIconInfo,
        kGetDC,
        kReleaseDC,
        kLoadImageW,
        kCreatePopupMenu,
        kCreateWindowExW,
    };

    static long& Field(Counts& counts, Kind kind) {
        switch (kind) {
            case Kind::GdiObject:
                return counts.GdiObjects;
            case Kind::MemoryDc:
                return counts.MemoryDcs;
            case Kind::Icon:
                return counts.Icons;
            case Kind::Menu:
                return counts.Menus;
            case Kind::Window:
                break;
        }
        return counts.Windows;
    }

    template <class Function>
    static Function Original(Slot slot) {
        return reinterpret_cast<Function>(active_->hooks_[slot].Original());
    }

    static bool Alive(void* handle, const Record& record) {
        switch (record.kind) {
            case Kind::GdiObject:
            case Kind::MemoryDc:
                return GetObjectType(handle) == record.objectType;
            case Kind::Icon: {
                // GetIconInfo fails for a destroyed icon; for a live one it hands out copies of
                // its bitmaps, given back at once.
                ICONINFO info{};
                if (!Original<decltype(&::GetIconInfo)>(kGetIconInfo)(static_cast<HICON>(handle), &info))
                    return false;
                if (info.hbmColor)
                    DeleteObject(info.hbmColor);
                if (info.hbmMask)
                    DeleteObject(info.hbmMask);
                return true;
            }
            case Kind::Menu:
                return IsMenu(static_cast<HMENU>(handle));
            case Kind::Window:
                break;
        }
        return IsWindow(static_cast<HWND>(handle));
    }

    template <class Handle>
    static Handle Keep(Kind kind, Handle handle) {
        if (!handle)
            return handle;
        const DWORD type = kind == Kind::GdiObject || kind == Kind::MemoryDc ? GetObjectType(handle) : 0;
        std::lock_guard lock(active_->mutex_);
        active_->handles_[handle] = Record{kind, type};
        return handle;
    }

    static HDC WINAPI MakeCompatibleDc(HDC dc) {
        return Keep(Kind::MemoryDc, Original<decltype(&::CreateCompatibleDC)>(kCreateCompatibleDC)(dc));
    }
    static HBITMAP WINAPI MakeCompatibleBitmap(HDC dc, int width, int height) {
        return Keep(Kind::GdiObject,
                    Original<decltype(&::CreateCompatibleBitmap)>(kCreateCompatibleBitmap)(dc, width, height));
    }
    static HBITMAP WINAPI
    MakeDibSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
        return Keep(Kind::GdiObject,
                    Original<decltype(&::CreateDIBSection)>(kCreateDIBSection)(dc, info, usage, bits, section, offset));
    }
    static HPEN WINAPI MakePen(int style, int width, COLORREF colour) {
        return Keep(Kind::GdiObject, Original<decltype(&::CreatePen)>(kCreatePen)(style, width, colour));
    }
    static HPEN WINAPI MakeExtPen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count, const DWORD* dashes) {
        return Keep(Kind::GdiObject,
                    Original<decltype(&::ExtCreatePen)>(kExtCreatePen)(style, width, brush, count, dashes));
    }
    static HBRUSH WINAPI MakeSolidBrush(COLORREF colour) {
        return Keep(Kind::GdiObject, Original<decltype(&::CreateSolidBrush)>(kCreateSolidBrush)(colour));
    }
    static HFONT WINAPI MakeFont(int height,
                                 int width,
                                 int escapement,
                                 int orientation,
                                 int weight,
                                 DWORD italic,
                                 DWORD underline,
                                 DWORD strikeOut,
                                 DWORD charSet,
                                 DWORD precision,
                                 DWORD clip,
                                 DWORD quality,
                                 DWORD pitch,
                                 LPCWSTR face) {
        return Keep(Kind::GdiObject, Original<decltype(&::CreateFontW)>(kCreateFontW)(
                                         height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                         charSet, precision, clip, quality, pitch, face));
    }
    // Hands out copies of the icon's bitmaps, which the caller deletes.
    static BOOL WINAPI ReadIconInfo(HICON icon, ICONINFO* info) {
        const BOOL read = Original<decltype(&::GetIconInfo)>(kGetIconInfo)(icon, info);
        if (read) {
            Keep(Kind::GdiObject, info->hbmColor);
            Keep(Kind::GdiObject, info->hbmMask);
        }
        return read;
    }
    // A window DC is not deleted but given back, and the same handle is given out again: it is
    // counted from its GetDC to its ReleaseDC, not asked after.
    static HDC WINAPI TakeDc(HWND hwnd) {
        const HDC dc = Original<decltype(&::GetDC)>(kGetDC)(hwnd);
        if (dc) {
            std::lock_guard lock(active_->mutex_);
            ++active_->windowDcs_[dc];
        }
        return dc;
    }
    static int WINAPI GiveDc(HWND hwnd, HDC dc) {
        {
            std::lock_guard lock(active_->mutex_);
            auto it = active_->windowDcs_.find(dc);
            if (it != active_->windowDcs_.end() && --it->second == 0)
                active_->windowDcs_.erase(it);
        }
        return Original<decltype(&::ReleaseDC)>(kReleaseDC)(hwnd, dc);
    }
    // A bitmap is a GDI object, an icon or cursor an icon; a shared image belongs to the system.
    static HANDLE WINAPI LoadImageOf(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags) {
        const HANDLE image = Original<decltype(&::LoadImageW)>(kLoadImageW)(module, name, type, width, height, flags);
        if (flags & LR_SHARED)
            return image;
        return Keep(type == IMAGE_BITMAP ? Kind::GdiObject : Kind::Icon, image);
    }
    static HMENU WINAPI MakePopupMenu() {
        return Keep(Kind::Menu, Original<decltype(&::CreatePopupMenu)>(kCreatePopupMenu)());
    }
    static HWND WINAPI MakeWindow(DWORD exStyle,
                                  LPCWSTR windowClass,
                                  LPCWSTR title,
                                  DWORD style,
                                  int x,
                                  int y,
                                  int width,
                                  int height,
                                  HWND parent,
                                  HMENU menu,
                                  HINSTANCE module,
                                  void* param) {
        return Keep(Kind::Window,
                    Original<decltype(&::CreateWindowExW)>(kCreateWindowExW)(
                        exStyle, windowClass, title, style, x, y, width, height, parent, menu, module, param));
    }

    // In the order of Slot: the calls of this program that make a handle of its own (objdump -p
    // of its executable lists what it imports). A call not imported is not hooked.
    inline static const Replacement kReplacements[] = {
        {"gdi32.dll", "CreateCompatibleDC", reinterpret_cast<void*>(&MakeCompatibleDc)},
        {"gdi32.dll", "CreateCompatibleBitmap", reinterpret_cast<void*>(&MakeCompatibleBitmap)},
        {"gdi32.dll", "CreateDIBSection", reinterpret_cast<void*>(&MakeDibSection)},
        {"gdi32.dll", "CreatePen", reinterpret_cast<void*>(&MakePen)},
        {"gdi32.dll", "ExtCreatePen", reinterpret_cast<void*>(&MakeExtPen)},
        {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(&MakeSolidBrush)},
        {"gdi32.dll", "CreateFontW", reinterpret_cast<void*>(&MakeFont)},
        {"user32.dll", "GetIconInfo", reinterpret_cast<void*>(&ReadIconInfo)},
        {"user32.dll", "GetDC", reinterpret_cast<void*>(&TakeDc)},
        {"user32.dll", "ReleaseDC", reinterpret_cast<void*>(&GiveDc)},
        {"user32.dll", "LoadImageW", reinterpret_cast<void*>(&LoadImageOf)},
        {"user32.dll", "CreatePopupMenu", reinterpret_cast<void*>(&MakePopupMenu)},
        {"user32.dll", "CreateWindowExW", reinterpret_cast<void*>(&MakeWindow)},
    };

    inline static HandleWatch* active_ = nullptr;
    std::deque<ImportHook> hooks_;
    std::mutex mutex_;
    std::map<void*, Record> handles_;
    // Each window DC taken and not yet given back, with how many times it is held (a window with
    // a DC of its own gives the same one to every GetDC).
    std::map<HDC, long> windowDcs_;
};
