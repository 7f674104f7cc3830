// A screen whose size changes without WM_DISPLAYCHANGE (under Wine, a change made outside the
// program): wherever the window next meets the screen, it is rebuilt as after a display change:
// surfaces at the new size, the window kept on the new screen with its size, the view applied
// again, and the window shown again if it was shown (or when that is what the user just asked
// for), hidden otherwise.
#include <windows.h>

#include <functional>
#include <string>

#include "AppFixture.h"

namespace {

constexpr ScreenSize kSmaller{1024, 600};

class UnannouncedDisplayChangeTest : public AppFixture {};

struct Case {
    const char* Name;
    TViewModes View;
    bool ShownBefore;
    // What the user or the program does next, the screen having changed its size meanwhile.
    std::function<void(TMainForm&)> Next;
    bool ShownAfter;
    // The screen's new size.
    ScreenSize Screen = kSmaller;
};

// A press and a move with its button held: a drag begun on the vanished window would move the
// window away from where the screen's change put it.
void Press(TMainForm& form) {
    SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 60));
    SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
}

const Case kCases[] = {
    {"the live view's next ticks", vmOutside, true, [](TMainForm&) { PumpFor(300); }, true},
    {"a press on the lens", vmFreezed, true, Press, true},
    {"Fix Window size", vmOutside, true,
     [](TMainForm& form) { MenuItemOf(form, "FixWindowsize1").OnClick(&MenuItemOf(form, "FixWindowsize1")); }, true},
    {"showing the hidden live window", vmOutside, false, [](TMainForm& form) { form.Show(); }, true},
    {"showing the hidden lens", vmFreezed, false, [](TMainForm& form) { form.Show(); }, true},
    {"the live view's next ticks, the height alone changed",
     vmOutside,
     true,
     [](TMainForm&) { PumpFor(300); },
     true,
     {1280, 600}},
};

TEST_F(UnannouncedDisplayChangeTest, IsFollowedAsIfTheMessageHadCome) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        Platform().Screen = ScreenSize{1280, 800};
        SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800));
        // 240 x 240 in the top-right corner, beyond the smaller screen's right edge.
        ChooseView(vmOutside);
        DragWindowTo(1280 - 240, 0);
        ChooseView(c.View);
        if (c.ShownBefore)
            Form().Show();
        PumpFor(100);
        ASSERT_EQ(Form().Visible(), c.ShownBefore) << "the window changed with the screen as it was";
        ASSERT_TRUE(SurfacesAre({1280, 800}));
        ASSERT_EQ(WindowRect().left, 1280 - 240);
        const int messages = Platform().ScreenChanges;

        Platform().Screen = c.Screen;
        c.Next(Form());

        EXPECT_EQ(Platform().ScreenChanges, messages) << "no WM_DISPLAYCHANGE is sent here";
        EXPECT_TRUE(SurfacesAre(c.Screen)) << "the surfaces keep the old screen's size";
        EXPECT_EQ(WindowPlace(), (Rect{c.Screen.Width - 240, 0, 240, 240}))
            << "the window was not moved onto the new screen with its size (or a drag moved it)";
        EXPECT_EQ(CheckedIn(8), std::vector<int>{c.View == vmOutside ? 1 : 0});
        EXPECT_EQ(Form().Visible(), c.ShownAfter);
        EXPECT_EQ(Named("Hide1").Caption(), c.ShownAfter ? L"Hide" : L"Show");
        EXPECT_EQ(frameTimer.Running(), c.ShownAfter && c.View == vmOutside);
        if (c.View == vmFreezed)
            EXPECT_EQ(ShownSource(), (Rect{c.Screen.Width - 240 + 60, 60, 120, 120}))
                << "the lens is not centred on the window again";

        // Back to the old size, announced this time, for the next case.
        Form().Hide();
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
