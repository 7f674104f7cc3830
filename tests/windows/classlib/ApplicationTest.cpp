// The application object and the form life cycle: creation order, show and hide, errors in
// handlers, deferred release, the end of Run, window styles and the background.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ClasslibFixture.h"
#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Errors.h"
#include "classlib/Form.h"

namespace {

struct CreationProbe : TForm {
    static inline CreationProbe* reference = nullptr;
    CreationProbe() {
        OnCreate = [this](TObject* sender) {
            referenceSeenInOnCreate = reference;
            senderSeen = sender;
            ++creates;
        };
    }
    CreationProbe* referenceSeenInOnCreate = nullptr;
    TObject* senderSeen = nullptr;
    int creates = 0;
};

TEST_F(ClasslibTest, CreateFormAssignsTheReferenceBeforeOnCreateAndTheFirstFormIsMain) {
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(CreationProbe::reference);
    forms.push_back(CreationProbe::reference);
    CreationProbe* first = CreationProbe::reference;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->referenceSeenInOnCreate, first);
    EXPECT_EQ(first->senderSeen, first);
    EXPECT_EQ(first->creates, 1);
    EXPECT_EQ(Application->MainForm(), first);

    auto* second = Make<CreationProbe>();
    EXPECT_EQ(Application->MainForm(), first) << "only the first form becomes the main form";
    second->DoCreate();
    EXPECT_EQ(second->creates, 1) << "OnCreate runs once";
}

struct ThrowingCreate : TForm {
    ThrowingCreate() {
        OnCreate = [](TObject*) { throw EOutOfResources(L"no surfaces"); };
    }
};

TEST_F(ClasslibTest, AnErrorInOnCreateIsReportedAndTheFormStillExists) {
    auto* form = Make<ThrowingCreate>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"no surfaces"});
    EXPECT_NE(form->Handle(), nullptr);
}

struct ShowHideProbe : TForm {
    ShowHideProbe() {
        OnShow = [this](TObject*) { visibleInOnShow.push_back(IsWindowVisible(Handle()) != FALSE); };
        OnHide = [this](TObject*) { visibleInOnHide.push_back(IsWindowVisible(Handle()) != FALSE); };
    }
    std::vector<bool> visibleInOnShow, visibleInOnHide;
};

TEST_F(ClasslibTest, OnShowRunsWhileTheWindowIsStillInvisibleAndOnHideWhileItIsStillVisible) {
    auto* form = Make<ShowHideProbe>();
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(form->Visible());
    form->Show();  // already visible: no second OnShow
    form->Hide();
    EXPECT_FALSE(form->Visible());
    form->Hide();  // already hidden: no second OnHide
    form->Show();
    EXPECT_EQ(form->visibleInOnShow, (std::vector<bool>{false, false}));
    EXPECT_EQ(form->visibleInOnHide, (std::vector<bool>{true}));
}

struct CentredDialog : TForm {
    CentredDialog() {
        BorderStyle = bsDialog;
        Position = poScreenCenter;
        SetClientWidth(300);
        SetClientHeight(120);
    }
};

TEST_F(ClasslibTest, ScreenCentreIsAppliedAtTheFirstShowOnTheWorkArea) {
    auto* form = Make<CentredDialog>();
    form->Show();
    RECT workArea, window, client;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
    GetWindowRect(form->Handle(), &window);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 120);
    const int centreX = (window.left + window.right) / 2, centreY = (window.top + window.bottom) / 2;
    EXPECT_NEAR(centreX, (workArea.left + workArea.right) / 2, 1);
    EXPECT_NEAR(centreY, (workArea.top + workArea.bottom) / 2, 1);
}

// A display change of 1 or 2 bits per pixel throws; any other is counted with its screen size.
struct ErrorProbe : TForm {
    ErrorProbe() {
        OnDisplayChange = [this](int bitsPerPixel, int width, int height) {
            if (bitsPerPixel == 1)
                throw EClipboardException(L"Cannot open clipboard");
            if (bitsPerPixel == 2)
                throw std::runtime_error("plain standard error");
            ++handled;
            lastSize = SIZE{width, height};
        };
        OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception(L"from a mouse handler"); };
    }
    int handled = 0;
    SIZE lastSize{};
};

TEST_F(ClasslibTest, AnErrorInAHandlerReachesTheErrorHandlerAndTheNextMessageIsStillHandled) {
    auto* form = Make<ErrorProbe>();
    HWND hwnd = form->Handle();
    PostMessageW(hwnd, WM_DISPLAYCHANGE, 1, MAKELPARAM(640, 480));
    PostMessageW(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(640, 480));
    PostMessageW(hwnd, WM_DISPLAYCHANGE, 2, MAKELPARAM(640, 480));
    PostMessageW(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
    PumpMessages();
    EXPECT_EQ(form->handled, 2);
    EXPECT_EQ(form->lastSize.cx, 1280) << "the width is the low word of lParam";
    EXPECT_EQ(form->lastSize.cy, 1024);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(errors,
              (std::vector<std::wstring>{L"Cannot open clipboard", L"plain standard error", L"from a mouse handler"}));
}

struct FreeOnClose : TForm {
    static inline int destroys = 0;
    FreeOnClose() {
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        OnDestroy = [](TObject*) { ++destroys; };
        OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Close();
            windowAliveAfterClose = IsWindow(Handle()) != FALSE;
            destroysAfterClose = destroys;
        };
    }
    bool windowAliveAfterClose = false;
    int destroysAfterClose = -1;
};

TEST_F(ClasslibTest, CaFreeDestroysTheFormAfterTheCurrentMessageAndOnDestroyRunsOnce) {
    Make<TForm>();  // the main form: closing it would end the application instead
    auto* form = Make<FreeOnClose>();
    FreeOnClose::destroys = 0;
    HWND hwnd = form->Handle();
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(form->windowAliveAfterClose);
    EXPECT_EQ(form->destroysAfterClose, 0);
    EXPECT_TRUE(IsWindow(hwnd)) << "still there until the release message is handled";

    PumpMessages();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(FreeOnClose::destroys, 1);
    Application->DestroyForm(form);  // already gone: nothing happens
    PumpMessages();
    EXPECT_EQ(FreeOnClose::destroys, 1);
}

// The application window's release message (WM_APP + 0x100) posted by someone else, naming every
// form there is and pointing anywhere: no form that did not ask to be released is destroyed.
TEST_F(ClasslibTest, AReleaseMessageFromElsewhereDestroysNoFormThatDidNotAskForIt) {
    auto* main = Make<TForm>();
    auto* other = Make<FreeOnClose>();
    FreeOnClose::destroys = 0;
    const HWND windows[] = {main->Handle(), other->Handle()};
    for (WPARAM serial = 0; serial < 64; ++serial)
        for (TForm* form : {static_cast<TForm*>(main), static_cast<TForm*>(other), static_cast<TForm*>(nullptr)})
            PostMessageW(Application->Handle(), WM_APP + 0x100, serial, reinterpret_cast<LPARAM>(form));
    PumpMessages();
    for (HWND hwnd : windows)
        EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(FreeOnClose::destroys, 0);
}

// WM_NCCREATE, whose creation parameter names the window's object, attaches an object only while
// CreateWindowExW makes the window: one sent later, by the window's own thread or another (as the
// system carries another program's, creation parameter and all), leaves the window with its own.
TEST_F(ClasslibTest, AWmNcCreateSentToAnExistingWindowAttachesNothing) {
    auto* form = Make<TForm>();
    // The form's object answers a message with a handler of its own: a system-wide key's.
    int answered = 0;
    form->OnHotKey = [&answered](int id) { answered = id; };
    const HWND hwnd = form->Handle();
    CREATESTRUCTW create{};
    create.lpCreateParams = reinterpret_cast<void*>(0x1238);
    SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
    SendMessageW(hwnd, WM_HOTKEY, 42, 0);
    EXPECT_EQ(answered, 42) << "sent again by the window's thread";
    std::atomic<bool> done = false;
    std::thread other([&] {
        SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    other.join();
    SendMessageW(hwnd, WM_HOTKEY, 43, 0);
    EXPECT_EQ(answered, 43) << "sent by another thread";
}

TEST_F(ClasslibTest, TheCloseButtonOfASecondaryFormHidesItByDefault) {
    Make<TForm>();
    auto* form = Make<TForm>();
    form->Show();
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(form->Handle()));
    EXPECT_FALSE(form->Visible());
}

struct CloseVeto : TForm {
    CloseVeto() {
        OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    }
};

TEST_F(ClasslibTest, ClosingTheMainFormTerminatesUnlessOnCloseSaysCaNone) {
    auto* main = Make<CloseVeto>();
    // Terminating ends the message loop by the thread's WM_QUIT.
    MSG quit;
    main->Close();
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    main->OnClose = nullptr;
    main->Close();
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

std::vector<std::string> lifeLog;

struct LoggedForm : TForm {
    explicit LoggedForm(std::string name) : name(std::move(name)) {
        OnShow = [this](TObject*) { lifeLog.push_back("show " + this->name); };
        OnDestroy = [this](TObject*) {
            lifeLog.push_back("destroy " + this->name + (HandleAllocated() ? " (window alive)" : ""));
        };
    }
    std::string name;
};
struct RunMain : LoggedForm {
    RunMain() : LoggedForm("main") {
        // Closing from inside the loop, like the Exit command does.
        OnShow = [this](TObject*) {
            lifeLog.push_back("show main");
            PostMessageW(Handle(), WM_CLOSE, 0, 0);
        };
    }
};
struct RunSecond : LoggedForm {
    RunSecond() : LoggedForm("second") {}
};
struct RunThird : LoggedForm {
    RunThird() : LoggedForm("third") {}
};

TEST_F(ClasslibTest, RunShowsTheMainFormAndClosingItEndsRunAfterDestroyingAllFormsInReverseOrder) {
    lifeLog.clear();
    RunMain* main = nullptr;
    RunSecond* second = nullptr;
    RunThird* third = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    Application->CreateForm(third);
    second->Handle();
    HWND mainWindow = main->Handle();
    Application->Run();
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"show main", "destroy third", "destroy second (window alive)",
                                                 "destroy main (window alive)"}));
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(Application->MainForm(), nullptr);
}

struct StyleCase {
    TBorderStyle border;
    TFormStyle formStyle;
    LONG_PTR styleSet, styleClear, exSet, exClear;
};

class FormStyleTest : public ClasslibTest, public ::testing::WithParamInterface<StyleCase> {};

struct StyledForm : TForm {
    static inline StyleCase next{};
    StyledForm() {
        BorderStyle = next.border;
        SetFormStyle(next.formStyle);
        Caption = L"Styled";
        Left = 40;
        Top = 30;
        SetClientWidth(123);
        SetClientHeight(77);
    }
};

TEST_P(FormStyleTest, WindowStylesFollowTheBorderAndFormStyle) {
    StyledForm::next = GetParam();
    auto* form = Make<StyledForm>();
    HWND hwnd = form->Handle();
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(style & GetParam().styleSet, GetParam().styleSet);
    EXPECT_EQ(style & GetParam().styleClear, 0);
    EXPECT_EQ(exStyle & GetParam().exSet, GetParam().exSet);
    EXPECT_EQ(exStyle & GetParam().exClear, 0);
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS, CS_DBLCLKS);
    EXPECT_EQ(form->ClientWidth(), 123);
    EXPECT_EQ(form->ClientHeight(), 77);
    wchar_t text[32]{};
    GetWindowTextW(hwnd, text, 32);
    EXPECT_STREQ(text, L"Styled");
    RECT window;
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Styles,
    FormStyleTest,
    ::testing::Values(StyleCase{bsNone, fsNormal, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOPMOST},
                      StyleCase{bsNone, fsStayOnTop, WS_POPUP, WS_CAPTION | WS_THICKFRAME, WS_EX_TOPMOST, 0},
                      StyleCase{bsDialog, fsNormal, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME, WS_EX_TOPMOST},
                      StyleCase{bsDialog, fsStayOnTop, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_THICKFRAME,
                                WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, 0},
                      StyleCase{bsSizeable, fsNormal, WS_CAPTION | WS_THICKFRAME, WS_POPUP, 0, WS_EX_TOPMOST}));

TEST_F(ClasslibTest, SetFormStyleTogglesTopmostOnTheSameWindow) {
    auto* form = Make<TForm>();
    form->BorderStyle = bsNone;
    HWND hwnd = form->Handle();
    form->SetFormStyle(fsStayOnTop);
    EXPECT_EQ(form->Handle(), hwnd);
    EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    form->SetFormStyle(fsNormal);
    EXPECT_EQ(form->Handle(), hwnd);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(form->FormStyle(), fsNormal);
}

TEST_F(ClasslibTest, WithoutMainFormOnTaskBarFormsAreOwnedByTheApplicationWindow) {
    Application->MainFormOnTaskBar = false;
    auto* form = Make<TForm>();
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application->Handle());
    Application->MainFormOnTaskBar = true;
    auto* other = Make<TForm>();
    EXPECT_NE(GetWindow(other->Handle(), GW_OWNER), Application->Handle());
}

TEST_F(ClasslibTest, TheTitleIsTheApplicationWindowCaptionAndTheIconIsLoaded) {
    Application->SetTitle(L"Title under test");
    wchar_t text[64]{};
    GetWindowTextW(Application->Handle(), text, 64);
    EXPECT_STREQ(text, L"Title under test");
    // The test program has no MAINICON: the system's application icon stands in.
    EXPECT_EQ(Application->Icon(), LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
}

struct BackgroundForm : TForm {
    BackgroundForm() {
        Color = clRed;
        BorderStyle = bsNone;
        SetClientWidth(8);
        SetClientHeight(6);
    }
};

TEST_F(ClasslibTest, TheBackgroundIsErasedWithColorUnlessOnEraseBkgndReplacesIt) {
    auto* form = Make<BackgroundForm>();
    TBitmap target;
    target.SetSize(8, 6);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Canvas().Handle()), 0), 1);
    EXPECT_EQ(target.Bits()[0] & 0xFFFFFF, 0xFF0000u) << "clRed as 0xRRGGBB";
    EXPECT_EQ(target.Bits()[8 * 6 - 1] & 0xFFFFFF, 0xFF0000u);

    TBitmap untouched;
    untouched.SetSize(8, 6);
    form->OnEraseBkgnd = [](HDC) { return false; };  // the magnifier's WMEraseBkgnd
    EXPECT_EQ(SendMessageW(form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(untouched.Canvas().Handle()), 0), 0);
    EXPECT_EQ(untouched.Bits()[0], 0u);
}

struct PaintedForm : TForm {
    PaintedForm() {
        OnPaint = [this](TObject* sender) {
            ++paints;
            senderOk = sender == this;
            dcDuringPaint = Canvas().Handle();
        };
    }
    int paints = 0;
    bool senderOk = false;
    HDC dcDuringPaint = nullptr;
};

TEST_F(ClasslibTest, OnPaintDrawsOnTheCanvasOfThePaintMessage) {
    auto* form = Make<PaintedForm>();
    form->Show();
    InvalidateRect(form->Handle(), nullptr, TRUE);
    UpdateWindow(form->Handle());
    EXPECT_GE(form->paints, 1);
    EXPECT_TRUE(form->senderOk);
    EXPECT_NE(form->dcDuringPaint, nullptr);
    EXPECT_EQ(form->Canvas().Handle(), nullptr) << "the paint DC is given back after the message";
}

TEST_F(ClasslibTest, WmSetCursorShowsTheFormsCursorOverTheClientArea) {
    auto* form = Make<TForm>();
    HWND hwnd = form->Handle();
    form->SetCursor(crHandPoint);
    EXPECT_EQ(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    form->SetCursor(crSizeAll);
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
}

}  // namespace
