#include "MainFormFixture.h"

void MainFormFixture::SetUp() {
    static bool initialized = false;
    if (!initialized) {
        Application->Initialize();
        Application->MainFormOnTaskBar = false;
        Application->SetTitle(L"Quorvindale");
        initialized = true;
    }
    Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
    auto platform = std::make_unique<TestSurfaceOps>();
    auto shell = std::make_unique<RecordingShellOpener>();
    platform_ = platform.get();
    shell_ = shell.get();
    tray_ = {};
    const NotifyIconRequest area = notifyIcon;
    const NotifyIconRequest recorded = [this, area](DWORD message, NOTIFYICONDATAW& data) {
        const bool taken = area(message, data);
        if (message == NIM_DELETE)
            tray_.Asked = tray_.Held = false;
        if (message == NIM_ADD)
            tray_.Asked = true;
        if (message == NIM_ADD || (message == NIM_MODIFY && (data.uFlags & NIF_MESSAGE)))
            tray_.Held = taken;
        if (data.uFlags & NIF_TIP)
            tray_.Tip = data.szTip;
        if (data.uFlags & NIF_MESSAGE) {
            tray_.Window = data.hWnd;
            tray_.CallbackMessage = data.uCallbackMessage;
        }
        return taken;
    };
    Application->CreateForm(MainForm, std::move(platform), std::move(shell), recorded);
    ASSERT_NE(MainForm, nullptr);
    ASSERT_NE(platform_->Output(), nullptr) << "the surfaces were not made";
}

void MainFormFixture::TearDown() {
    if (MainForm) {
        Application->DestroyForm(MainForm);
        MainForm = nullptr;
    }
    Pump();
    Application->OnException = nullptr;
}

void MainFormFixture::TrayMouse(UINT mouseMessage, POINT at) {
    ASSERT_NE(tray_.Window, nullptr) << "the icon was never asked for";
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    SendMessageW(tray_.Window, tray_.CallbackMessage, 0, mouseMessage);
}

void MainFormFixture::Pump() {
    PumpMessages();
}

std::uint32_t MainFormFixture::PixelOf(TBitmap* surface, const char* name, int x, int y) {
    if (!surface) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") of " << name << ", which is not made";
        return kNoPixel;
    }
    if (x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height()) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside " << name << " (" << surface->Width() << " x "
                      << surface->Height() << ")";
        return kNoPixel;
    }
    return PixelAt(*surface, x, y);
}
