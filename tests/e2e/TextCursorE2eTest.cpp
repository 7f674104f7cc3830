// The text cursor and the keys, with Wine's own notepad as the program that has the focus: typed
// text (real X key events) takes the magnified region to notepad's caret, Return and the arrow keys
// move it along, a mouse move brings it back to the pointer, and with following turned off by its
// key typing leaves it at the pointer; another Wine program's dialog taking the focus takes the
// region to its focused control. Each of the program's keys, pressed while notepad has the focus,
// does what its menu item does, with the menu's marks read afterwards; a key that another program
// already holds is left to it and the other keys work.
//
// Where the region must be is read from the platform as the program reads it (caret_place.exe:
// GetGUIThreadInfo of the foreground thread); the picture is then compared pixel for pixel with a
// picture of the screen around the middle of the caret (or of the focused control), magnified.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "MenuScreen.h"
#include "PrefixProcesses.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Several frames of the live view.
constexpr auto kSeveralFrames = 400ms;

// The caret (or, without one, the focused window) of the foreground thread, in screen pixels.
struct FocusPlace {
    bool Caret = false;
    Rect Area;
    friend bool operator==(const FocusPlace&, const FocusPlace&) = default;
};

std::ostream& operator<<(std::ostream& out, const FocusPlace& p) {
    return out << (p.Caret ? "caret " : "focus ") << p.Area;
}

std::optional<FocusPlace> ReadFocusPlace() {
    const std::string command = "wine '" + std::string(QV_CARET_PLACE_EXE) + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    char buffer[128] = {};
    if (!std::fgets(buffer, sizeof buffer, pipe.get()))
        return std::nullopt;
    std::istringstream line(buffer);
    std::string kind;
    FocusPlace place;
    if (!(line >> kind >> place.Area.Left >> place.Area.Top >> place.Area.Width >> place.Area.Height))
        return std::nullopt;
    place.Caret = kind == "caret";
    return place;
}

// The point a caret or a focused control is magnified around: the middle of its rectangle.
Point MiddleOfPlace(const Rect& r) {
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

class TextCursorE2e : public MenuScreenE2e {
  protected:
    void TearDown() override {
        for (auto& p : others_)
            p.Kill();
        MenuScreenE2e::TearDown();
    }

    // Where the pointer waits, away from notepad, the dialogs and the magnifier: the desktop
    // pattern shows all around it.
    Point Away() const { return {Screen().Width - 100, Screen().Height - 100}; }

    void StartNotepad() {
        others_.push_back(WineProcess::Start(CurrentWinePrefix() + "/drive_c/windows/system32/notepad.exe"));
        const auto window = WaitForWindow("Untitled - Notepad", others_.back().Pid());
        ASSERT_TRUE(window) << "notepad's window did not appear";
        notepad_ = window->Area;
        ASSERT_LT(notepad_.Left + notepad_.Width, Away().X - 40) << "notepad covers where the pointer waits";
    }

    // A click into notepad's text gives it the focus (and the caret); the pointer then waits away.
    void FocusNotepad() {
        Click({notepad_.Left + notepad_.Width / 2, notepad_.Top + notepad_.Height / 2});
        std::optional<FocusPlace> place;
        ASSERT_TRUE(WaitUntil([&] {
            place = ReadFocusPlace();
            return place && place->Caret && notepad_.Contains(place->Area);
        })) << "notepad's caret is not in the foreground";
        MoveTo(Away());
    }

    // The focus place once it differs from `before`.
    std::optional<FocusPlace> PlaceAfter(const std::optional<FocusPlace>& before) {
        std::optional<FocusPlace> now;
        WaitUntil([&] {
            now = ReadFocusPlace();
            return now && now != before;
        });
        if (now == before) {
            ADD_FAILURE() << "the caret did not move from " << testing::PrintToString(before);
            return std::nullopt;
        }
        return now;
    }

    void Type(const std::string& letters) {
        for (const char c : letters)
            Key(static_cast<KeySym>(c));
    }
    void CtrlShift(KeySym key) { input_.KeyWith({XK_Control_L, XK_Shift_L}, key); }

    // Waits until the window shows the screen around `centre`, zoom 2: the source of the window's
    // size halved, centred there and kept on the screen, each of its pixels as 2 x 2, compared with
    // the screen itself. The caret's own pixels (it blinks) and the window's own area are left out.
    void ExpectMagnifiedAround(const FocusPlace& place, const Rect& window, std::string_view what) {
        const Point centre = MiddleOfPlace(place.Area);
        const Rect source = SourceAroundPointer(LiveFrame{Screen(), centre, window, 2});
        std::optional<Screenshot> screen;
        const PixelRule rule = [&](int x, int y) -> ExpectedPixel {
            const Point s{source.Left + x * source.Width / window.Width,
                          source.Top + y * source.Height / window.Height};
            if ((place.Caret && place.Area.Contains(s)) || window.Contains(s))
                return {PixelKind::Unknown, 0};
            return {PixelKind::Colour, screen->At(s.X - source.Left, s.Y - source.Top)};
        };
        std::optional<Screenshot> shot;
        PictureComparison result;
        WaitUntil(
            [&] {
                screen = Shot(source);
                shot = Shot(window);
                result = ComparePicture(*shot, rule);
                return result.Different == 0;
            },
            5s);
        const std::string name(what);
        EXPECT_EQ(result.Different, 0) << what << ": around " << centre << " (" << place << "), source " << source
                                       << ": " << result.FirstDifferences
                                       << "\n  shown: " << SaveForDiagnosis(*shot, name + "-shown")
                                       << "\n  expected: " << SaveForDiagnosis(*result.Expected, name + "-expected")
                                       << "\n  whole screen: " << SaveForDiagnosis(Shot(), name + "-screen");
        EXPECT_GT(result.Compared, (window.Width - 2) * (window.Height - 2) / 2) << what;
    }

    // The keys' tests judge the zoom on the pattern around the pointer, which the cursor would cover
    // for the most part at 3x: "Show cursor" is turned off first.
    void WithoutCursorInPicture() { ASSERT_TRUE(ClickItem(kShowCursor, OnWindow())); }
    void ExpectAtPointer(const Rect& window, int zoom, std::string_view what) {
        MoveTo(Away());
        const LiveFrame frame = FrameFor(Away(), window, zoom);
        ExpectWindowPicture(
            window, [&](int x, int y) { return WithoutCursor(ExpectedInnerPixel(frame, x, y)); }, what);
    }

    Rect notepad_;
    std::vector<WineProcess> others_;
};

TEST_F(TextCursorE2e, TypingInNotepadTakesTheRegionToTheCaretAndTheMouseBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(StartNotepad());
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    ExpectLiveFrame(Away(), window, 2, "at-the-pointer");

    std::optional<FocusPlace> caret = ReadFocusPlace();
    Type("hello");
    caret = PlaceAfter(caret);
    ASSERT_TRUE(caret);
    ExpectMagnifiedAround(*caret, window, "typed");
    std::this_thread::sleep_for(kSeveralFrames);
    ExpectMagnifiedAround(*caret, window, "typed-and-kept");

    for (const auto& [key, what] : {std::pair{XK_Return, "return"}, {XK_Left, "left"}, {XK_Down, "down"}}) {
        Key(key);
        caret = PlaceAfter(caret);
        ASSERT_TRUE(caret) << what;
        ExpectMagnifiedAround(*caret, window, what);
    }

    const Point moved{Away().X - 30, Away().Y + 10};
    ExpectLiveAt(moved, window, 2, "mouse-moved");
    std::this_thread::sleep_for(kSeveralFrames);
    ExpectLiveFrame(moved, window, 2, "mouse-kept");
}

TEST_F(TextCursorE2e, WithFollowingTurnedOffByItsKeyTypingLeavesTheRegionAtThePointer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(StartNotepad());
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());

    CtrlShift(XK_F7);
    std::optional<FocusPlace> caret = ReadFocusPlace();
    Type("off");
    caret = PlaceAfter(caret);
    ASSERT_TRUE(caret);
    std::this_thread::sleep_for(kSeveralFrames);
    ExpectLiveFrame(Away(), window, 2, "typed-while-off");

    // On again: the next move of the caret is followed.
    CtrlShift(XK_F7);
    Type("on");
    caret = PlaceAfter(caret);
    ASSERT_TRUE(caret);
    ExpectMagnifiedAround(*caret, window, "typed-while-on");
}

TEST_F(TextCursorE2e, AnotherProgramsDialogTakingTheFocusTakesTheRegionToItsFocusedControl) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(StartNotepad());
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    const std::optional<FocusPlace> inNotepad = ReadFocusPlace();
    ExpectLiveFrame(Away(), window, 2, "at-the-pointer");

    // Wine's own "About" dialog, another program.
    others_.push_back(WineProcess::Start(CurrentWinePrefix() + "/drive_c/windows/system32/winver.exe"));
    const long winver = others_.back().Pid();
    const std::optional<FocusPlace> inDialog = PlaceAfter(inNotepad);
    ASSERT_TRUE(inDialog);
    std::optional<Rect> dialog;
    for (const auto& w : ListTitledWindows(display_))
        if (w.Pid == winver && w.Viewable && w.Area.Contains(inDialog->Area))
            dialog = w.Area;
    EXPECT_TRUE(dialog) << *inDialog << " lies in no window of the dialog's program";
    ExpectMagnifiedAround(*inDialog, window, "dialog");
}

TEST_F(TextCursorE2e, EachKeyDoesWhatItsMenuItemDoesWhileNotepadHasTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(WithoutCursorInPicture());
    ASSERT_NO_FATAL_FAILURE(StartNotepad());

    // Zoom in: "3x".
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    CtrlShift(XK_equal);  // the "+" key of a US layout
    ExpectAtPointer(window, 3, "zoom-in");
    const auto atThree = InSubmenu(kZoomLevels, kZoomItems, std::nullopt, OnWindow());
    ASSERT_TRUE(atThree);
    EXPECT_EQ(atThree->Submenu.Where(&MenuItemBand::Checked), std::vector<int>{2})
        << SaveForDiagnosis(atThree->Submenu.Shot, "zoom-in-marks");

    // Zoom out: "2x" again.
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    CtrlShift(XK_minus);
    ExpectAtPointer(window, 2, "zoom-out");
    const auto atTwo = InSubmenu(kZoomLevels, kZoomItems, std::nullopt, OnWindow());
    ASSERT_TRUE(atTwo);
    EXPECT_EQ(atTwo->Submenu.Where(&MenuItemBand::Checked), std::vector<int>{1})
        << SaveForDiagnosis(atTwo->Submenu.Shot, "zoom-out-marks");

    // Hide, then show.
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    CtrlShift(XK_F8);
    EXPECT_TRUE(WaitForWindowGone(main_)) << "the window is still shown after the hide key";
    std::this_thread::sleep_for(kSeveralFrames);
    EXPECT_FALSE(IsWindowViewable(display_, main_)) << "the window came back by itself";
    CtrlShift(XK_F8);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowViewable(display_, main_); })) << "the show key did not show it";
    ExpectAtPointer(window, 2, "shown-again");

    // The lens view, with "Show cursor" and "Capture speed" disabled in the menu, and back.
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    CtrlShift(XK_F9);
    ExpectWindowPicture(
        window, [&](int x, int y) { return LensPixel(window, 2, x, y); }, "lens-view");
    const auto lens = InSubmenu(kViewModes, kViewModeItems, std::nullopt, OnWindow());
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->Submenu.Where(&MenuItemBand::Checked), std::vector<int>{kInside})
        << SaveForDiagnosis(lens->Submenu.Shot, "lens-marks");
    EXPECT_EQ(lens->Menu.Where(&MenuItemBand::Greyed), (std::vector<int>{kShowCursor, kCaptureSpeed}))
        << SaveForDiagnosis(lens->Menu.Shot, "lens-greyed");

    ASSERT_NO_FATAL_FAILURE(FocusNotepad());
    CtrlShift(XK_F9);
    ExpectAtPointer(window, 2, "live-view-again");
    const auto live = InSubmenu(kViewModes, kViewModeItems, std::nullopt, OnWindow());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->Submenu.Where(&MenuItemBand::Checked), std::vector<int>{kOutside})
        << SaveForDiagnosis(live->Submenu.Shot, "live-marks");
    EXPECT_EQ(live->Menu.Where(&MenuItemBand::Greyed), std::vector<int>{})
        << SaveForDiagnosis(live->Menu.Shot, "live-greyed");
}

// The other program holds the first key of the table (Ctrl+Shift with "+"): the program starts
// without a word about it, the key zooms nothing, and the keys after it work.
TEST_F(TextCursorE2e, AKeyAnotherProgramHoldsIsLeftToItAndTheOtherKeysWork) {
    constexpr int kPlus = 0xBB;  // VK_OEM_PLUS
    others_.push_back(WineProcess::Start(QV_KEY_HOLDER_EXE, {std::to_string(kPlus)}));
    ASSERT_TRUE(WaitForWindow("Key held", others_.back().Pid())) << "the other program does not hold Ctrl+Shift++";

    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(WithoutCursorInPicture());
    ASSERT_NO_FATAL_FAILURE(StartNotepad());
    ASSERT_NO_FATAL_FAILURE(FocusNotepad());

    CtrlShift(XK_equal);
    std::this_thread::sleep_for(kSeveralFrames);
    ExpectAtPointer(window, 2, "held-key-pressed");

    CtrlShift(XK_minus);
    ExpectAtPointer(window, 1, "zoom-out");
    CtrlShift(XK_F9);
    ExpectWindowPicture(
        window, [&](int x, int y) { return LensPixel(window, 1, x, y); }, "lens-view");
    EXPECT_TRUE(App().IsRunning());
}

}  // namespace
}  // namespace e2e
