// A text label: a child window of its form that paints its own text in its own font, sizes
// itself to the text without wrapping, shows its hint as a tooltip, has its own cursor and
// reports clicks.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/Control.h"
#include "classlib/Handles.h"
#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

struct TFont {
    std::wstring Name = L"Tahoma";
    int Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
};

class TLabel : public TControl, private classlib::detail::WindowProcThunk {
  public:
    TLabel();
    ~TLabel() override;

    TFont Font;
    TColor Color = clBtnFace;  // background
    bool ShowHint = false;
    std::wstring Hint;
    TCursor Cursor = crDefault;
    TNotifyEvent OnClick;

    std::wstring Caption() const { return caption_; }
    // With AutoSize (always on here) the label takes the size of its text: the widest line and
    // all lines, in its font.
    void SetCaption(const std::wstring& caption);
    int Left() const { return left_; }
    void SetLeft(int left);
    int Top() const { return top_; }
    void SetTop(int top);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    HWND Handle() const { return TargetWindow(); }

    void ParentHandleCreated(HWND parentWindow) override;

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    HFONT FontHandle();
    void AutoSize();
    void UpdateWindow();
    void OnPaint();
    // Ends a press; a click when the press was on the label and the release is too.
    void OnRelease(POINT at);
    void AddTooltip();

    std::wstring caption_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool pressed_ = false;
    UniqueFont font_;
    std::wstring fontName_;
    int fontHeight_ = 0;
    UniqueWindow tooltip_;
};
