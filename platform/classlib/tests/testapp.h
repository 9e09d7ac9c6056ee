// What the window tests share: the resource ids of the test program and small RAII helpers.
#pragma once

#include <afxwin.h>
#include <win32_test.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Resource ids of the test program (testapp.cpp).
enum : UINT {
    IDD_EXCHANGE = 100, // edits 1001 to 1006, OK, Cancel
    IDD_PLAIN = 101,    // a static 1010, a list box 1020, a combo box 1030, OK, Cancel
    IDD_BROKEN = 102,   // holds a control of a class that nobody registered
    IDS_ADD_ENTRY = 32788,
    IDS_SAVE_TO_FILE = 32792,
    IDS_FORMAT = 500,
    IDB_TOOLBAR = 159,
    IDB_LOGO = 164,
    IDI_APP = 165,
};

extern const char kTestAppTitle[];

// Clears the stand-in's windows, hooks and logs around each test.
class Win32Test : public ::testing::Test {
protected:
    void SetUp() override { win32test::Reset(); }
    void TearDown() override { win32test::Reset(); }
};

// Answers every message box with one button while it lives.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(int answer)
    {
        win32test::SetMessageBoxHook([answer](const win32test::MessageBoxRecord&) { return answer; });
    }
    ~MessageBoxAnswer() { win32test::SetMessageBoxHook(nullptr); }
    MessageBoxAnswer(const MessageBoxAnswer&) = delete;
    MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;
};

// Drives every modal dialog while it lives.
class ModalDriver {
public:
    explicit ModalDriver(win32test::ModalDriver driver) { win32test::SetModalDriver(std::move(driver)); }
    ~ModalDriver() { win32test::SetModalDriver(nullptr); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
};

inline std::vector<std::string> MessageBoxTexts()
{
    std::vector<std::string> texts;
    for (const auto& record : win32test::MessageBoxes())
        texts.push_back(record.text);
    return texts;
}
