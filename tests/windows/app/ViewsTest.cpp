// The two views and the changes between them, against the real screen: what a live frame copies
// into Snapshot, the cursor in it, the lens view's partial refresh, zoom and "Fix Window size",
// the wheel, the live view's drags and the menu on a right release, double clicks, and the
// rebuild after a change of display resolution (the window shown again if it was shown).
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace {

constexpr std::uint32_t kMarker = 0x123456;  // 0x00RRGGBB, never on the screen here
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

bool Inside(const Rect& r, int x, int y) {
    return x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
}

class ViewsTest : public AppFixture {
  protected:
    // Every pixel of Snapshot outside the given rectangles still holds the marker; reports the
    // first one that does not.
    testing::AssertionResult MarkerOutside(const std::vector<Rect>& kept) {
        TBitmap& s = *Platform().Snapshot();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                bool skip = false;
                for (const Rect& r : kept)
                    skip = skip || Inside(r, x, y);
                if (!skip && SnapshotAt(x, y) != kMarker)
                    return testing::AssertionFailure()
                           << "(" << x << ", " << y << ") is 0x" << std::hex << SnapshotAt(x, y);
            }
        return testing::AssertionSuccess();
    }
    // Every pixel of the rectangle of Snapshot is the colour (0x00RRGGBB).
    testing::AssertionResult AllOf(const Rect& r, std::uint32_t rgb) {
        for (int y = r.Top; y < r.Top + r.Height; ++y)
            for (int x = r.Left; x < r.Left + r.Width; ++x)
                if (SnapshotAt(x, y) != rgb)
                    return testing::AssertionFailure()
                           << "(" << x << ", " << y << ") is 0x" << std::hex << SnapshotAt(x, y) << ", not 0x" << rgb;
        return testing::AssertionSuccess();
    }
    void Wheel(int delta) {
        SendMessageW(Form().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                     MAKELPARAM(WindowPlace().Left + 10, WindowPlace().Top + 10));
    }
};

TEST_F(ViewsTest, LiveFrameCopiesOnlyTheSourceRectangleAndBlanksTheWindow) {
    Form().Show();  // the frame timer runs only for a shown window
    ColourWindow green(RECT{200, 200, 520, 520}, kGreen);
    FillSnapshot([](int, int) { return kMarker; });
    SetShowCursor(false);
    TickAt(300, 300);

    const Rect source = ShownSource();
    EXPECT_EQ(source, (Rect{240, 240, 120, 120}));
    EXPECT_TRUE(AllOf(source, RgbOfColorRef(kGreen)));
    // The window's own rectangle: black inside its frame.
    const Rect window = WindowPlace();
    EXPECT_TRUE(AllOf({window.Left + 1, window.Top + 1, window.Width - 2, window.Height - 2}, 0x000000));
    for (int x = window.Left; x < window.Left + window.Width; ++x) {
        const std::uint32_t top = SnapshotAt(x, window.Top);
        ASSERT_TRUE(top == 0x000000 || top == 0xFFFFFF) << "frame pixel (" << x << ", " << window.Top << ")";
    }
    EXPECT_TRUE(MarkerOutside({source, window}));
    // And the frame is what the window shows.
    EXPECT_EQ(OutputAt(120, 120), RgbOfColorRef(kGreen));
}

TEST_F(ViewsTest, LiveFrameOverTheWindowShowsItBlackWithItsFrame) {
    Form().Show();  // the frame timer runs only for a shown window
    // The source straddles the window's left edge: the screen on the left, black on the right,
    // and the frame's left column between.
    ColourWindow green(RECT{880, 0, 1040, 300}, kGreen);
    FillSnapshot([](int, int) { return kMarker; });
    SetShowCursor(false);
    TickAt(1000, 100);
    const Rect source = ShownSource();
    ASSERT_EQ(source, (Rect{940, 40, 120, 120}));
    const int edge = WindowPlace().Left;
    ASSERT_EQ(edge, 1040);
    EXPECT_TRUE(AllOf({940, 40, edge - 940, 120}, RgbOfColorRef(kGreen)));
    EXPECT_TRUE(AllOf({edge + 1, 40, 940 + 120 - edge - 1, 120}, 0x000000));
    for (int y = 40; y < 160; ++y) {
        const std::uint32_t frame = SnapshotAt(edge, y);
        ASSERT_TRUE(frame == 0x000000 || frame == 0xFFFFFF) << "frame pixel at y " << y;
    }
}

// A window manager may place the window elsewhere than the program put it (after a show, after a
// hide and show): the next live frame blanks the window's real area, and the window stays there.
TEST_F(ViewsTest, LiveFrameFollowsTheWindowWhereSomethingElseMovedIt) {
    Form().Show();  // the frame timer runs only for a shown window
    const struct {
        const char* When;
        bool HiddenAndShown;
    } cases[] = {{"while shown", false}, {"between a hide and a show", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.When);
        const Rect start = WindowPlace();
        const Rect moved{start.Left == 400 ? 500 : 400, 300, start.Width, start.Height};
        const auto moveBehindItsBack = [&] {
            SetWindowPos(Form().Handle(), nullptr, moved.Left, moved.Top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
        if (c.HiddenAndShown) {
            Form().Hide();
            moveBehindItsBack();
            Form().Show();
        } else {
            moveBehindItsBack();
        }
        FillSnapshot([](int, int) { return kMarker; });
        SetShowCursor(false);
        // The source lies inside the window's real area.
        TickAt(moved.Left + moved.Width / 2, moved.Top + moved.Height / 2);
        EXPECT_TRUE(AllOf({moved.Left + 1, moved.Top + 1, moved.Width - 2, moved.Height - 2}, 0x000000))
            << "the frame did not blank where the window really stands";
        EXPECT_EQ(WindowRect().left, moved.Left);
        EXPECT_EQ(WindowRect().top, moved.Top);
    }
}

// The same for the lens: shown again where something else put it meanwhile, the window stays there
// and the lens magnifies what lies under that place.
TEST_F(ViewsTest, LensShownWhereSomethingElseMovedItMagnifiesWhatLiesThere) {
    ChooseView(vmFreezed);
    Form().Show();
    Form().Hide();
    const Rect moved{400, 300, WindowPlace().Width, WindowPlace().Height};
    SetWindowPos(Form().Handle(), nullptr, moved.Left, moved.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Form().Show();
    EXPECT_EQ(ShownSource(), (Rect{460, 360, 120, 120})) << "the lens is not centred on the real place";
    EXPECT_EQ(WindowRect().left, moved.Left);
    EXPECT_EQ(WindowRect().top, moved.Top);
    // A drag from there starts from the real place.
    DragWindowTo(420, 330);
    EXPECT_EQ(WindowRect().left, 420);
    EXPECT_EQ(WindowRect().top, 330);
}

TEST_F(ViewsTest, CursorIsDrawnOnlyWhenWantedAndReportedShowing) {
    Form().Show();  // the frame timer runs only for a shown window
    ColourWindow green(RECT{200, 200, 520, 520}, kGreen);
    // Make a cursor current on this thread's input, so the platform has one to report.
    SetForegroundWindow(green.Handle());
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const Rect window = WindowPlace();
    const POINT overGreen{300, 300};
    // The source (120 x 120 at zoom 2) lies wholly inside the window's frame: all black but the
    // cursor, which must be drawn over the blanked area, not under it.
    const POINT overWindow{window.Left + window.Width / 2, window.Top + window.Height / 2};

    struct Case {
        const char* name;
        bool showCursor;
        bool hideSystemCursor;
        POINT pointer;
        std::uint32_t background;  // 0x00RRGGBB of the source without the cursor
    };
    const Case cases[] = {
        {"ShowCursor set", true, false, overGreen, RgbOfColorRef(kGreen)},
        {"ShowCursor clear", false, false, overGreen, RgbOfColorRef(kGreen)},
        {"system cursor hidden", true, true, overGreen, RgbOfColorRef(kGreen)},
        {"pointer over the window", true, false, overWindow, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hideSystemCursor)
            ::ShowCursor(FALSE);
        CURSORINFO info{};
        info.cbSize = sizeof(info);
        ICONINFO icon{};
        const bool reported = GetCursorInfo(&info) && info.flags == CURSOR_SHOWING && GetIconInfo(info.hCursor, &icon);
        if (icon.hbmColor)
            DeleteObject(icon.hbmColor);
        if (icon.hbmMask)
            DeleteObject(icon.hbmMask);
        // Without a cursor reported every case would expect none and pass whatever is drawn.
        ASSERT_EQ(reported, !c.hideSystemCursor) << "the platform's cursor is not as the case needs";
        const bool expectCursor = c.showCursor && reported;

        FillSnapshot([](int, int) { return kMarker; });
        SetShowCursor(c.showCursor);
        TickAt(c.pointer.x, c.pointer.y);
        if (c.hideSystemCursor)
            ::ShowCursor(TRUE);

        // What the source rectangle must hold: the background, with the cursor drawn at its hot
        // spot and at its own size (DrawIconEx with no size given).
        const Rect source = ShownSource();
        ASSERT_EQ(source, (Rect{c.pointer.x - 60, c.pointer.y - 60, 120, 120}));
        TBitmap expected;
        expected.SetSize(source.Width, source.Height);
        std::uint32_t* bits = expected.Bits();
        std::fill(bits, bits + source.Width * source.Height, c.background);
        if (expectCursor)
            DrawIconEx(expected.Canvas().Handle(), c.pointer.x - static_cast<int>(icon.xHotspot) - source.Left,
                       c.pointer.y - static_cast<int>(icon.yHotspot) - source.Top, info.hCursor, 0, 0, 0, nullptr,
                       DI_NORMAL);
        int differing = 0, cursorPixels = 0;
        for (int y = 0; y < source.Height; ++y)
            for (int x = 0; x < source.Width; ++x) {
                const std::uint32_t want = PixelAt(expected, x, y);
                differing += SnapshotAt(source.Left + x, source.Top + y) != want;
                cursorPixels += want != c.background;
            }
        EXPECT_EQ(differing, 0);
        if (expectCursor)
            EXPECT_GT(cursorPixels, 0) << "the reference drew no cursor";
    }
}

TEST_F(ViewsTest, ShowingInTheLiveViewGivesAFrameAtOnceAndNoTaskbarButton) {
    ColourWindow green(RECT{200, 200, 520, 520}, kGreen);
    SetCursorPos(300, 300);
    FillSnapshot([](int, int) { return kMarker; });
    // The application's own window carries a taskbar button while it is visible.
    ShowWindow(Application->Handle(), SW_SHOWNOACTIVATE);
    Form().Show();
    // No message was dispatched: the frame comes from the show itself, not from a tick.
    EXPECT_EQ(ShownSource(), (Rect{240, 240, 120, 120}));
    EXPECT_EQ(SnapshotAt(250, 250), RgbOfColorRef(kGreen));
    EXPECT_EQ(OutputAt(20, 20), RgbOfColorRef(kGreen));
    EXPECT_TRUE(frameTimer.Running());
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    EXPECT_EQ(GetWindow(Form().Handle(), GW_OWNER), Application->Handle()) << "an unowned window gets a button";
    EXPECT_EQ(GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

TEST_F(ViewsTest, TheWindowLeavesItsBackgroundUnerased) {
    // The system asks the window to erase its background into a context; the window answers
    // "not erased" and paints nothing there.
    TBitmap target;
    target.SetSize(32, 32);
    std::uint32_t* bits = target.Bits();
    std::fill(bits, bits + 32 * 32, kMarker);
    const LRESULT answer =
        SendMessageW(Form().Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Canvas().Handle()), 0);
    EXPECT_EQ(answer, 0);
    int painted = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            painted += PixelAt(target, x, y) != kMarker;
    EXPECT_EQ(painted, 0) << "the background was painted";
}

TEST_F(ViewsTest, LensMoveRefreshesExactlyTheUnion) {
    DragWindowTo(400, 300);
    ChooseView(vmFreezed);
    ASSERT_EQ(ShownSource(), (Rect{460, 360, 120, 120}));
    ColourWindow blue(RECT{350, 250, 700, 600}, kBlue);
    FillSnapshot([](int, int) { return kMarker; });

    const Rect previous = WindowPlace();
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 120, 120);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 130, 115);  // pointer +10, -5
    const Rect current = WindowPlace();
    ASSERT_EQ(ShownSource(), (Rect{470, 355, 120, 120}));
    ASSERT_EQ(current, (Rect{410, 295, 240, 240})) << "the window did not go with the lens";

    // Inside the new rectangle: the live screen where the window was not, the snapshot's own
    // earlier content where it was. Outside it: nothing changed.
    int wrong = 0;
    for (int y = current.Top; y < current.Top + current.Height; ++y)
        for (int x = current.Left; x < current.Left + current.Width; ++x) {
            const std::uint32_t want = Inside(previous, x, y) ? kMarker : RgbOfColorRef(kBlue);
            if (SnapshotAt(x, y) != want && wrong++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") is 0x" << std::hex << SnapshotAt(x, y) << ", not 0x"
                              << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(MarkerOutside({current}));
}

TEST_F(ViewsTest, ZoomAndFixWindowSizeRenderTheLensAtOnce) {
    ChooseView(vmFreezed);
    DragWindowTo(400, 300);
    DragWindowSize(250, 250);
    FillPattern();
    RenderInPlace();
    std::vector<std::uint32_t> before = WindowPicture();
    ChooseZoom(3);
    // The lens magnifies what lies under its middle.
    EXPECT_EQ(ShownSource(), (Rect{483, 383, 83, 83}));
    EXPECT_NE(WindowPicture(), before);
    EXPECT_EQ(OutputAt(125, 125), PatternAt(483 + 41, 383 + 41));

    // 250 at zoom 3 gives 249: the frame's corner moves to (248, 248).
    const std::uint32_t pictureAtNewCorner = OutputAt(248, 248);
    ASSERT_NE(pictureAtNewCorner, 0x000000u);
    Named("FixWindowsize1").OnClick(&Named("FixWindowsize1"));
    EXPECT_EQ(WindowPlace(), (Rect{400, 300, 249, 249}));
    EXPECT_EQ(ShownSource().Width, 83);
    EXPECT_EQ(OutputAt(248, 248), 0x000000u) << "not rendered at the new size";
}

TEST_F(ViewsTest, ZoomAndFixWindowSizeInTheLiveViewShowALiveFrameAtTheCursor) {
    // The source centred on the window would be the window's own blanked area: black.
    ColourWindow green(RECT{200, 200, 520, 520}, kGreen);
    Platform().Cursor = [](POINT& p) {
        p = POINT{300, 300};
        return true;
    };
    SetShowCursor(false);
    DragWindowTo(700, 300);
    DragWindowSize(250, 250);
    FillSnapshot([](int, int) { return kMarker; });
    // Every pixel inside the frame is the screen around the cursor.
    auto greenInside = [this]() -> testing::AssertionResult {
        const Rect window = WindowPlace();
        for (int y = 1; y < window.Height - 1; ++y)
            for (int x = 1; x < window.Width - 1; ++x)
                if (OutputAt(x, y) != RgbOfColorRef(kGreen))
                    return testing::AssertionFailure()
                           << "(" << x << ", " << y << ") shows 0x" << std::hex << OutputAt(x, y);
        return testing::AssertionSuccess();
    };

    ChooseZoom(3);
    EXPECT_EQ(ShownSource(), (Rect{300 - 41, 300 - 41, 83, 83}));
    EXPECT_TRUE(greenInside()) << "after a zoom item";

    FillSnapshot([](int, int) { return kMarker; });
    Named("FixWindowsize1").OnClick(&Named("FixWindowsize1"));
    EXPECT_EQ(WindowPlace(), (Rect{700, 300, 249, 249}));
    EXPECT_EQ(ShownSource(), (Rect{300 - 41, 300 - 41, 83, 83}));
    EXPECT_TRUE(greenInside()) << "after \"Fix Window size\"";
    EXPECT_EQ(OutputAt(248, 248), 0x000000u) << "not rendered at the new size";
}

TEST_F(ViewsTest, WheelInTheLiveViewChangesZoomWithoutRendering) {
    FillPattern();
    RenderInPlace();
    const std::vector<std::uint32_t> before = WindowPicture();
    Wheel(-120);  // toward the user: zoom in
    EXPECT_EQ(CheckedIn(0), std::vector<int>{2});
    EXPECT_EQ(WindowPicture(), before) << "the live view leaves the picture to the next tick";
    Form().Show();  // a frame at once
    EXPECT_EQ(ShownSource().Width, 80) << "the next frame is not at 3x";
    Wheel(120);
    EXPECT_EQ(CheckedIn(0), std::vector<int>{1});
    TickAt(300, 300);
    EXPECT_EQ(ShownSource().Width, 120) << "the next frame is not at 2x";
}

TEST_F(ViewsTest, WheelInTheLensViewRendersAtOnce) {
    ChooseView(vmFreezed);
    FillPattern();
    RenderInPlace();
    std::vector<std::uint32_t> before = WindowPicture();
    Wheel(-240);  // two notches at once: two steps
    EXPECT_EQ(ShownSource().Width, 60);
    EXPECT_EQ(CheckedIn(0), std::vector<int>{3});
    EXPECT_NE(WindowPicture(), before);
    before = WindowPicture();
    Wheel(60);  // half a notch does nothing yet
    EXPECT_EQ(CheckedIn(0), std::vector<int>{3});
    EXPECT_EQ(WindowPicture(), before);
    Wheel(60);
    EXPECT_EQ(ShownSource().Width, 80);
    EXPECT_EQ(CheckedIn(0), std::vector<int>{2});
    EXPECT_NE(WindowPicture(), before);
}

TEST_F(ViewsTest, WheelStopsAtTheEndsOfTheZoomRange) {
    struct Case {
        int zoom;
        int delta;
    };
    // In the lens view, where a step would render at once.
    ChooseView(vmFreezed);
    for (const Case c : {Case{12, -120}, Case{1, 120}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", delta " << c.delta);
        ChooseZoom(c.zoom);
        FillPattern();
        RenderInPlace();
        const std::vector<std::uint32_t> before = WindowPicture();
        Wheel(c.delta);
        EXPECT_EQ(CheckedIn(0), std::vector<int>{c.zoom - 1}) << "the mark left the end of the range";
        EXPECT_EQ(WindowPicture(), before) << "a step at the end of the range rendered";
    }
}

TEST_F(ViewsTest, HandlersFollowTheView) {
    // Real button messages reach the handlers that the view bound: the lens anchors in screen
    // coordinates, the live view in window coordinates. A press taken by the other view's handler
    // would make the window jump by about its own place at the first move.
    DragWindowTo(400, 300);
    const HWND hwnd = Form().Handle();
    for (TViewModes view : {vmFreezed, vmOutside}) {
        SCOPED_TRACE(view == vmOutside ? "live view" : "lens view");
        ChooseView(view);
        const Rect before = WindowPlace();
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
        SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 60));
        EXPECT_EQ(WindowPlace(), (Rect{before.Left + 30, before.Top + 40, before.Width, before.Height}))
            << "the window did not follow the pointer by its travel";
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(40, 60));
        EXPECT_TRUE(NoDragRuns()) << "the release did not end the move";
    }
}

TEST_F(ViewsTest, LiveDragsMoveAndResizeTheWindow) {
    DragWindowTo(400, 300);
    MenuWatch watch;

    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    EXPECT_EQ(Form().Cursor(), crSizeAll);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 30, 40);
    RECT r = WindowRect();
    EXPECT_EQ(r.left, 420) << "the frame of a move drag places the window";
    EXPECT_EQ(r.top, 330);
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 30, 40);
    EXPECT_TRUE(NoDragRuns()) << "the release did not end the move";
    EXPECT_EQ(Form().Cursor(), crHandPoint);

    // Resize: a step held at 240 is a resize all the same, whose release opens no menu.
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, -50, -20);
    EXPECT_EQ(WindowPlace(), (Rect{420, 330, 240, 240}));
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, -50, -20);
    EXPECT_EQ(watch.Popups(), 0) << "a release that ended a resize held at the minimum opened the menu";
    // Held at 240, then grown from the re-based anchor at once.
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, -50, -20);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 70, 50);
    r = WindowRect();
    EXPECT_EQ(r.right - r.left, 360);
    EXPECT_EQ(r.bottom - r.top, 310);
    EXPECT_EQ(r.left, 420) << "a resize keeps the top-left corner";
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 70, 50);
    EXPECT_EQ(watch.Popups(), 0) << "a release that ended a resize opens no menu";
    EXPECT_TRUE(NoDragRuns()) << "the release did not end the resize";

    // The middle button changes the cursor shape and starts nothing.
    Form().OnMouseDown(&Form(), mbMiddle, TShiftState{}, 40, 40);
    EXPECT_EQ(Form().Cursor(), crSizeAll);
    EXPECT_TRUE(NoDragRuns()) << "the middle button began a drag";
    Form().OnMouseMove(&Form(), TShiftState{}, 90, 90);
    EXPECT_EQ(WindowPlace(), (Rect{420, 330, 360, 310}));
    Form().OnMouseUp(&Form(), mbMiddle, TShiftState{}, 90, 90);
    EXPECT_EQ(Form().Cursor(), crHandPoint);
    EXPECT_EQ(watch.Popups(), 0);

    // A right press and release without a move asks for the menu at the pointer.
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 25, 35);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 25, 35);
    EXPECT_EQ(watch.Popups(), 1);
    ASSERT_EQ(watch.Shown().size(), 1u);
    EXPECT_EQ(watch.Shown()[0].left, 420 + 25);
    EXPECT_EQ(watch.Shown()[0].top, 330 + 35);
    EXPECT_TRUE(NoDragRuns()) << "the release that opened the menu did not end the resize";

    // A resize's release ends it whole: a right release on its own after it (its press went to
    // another window) is taken as one after no drag, and opens the menu.
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 10, 10);
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 20, 20);
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 20, 20);
    ASSERT_EQ(watch.Popups(), 1) << "the release that ended a resize opened the menu";
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 20, 20);
    EXPECT_EQ(watch.Popups(), 2) << "the release after a resize's release was taken as the resize's";
}

TEST_F(ViewsTest, NoDragIsInProgressWhileTheMenuIsOpen) {
    // A right press and release during a left drag opens the menu; whatever is chosen in it
    // must find the drag already ended: a move of the mouse then moves and resizes nothing.
    DragWindowTo(400, 300);
    std::vector<testing::AssertionResult> atPopup;
    const MenuOpenHook onOpen([&](HWND owner) {
        atPopup.push_back(NoDragRuns());
        PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(owner, WM_KEYUP, VK_ESCAPE, 0xC0000000);
    });
    for (TViewModes view : {vmOutside, vmFreezed}) {
        SCOPED_TRACE(view == vmOutside ? "live view" : "lens view");
        ChooseView(view);
        atPopup.clear();
        const Rect start = WindowPlace();
        const auto movedBy = [&](int dx, int dy) {
            return Rect{start.Left + dx, start.Top + dy, start.Width, start.Height};
        };
        Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
        Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 14, 12);
        ASSERT_EQ(WindowPlace(), movedBy(4, 2)) << "the move drag does not run";
        Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 14, 12);
        // Both buttons held now: the move drag still runs.
        Form().OnMouseMove(&Form(), TShiftState{.Left = true, .Right = true}, 17, 15);
        ASSERT_EQ(WindowPlace(), movedBy(7, 5)) << "the right press ended the move drag";
        Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 17, 15);
        ASSERT_EQ(atPopup.size(), 1u) << "the release opened no menu";
        EXPECT_TRUE(atPopup[0]) << "while the menu was open";
        Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 17, 15);
    }
}

TEST_F(ViewsTest, LensRightDragKeepsThePlaceTakesTheSizeAndOpensNoMenu) {
    DragWindowTo(400, 300);
    ChooseView(vmFreezed);
    Form().Show();
    MenuWatch watch;
    const HWND hwnd = Form().Handle();
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 200));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(260, 220));
    EXPECT_EQ(ShownSource(), (Rect{475, 365, 150, 130})) << "the source is centred on the new window";
    const RECT r = WindowRect();
    EXPECT_EQ(r.left, 400) << "a resize keeps the top-left corner";
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.right - r.left, 300) << "the window did not take the new size";
    EXPECT_EQ(r.bottom - r.top, 260);
    SendMessageW(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(260, 220));
    EXPECT_EQ(watch.Popups(), 0) << "the release that ended a resize opened the menu";
    EXPECT_TRUE(NoDragRuns()) << "the release did not end the resize";
}

// Sends the pointer event and dispatches messages until the window has taken it: until done()
// holds (at most two seconds; the caller's checks then tell what is missing).
void SendPointer(DWORD flags, int x, int y, const std::function<bool()>& done) {
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, w - 1);
    input.mi.dy = MulDiv(y, 65535, h - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
    const DWORD start = GetTickCount();
    do {
        PumpFor(10);
    } while (!done() && GetTickCount() - start < 2000);
}

// Real input from the system, on the shown window: a resize whose pointer goes outside the window
// (the window cannot shrink below 240) goes on, and grows the window again when the pointer comes
// back. Without the mouse held for the drag, the window would see neither the moves outside nor
// the release.
TEST_F(ViewsTest, ResizeWithTheRealPointerGoesOnOutsideTheWindow) {
    Platform().Cursor = [](POINT& p) {
        p = POINT{100, 100};
        return true;
    };
    DragWindowTo(400, 300);
    Form().Show();
    // NOTE: Wine sends injected mouse input to the capture of the foreground thread only; under
    // Wine the magnifier never stays active, so this thread is made the foreground one here. A
    // real pointer needs no such thing: the X server keeps a held button's moves with the window
    // it was pressed on (the end-to-end tests drag so).
    SetForegroundWindow(Form().Handle());
    MenuWatch watch;
    const auto pointerAt = [](int x, int y) {
        return [x, y] {
            POINT p{};
            return GetCursorPos(&p) && p.x == x && p.y == y && GetQueueStatus(QS_INPUT) == 0;
        };
    };
    SendPointer(0, 630, 530, pointerAt(630, 530));
    // The press and the release each set the cursor's shape as they reach the window.
    SendPointer(MOUSEEVENTF_RIGHTDOWN, 630, 530, [this] { return Form().Cursor() == crSizeAll; });
    ASSERT_EQ(Form().Cursor(), crSizeAll) << "the press did not reach the window";
    SendPointer(0, 300, 200, pointerAt(300, 200));  // left of and above the window
    EXPECT_EQ(WindowPlace(), (Rect{400, 300, 240, 240}));
    // Back: grown from where the limit last held it.
    const Rect grown{400, 300, 240 + 250 + 100, 240 + 150 + 100};
    SendPointer(0, 650, 450, [&] { return WindowPlace() == grown; });
    EXPECT_EQ(WindowPlace(), grown) << "the drag ended when the pointer left the window";
    SendPointer(MOUSEEVENTF_RIGHTUP, 650, 450, [this] { return Form().Cursor() == crHandPoint; });
    EXPECT_EQ(Form().Cursor(), crHandPoint) << "the release did not reach the window";
    EXPECT_TRUE(NoDragRuns()) << "the release did not end the resize";
    EXPECT_EQ(watch.Popups(), 0);
    EXPECT_EQ(WindowPlace(), grown);
}

TEST_F(ViewsTest, LeavingTheWindowEndsADrag) {
    DragWindowTo(400, 300);
    for (TMouseButton button : {mbLeft, mbRight}) {
        SCOPED_TRACE(button == mbLeft ? "move" : "resize");
        const TShiftState held{.Left = button == mbLeft, .Right = button == mbRight};
        const Rect before = WindowPlace();
        Form().OnMouseDown(&Form(), button, TShiftState{}, 10, 10);
        Form().OnMouseMove(&Form(), held, 15, 15);
        const Rect dragged = WindowPlace();
        ASSERT_NE(dragged, before) << "the press began no drag";
        Form().OnMouseLeave(&Form());
        Form().OnMouseMove(&Form(), held, 60, 70);
        EXPECT_EQ(WindowPlace(), dragged) << "a move after the leave changed the window";
        Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 60, 70);
    }
}

TEST_F(ViewsTest, DoubleClickInTheLensViewTakesAFreshCapture) {
    // A colour window under the magnifier's place: a capture with the magnifier hidden sees it.
    ColourWindow green(RECT{1000, 0, 1280, 300}, kGreen);
    Form().Show();
    ChooseView(vmFreezed);
    int hides = 0, shows = 0;
    auto onHide = Form().OnHide;
    auto onShow = Form().OnShow;
    Form().OnHide = [&](TObject* s) {
        ++hides;
        onHide(s);
    };
    Form().OnShow = [&](TObject* s) {
        ++shows;
        onShow(s);
    };
    FillSnapshot([](int, int) { return kMarker; });
    Form().OnDblClick(&Form());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Form().Visible());
    EXPECT_EQ(SnapshotAt(1100, 100), RgbOfColorRef(kGreen)) << "no fresh capture, or the magnifier was in it";
    EXPECT_EQ(OutputAt(120, 120), RgbOfColorRef(kGreen)) << "the lens does not show the fresh capture";
    Form().OnHide = onHide;
    Form().OnShow = onShow;
}

TEST_F(ViewsTest, DoubleClickInTheLiveViewDoesNothing) {
    Form().Show();
    int hides = 0;
    auto onHide = Form().OnHide;
    Form().OnHide = [&](TObject* s) {
        ++hides;
        onHide(s);
    };
    FillSnapshot([](int, int) { return kMarker; });
    Form().OnDblClick(&Form());
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(Form().Visible());
    EXPECT_EQ(SnapshotAt(100, 700), kMarker);
    EXPECT_EQ(SnapshotAt(1279, 799), kMarker);
    Form().OnHide = onHide;
}

struct DisplayChangeCase {
    const char* Name;
    TViewModes View;
    bool ShownBefore;
};

class DisplayChangeTest : public ViewsTest, public testing::WithParamInterface<DisplayChangeCase> {};

// A change of display resolution rebuilds the surfaces at the new size, keeps the window on the
// new screen with its size and applies the view again. A window that was shown is shown again,
// once its new surfaces are there (a monitor unplugged must not take the magnifier away); one that
// was hidden stays hidden.
TEST_P(DisplayChangeTest, RebuildsAndShowsTheWindowAgainOnlyIfItWasShown) {
    const DisplayChangeCase& c = GetParam();
    const bool live = c.View == vmOutside;
    ChooseView(c.View);
    Form().Show();
    // Hidden by the user.
    if (!c.ShownBefore)
        Form().Hide();
    Click(*Named("Capturespeed1").Items(5));  // "60": 16 ms
    // What only applying the view again puts right: the view's mark. The press below still goes
    // to the view.
    ViewItem(live ? vmOutside : vmFreezed).SetChecked(false);
    // The width of Snapshot at every show of the window during the change.
    std::vector<int> shownWithWidth;
    const TNotifyEvent onShow = Form().OnShow;
    Form().OnShow = [&](TObject* sender) {
        shownWithWidth.push_back(Platform().Snapshot() ? Platform().Snapshot()->Width() : 0);
        onShow(sender);
    };
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    Form().OnShow = onShow;

    EXPECT_EQ(Platform().ScreenChanges, 1) << "the screen's size is read afresh after a display change";
    EXPECT_TRUE(SurfacesAre({1024, 600}));
    EXPECT_EQ(WindowPlace(), (Rect{1024 - 240, 0, 240, 240})) << "the window keeps its right edge on the new screen";
    EXPECT_EQ(Form().Visible(), c.ShownBefore);
    EXPECT_EQ(shownWithWidth, c.ShownBefore ? std::vector<int>{1024} : std::vector<int>{})
        << "shown again other than once, with the new surfaces";
    EXPECT_EQ(Named("Hide1").Caption(), c.ShownBefore ? L"Hide" : L"Show");
    EXPECT_EQ(frameTimer.Running(), live && c.ShownBefore);
    if (!live)
        EXPECT_EQ(ShownSource(), (Rect{844, 60, 120, 120})) << "the lens is not centred on the window again";
    EXPECT_EQ(CheckedIn(8), std::vector<int>{live ? 1 : 0});
    ASSERT_TRUE(Form().OnMouseDown);
    // A live press takes window coordinates, a lens press screen coordinates: taken by the other
    // view's handler, the drag would throw the window by about its own place.
    Form().OnMouseDown(&Form(), mbLeft, TShiftState{}, 10, 20);
    Form().OnMouseMove(&Form(), TShiftState{.Left = true}, 10 - 30, 20 + 40);
    EXPECT_EQ(WindowPlace(), (Rect{1024 - 240 - 30, 40, 240, 240})) << "the press went to the other view's handler";
    Form().OnMouseUp(&Form(), mbLeft, TShiftState{}, 10 - 30, 20 + 40);

    // Shown by the user if it was hidden: the live view's timer runs, at the period the live view
    // gave it again (showing keeps the period it finds).
    Form().Show();
    EXPECT_EQ(frameTimer.Running(), live);
    if (live) {
        ASSERT_TRUE(frameTimer.Installed());
        EXPECT_TRUE(frameTimer.Running());
        EXPECT_EQ(frameTimer.Period(), 16u) << "the live view was applied again";
    }
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Views,
                         DisplayChangeTest,
                         testing::Values(DisplayChangeCase{"LiveShown", vmOutside, true},
                                         DisplayChangeCase{"LiveHidden", vmOutside, false},
                                         DisplayChangeCase{"LensShown", vmFreezed, true},
                                         DisplayChangeCase{"LensHidden", vmFreezed, false}),
                         [](const testing::TestParamInfo<DisplayChangeCase>& info) { return info.param.Name; });

// A display change while a resize of the live view runs: the window is kept on the new screen, and
// the resize goes on from its new place there, its size measured from the corner where it stands
// now (from the old one, the screen's edges would hold it at once).
TEST_F(ViewsTest, AResizeRunningAcrossADisplayChangeGoesOnFromTheWindowsNewPlace) {
    DragWindowTo(880, 400);
    DragWindowSize(400, 400);  // in the bottom-right corner of the 1280 x 800 screen
    Form().OnMouseDown(&Form(), mbRight, TShiftState{}, 390, 390);
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    ASSERT_EQ(WindowPlace(), (Rect{1024 - 400, 600 - 400, 400, 400})) << "not kept on the new screen";
    Form().OnMouseMove(&Form(), TShiftState{.Right = true}, 290, 340);
    EXPECT_EQ(WindowPlace(), (Rect{1024 - 400, 600 - 400, 300, 350}));
    Form().OnMouseUp(&Form(), mbRight, TShiftState{}, 290, 340);
    EXPECT_TRUE(errors.empty());
}

// Left as it was, such a window stood at (-60, -20) at 700 x 500 and showed black all over: the
// layered update cannot be given more than the screen-sized picture holds.
TEST_F(ViewsTest, WindowLargerThanTheNewScreenIsCutToItAndShowsItsPicture) {
    DragWindowTo(100, 100);
    DragWindowSize(700, 500);
    ChooseView(vmFreezed);
    Platform().Screen = ScreenSize{640, 480};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(640, 480));
    EXPECT_EQ(WindowPlace(), (Rect{0, 0, 640, 480})) << "the window is not fitted to the new screen";
    Form().Show();
    FillPattern();
    RenderInPlace();
    PumpFor(300);

    const RECT r = WindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    // What the screen shows there is the window's picture.
    TBitmap seen;
    seen.SetSize(640, 480);
    HDC screen = GetDC(nullptr);
    BitBlt(seen.Canvas().Handle(), 0, 0, 640, 480, screen, 0, 0, SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
    // Window pixel (x, y) stands at screen (r.left + x, r.top + y).
    int differing = 0, compared = 0;
    for (int y = 0; y < r.bottom - r.top; y += 4)
        for (int x = 0; x < r.right - r.left; x += 4) {
            const int sx = r.left + x, sy = r.top + y;
            if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480)
                continue;
            ++compared;
            const bool inOutput = x < 640 && y < 480;
            differing += !inOutput || PixelAt(seen, sx, sy) != OutputAt(x, y);
        }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0) << "the screen does not show the window's picture (" << compared << " compared)";
}

TEST_F(ViewsTest, SeveralDisplayChangesInARow) {
    ScreenSize screen{1280, 800};
    struct Step {
        ScreenSize screen;
        int windowWidth, windowHeight;  // set before the change
        int left, top;                  // expected after it
    };
    const Step steps[] = {
        {{1024, 600}, 240, 240, 784, 0},  {{800, 480}, 240, 240, 560, 0},
        {{1600, 1000}, 240, 240, 560, 0},  // larger: the window stays where it is
        {{640, 480}, 700, 500, 0, 0},      // window larger than the screen: cut to it (checked below)
        {{1280, 800}, 300, 300, 0, 0},
    };
    // Hidden throughout, then shown throughout; each run starts at the top-right corner.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        DragWindowSize(240, 240);
        DragWindowTo(1280 - 240, 0);
        if (shown)
            Form().Show();
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.screen.Width << "x" << step.screen.Height);
            DragWindowSize(step.windowWidth, step.windowHeight);
            screen = step.screen;
            Platform().Screen = screen;
            SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(screen.Width, screen.Height));
            EXPECT_TRUE(SurfacesAre({screen.Width, screen.Height}));
            EXPECT_EQ(WindowPlace(), (Rect{step.left, step.top, std::min(step.windowWidth, screen.Width),
                                           std::min(step.windowHeight, screen.Height)}));
            EXPECT_EQ(Form().Visible(), shown);
            EXPECT_EQ(frameTimer.Running(), shown);
        }
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
