// The hooks and logs of win32_test.h, kept for the whole process.
#pragma once

#include <win32_test.h>

namespace win32impl {

struct Hooks {
    win32test::MessageSpy spy;
    win32test::ModalDriver modalDriver;
    win32test::MessageBoxHook messageBoxHook;
    win32test::FileDialogHook fileDialogHook;
    std::vector<win32test::MessageBoxRecord> messageBoxes;
    std::vector<win32test::FileDialogRecord> fileDialogs;
    std::vector<win32test::HelpRecord> helpCalls;
    std::vector<UINT> beeps;
    std::vector<std::string> cursorChanges;
    std::vector<std::string> absentLibraries;  // mapped file names, lower case
};

Hooks& TheHooks();

}  // namespace win32impl
