// Dialogs: modeless and modal, the data exchange in both directions, every check's standard text, the
// focus after a failed check, notifications during the exchange, and the dialog colours.
#include "testapp.h"

#include <float.h>

namespace {

// Pairs controls 1001 to 1006 with one member each of a different type, so one dialog covers the
// text exchange and range check for each of them. The initial values satisfy their checks and
// double as the texts expected after creation.
class CExchangeDlg : public CDialog {
public:
    // Used for modeless dialogs, which name their template in Create. The other constructor takes
    // the template at once, as DoModal needs.
    CExchangeDlg() : CDialog() {}
    explicit CExchangeDlg(CWnd* pParent) : CDialog(IDD_EXCHANGE, pParent) {}

    int m_int = 5;
    UINT m_uint = 7;
    long m_long = -3;
    DWORD m_dword = 9;
    double m_double = 0.5;
    CString m_text = "abc";
    CEdit m_textEdit;
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Control 1006 is bound to a CEdit here and also exchanged as text below. This call runs
        // again in each exchange, so it has to accept a control that is already bound.
        DDX_Control(pDX, 1006, m_textEdit);
        DDX_Text(pDX, 1001, m_int);
        // A check must directly follow the exchange of its value, because a failed check puts the
        // focus on the control exchanged last.
        DDV_MinMaxInt(pDX, m_int, 0, 65535);
        DDX_Text(pDX, 1002, m_uint);
        // The upper limit is one less than the largest 32-bit value, so 4294967295 can still be
        // read as a number and then fail the range check.
        DDV_MinMaxUInt(pDX, m_uint, 1, 4294967294u);
        DDX_Text(pDX, 1003, m_long);
        DDV_MinMaxLong(pDX, m_long, -100, 100);
        DDX_Text(pDX, 1004, m_dword);
        DDV_MinMaxDWord(pDX, m_dword, 0, 255);
        DDX_Text(pDX, 1005, m_double);
        DDV_MinMaxDouble(pDX, m_double, 0.1, 3600.0);
        DDX_Text(pDX, 1006, m_text);
        // Works in both directions: loading limits what can be typed into the edit, and saving
        // checks the length of the text read.
        DDV_MaxChars(pDX, m_text, 8);
    }

    BOOL OnInitDialog() override
    {
        // The base class runs the exchange into the controls, so it has to come first; before it,
        // control 1001 would not show the member's value yet.
        BOOL result = CDialog::OnInitDialog();
        log.push_back("init " + win32test::Text(::GetDlgItem(m_hWnd, 1001)));
        return result;
    }

    // Records EN_CHANGE of 1001, which the control also sends when code sets its text. That makes
    // it a probe for notifications during an exchange.
    afx_msg void OnIntChange() { log.push_back("change"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
    ON_EN_CHANGE(1001, OnIntChange)
END_MESSAGE_MAP()

class ModelessDialogTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    }

    // These helpers go to the window directly and not through the wrappers under test, so a fault
    // in a wrapper cannot hide itself.
    HWND Item(int id) { return ::GetDlgItem(dlg.m_hWnd, id); }
    std::string Text(int id) { return win32test::Text(Item(id)); }
    void Put(int id, const char* text) { ::SetWindowTextA(Item(id), text); }

    CExchangeDlg dlg;
};

TEST_F(ModelessDialogTest, CreationBindsTheObjectAndRunsTheExchangeIntoTheControls)
{
    // Looks only in the permanent map and creates no temporary wrapper, so a match proves that the
    // object itself is attached.
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    EXPECT_EQ("#100", win32test::DialogTemplateName(dlg.m_hWnd));
    // The single entry also shows that filling control 1001 during creation did not log "change".
    EXPECT_EQ((std::vector<std::string>{"init 5"}), dlg.log); // OnInitDialog came through the object
    EXPECT_EQ("5", Text(1001));
    EXPECT_EQ("7", Text(1002));
    EXPECT_EQ("-3", Text(1003));
    EXPECT_EQ("9", Text(1004));
    EXPECT_EQ("0.5", Text(1005));
    EXPECT_EQ("abc", Text(1006));
    EXPECT_EQ(Item(1006), dlg.m_textEdit.m_hWnd); // DDX_Control bound the control
    EXPECT_EQ(&dlg.m_textEdit, CWnd::FromHandlePermanent(Item(1006)));
    EXPECT_EQ(8, win32test::TextLimit(Item(1006))); // DDV_MaxChars limits the edit when loading
}

TEST_F(ModelessDialogTest, UpdateDataReadsEveryControlIntoItsMember)
{
    // The blanks around the number are accepted. This and the next three texts sit exactly on a
    // limit of their range, as do 3600 and the eight characters below, so the test shows that
    // limits are inclusive.
    Put(1001, " 65535 ");
    Put(1002, "4294967294");
    Put(1003, "-100");
    Put(1004, "255");
    Put(1005, "3600");
    Put(1006, "12345678");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(65535, dlg.m_int);
    EXPECT_EQ(4294967294u, dlg.m_uint);
    EXPECT_EQ(-100, dlg.m_long);
    EXPECT_EQ(255u, dlg.m_dword);
    EXPECT_DOUBLE_EQ(3600.0, dlg.m_double);
    EXPECT_STREQ("12345678", dlg.m_text);
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(ModelessDialogTest, ExchangeIntoTheControlsSendsNoNotificationToTheDialog)
{
    // Creation has already logged "init 5", which would spoil the check for an empty log.
    dlg.log.clear();
    dlg.m_int = 80;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ("80", Text(1001));
    EXPECT_TRUE(dlg.log.empty()); // EN_CHANGE of 1001 was locked out
    // Typing happens outside an exchange, so the same notification now gets through.
    ASSERT_TRUE(win32test::Type(Item(1001), "81"));
    EXPECT_FALSE(dlg.log.empty()); // the operator's typing does reach the handler
}

TEST_F(ModelessDialogTest, SecondExchangeKeepsTheBoundControl)
{
    // Each exchange passes through DDX_Control again; the handle must still lead to the same
    // member afterwards.
    CEdit* bound = &dlg.m_textEdit;
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(bound, CWnd::FromHandlePermanent(Item(1006)));
}

// One failing input: the control it is put in, the text, and the exact message expected.
struct CheckCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int control;
    const char* text;
    const char* message;
};

class DataExchangeCheck : public ModelessDialogTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DataExchangeCheck, ShowsTheStandardTextFocusesTheControlAndFails)
{
    const CheckCase& c = GetParam();
    // A marker for how far the exchange got. Control 1006 comes last, so the marker survives only
    // if an earlier control stopped it.
    dlg.m_text = "unchanged";
    // "later" is a valid text that would replace the marker if the exchange ran on to 1006.
    Put(1006, c.control == 1006 ? c.text : "later");
    if (c.control != 1006) {
        Put(c.control, c.text);
    }
    ::SetFocus(Item(IDOK));

    // The focus was put on the OK button just before, so finding it on the failed control
    // afterwards proves that the exchange moved it.
    EXPECT_FALSE(dlg.UpdateData(TRUE));

    // Exactly one box, because the first failure ends the exchange and later controls are not
    // checked.
    ASSERT_EQ(1u, win32test::MessageBoxes().size());
    const win32test::MessageBoxRecord& box = win32test::MessageBoxes()[0];
    EXPECT_EQ(c.message, box.text);
    EXPECT_EQ(kTestAppTitle, box.caption);
    // The type also holds button bits; the mask leaves only the icon to compare.
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), box.type & MB_ICONMASK);
    EXPECT_EQ(Item(c.control), ::GetFocus());
    if (c.control != 1006) {
        EXPECT_STREQ("unchanged", dlg.m_text); // the exchange stopped at the failed control
    }
}

// There are two kinds of failure. A text that is no number of the type, such as "12x", an empty
// text or 99999999999, gets the plain message; a number that can be read but lies outside the
// limits, such as 70000, gets the message with the range. Limits of type double appear in short
// form, 3600 and not 3600.0.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataExchangeCheck,
    ::testing::Values(
        CheckCase{"IntAboveRange", 1001, "70000", "Please enter an integer between 0 and 65535."},
        CheckCase{"IntBelowRange", 1001, "-1", "Please enter an integer between 0 and 65535."},
        CheckCase{"IntNotANumber", 1001, "12x", "Please enter an integer."},
        CheckCase{"IntEmpty", 1001, "", "Please enter an integer."},
        CheckCase{"IntOverflow", 1001, "99999999999", "Please enter an integer."},
        CheckCase{"UIntBelowRange", 1002, "0", "Please enter an integer between 1 and 4294967294."},
        CheckCase{"UIntAboveRange", 1002, "4294967295", "Please enter an integer between 1 and 4294967294."},
        CheckCase{"UIntNegative", 1002, "-1", "Please enter a positive integer."},
        CheckCase{"LongAboveRange", 1003, "101", "Please enter an integer between -100 and 100."},
        CheckCase{"DWordAboveRange", 1004, "256", "Please enter an integer between 0 and 255."},
        CheckCase{"DoubleBelowRange", 1005, "0.05", "Please enter a number between 0.1 and 3600."},
        CheckCase{"DoubleNotANumber", 1005, "1.5s", "Please enter a number."},
        CheckCase{"DoubleHexadecimal", 1005, "0x10", "Please enter a number."},
        CheckCase{"TextTooLong", 1006, "123456789", "Please enter no more than 8 characters."}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(ModelessDialogTest, ValueOutsideTheRangeIsInTheMemberWhenTheCheckFails)
{
    // Two controls are wrong at once. The first exchange stores 70000 and stops at its check, so
    // 1005 is not reached. Once 1001 holds 10, the second exchange gets as far as 1005, stores
    // 0.05 and fails against the minimum of 0.1.
    Put(1001, "70000");
    Put(1005, "0.05");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(70000, dlg.m_int); // read before the check; the caller may still store it
    Put(1001, "10");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_DOUBLE_EQ(0.05, dlg.m_double);
}

TEST_F(ModelessDialogTest, ReadFailureLeavesTheMemberAsItWas)
{
    // Unlike a number out of range, this text yields no value to store, so the member keeps its
    // initial 5.
    Put(1001, "abc");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(5, dlg.m_int);
}

TEST_F(ModelessDialogTest, OkReadsTheControlsAndStaysOpenOnAFailedCheck)
{
    Put(1001, "70000");
    ::SendMessageA(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
    // OK runs the exchange first and closes the dialog only if it succeeds; 70000 fails the check
    // on 1001.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_EQ(1u, win32test::MessageBoxes().size());
}

TEST_F(ModelessDialogTest, DestroyingTheDialogDetachesObjectAndControls)
{
    // Both handles are saved first: destruction clears m_hWnd, and the controls can no longer be
    // looked up through the dialog.
    HWND hWnd = dlg.m_hWnd;
    HWND edit = Item(1006);
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.m_textEdit.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
}

TEST_F(ModelessDialogTest, MissingTemplateFailsTheCreation)
{
    CDialog other;
    EXPECT_FALSE(other.Create(999));
    EXPECT_EQ(nullptr, other.m_hWnd);
}

// A modeless dialog that belongs to its window, as a view does.
class CSelfDeletingDlg : public CDialog {
public:
    // The counter belongs to the test and outlives the dialog, so it can still be read after the
    // object has deleted itself.
    explicit CSelfDeletingDlg(int* deletions) : m_deletions(deletions) {}
    ~CSelfDeletingDlg() override { ++*m_deletions; }

protected:
    // Runs once the window is gone, as the last call on the object. It requires an object made
    // with new, and nothing may touch a member afterwards.
    void PostNcDestroy() override { delete this; }

private:
    int* m_deletions;
};

TEST_F(ModelessDialogTest, FailedCreationRunsPostNcDestroyOnce)
{
    // Covers an id without a template as well as IDD_BROKEN; creation must fail for both, and both
    // must end with a single deletion.
    for (UINT id : {999u, static_cast<UINT>(IDD_BROKEN)}) {
        int deletions = 0;
        CSelfDeletingDlg* pDlg = new CSelfDeletingDlg(&deletions);
        // The object deletes itself inside this call, so pDlg is dangling afterwards and only the
        // counter and the id are used.
        EXPECT_FALSE(pDlg->Create(id)) << id;
        EXPECT_EQ(1, deletions) << id; // gone: the caller must not delete it again
    }
}

TEST_F(ModelessDialogTest, SelfOwnedDialogIsDeletedWhenItsWindowIsDestroyed)
{
    int deletions = 0;
    CSelfDeletingDlg* pDlg = new CSelfDeletingDlg(&deletions);
    ASSERT_TRUE(pDlg->Create(IDD_PLAIN));
    // Copied because pDlg is no longer valid once the window has been destroyed.
    HWND hWnd = pDlg->m_hWnd;
    ::DestroyWindow(hWnd); // as the host closes a view frame
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

using ModalDialogTest = Win32Test;

TEST_F(ModalDialogTest, OkWithValidValuesEndsWithIdOk)
{
    // DoModal does not return until the dialog ends, so the operator's actions are prepared as a
    // callback that receives the dialog's window. The driver must therefore exist before DoModal
    // is called.
    ModalDriver driver([](HWND dialog) {
        win32test::Type(win32test::FindChild(dialog, 1001), "42");
        win32test::Type(win32test::FindChild(dialog, 1006), "typed");
        win32test::Click(win32test::FindChild(dialog, IDOK));
    });
    CExchangeDlg dlg(NULL);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // OK ran the exchange before the dialog closed, so the typed values outlive the window in the
    // members.
    EXPECT_EQ(42, dlg.m_int);
    EXPECT_STREQ("typed", dlg.m_text);
    EXPECT_EQ(nullptr, dlg.m_hWnd); // unbound once the window is gone
}

TEST_F(ModalDialogTest, FailedCheckKeepsTheDialogOpen)
{
    bool stillOpen = false;
    ModalDriver driver([&stillOpen](HWND dialog) {
        win32test::Type(win32test::FindChild(dialog, 1001), "70000");
        win32test::Click(win32test::FindChild(dialog, IDOK));
        // Sampled inside the callback, since the window is gone by the time DoModal returns.
        // Escape then ends the dialog, which gives the IDCANCEL expected below.
        stillOpen = ::IsWindow(dialog);
        win32test::PressEscape(dialog);
    });
    CExchangeDlg dlg(NULL);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ((std::vector<std::string>{"Please enter an integer between 0 and 65535."}), MessageBoxTexts());
}

TEST_F(ModalDialogTest, CancelDoesNotReadTheControls)
{
    ModalDriver driver([](HWND dialog) {
        win32test::Type(win32test::FindChild(dialog, 1001), "42");
        win32test::Click(win32test::FindChild(dialog, IDCANCEL));
    });
    CExchangeDlg dlg(NULL);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Cancel ends the dialog without an exchange, so the typed 42 is dropped and the initial 5
    // remains.
    EXPECT_EQ(5, dlg.m_int);
}

TEST_F(ModalDialogTest, OwnerIsTheParentWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL));
    HWND owner = NULL;
    // The owner can only be asked for while the dialog exists, so the callback captures it for the
    // comparison after DoModal.
    ModalDriver driver([&owner](HWND dialog) { owner = ::GetWindow(dialog, GW_OWNER); });
    CExchangeDlg dlg(&parent);
    dlg.DoModal();
    EXPECT_EQ(parent.m_hWnd, owner);
}

TEST_F(ModalDialogTest, MissingTemplateAnswersMinusOne)
{
    CDialog dlg(999u);
    // A dialog that could not be created answers -1, which differs from both IDOK and IDCANCEL.
    EXPECT_EQ(-1, dlg.DoModal());
}

using DialogColourTest = Win32Test;

TEST_F(DialogColourTest, DialogBackgroundColourAppliesToDialogStaticsAndButtons)
{
    AfxGetApp()->SetDialogBkColor(); // grey with black text
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    HDC dc = ::GetDC(dlg.m_hWnd);
    HWND label = ::GetDlgItem(dlg.m_hWnd, 1010);
    // Sends the message a static control sends its parent before painting. The answer is the
    // background brush, and the handler sets the text and background colours in the device
    // context, which are read back below.
    LRESULT staticBrush = ::SendMessageA(dlg.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(label));
    EXPECT_NE(0, staticBrush);
    EXPECT_EQ(RGB(192, 192, 192), ::GetBkColor(dc));
    EXPECT_EQ(RGB(0, 0, 0), ::GetTextColor(dc));
    // The dialog and its statics must share one brush, or the labels would stand out from the
    // background.
    EXPECT_EQ(staticBrush, ::SendMessageA(dlg.m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(dlg.m_hWnd)));
    // Edits and lists keep the system's colours.
    EXPECT_NE(staticBrush, ::SendMessageA(dlg.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(label)));
    ::ReleaseDC(dlg.m_hWnd, dc);

    // Setting a new colour creates one brush and must delete the one before it, so the count stays
    // the same.
    int brushes = win32test::GdiObjectCount(OBJ_BRUSH);
    AfxGetApp()->SetDialogBkColor(RGB(255, 255, 255));
    EXPECT_EQ(brushes, win32test::GdiObjectCount(OBJ_BRUSH)); // the old brush is deleted
}

} // namespace
