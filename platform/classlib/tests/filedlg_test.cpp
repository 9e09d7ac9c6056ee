// The file dialog through the platform's save-file dialog.
#include "testapp.h"

#include <afxdlgs.h>

#include <string.h>

namespace {

// Drives the save-file dialog with a scripted answer in place of a user. A hook set for the length
// of a test returns a path or nothing, and DoModal turns that into IDOK or IDCANCEL. The dialog
// request is recorded on the way, and the tests compare the record with what they passed to the
// constructor. The hook has to be in place before DoModal runs, and the fixture's owner window
// before the dialog is built.
const DWORD kListFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES;
const char kListFilter[] = "Filter Lists (*.lis)|*.lis|All Files (*.*)|*.*||";

// There is one hook for the whole process, and the destructor clears it instead of restoring an
// earlier one. Two of these must not overlap, and a copy would clear the hook too early, so
// copying is deleted.
class FileDialogHook {
public:
    explicit FileDialogHook(std::optional<std::string> answer)
    {
        // The answer is captured by value because the constructor's parameter is gone by the time
        // the dialog asks.
        win32test::SetFileDialogHook([answer](const win32test::FileDialogRecord&) { return answer; });
    }
    ~FileDialogHook() { win32test::SetFileDialogHook(nullptr); }
    FileDialogHook(const FileDialogHook&) = delete;
    FileDialogHook& operator=(const FileDialogHook&) = delete;
};

class FileDialogTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, NULL, "Address Filters", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL));
    }
    CWnd owner;
};

TEST_F(FileDialogTest, SaveDialogGetsExtensionNameFlagsFilterAndOwner)
{
    FileDialogHook hook(std::string("/tmp/lists/addr_flt.lis"));
    CFileDialog dlg(FALSE, "lis", "addr_flt.lis", kListFlags, kListFilter, &owner);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("/tmp/lists/addr_flt.lis", dlg.GetPathName());
    EXPECT_STREQ("addr_flt.lis", dlg.GetFileName());
    EXPECT_STREQ("lis", dlg.GetFileExt());
    EXPECT_STREQ("addr_flt", dlg.GetFileTitle());

    ASSERT_EQ(1u, win32test::FileDialogs().size());
    const win32test::FileDialogRecord& record = win32test::FileDialogs()[0];
    EXPECT_EQ(owner.m_hWnd, record.owner);
    EXPECT_EQ("lis", record.defaultExt);
    EXPECT_EQ("addr_flt.lis", record.initialFile);
    // The mask lets the dialog add flags of its own without failing the comparison.
    EXPECT_EQ(kListFlags, record.flags & kListFlags);
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ((std::vector<Filter>{{"Filter Lists (*.lis)", "*.lis"}, {"All Files (*.*)", "*.*"}}), record.filters);
}

TEST_F(FileDialogTest, AFilterWithoutTheClosingBarsStillEndsItsList)
{
    FileDialogHook hook(std::nullopt);
    CFileDialog dlg(FALSE, "lis", "addr_flt.lis", kListFlags, "Filter Lists (*.lis)|*.lis", &owner);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, win32test::FileDialogs().size());
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ((std::vector<Filter>{{"Filter Lists (*.lis)", "*.lis"}}), win32test::FileDialogs()[0].filters);
}

TEST_F(FileDialogTest, CancelledDialogAnswersIdCancel)
{
    FileDialogHook hook(std::nullopt);
    CFileDialog dlg(FALSE, "lis", "prot_flt.lis", kListFlags, kListFilter, &owner);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(FileDialogTest, OverlongFileNameIsCutToTheBuffer)
{
    // With MAX_PATH at 260 the name has 310 characters, and 259 of them fit before the ending
    // null.
    std::string longName(MAX_PATH + 50, 'n');
    CFileDialog dlg(FALSE, NULL, longName.c_str());
    EXPECT_EQ(static_cast<size_t>(MAX_PATH - 1), strlen(dlg.m_ofn.lpstrFile));
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), dlg.m_ofn.Flags);
    EXPECT_EQ(nullptr, dlg.m_ofn.lpstrFilter);
}

TEST_F(FileDialogTest, OpenModeIsNotAvailable)
{
    FileDialogHook hook(std::string("/tmp/x.lis"));
    CFileDialog dlg(TRUE);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // The hook would have supplied a path, so the IDCANCEL comes from the dialog itself, before
    // any request is recorded.
    EXPECT_TRUE(win32test::FileDialogs().empty());
}

} // namespace
