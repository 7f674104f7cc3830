// Popup menus as a tree of items. The Win32 menu is built from the tree each time it is shown,
// so captions, checks and visibility set by code are always what the user sees.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Handles.h"
#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

class TMenuItem : public TObject {
  public:
    explicit TMenuItem(std::wstring caption = L"");
    std::wstring Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption) { caption_ = caption; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    TNotifyEvent OnClick;
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    // Returns the added item.
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    bool IsSeparator() const { return caption_ == L"-"; }

  private:
    std::wstring caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// Builds the popup menu for the children of root: invisible items are left out, "-" becomes a
// separator, items with children become submenus. commands[id - 1] is the item of command id.
UniqueMenu BuildPopupMenu(const TMenuItem& root, std::vector<TMenuItem*>& commands);

class TPopupMenu : public TObject, private classlib::detail::WindowProcThunk {
  public:
    TPopupMenu();
    ~TPopupMenu() override;

    // Root item; the top-level items are Items()->Items(i).
    TMenuItem* Items() { return &root_; }
    // Shows the menu at the screen point, its owner brought to the foreground first, and waits for
    // it to close, then runs the chosen item's OnClick.
    void Popup(int x, int y);

  private:
    // The hidden window that owns the open menu.
    HWND OwnerWindow();
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(UINT id);
    // The two ways of showing the menu, one chosen for the platform.
    void PopupOnWindows(UniqueMenu menu, HWND owner, int x, int y);
    void PopupUnderWine(UniqueMenu menu, HWND owner, int x, int y);

    TMenuItem root_;
    std::vector<TMenuItem*> commands_;
};
