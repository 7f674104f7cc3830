#include "commands/MenuCommands_win.h"

#include "classlib/Application.h"
#include "classlib/Clipboard.h"
#include "commands/AboutU_win.h"

void CopyPictureToClipboard(TBitmap* picture) {
    if (picture)
        Clipboard().Assign(*picture);
}

void ToggleStayOnTop(TForm& form) {
    form.SetFormStyle(form.FormStyle() == fsNormal ? fsStayOnTop : fsNormal);
}

void ShowAboutWindow(ShellOpener& shell) {
    Application->CreateForm(AboutForm, shell);
    AboutForm->Show();
}
