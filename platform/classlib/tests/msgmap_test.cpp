// Message maps: dispatch of commands, command ranges, control notifications, WM_NOTIFY, ON_MESSAGE
// results and window messages; chaining to the base class's map; overriding OnWndMsg.
#include "testapp.h"

#include <commctrl.h>

namespace {

const UINT WM_TEST_SUM = WM_USER + 1;
const UINT WM_TEST_INTERCEPTED = WM_USER + 2;
// Wraps to 4294967196, the unsigned form of -100, because the code field of NMHDR is unsigned.
const UINT NM_TEST = 0U - 100U; // a negative notification code, as the common controls use

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> log;

    afx_msg void OnFirst() { log.push_back("base first"); }
    afx_msg void OnSecond() { log.push_back("base second"); }
    // The return value travels back as the result of SendMessage, so 12 and 30 give 42.
    afx_msg LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }

    DECLARE_MESSAGE_MAP()
};

// Command 100 also has an entry in the derived map and 101 has not, which lets the tests tell
// overriding from chaining.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_COMMAND(100, OnFirst)
    ON_COMMAND(101, OnSecond)
    ON_MESSAGE(WM_TEST_SUM, OnSum)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // A stock brush belongs to the system, so nothing here has to delete it.
    HBRUSH brush = reinterpret_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    // 0xFFFF is not one of the CTLCOLOR kinds, so finding it unchanged proves that OnCtlColor
    // never ran.
    UINT lastCtlColor = 0xFFFF;
    HWND lastCtlColorWnd = NULL;
    BOOL declineNotify = FALSE;

    afx_msg void OnFirstDerived() { log.push_back("derived first"); }
    afx_msg void OnRange(UINT nID) { log.push_back("range " + std::to_string(nID)); }
    afx_msg void OnEditKillFocus() { log.push_back("edit kill focus"); }
    afx_msg void OnEditChange() { log.push_back("edit change"); }
    afx_msg void OnTestNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        log.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 42;
    }
    // Unlike the plain notify handler, this one decides by its return value whether the message
    // counts as handled. With declineNotify set it returns FALSE, and the 43 it stored is not what
    // the sender receives.
    afx_msg BOOL OnTestNotifyEx(UINT nID, NMHDR*, LRESULT* pResult)
    {
        log.push_back("notify ex " + std::to_string(nID));
        *pResult = 43;
        return !declineNotify;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        log.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor)
    {
        lastCtlColor = nCtlColor;
        lastCtlColorWnd = pWnd->m_hWnd;
        return brush;
    }

    DECLARE_MESSAGE_MAP()
};

// Both ends of a range belong to it: 200 and 209 reach OnRange, and 210 does not.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_COMMAND(100, OnFirstDerived)
    ON_COMMAND_RANGE(200, 209, OnRange)
    ON_EN_KILLFOCUS(300, OnEditKillFocus)
    ON_EN_CHANGE(300, OnEditChange)
    ON_NOTIFY(NM_TEST, 400, OnTestNotify)
    ON_NOTIFY_EX_RANGE(NM_TEST, 401, 410, OnTestNotifyEx)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class MessageMapTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "Routed", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
        // Identifier 300 matches the two edit entries of the map. The second edit has 301, which
        // has no entry, so it can take the focus without adding to the log.
        edit = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, wnd.m_hWnd,
                                 reinterpret_cast<HMENU>(300), NULL, NULL);
        other = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, wnd.m_hWnd,
                                  reinterpret_cast<HMENU>(301), NULL, NULL);
        ASSERT_NE(nullptr, edit);
        // Drops whatever creation logged, such as a WM_SIZE, so each test starts from an empty
        // log.
        wnd.log.clear();
    }

    // A zero high word and a zero lParam make this look like a menu command and not a control
    // notification.
    LRESULT Command(UINT id) { return ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Creates a short-lived child so that the header names a real sender window. SendMessage
    // returns only after the handler has finished, so the header can live on the stack.
    LRESULT Notify(UINT_PTR idFrom, UINT code)
    {
        HWND from = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 1, 1, wnd.m_hWnd,
                                      reinterpret_cast<HMENU>(idFrom), NULL, NULL);
        NMHDR hdr = {from, idFrom, code};
        LRESULT result = ::SendMessageA(wnd.m_hWnd, WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&hdr));
        ::DestroyWindow(from);
        return result;
    }

    CDerivedWnd wnd;
    HWND edit = NULL;
    HWND other = NULL;
};

TEST_F(MessageMapTest, DerivedEntryWinsOverTheBaseEntryForTheSameCommand)
{
    EXPECT_EQ(1, Command(100)); // a handled command answers 1
    EXPECT_EQ((std::vector<std::string>{"derived first"}), wnd.log);
}

TEST_F(MessageMapTest, CommandWithoutDerivedEntryReachesTheBaseMap)
{
    Command(101);
    EXPECT_EQ((std::vector<std::string>{"base second"}), wnd.log);
}

TEST_F(MessageMapTest, CommandRangeHandlerGetsTheCommandId)
{
    Command(200);
    Command(209);
    Command(210); // outside the range: no handler
    EXPECT_EQ((std::vector<std::string>{"range 200", "range 209"}), wnd.log);
}

TEST_F(MessageMapTest, OnMessageAnswersTheHandlerResult)
{
    EXPECT_EQ(12 + 30, ::SendMessageA(wnd.m_hWnd, WM_TEST_SUM, 12, 30));
}

TEST_F(MessageMapTest, ControlNotificationsReachTheirHandlersByCode)
{
    // Taking the focus logs nothing because the map has no entry for it. Typing then sends the
    // change notification, and moving to the other edit sends the kill-focus one.
    ASSERT_TRUE(win32test::Focus(edit));
    ASSERT_TRUE(win32test::Type(edit, "7"));
    ASSERT_TRUE(win32test::Focus(other));
    EXPECT_EQ((std::vector<std::string>{"edit change", "edit kill focus"}), wnd.log);
}

TEST_F(MessageMapTest, NotifyHandlerSetsTheNotificationResult)
{
    EXPECT_EQ(42, Notify(400, NM_TEST));
    EXPECT_EQ((std::vector<std::string>{"notify 400"}), wnd.log);
}

TEST_F(MessageMapTest, NotifyExRangeHandlerThatDeclinesLeavesTheDefaultAnswer)
{
    EXPECT_EQ(43, Notify(405, NM_TEST));
    wnd.declineNotify = TRUE;
    EXPECT_EQ(0, Notify(406, NM_TEST)); // DefWindowProc's answer
    // The second line shows that the declining handler did run before the default answer was used.
    EXPECT_EQ((std::vector<std::string>{"notify ex 405", "notify ex 406"}), wnd.log);
}

TEST_F(MessageMapTest, NotificationWithOtherCodeIsNotHandled)
{
    EXPECT_EQ(0, Notify(400, NM_TEST - 1));
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(MessageMapTest, SizeHandlerGetsTypeAndClientSize)
{
    ::SendMessageA(wnd.m_hWnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 240));
    // SIZE_MAXIMIZED is 2, and the width comes from the low word of lParam and the height from the
    // high word.
    EXPECT_EQ((std::vector<std::string>{"size 2 320x240"}), wnd.log);
}

TEST_F(MessageMapTest, EveryControlColourMessageReachesOnCtlColorWithItsKind)
{
    HDC dc = ::GetDC(wnd.m_hWnd);
    LRESULT result = ::SendMessageA(wnd.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(reinterpret_cast<LRESULT>(wnd.brush), result);
    // The kind follows from the message number and not from the control, which is an edit here.
    // WM_CTLCOLORSTATIC less WM_CTLCOLORMSGBOX is 0x138 - 0x132 = 6, the value of CTLCOLOR_STATIC.
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_STATIC), wnd.lastCtlColor);
    EXPECT_EQ(edit, wnd.lastCtlColorWnd);
    ::SendMessageA(wnd.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_EDIT), wnd.lastCtlColor);
    ::ReleaseDC(wnd.m_hWnd, dc);
}

TEST_F(MessageMapTest, MessageWithoutEntryGoesToTheDefaultProcessing)
{
    ::SendMessageA(wnd.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("New title"));
    EXPECT_EQ("New title", win32test::Text(wnd.m_hWnd));
}

// A window that, like a view standing in for a host view, takes some messages before its message map
// and hands what nothing handled to a "host".
class CHostedWnd : public CDerivedWnd {
public:
    // Zero stands for "not handled", so the host cannot give zero as a final answer.
    LRESULT hostAnswer = 0;
    std::vector<UINT> hostMessages;

protected:
    // Works in three steps: the intercepted message is answered at once, other messages outside
    // the control colour block try the maps, and what is still unhandled goes to the host.
    // Returning FALSE lets the default processing follow.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        BOOL handled = FALSE;
        if (message == WM_TEST_INTERCEPTED) {
            *pResult = 7;
            return TRUE;
        }
        // The control colour messages are consecutive, so two comparisons cover the block with
        // both ends included. For these, handled stays FALSE and the host is asked directly.
        if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
            handled = CDerivedWnd::OnWndMsg(message, wParam, lParam, pResult);
        if (!handled) {
            hostMessages.push_back(message);
            *pResult = hostAnswer;
            handled = hostAnswer != 0;
        }
        return handled;
    }
};

class OnWndMsgTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "Hosted", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
        // Creation messages without a map entry were recorded as well. The host answer is still 0
        // at that point, so they went on to the default processing.
        wnd.hostMessages.clear();
    }
    CHostedWnd wnd;
};

TEST_F(OnWndMsgTest, OverrideSeesMessagesBeforeTheMap)
{
    EXPECT_EQ(7, ::SendMessageA(wnd.m_hWnd, WM_TEST_INTERCEPTED, 0, 0));
    EXPECT_EQ(5, ::SendMessageA(wnd.m_hWnd, WM_TEST_SUM, 2, 3)); // the map still works through the base
    EXPECT_TRUE(wnd.hostMessages.empty());
}

TEST_F(OnWndMsgTest, ControlColourSkipsTheMapAndTakesTheHostAnswer)
{
    wnd.hostAnswer = 0x1234;
    HDC dc = ::GetDC(wnd.m_hWnd);
    // No control window is passed, which is enough because the map's OnCtlColor is skipped.
    EXPECT_EQ(0x1234, ::SendMessageA(wnd.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0));
    ::ReleaseDC(wnd.m_hWnd, dc);
    EXPECT_EQ(0xFFFFu, wnd.lastCtlColor); // OnCtlColor of the map never ran
    EXPECT_EQ((std::vector<UINT>{WM_CTLCOLORSTATIC}), wnd.hostMessages);
}

TEST_F(OnWndMsgTest, AZeroFromTheHostLetsTheDefaultProcessingFollow)
{
    wnd.hostAnswer = 0;
    ::SendMessageA(wnd.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Shown"));
    EXPECT_EQ((std::vector<UINT>{WM_SETTEXT}), wnd.hostMessages);
    EXPECT_EQ("Shown", win32test::Text(wnd.m_hWnd));
}

TEST_F(OnWndMsgTest, ANonZeroHostAnswerIsTheMessageResult)
{
    wnd.hostAnswer = 99;
    EXPECT_EQ(99, ::SendMessageA(wnd.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Kept out")));
    EXPECT_NE("Kept out", win32test::Text(wnd.m_hWnd)); // the default processing did not run
}

} // namespace
