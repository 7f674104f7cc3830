// The About window: two blocks of text beside two icons; the second block is a link to the web
// address. A small always-on-top dialog in the centre of the work area of the monitor where the
// pointer is, sized for that monitor's DPI, that closes and frees itself as soon as it loses
// activation.
#pragma once

#include <memory>
#include <optional>

#include "classlib/Form.h"
#include "classlib/Icon.h"
#include "classlib/Label.h"
#include "commands/ShellOpen_win.h"

class TAboutForm : public TForm {
  public:
    // The link opens the web address with the shell opener, which must outlive the window.
    explicit TAboutForm(ShellOpener& shell);
    ~TAboutForm() override;

    std::unique_ptr<TLabel> Label1;
    std::unique_ptr<TLabel> Label2;
    // The application's icon and ICON_2 at the icon size of the window's monitor, from FormCreate to
    // FormDestroy.
    std::optional<TIcon> Icon1;
    std::optional<TIcon> Icon2;

    void FormCreate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void Label2Click(TObject* Sender);
    void WMActivate(UINT state, bool minimized);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);

  private:
    ShellOpener& shell_;
};

// The most recently created About window.
extern TAboutForm* AboutForm;
