#include <string>

#include "base/DpiScale.h"
#include "classlib/Dpi.h"
#include "classlib/Text.h"
#include "commands/AboutU_win.h"
#include "commands/ShellOpen_win.h"
#include "commands/TextTables.h"

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(ShellOpener& shell) : shell_(shell) {
    BorderStyle = bsDialog;
    Caption = L"About";
    SetFormStyle(fsStayOnTop);
    // Where the pointer is when About is chosen: on that monitor, at its DPI.
    Position = poPointerMonitorCenter;
    Color = clBtnFace;
    SetClientWidth(336);
    SetClientHeight(192);

    Label1 = std::make_unique<TLabel>();
    Label1->Font = TFont{L"Tahoma", -16, clWindowText};
    AddChild(*Label1);

    Label2 = std::make_unique<TLabel>();
    Label2->Font = TFont{L"Tahoma", -15, clWindowText};
    Label2->Color = clBtnFace;
    Label2->Cursor = crHandPoint;
    Label2->Hint = L"Click to open the website.";
    Label2->ShowHint = true;
    Label2->OnClick = [this](TObject* s) { Label2Click(s); };
    AddChild(*Label2);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnActivation = [this](UINT state, bool minimized) { WMActivate(state, minimized); };
}

TAboutForm::~TAboutForm() {
    DestroyHandle();
}

void TAboutForm::FormCreate(TObject*) {
    // The layout is given for a screen of 96 DPI: fonts, margins, gaps and icons grow with the DPI
    // of the monitor the window is made on, so the card looks as it does at 100 % (the program is
    // per-monitor DPI aware and is not stretched by the system).
    const int dpi = WindowDpi(Handle());
    const auto scaled = [dpi](int pixels) { return ScaleForDpi(pixels, dpi); };
    Label1->Font.Height = scaled(Label1->Font.Height);
    Label2->Font.Height = scaled(Label2->Font.Height);
    Label1->SetTop(scaled(16));
    Label1->SetLeft(scaled(64));
    Label1->SetCaption(WideFromUtf16(AboutLabel1Text()));
    Label2->Font.Color = clPurple;
    Label2->SetTop(Label1->Top() + Label1->Height() + scaled(16));
    Label2->SetLeft(scaled(64));
    Label2->SetCaption(WideFromUtf16(AboutLabel2Text()));
    if (Label1->Width() > Label2->Width())
        SetClientWidth(Label1->Width() + scaled(96));
    else
        SetClientWidth(Label2->Width() + scaled(96));
    SetClientHeight(Label1->Height() + Label2->Height() + scaled(80));
    Label1->SetVisible(true);
    Label2->SetVisible(true);
    // Both icons at the icon size of this monitor's DPI, made for it from the resources' images
    // (LoadIcon would give the system DPI's size); owned by the window.
    const int iconSize = SystemMetricForDpi(SM_CXICON, dpi);
    const auto load = [iconSize](const wchar_t* name) {
        return TIcon(static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR)));
    };
    Icon1.emplace(load(L"MAINICON"));
    Icon2.emplace(load(L"Icon_2"));
}

void TAboutForm::FormPaint(TObject*) {
    const int left = ScaleForDpi(16, WindowDpi(Handle()));
    if (Icon1)
        Canvas().Draw(left, Label1->Top(), Icon1->Shared());
    if (Icon2)
        Canvas().Draw(left, Label2->Top(), Icon2->Shared());
}

void TAboutForm::Label2Click(TObject*) {
    shell_.Open(Handle(), WebAddress());
}

void TAboutForm::WMActivate(UINT state, bool minimized) {
    if (state == WA_INACTIVE && !minimized)
        Close();
}

void TAboutForm::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
}

void TAboutForm::FormDestroy(TObject*) {
    Icon1.reset();
    Icon2.reset();
}
