// Message boxes, the save-file dialog, WinHelp, beeps, cursors, system values, and the bounded string
// functions.
#include <gmock/gmock.h>

#include <unistd.h>

#include <climits>
#include <cstring>

#include "TestSupport.h"

using ::testing::ElementsAre;

namespace {

class SystemTest : public w32t::Win32Test {};

// One row of the default-button table: the style flags passed in and the button id expected back.
struct BoxCase {
    const char* name;
    UINT type;
    int answer;
};

class MessageBoxDefault : public SystemTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxDefault, AnswersTheDefaultButtonWithoutAHook)
{
    // With no hook set, the call answers at once with the default button and waits for nobody.
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", GetParam().type), GetParam().answer);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].answer, GetParam().answer);
}

// MB_DEFBUTTON2 and MB_DEFBUTTON3 move the default along the buttons: the third of Yes, No and
// Cancel is IDCANCEL. If the box has fewer buttons than that, the first is used, so OK and Cancel
// with MB_DEFBUTTON3 gives IDOK. Icon flags do not affect the answer.
INSTANTIATE_TEST_SUITE_P(Win32, MessageBoxDefault,
                         ::testing::Values(BoxCase{"Ok", MB_OK | MB_ICONEXCLAMATION, IDOK},
                                           BoxCase{"YesNo", MB_YESNO, IDYES},
                                           BoxCase{"YesNoSecond", MB_YESNO | MB_DEFBUTTON2, IDNO},
                                           BoxCase{"YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                                           BoxCase{"OkCancelThirdIsFirst", MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
                                           BoxCase{"RetryCancel", MB_RETRYCANCEL | MB_ICONSTOP, IDRETRY}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(SystemTest, AMessageBoxRunsWhatIsPostedWhileItIsUp)
{
    w32t::RecordingParent owner;
    std::vector<std::string> seen;
    owner.setHandler([&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_USER + 5)
            seen.push_back("posted");
        return false;
    });
    win32test::SetMessageBoxHook([&](const win32test::MessageBoxRecord&) {
        seen.push_back("box");
        return IDOK;
    });
    PostMessageA(owner.hwnd(), WM_USER + 5, 0, 0);
    EXPECT_EQ(MessageBoxA(owner.hwnd(), "text", "caption", MB_OK), IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted", "box"}));
    EXPECT_EQ(win32test::PendingMessages(), 0u);
}

TEST_F(SystemTest, TheMessageBoxHookAnswersAndEveryBoxIsRecorded)
{
    w32t::RecordingParent owner;
    // The hook takes over the answer and sees the record of the box, so it can decide by the text.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxRecord& box) {
        return box.text == "Are you sure?" ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxA(owner.hwnd(), "Are you sure?", "Switch Summary", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Invalid Address", nullptr, MB_OK | MB_ICONSTOP), IDOK);
    const auto& boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner.hwnd());
    EXPECT_EQ(boxes[0].caption, "Switch Summary");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].caption, "Error");  // Win32's caption for NULL
    // An owner that is no window makes the call fail with 0. The count below stays at 2, so the
    // failed box was not recorded.
    EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x7654), "x", "y", MB_OK), 0);
    EXPECT_EQ(boxes.size(), 2u);
}

class FileDialogTest : public SystemTest {
protected:
    // Both input and output: it holds the proposed name, and the chosen path is written over it.
    // The record keeps a pointer to it.
    char file[32] = "addr_flt.lis";
    OPENFILENAMEA ofn{};
    void SetUp() override
    {
        ofn.lStructSize = sizeof ofn;
        // Pairs of label and pattern, each ended by a NUL. The list ends at an empty string, which
        // the literal's own closing NUL provides after the last one written out.
        ofn.lpstrFilter = " \0*.lis\0Text\0*.txt\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = "/data";
        ofn.lpstrTitle = "Save Filter List";
        ofn.lpstrDefExt = "lis";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    }
};

TEST_F(FileDialogTest, WithoutAHookTheDialogIsCancelledAndRecorded)
{
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    // FALSE with error 0 means that the user cancelled; a real failure has a nonzero code, as in
    // the tests below.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(win32test::FileDialogs().size(), 1u);
    const auto& d = win32test::FileDialogs()[0];
    EXPECT_EQ(d.title, "Save Filter List");
    EXPECT_EQ(d.initialFile, "addr_flt.lis");
    EXPECT_EQ(d.initialDir, "/data");
    EXPECT_EQ(d.flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN));
    EXPECT_THAT(d.filters, ElementsAre(std::make_pair(std::string(" "), std::string("*.lis")),
                                       std::make_pair(std::string("Text"), std::string("*.txt"))));
    EXPECT_EQ(d.result, "");
    // A cancelled dialog leaves the proposed name as it was.
    EXPECT_STREQ(file, "addr_flt.lis");
}

TEST_F(FileDialogTest, TheHooksPathIsReturnedWithTheDefaultExtension)
{
    // The path has no extension, so "lis" from lpstrDefExt is added, both in the buffer and in the
    // record.
    win32test::SetFileDialogHook([](const win32test::FileDialogRecord&) { return std::string("/tmp/ports"); });
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_STREQ(file, "/tmp/ports.lis");
    // Both offsets count from the start of "/tmp/ports.lis": the file name begins at 5, after the
    // second slash, and the extension at 11, after the dot.
    EXPECT_EQ(ofn.nFileOffset, 5);
    EXPECT_EQ(ofn.nFileExtension, 11);
    EXPECT_EQ(win32test::FileDialogs().back().result, "/tmp/ports.lis");
}

TEST_F(FileDialogTest, APathLongerThanTheBufferFailsWithTheSizeNeeded)
{
    win32test::SetFileDialogHook(
        [](const win32test::FileDialogRecord&) { return std::string("/a/very/long/folder/name/for/the/file.lis"); });
    // The path has 41 characters and needs 42 bytes with its NUL, while the buffer has 32.
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // On this failure the first two bytes of the file buffer hold the size needed as a number, not
    // text. It is copied out because a char array cannot properly be read through a WORD pointer.
    WORD needed;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, 42);
}

TEST_F(FileDialogTest, ABadRecordIsRefused)
{
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    // Puts an accepted size back, so the second refusal is due to the missing file buffer alone.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_TRUE(win32test::FileDialogs().empty());
}

TEST_F(SystemTest, HelpBeepsAndCursorsAreRecorded)
{
    EXPECT_TRUE(WinHelpA(nullptr, "ledghelp.hlp", HELP_CONTEXT, 270));
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "ledghelp.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(win32test::HelpCalls()[0].data, 270u);
    MessageBeep(MB_ICONHAND);
    EXPECT_THAT(win32test::Beeps(), ElementsAre(static_cast<UINT>(MB_ICONHAND)));
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    SetCursor(wait);
    // SetCursor answers the cursor it replaces. Comparing handles works because loading the same
    // system cursor again gives the same handle.
    EXPECT_EQ(SetCursor(LoadCursorA(nullptr, IDC_ARROW)), wait);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_THAT(win32test::CursorChanges(), ElementsAre("IDC_WAIT", "IDC_ARROW"));
}

TEST_F(SystemTest, SystemColoursAndMetricsAreTheClassicOnes)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // An unknown index answers 0, which is also black, so the result alone does not tell the two
    // apart.
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(999), 0);
    LOGBRUSH lb{};
    // The brush belongs to the system, so it is read here and not deleted.
    GetObjectA(GetSysColorBrush(COLOR_BTNFACE), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST_F(SystemTest, CurrentDirectoryIsBoundedAndAnswersTheSizeNeeded)
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    DWORD length = static_cast<DWORD>(std::strlen(cwd));
    char buffer[PATH_MAX];
    // When the path fits, the answer is its length without the NUL; when it does not, the answer
    // is the size needed with the NUL, one more.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), length);
    EXPECT_STREQ(buffer, cwd);
    char small[4];
    // The path is cut to 3 characters and a NUL. This needs a current folder whose path has at
    // least 4 characters, since a shorter one would fit.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), length + 1);
    EXPECT_EQ(std::strlen(small), 3u);
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
}

TEST_F(SystemTest, StringHelpers)
{
    char buffer[4];
    EXPECT_STREQ(lstrcpynA(buffer, "abcdef", sizeof buffer), "abc");
    EXPECT_EQ(lstrcmpiA("Alpha", "ALPHA"), 0);
    // Case must be ignored for the order too: by character code the "B" (66) would come before the
    // "a" (97).
    EXPECT_LT(lstrcmpiA("alpha", "Beta"), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    // The result is rounded to the nearest whole number: 768 / 72 is 10.67 and gives 11, and -91 /
    // 8 below is -11.375 and gives -11.
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    EXPECT_EQ(MulDiv(-7, 13, 8), -11);
    // A zero divisor answers -1 instead of dividing.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    WCHAR wide[4];
    // A length of -1 means up to and including the NUL, so two letters count as 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, wide, 4), 3);
    EXPECT_EQ(wide[1], u'b');
    // Seven characters with the NUL do not fit into 4, so the call answers 0, yet the last element
    // is still a NUL.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, wide, 4), 0);
    EXPECT_EQ(wide[3], 0);
    char back[8];
    // The euro sign cannot be expressed in the target code page here and becomes "?". The answer
    // of 3 counts the two characters and the NUL.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"x\u20ac", -1, back, sizeof back, nullptr, nullptr), 3);
    EXPECT_STREQ(back, "x?");
}

}  // namespace
