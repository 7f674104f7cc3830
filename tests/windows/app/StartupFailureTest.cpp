// Surfaces that cannot be made: a screen too large for four 32-bpp surfaces, when the main window
// is created and when a display change asks for them again. The error reaches the application's
// error handler, no surface is left half made, nothing crashes, and the program's start turns a
// failed creation into a message box and a non-zero exit code.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Startup.h"

namespace {

constexpr ScreenSize kTooLarge{40000, 40000};  // 6.4 GB a surface

std::unique_ptr<SurfaceOps> TooLargeScreen() {
    auto ops = std::make_unique<TestSurfaceOps>();
    ops->Screen = kTooLarge;
    return ops;
}

bool NoSurfaces(TMainForm& form) {
    return !form.Rendering().Snapshot() && !form.Rendering().Scratch() && !form.Rendering().Stretched() &&
           !form.Rendering().Output();
}

class StartupFailureTest : public testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        Application->MainFormOnTaskBar = false;
        Application->SetTitle(L"Quorvindale");
        Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
    }
    void TearDown() override {
        if (MainForm) {
            Application->DestroyForm(MainForm);
            MainForm = nullptr;
        }
        Application->ProcessMessages();
        Application->OnException = nullptr;
    }
    std::vector<std::wstring> errors;
};

TEST_F(StartupFailureTest, CreatingTheMainWindowReportsThatTheSurfacesCouldNotBeMade) {
    Application->CreateForm(MainForm, TooLargeScreen(), std::make_unique<RecordingShellOpener>());
    ASSERT_NE(MainForm, nullptr);
    ASSERT_EQ(errors.size(), 1u) << "the failure did not reach the error handler";
    EXPECT_EQ(errors[0], L"Out of system resources");
    EXPECT_TRUE(NoSurfaces(*MainForm));
    // Destroying the half-made window frees what there is and nothing else.
    const HWND hwnd = MainForm->Handle();
    Application->DestroyForm(MainForm);
    MainForm = nullptr;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(errors.size(), 1u);
}

// The start of the program with the same screen: the box it shows and the exit code.
struct BoxSeen {
    bool found = false;
    std::wstring caption;
    std::wstring text;
    bool errorIcon = false;
};
BoxSeen g_box;
bool g_startFallback = false;

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM) {
    wchar_t className[32]{};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") != 0)
        return TRUE;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        g_box.errorIcon = g_box.errorIcon || icon == LoadIconW(nullptr, IDI_HAND);
        return TRUE;
    }
    wchar_t text[512]{};
    GetWindowTextW(child, text, 512);
    g_box.text += text;
    return TRUE;
}

BOOL CALLBACK FindBox(HWND hwnd, LPARAM) {
    wchar_t className[32]{};
    GetClassNameW(hwnd, className, 32);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(hwnd))
        return TRUE;
    wchar_t caption[128]{};
    GetWindowTextW(hwnd, caption, 128);
    g_box.found = true;
    g_box.caption = caption;
    EnumChildWindows(hwnd, ReadBoxChild, 0);
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_box.found)
        EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
}

void CALLBACK EndStart(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_startFallback = true;
    Application->Terminate();
}

TEST_F(StartupFailureTest, ProgramStartShowsTheErrorAndExitsNonZero) {
    g_box = BoxSeen{};
    g_startFallback = false;
    const UINT_PTR answer = SetTimer(nullptr, 0, 100, AnswerBox);
    const UINT_PTR fallback = SetTimer(nullptr, 0, 10000, EndStart);
    const int exitCode = RunQuorvindale(TooLargeScreen());
    KillTimer(nullptr, answer);
    KillTimer(nullptr, fallback);
    Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };

    EXPECT_FALSE(g_startFallback) << "the program ran instead of stopping";
    EXPECT_NE(exitCode, 0);
    ASSERT_TRUE(g_box.found) << "no message box";
    EXPECT_EQ(g_box.caption, L"Quorvindale");
    EXPECT_NE(g_box.text.find(L"Out of system resources"), std::wstring::npos) << testing::PrintToString(g_box.text);
    EXPECT_TRUE(g_box.errorIcon);
    EXPECT_EQ(MainForm, nullptr) << "the half-made window was not destroyed";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// A display change to a screen too large for the surfaces, while the program runs.
class DisplayChangeFailureTest : public AppFixture {};

TEST_F(DisplayChangeFailureTest, ReportsGoesOnWithoutSurfacesAndRecoversAtTheNextChange) {
    Form().Show();
    Platform().Screen = kTooLarge;
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(0, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"Out of system resources");
    EXPECT_TRUE(NoSurfaces(Form()));
    EXPECT_FALSE(Form().Visible());

    // The user goes on: shows the window, lets frames come, uses commands and drags.
    Form().Show();
    PumpFor(150);
    Form().SetZoomLevel(3);
    Form().SetColorEffect(clBlack);
    Form().VerticalMirror1Click(&Form());
    Form().FormMouseDown_(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().FormMouseMove_(&Form(), TShiftState{}, 20, 20);
    Form().FormMouseUp(&Form(), mbLeft, TShiftState{}, 20, 20);
    Form().SetViewMode(vmFreezed);
    Form().FormMouseDown(&Form(), mbLeft, TShiftState{}, 10, 10);
    Form().FormMouseMove(&Form(), TShiftState{}, 20, 20);
    Form().FormMouseUp(&Form(), mbLeft, TShiftState{}, 20, 20);
    Form().FormDblClick(&Form());
    Form().CopyToClipboard1Click(&Form());
    Form().SetViewMode(vmOutside);
    PumpFor(100);
    EXPECT_TRUE(NoSurfaces(Form()));
    EXPECT_EQ(errors.size(), 1u) << "a command without surfaces reported an error";

    // A later change to a screen that fits makes them again.
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    ASSERT_NE(Form().Rendering().Output(), nullptr);
    EXPECT_EQ(Form().Rendering().Snapshot()->Width(), 1024);
    EXPECT_EQ(Form().Rendering().Output()->Height(), 600);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
