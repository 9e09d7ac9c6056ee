// The control wrappers on a dialog's controls, and their selection notifications through the map.
#include "testapp.h"

namespace {

// The members are attached to the template's controls by the exchange that runs during creation,
// so a test can use them as soon as Create has succeeded. The handlers write to log, which makes
// the order of notifications visible.
class CPlainDlg : public CDialog {
public:
    CListBox m_list;
    CComboBox m_combo;
    CStatic m_label;
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Binds the member to the control with this id. The ids must match those in the dialog
        // template and, for the list and the combo box, those in the message map.
        DDX_Control(pDX, 1010, m_label);
        DDX_Control(pDX, 1020, m_list);
        DDX_Control(pDX, 1030, m_combo);
    }
    // Reads the selection at the time of the notification, so the entry also shows that the
    // control had already changed: choosing row 1 logs "list 1".
    afx_msg void OnListSelChange() { log.push_back("list " + std::to_string(m_list.GetCurSel())); }
    afx_msg void OnListSelCancel() { log.push_back("list cancel"); }
    afx_msg void OnComboSelChange() { log.push_back("combo " + std::to_string(m_combo.GetCurSel())); }

    DECLARE_MESSAGE_MAP()
};

// A control reports to its parent with WM_COMMAND; each entry picks a handler by control id and
// notification code together.
BEGIN_MESSAGE_MAP(CPlainDlg, CDialog)
    ON_LBN_SELCHANGE(1020, OnListSelChange)
    ON_LBN_SELCANCEL(1020, OnListSelCancel)
    ON_CBN_SELCHANGE(1030, OnComboSelChange)
END_MESSAGE_MAP()

class ControlsTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        // A fatal assertion, because without the window the members have no control to talk to.
        ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    }
    CPlainDlg dlg;
};

TEST_F(ControlsTest, ListBoxKeepsTextsAndItemData)
{
    int item = 0;
    EXPECT_EQ(0, dlg.m_list.AddString(" 06-00          | Xerox: XNS"));
    EXPECT_EQ(1, dlg.m_list.AddString(" 08-00          | IP protocol (ARPAnet)"));
    // Inserting at 0 moves the other rows down: the XNS row is now 1 and the IP row is 2, the
    // indexes used from here on.
    EXPECT_EQ(0, dlg.m_list.InsertString(0, "first"));
    EXPECT_EQ(3, dlg.m_list.GetCount());
    // Only the address is stored with the row, so the caller keeps ownership of the item.
    dlg.m_list.SetItemDataPtr(2, &item);
    EXPECT_EQ(&item, dlg.m_list.GetItemDataPtr(2));
    CString text;
    dlg.m_list.GetText(2, text);
    EXPECT_STREQ(" 08-00          | IP protocol (ARPAnet)", text);
    // The list has three rows, so the length query fails for 7 and GetText must clear the string,
    // which still holds the IP row.
    dlg.m_list.GetText(7, text);
    EXPECT_TRUE(text.IsEmpty()); // no such row
    // Starting after -1 searches from the first row, and the whole text has to match.
    EXPECT_EQ(1, dlg.m_list.FindStringExact(-1, " 06-00          | Xerox: XNS"));
    EXPECT_EQ(LB_ERR, dlg.m_list.FindStringExact(-1, "none"));
    int tabs[] = {8, 132, 200};
    EXPECT_TRUE(dlg.m_list.SetTabStops(3, tabs));
    EXPECT_EQ((std::vector<int>{8, 132, 200}), win32test::TabStops(dlg.m_list.m_hWnd));
    // Deleting answers with the number of rows remaining, here 3 - 1 = 2, and not with an index.
    EXPECT_EQ(2, dlg.m_list.DeleteString(0)); // the rows left
    dlg.m_list.ResetContent();
    EXPECT_EQ(0, dlg.m_list.GetCount());
}

TEST_F(ControlsTest, OperatorSelectionsReachTheSelectionHandlers)
{
    dlg.m_list.AddString("a");
    dlg.m_list.AddString("b");
    dlg.m_combo.AddString("ENET");
    dlg.m_combo.AddString("DSAP");
    // The helper plays the operator's part; setting the selection from code with SetCurSel would
    // send no notification to the parent.
    ASSERT_TRUE(win32test::Choose(dlg.m_list.m_hWnd, 1));
    ASSERT_TRUE(win32test::Choose(dlg.m_list.m_hWnd, -1));
    ASSERT_TRUE(win32test::ChooseText(dlg.m_combo.m_hWnd, "DSAP"));
    // Choosing -1 in the list produced the cancel notification, and "DSAP" is the second entry and
    // so index 1.
    EXPECT_EQ((std::vector<std::string>{"list 1", "list cancel", "combo 1"}), dlg.log);
}

TEST_F(ControlsTest, ComboBoxSelectsAndReadsItsEntries)
{
    dlg.m_combo.AddString("Standard");
    dlg.m_combo.AddString("Workgroup");
    // The item data is independent of the index: entry 1 carries the value 2.
    dlg.m_combo.SetItemData(1, 2);
    EXPECT_EQ(1, dlg.m_combo.SetCurSel(1));
    EXPECT_EQ(1, dlg.m_combo.GetCurSel());
    EXPECT_EQ(2u, dlg.m_combo.GetItemData(1));
    CString text;
    dlg.m_combo.GetLBText(1, text);
    EXPECT_STREQ("Workgroup", text);
    // The length leaves out the terminator: "Workgroup" has nine characters.
    EXPECT_EQ(9, dlg.m_combo.GetLBTextLen(1));
    EXPECT_EQ(0, dlg.m_combo.FindStringExact(-1, "Standard"));
    dlg.m_combo.ResetContent();
    // An emptied combo box has no selection, which is reported as CB_ERR.
    EXPECT_EQ(CB_ERR, dlg.m_combo.GetCurSel());
}

TEST_F(ControlsTest, StaticShowsAnIconAndButtonsKeepTheirCheck)
{
    HICON hIcon = AfxGetApp()->LoadIcon(IDI_APP);
    ASSERT_NE(nullptr, hIcon);
    dlg.m_label.SetIcon(hIcon);
    EXPECT_EQ(hIcon, dlg.m_label.GetIcon());
    EXPECT_EQ("#165", win32test::ResourceNameOf(win32test::Icon(dlg.m_label.m_hWnd)));

    CButton check;
    ASSERT_TRUE(check.Create("Rate limit", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 12), &dlg, 1040));
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    // A BS_AUTOCHECKBOX button toggles itself when clicked, so the checked box becomes unchecked
    // without a handler in the dialog.
    ASSERT_TRUE(win32test::Click(check.m_hWnd));
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
}

TEST_F(ControlsTest, EditSelectionAndLimit)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 80, 12), &dlg, 1050));
    edit.SetWindowText("00-00-0c");
    // Positions lie between characters and the end is exclusive, so 3 to 5 selects the middle pair
    // of "00-00-0c".
    edit.SetSel(3, 5);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(3, start);
    EXPECT_EQ(5, end);
    // Replaces just the selected pair and leaves the text on both sides alone.
    edit.ReplaceSel("11");
    EXPECT_EQ("00-11-0c", win32test::Text(edit.m_hWnd));
    edit.LimitText(17);
    EXPECT_EQ(17, win32test::TextLimit(edit.m_hWnd));
}

} // namespace
