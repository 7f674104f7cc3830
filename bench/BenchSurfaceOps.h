// The real surface operations with two additions for the benchmark and the soak: the cursor's
// position can be set (frames at chosen points, the cursor's shape still the one the system
// reports), and the surfaces are kept in view as they are made, so that the benchmark can
// time the platform's share of a frame on the very surfaces the renderer draws on.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "magnifier/Win32SurfaceOps_win.h"

class BenchSurfaceOps : public Win32SurfaceOps {
  public:
    // While set, every cursor reading is at this point.
    std::optional<POINT> CursorAt;

    // The surfaces the renderer holds now; null before they are made and once they are freed.
    TBitmap* Snapshot() const { return snapshot_; }
    TBitmap* Scratch() const { return scratch_; }
    TBitmap* Stretched() const { return stretched_; }
    TBitmap* Output() const { return output_; }

    Surfaces MakeSurfaces(SurfaceSizes sizes) override {
        const bool desktop = sizes.Desktop.Width > 0 && sizes.Desktop.Height > 0;
        return Surfaces{desktop ? Kept(sizes.Desktop, snapshot_) : nullptr, Kept(sizes.Window, scratch_),
                        Kept(sizes.Window, stretched_), Kept(sizes.Window, output_)};
    }

    std::optional<CursorSample> ReadCursor() override {
        std::optional<CursorSample> sample = Win32SurfaceOps::ReadCursor();
        if (sample && CursorAt)
            sample->Position = *CursorAt;
        return sample;
    }

  private:
    // A surface that clears the pointer kept to it when the renderer frees it.
    class KeptSurface : public TBitmap {
      public:
        KeptSurface(ScreenSize size, TBitmap*& slot) : slot_(slot) {
            SetSize(size.Width, size.Height);
            slot_ = this;
        }
        ~KeptSurface() override {
            if (slot_ == this)
                slot_ = nullptr;
        }
        KeptSurface(const KeptSurface&) = delete;
        KeptSurface& operator=(const KeptSurface&) = delete;

      private:
        TBitmap*& slot_;
    };

    static std::unique_ptr<TBitmap> Kept(ScreenSize size, TBitmap*& slot) {
        return std::make_unique<KeptSurface>(size, slot);
    }

    TBitmap* snapshot_ = nullptr;
    TBitmap* scratch_ = nullptr;
    TBitmap* stretched_ = nullptr;
    TBitmap* output_ = nullptr;
};
