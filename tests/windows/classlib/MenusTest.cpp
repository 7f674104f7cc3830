// Popup menus: the HMENU built from the item tree, and the chosen item's OnClick after the menu
// has closed. The menu is driven with keys posted to the thread while TrackPopupMenu runs. These
// tests run under Wine, so the menu takes its Wine path there (the stand-in owner); the path of
// Windows (the owner, hidden, to the foreground and WM_NULL after) cannot run here.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClasslibFixture.h"
#include "MenuOpenHook.h"
#include "classlib/Errors.h"
#include "classlib/Menus.h"

namespace {

struct ItemState {
    UINT type = 0, state = 0;
    std::wstring text;
    HMENU submenu = nullptr;
    UINT id = 0;
};

ItemState Inspect(HMENU menu, UINT position) {
    wchar_t text[64]{};
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = text;
    info.cch = 64;
    ItemState item;
    if (GetMenuItemInfoW(menu, position, TRUE, &info))
        item = ItemState{info.fType, info.fState, text, info.hSubMenu, info.wID};
    return item;
}

// How an item looks and acts, from its state bits: MF_GRAYED (bit 0) draws it grey and MF_DISABLED
// (bit 1) makes it do nothing. MFS_GRAYED holds both bits, so `state & MFS_GRAYED` is true for an
// item that is only disabled, which looks enabled and does nothing when chosen.
std::string Look(UINT state) {
    const bool grey = (state & MF_GRAYED) != 0;
    const bool disabled = (state & MF_DISABLED) != 0;
    if (grey)
        return "greyed";
    return disabled ? "disabled but drawn as enabled (MF_DISABLED without MF_GRAYED)" : "enabled";
}

TMenuItem* AddItem(TMenuItem& parent, const wchar_t* caption) {
    return parent.Add(std::make_unique<TMenuItem>(caption));
}

TEST(Menu, TheMenuIsBuiltFromTheVisibleItemsWithChecksGreyAndSeparators) {
    TMenuItem root;
    AddItem(root, L"Checked")->SetChecked(true);
    AddItem(root, L"-");
    AddItem(root, L"Grey")->SetEnabled(false);
    AddItem(root, L"Hidden")->SetVisible(false);
    TMenuItem* sub = AddItem(root, L"Submenu");
    AddItem(*sub, L"First");
    TMenuItem* second = AddItem(*sub, L"Second");
    second->SetChecked(true);
    second->SetEnabled(false);
    AddItem(root, L"-")->SetVisible(false);
    TMenuItem* last = AddItem(root, L"Last");
    ASSERT_EQ(root.Count(), 7);
    EXPECT_TRUE(root.Items(1)->IsSeparator());
    EXPECT_FALSE(root.Items(0)->IsSeparator());

    std::vector<TMenuItem*> commands;
    UniqueMenu menu = BuildPopupMenu(root, commands);
    ASSERT_EQ(GetMenuItemCount(menu.get()), 5);

    const ItemState checked = Inspect(menu.get(), 0);
    EXPECT_EQ(checked.text, L"Checked");
    EXPECT_NE(checked.state & MFS_CHECKED, 0u);
    EXPECT_EQ(Look(checked.state), "enabled");
    EXPECT_NE(Inspect(menu.get(), 1).type & MFT_SEPARATOR, 0u);
    const ItemState grey = Inspect(menu.get(), 2);
    EXPECT_EQ(grey.text, L"Grey");
    EXPECT_EQ(Look(grey.state), "greyed");
    EXPECT_EQ(grey.state & MFS_CHECKED, 0u);
    const ItemState submenu = Inspect(menu.get(), 3);
    EXPECT_EQ(submenu.text, L"Submenu");
    ASSERT_NE(submenu.submenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(submenu.submenu), 2);
    const ItemState inner = Inspect(submenu.submenu, 1);
    EXPECT_EQ(inner.text, L"Second");
    EXPECT_NE(inner.state & MFS_CHECKED, 0u);
    EXPECT_EQ(Look(inner.state), "greyed");
    const ItemState lastItem = Inspect(menu.get(), 4);
    EXPECT_EQ(lastItem.text, L"Last") << "the hidden separator is left out";

    // Command ids lead back to the items.
    ASSERT_GE(lastItem.id, 1u);
    ASSERT_LE(lastItem.id, commands.size());
    EXPECT_EQ(commands[lastItem.id - 1], last);
    EXPECT_EQ(commands[Inspect(submenu.submenu, 1).id - 1], second);
    EXPECT_THROW(root.Items(7), Exception);
}

class PopupTest : public ClasslibTest {
  protected:
    void SetUp() override {
        ClasslibTest::SetUp();
        first = AddItem(*menu.Items(), L"First");
        AddItem(*menu.Items(), L"Second")->SetVisible(false);
        third = AddItem(*menu.Items(), L"Third");
    }
    // Keys posted now are read by the menu's own loop once TrackPopupMenu runs.
    void PressWhenOpen(std::vector<WPARAM> keys) {
        onOpen.emplace([keys](HWND owner) {
            for (WPARAM key : keys) {
                PostMessageW(owner, WM_KEYDOWN, key, 0);
                PostMessageW(owner, WM_KEYUP, key, 0xC0000000);
            }
        });
    }
    static bool MenuWindowShown() {
        HWND menuWindow = FindWindowW(L"#32768", nullptr);
        return menuWindow && IsWindowVisible(menuWindow);
    }

    TPopupMenu menu;
    std::optional<MenuOpenHook> onOpen;
    TMenuItem* first = nullptr;
    TMenuItem* third = nullptr;
};

TEST_F(PopupTest, TheChosenItemsOnClickRunsAfterTheMenuHasClosed) {
    std::vector<std::string> clicks;
    bool menuShownDuringClick = true;
    first->OnClick = [&](TObject* sender) { clicks.push_back(sender == first ? "first" : "first?"); };
    third->OnClick = [&](TObject* sender) {
        clicks.push_back(sender == third ? "third" : "third?");
        menuShownDuringClick = MenuWindowShown();
    };
    PressWhenOpen({VK_DOWN, VK_DOWN, VK_RETURN});  // the hidden item is not in the menu
    menu.Popup(100, 100);
    EXPECT_EQ(clicks, std::vector<std::string>{"third"});
    EXPECT_FALSE(menuShownDuringClick);
}

// With no shown window of ours in front (the tray menu of a hidden main window), the menu's owner
// stands in for the focus while the menu is open, under the menu's corner, and goes again after.
TEST_F(PopupTest, WithNoShownWindowInFrontTheOwnerHoldsTheFocusWhileTheMenuIsOpen) {
    HWND owner = nullptr;
    bool shown = false, inFront = false;
    RECT place{};
    const MenuOpenHook onOpen([&](HWND menuOwner) {
        owner = menuOwner;
        shown = IsWindowVisible(owner) != FALSE;
        inFront = GetForegroundWindow() == owner;
        GetWindowRect(owner, &place);
        PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    menu.Popup(120, 90);
    ASSERT_NE(owner, nullptr) << "the menu did not open";
    EXPECT_TRUE(shown);
    EXPECT_TRUE(inFront);
    EXPECT_EQ(place.left, 120);
    EXPECT_EQ(place.top, 90);
    EXPECT_FALSE(IsWindowVisible(owner)) << "the stand-in stays on the screen after the menu";
}

// A shown window of ours in front is no proof that it has the keyboard (under Wine the X focus may
// be elsewhere), so the owner stands in for it as well, and that window is in front again after
// the menu.
TEST_F(PopupTest, WithAShownWindowInFrontTheOwnerStillHoldsTheFocusWhileTheMenuIsOpen) {
    HWND front = CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(front);
    SetForegroundWindow(front);
    HWND owner = nullptr;
    bool ownerShown = false;
    HWND foreground = nullptr;
    const MenuOpenHook onOpen([&](HWND menuOwner) {
        owner = menuOwner;
        ownerShown = IsWindowVisible(owner) != FALSE;
        foreground = GetForegroundWindow();
        PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    menu.Popup(120, 90);
    const HWND after = GetForegroundWindow();
    DestroyWindow(front);
    ASSERT_NE(owner, nullptr) << "the menu did not open";
    EXPECT_TRUE(ownerShown);
    EXPECT_EQ(foreground, owner);
    EXPECT_FALSE(IsWindowVisible(owner)) << "the stand-in stays on the screen after the menu";
    EXPECT_EQ(after, front) << "the window in front before the menu is not in front after it";
}

TEST_F(PopupTest, ACancelledMenuRunsNothing) {
    int clicks = 0;
    first->OnClick = third->OnClick = [&](TObject*) { ++clicks; };
    PressWhenOpen({VK_ESCAPE});
    menu.Popup(50, 60);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupTest, AnErrorInOnClickIsReportedAndPopupReturns) {
    first->OnClick = [](TObject*) { throw Exception(L"command failed"); };
    PressWhenOpen({VK_DOWN, VK_RETURN});
    menu.Popup(10, 10);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"command failed"});
}

}  // namespace
