// The application object: the hidden application window, the icon, the title, the forms it owns
// and the message loop. One instance exists, made by the library (Application).
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Form.h"
#include "classlib/Icon.h"
#include "classlib/PostedMessageFilter.h"
#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

class TApplication : public TObject, private classlib::detail::WindowProcThunk {
  public:
    TApplication() = default;
    ~TApplication() override;

    // Creates the hidden application window, loads the icon ("MAINICON", else IDI_APPLICATION) and
    // keeps posted pointer-carrying messages from the thread's windows (PostedMessageFilter.h).
    void Initialize();
    // Read when a form's window is made: false => forms are owned by Handle() and get no
    // taskbar button of their own.
    bool MainFormOnTaskBar = true;
    void SetTitle(const std::wstring& title);
    const std::wstring& Title() const { return title_; }

    // Constructs T (its constructor is the form definition), assigns the reference, then runs
    // OnCreate. The first form created becomes MainForm(). The application owns the form.
    template <class T, class... Args>
    void CreateForm(T*& reference, Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        T* created = form.get();
        AdoptForm(std::move(form));
        reference = created;
        created->DoCreate();
    }
    // Shows the main form, dispatches messages until the application terminates, then destroys
    // the remaining forms in reverse order of creation.
    void Run();
    void Terminate();
    HWND Handle() const { return TargetWindow(); }
    HICON Icon() const { return icon_.Handle(); }
    TForm* MainForm() const { return mainForm_; }

    // Reports an error raised by a handler: OnException if set, else a message box.
    void HandleException(const std::exception& e);
    std::function<void(const std::wstring&)> OnException;
    // True while HandleException runs (the box is open).
    bool ReportingError() const { return reporting_ > 0; }

    // Destroys the form once the current message is finished (caFree).
    void ReleaseForm(TForm* form);
    // Destroys the form now.
    void DestroyForm(TForm* form);

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void AdoptForm(std::unique_ptr<TForm> form);
    void DestroyAllForms() noexcept;
    void DestroyReleasedForm(WPARAM serial);
    void DispatchOne(const MSG& msg);
    void ShowErrorUnderWine(HWND mainWindow, const std::wstring& message);

    std::wstring title_;
    TIconHandle icon_;
    std::optional<classlib::PostedMessageFilter> postedMessageFilter_;
    struct OwnedForm {
        std::unique_ptr<TForm> Form;
        WPARAM Serial;          // names the form in its release message
        bool Released = false;  // ReleaseForm asked for its destruction
    };
    std::vector<OwnedForm> forms_;
    WPARAM nextSerial_ = 1;
    TForm* mainForm_ = nullptr;
    bool running_ = false;
    bool terminated_ = false;
    int reporting_ = 0;  // nested reports
};

extern TApplication* Application;
