#include "classlib/Label.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

namespace {
const classlib::detail::WindowClass kLabelClass{L"QuorvindaleLabel", 0};
}  // namespace

TLabel::TLabel() = default;

TLabel::~TLabel() {
    tooltip_.reset();
    DestroyTargetWindow();
}

HFONT TLabel::FontHandle() {
    if (!font_ || fontName_ != Font.Name || fontHeight_ != Font.Height) {
        font_.reset(CreateFontW(Font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                Font.Name.c_str()));
        fontName_ = Font.Name;
        fontHeight_ = Font.Height;
    }
    return font_.get();
}

void TLabel::AutoSize() {
    WindowDc screen(nullptr);
    SelectScope font(screen.get(), FontHandle());
    RECT r{0, 0, 0, 0};
    // An empty caption still takes one line's height.
    const std::wstring text = caption_.empty() ? std::wstring(L" ") : caption_;
    DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
    width_ = caption_.empty() ? 0 : r.right - r.left;
    height_ = r.bottom - r.top;
    UpdateWindow();
}

void TLabel::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    AutoSize();
}

void TLabel::SetLeft(int left) {
    left_ = left;
    UpdateWindow();
}

void TLabel::SetTop(int top) {
    top_ = top;
    UpdateWindow();
}

void TLabel::SetVisible(bool visible) {
    visible_ = visible;
    if (HWND hwnd = TargetWindow())
        ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void TLabel::UpdateWindow() {
    if (HWND hwnd = TargetWindow()) {
        SetWindowPos(hwnd, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (tooltip_) {
            TOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.hwnd = hwnd;
            info.uId = 1;
            GetClientRect(hwnd, &info.rect);
            SendMessageW(tooltip_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
}

void TLabel::ParentHandleCreated(HWND parentWindow) {
    if (TargetWindow())
        return;
    CreateTargetWindow(kLabelClass, 0, WS_CHILD | (visible_ ? WS_VISIBLE : 0), L"",
                       RECT{left_, top_, left_ + width_, top_ + height_}, parentWindow);
    AddTooltip();
}

void TLabel::AddTooltip() {
    if (!ShowHint || Hint.empty())
        return;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    if (!tooltip_)
        return;
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = Handle();
    info.uId = 1;
    info.lpszText = Hint.data();
    GetClientRect(Handle(), &info.rect);
    SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void TLabel::OnPaint() {
    PaintDc paint(Handle());
    RECT r;
    GetClientRect(Handle(), &r);
    UniqueBrush background(CreateSolidBrush(ColorToRGB(Color)));
    FillRect(paint.get(), &r, background.get());
    SelectScope font(paint.get(), FontHandle());
    SetBkMode(paint.get(), TRANSPARENT);
    SetTextColor(paint.get(), ColorToRGB(Font.Color));
    DrawTextW(paint.get(), caption_.c_str(), static_cast<int>(caption_.size()), &r, DT_NOPREFIX | DT_LEFT);
}

void TLabel::OnRelease(POINT at) {
    const bool wasPressed = std::exchange(pressed_, false);
    if (::GetCapture() == Handle())
        ::ReleaseCapture();
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (wasPressed && ::PtInRect(&client, at) && OnClick)
        OnClick(this);
}

LRESULT TLabel::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETCURSOR:
            ::SetCursor(CursorHandle(Cursor));
            return TRUE;
        case WM_LBUTTONDOWN:
            // The release comes here wherever it happens: a click is a press and a release both
            // on the label, and a release anywhere ends the press.
            pressed_ = true;
            ::SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP:
            OnRelease(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}
