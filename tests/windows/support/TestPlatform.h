// Test doubles of the operations the main window is given: the real screen and cursor unless a
// test says otherwise, and a shell that records what it is asked to open instead of starting a
// browser.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Errors.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/Win32SurfaceOps_win.h"

class TestSurfaceOps : public Win32SurfaceOps {
  public:
    // The screen's size while set (a display change, surfaces too large to be made): a desktop of
    // that one monitor.
    std::optional<ScreenSize> Screen;
    // The desktop while set, before Screen (monitors added and removed, another primary).
    std::optional<Desktop> Monitors;
    // The cursor's position while set; false: it cannot be read. The cursor drawn at it is the
    // one the system reports when the frame draws it.
    std::function<bool(POINT&)> Cursor;
    // The text cursor of the program in front while set; none otherwise (the tests' desktop has no
    // program in front to follow).
    std::optional<Rect> TextCursor;
    // How often the window said that the display settings changed.
    int ScreenChanges = 0;
    // While set, every stretch fails as drawing does when GDI has run out of objects.
    bool StretchFails = false;
    // How many renders (stretches of a source) and layered-window updates the program made.
    int Stretches = 0;
    int LayeredUpdates = 0;
    // The source extents the last stretch read, as the renderer gave them (in the coordinates of
    // the surface it stretched from, mirrored axes with negative extents); none before the first.
    std::optional<StretchSource> LastStretch;

    // The surfaces the renderer holds now, as they were made; null before they are made and once
    // they are freed.
    TBitmap* Snapshot() const { return snapshot_; }
    TBitmap* Scratch() const { return scratch_; }
    TBitmap* Stretched() const { return stretched_; }
    TBitmap* Output() const { return output_; }

    Desktop CurrentDesktop() override {
        if (Monitors)
            return *Monitors;
        return Screen ? Desktop(*Screen) : Win32SurfaceOps::CurrentDesktop();
    }
    // The primary monitor's size, where the window starts.
    ScreenSize CurrentScreenSize() {
        const Rect primary = CurrentDesktop().Primary().Area;
        return {primary.Width, primary.Height};
    }
    void ScreenChanged() override {
        ++ScreenChanges;
        Win32SurfaceOps::ScreenChanged();
    }
    Surfaces MakeSurfaces(SurfaceSizes sizes) override {
        std::unique_ptr<WatchedSurface> snapshot;
        if (sizes.Desktop.Width > 0 && sizes.Desktop.Height > 0)
            snapshot = std::make_unique<WatchedSurface>(sizes.Desktop);
        auto scratch = std::make_unique<WatchedSurface>(sizes.Window);
        auto stretched = std::make_unique<WatchedSurface>(sizes.Window);
        auto output = std::make_unique<WatchedSurface>(sizes.Window);
        if (snapshot)
            snapshot->Watch(snapshot_);
        scratch->Watch(scratch_);
        stretched->Watch(stretched_);
        output->Watch(output_);
        return Surfaces{std::move(snapshot), std::move(scratch), std::move(stretched), std::move(output)};
    }
    std::optional<Rect> ReadTextCursor() override { return TextCursor; }
    std::optional<CursorSample> ReadCursor() override {
        if (!Cursor)
            return Win32SurfaceOps::ReadCursor();
        POINT position{};
        if (!Cursor(position))
            return std::nullopt;
        return CursorSample{position};
    }
    void Stretch(HDC dst, int width, int height, HDC src, const StretchSource& source) override {
        if (StretchFails)
            throw EOutOfResources(L"Out of system resources");
        ++Stretches;
        Win32SurfaceOps::Stretch(dst, width, height, src, source);
        LastStretch = source;
    }

    bool UpdateLayered(HWND window, const POINT* position, SIZE size, HDC source) override {
        ++LayeredUpdates;
        return Win32SurfaceOps::UpdateLayered(window, position, size, source);
    }

  private:
    // A surface that clears the double's pointer to it when the renderer frees it.
    class WatchedSurface : public TBitmap {
      public:
        explicit WatchedSurface(ScreenSize size) { SetSize(size.Width, size.Height); }
        ~WatchedSurface() override {
            if (slot_ && *slot_ == this)
                *slot_ = nullptr;
        }
        void Watch(TBitmap*& slot) {
            slot = this;
            slot_ = &slot;
        }

      private:
        TBitmap** slot_ = nullptr;
    };

    TBitmap* snapshot_ = nullptr;
    TBitmap* scratch_ = nullptr;
    TBitmap* stretched_ = nullptr;
    TBitmap* output_ = nullptr;
};

// A desktop of one 640 x 480 screen with the cursor resting at (100, 100), the state's start-up values for it,
// and the renderer's pen and surfaces made: where a test of the renderer without a window begins.
inline void StartOnSmallScreen(TestSurfaceOps& ops, MagnifierState& state, Renderer& renderer) {
    ops.Screen = ScreenSize{640, 480};
    ops.Cursor = [](POINT& p) {
        p = POINT{100, 100};
        return true;
    };
    SetCreationDefaults(state, *ops.Screen);
    renderer.CreateBorderPen();
    renderer.StartMagnifying(ops.CurrentDesktop());
}

class RecordingShellOpener : public ShellOpener {
  public:
    struct Call {
        HWND Parent;
        std::wstring Address;
    };
    void Open(HWND parent, const std::wstring& address) override { calls_.push_back({parent, address}); }
    const std::vector<Call>& Calls() const { return calls_; }

  private:
    std::vector<Call> calls_;
};
