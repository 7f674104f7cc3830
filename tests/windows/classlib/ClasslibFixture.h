// Shared fixture of the class-layer tests: an initialised application whose errors are collected
// instead of shown, forms destroyed after each test, and a message pump with a deadline.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColourWindow.h"
#include "classlib/Application.h"

// Pumps the thread's messages until done() holds or the deadline passes; false on the deadline.
template <class Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > deadline)
            return false;
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

class ClasslibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        Application->OnException = [this](const std::wstring& message) { errors.push_back(message); };
    }

    void TearDown() override {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            Application->DestroyForm(*it);
        PumpMessages();  // also takes a WM_QUIT left by closing a main form
        Application->OnException = nullptr;
    }

    template <class T>
    T* Make() {
        T* form = nullptr;
        Application->CreateForm(form);
        forms.push_back(form);
        return form;
    }

    std::vector<std::wstring> errors;
    std::vector<TForm*> forms;
};
