// The toolbar control: creation, images and buttons, states, commands, and tool-tip texts asked of the
// toolbar's parent and of a toolbar that answers them itself.
#include "testapp.h"

#include <afxcmn.h>

#include <string.h>

namespace {

const int kCommands[] = {1005, 1006, 1007, 1011, 1012};

// The parent answers tool tips from the string table, by the requesting tool's id.
class CToolParent : public CWnd {
public:
    std::vector<std::string> log;

protected:
    // The map entry spans ids 0 to 0xFFFF, so the switch decides which tools have a text. FALSE
    // leaves the notification unanswered and the record untouched: 1007 goes that way and its tip
    // stays empty.
    afx_msg BOOL OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        UINT nString = 0;
        switch (pNMHDR->idFrom) {
        case 1005:
            nString = IDS_ADD_ENTRY;
            break;
        case 1012:
            nString = IDS_SAVE_TO_FILE;
            break;
        default:
            return FALSE;
        }
        TOOLTIPTEXTA* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        // lpszText carries a string id here, not a pointer, so hinst has to name the module whose
        // string table holds it. For tool 1005 the id is 32788, which comes back as "Add Entry".
        pTTT->lpszText = MAKEINTRESOURCE(nString);
        pTTT->hinst = AfxGetResourceHandle();
        *pResult = 0;
        return TRUE;
    }
    afx_msg void OnAdd() { log.push_back("add"); }
    afx_msg void OnDelete() { log.push_back("delete"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolParent, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(1005, OnAdd)
    ON_COMMAND(1006, OnDelete)
END_MESSAGE_MAP()

// A toolbar that answers the tool tips of its own buttons from its message map, by the tool id that
// comes in wParam.
class CTextToolBar : public CToolBarCtrl {
protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        // Only the two text requests are dispatched by wParam; hdr.idFrom is not consulted, so a
        // record with idFrom 0 is still matched by the id in wParam.
        if (code == TTN_NEEDTEXTA || code == TTN_NEEDTEXTW)
            return DispatchNotify(static_cast<UINT>(wParam), wParam, lParam, pResult);
        return CToolBarCtrl::OnNotify(wParam, lParam, pResult);
    }

    afx_msg BOOL OnNeedTextA(UINT nID, NMHDR* pNMHDR, LRESULT*)
    {
        CString text;
        text.Format("tool %u", nID);
        // szText has 80 elements and at most 79 are written. strncpy fills what a short text
        // leaves of those 79 with zeros, so "tool 2003" is terminated.
        strncpy(reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->szText, text, 79);
        return TRUE;
    }
    afx_msg BOOL OnNeedTextW(UINT nID, NMHDR* pNMHDR, LRESULT*)
    {
        // The text is formatted narrow and then widened. The length -1 converts the terminator
        // too, and the 80 counts wide characters, not bytes.
        CString text;
        text.Format("wide %u", nID);
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->szText, 80);
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

// Both ends of the ranges are included: 2013 is answered, 1999 is not.
BEGIN_MESSAGE_MAP(CTextToolBar, CToolBarCtrl)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 2000, 2013, OnNeedTextA)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 2000, 2013, OnNeedTextW)
END_MESSAGE_MAP()

class ToolBarTest : public Win32Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, since it would clear a window created before it.
        Win32Test::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, NULL, "Filters", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
        ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_TOP | TBSTYLE_TOOLTIPS, CRect(0, 0, 0, 0),
                                   &parent, 159));
        // The first image added gets index 0, which is why iBitmap below can count from 0 to 4.
        EXPECT_EQ(0, toolbar.AddBitmap(5, IDB_TOOLBAR));
        TBBUTTON buttons[5] = {};
        for (int i = 0; i < 5; i++) {
            buttons[i].iBitmap = i;
            buttons[i].idCommand = kCommands[i];
            // Only 1005 and 1012 start enabled; the state and click tests depend on 1006 being
            // disabled.
            buttons[i].fsState = (i == 0 || i == 4) ? TBSTATE_ENABLED : 0;
            buttons[i].fsStyle = TBSTYLE_BUTTON;
        }
        ASSERT_TRUE(toolbar.AddButtons(5, buttons));
        toolbar.AutoSize();
    }

    CToolParent parent;
    CToolBarCtrl toolbar;
};

TEST_F(ToolBarTest, ButtonsAreAddedInOrderWithTheirImagesAndStates)
{
    std::vector<win32test::ToolbarButton> seen = win32test::ToolbarButtons(toolbar.m_hWnd);
    ASSERT_EQ(5u, seen.size());
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(kCommands[i], seen[i].command);
        EXPECT_EQ(i, seen[i].image);
    }
    EXPECT_TRUE(toolbar.IsButtonEnabled(1005));
    EXPECT_FALSE(toolbar.IsButtonEnabled(1006));
    EXPECT_EQ(5, toolbar.GetButtonCount());
    EXPECT_EQ(159, toolbar.GetDlgCtrlID());
    EXPECT_EQ(&toolbar, CWnd::FromHandlePermanent(toolbar.m_hWnd));
}

TEST_F(ToolBarTest, EnableSetStateAndPressed)
{
    EXPECT_TRUE(toolbar.EnableButton(1006));
    EXPECT_TRUE(toolbar.IsButtonEnabled(1006));
    EXPECT_TRUE(toolbar.EnableButton(1005, FALSE));
    EXPECT_FALSE(toolbar.IsButtonEnabled(1005));
    EXPECT_FALSE(toolbar.IsButtonPressed(1012));
    // SetState replaces the whole state, so TBSTATE_ENABLED is passed again along with the pressed
    // bit: 0x04 | 0x02 gives 0x06.
    EXPECT_TRUE(toolbar.SetState(1012, TBSTATE_ENABLED | TBSTATE_PRESSED));
    EXPECT_TRUE(toolbar.IsButtonPressed(1012));
    EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_PRESSED, toolbar.GetState(1012));
}

TEST_F(ToolBarTest, ClickedButtonSendsItsCommandToTheParent)
{
    EXPECT_TRUE(win32test::ClickToolbarButton(toolbar.m_hWnd, 1005));
    EXPECT_FALSE(win32test::ClickToolbarButton(toolbar.m_hWnd, 1006)); // disabled
    // 1006 is mapped to OnDelete, so a missing "delete" shows that the disabled button sent no
    // command.
    EXPECT_EQ((std::vector<std::string>{"add"}), parent.log);
}

TEST_F(ToolBarTest, ParentAnswersToolTipsWithStringIdsOfItsResources)
{
    EXPECT_EQ("Add Entry", win32test::ToolTipText(toolbar.m_hWnd, 1005));
    EXPECT_EQ("Save to File", win32test::ToolTipText(toolbar.m_hWnd, 1012));
    EXPECT_EQ("", win32test::ToolTipText(toolbar.m_hWnd, 1007)); // declined: no text
}

TEST(ToolBarOwnNotify, AToolBarMayAnswerToolTipsFromItsOwnMap)
{
    win32test::Reset();
    CToolParent parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "Summary", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    CTextToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS, CRect(), &parent, 189));

    TOOLTIPTEXTA ttt = {};
    ttt.hdr.hwndFrom = toolbar.m_hWnd;
    ttt.hdr.idFrom = 2003;
    ttt.hdr.code = TTN_NEEDTEXTA;
    ::SendMessageA(toolbar.m_hWnd, WM_NOTIFY, 2003, reinterpret_cast<LPARAM>(&ttt));
    EXPECT_STREQ("tool 2003", ttt.szText);

    TOOLTIPTEXTW tttw = {};
    tttw.hdr.hwndFrom = toolbar.m_hWnd;
    tttw.hdr.idFrom = 2013;
    tttw.hdr.code = TTN_NEEDTEXTW;
    ::SendMessageA(toolbar.m_hWnd, WM_NOTIFY, 2013, reinterpret_cast<LPARAM>(&tttw));
    char narrow[80] = "";
    ::WideCharToMultiByte(CP_ACP, 0, tttw.szText, -1, narrow, sizeof(narrow), NULL, NULL);
    EXPECT_STREQ("wide 2013", narrow);

    TOOLTIPTEXTA outside = {};
    outside.hdr.hwndFrom = toolbar.m_hWnd;
    outside.hdr.code = TTN_NEEDTEXTA;
    ::SendMessageA(toolbar.m_hWnd, WM_NOTIFY, 1999, reinterpret_cast<LPARAM>(&outside));
    EXPECT_STREQ("", outside.szText); // not one of its tools
    win32test::Reset();
}

} // namespace
