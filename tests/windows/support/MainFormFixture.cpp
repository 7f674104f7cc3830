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
    Application->CreateForm(MainForm, std::move(platform), std::move(shell), notifyIcon);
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

void MainFormFixture::Pump() {
    PumpMessages();
}
