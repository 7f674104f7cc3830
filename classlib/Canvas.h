// A drawing surface over a device context that someone else owns (a bitmap's memory DC, or a
// window's paint DC during OnPaint). Pen and brush are plain colour records; they become GDI
// objects only when the DC is asked for, and a new object is made only when a colour changed.
#pragma once

#include <windows.h>

#include "classlib/Handles.h"
#include "classlib/Types.h"

class TIconHandle;

struct TPen {
    TColor Color = clBlack;
};
struct TBrush {
    TColor Color = clWhite;
};

class TCanvas {
  public:
    TPen Pen;
    TBrush Brush;

    TCanvas() = default;
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The DC with the current pen (solid, width 1) and brush (solid) selected into it.
    HDC Handle();
    void MoveTo(int x, int y);
    // Draws up to, not including, (x, y).
    void LineTo(int x, int y);
    // The icon at its natural size with its top-left corner at (x, y).
    void Draw(int x, int y, TIconHandle icon);

    // For the owner of the DC: start and stop drawing on it. Detach puts the DC's own objects back.
    void Attach(HDC dc) noexcept;
    void Detach() noexcept;

  private:
    void RealisePen();
    void RealiseBrush();

    HDC dc_ = nullptr;
    UniquePen pen_;
    TColor penColor_ = 0;
    UniqueBrush brush_;
    TColor brushColor_ = 0;
    HGDIOBJ originalPen_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
};
