// Windows: the permanent map, temporary objects, routing and subclassing, the end of a window's life,
// the thin wrappers, exceptions inside window procedures, and the application's idle processing.
#include "testapp.h"

#include "../src/afximpl.h"

namespace {

const UINT WM_TEST_THROW = WM_USER + 10;
const UINT WM_TEST_PING = WM_USER + 11;

class CPingWnd : public CWnd {
public:
    int pings = 0;
    // The result is the running count, so a sender can tell whether the handler ran: the first
    // ping gives 1, the second 2, and 0 means the message did not get here.
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return ++pings; }
    afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        // wParam picks the exception: 1 throws the memory exception, other values the user
        // exception. Both calls throw, so no return value is needed.
        if (wParam == 1)
            AfxThrowMemoryException();
        AfxThrowUserException();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPingWnd, CWnd)
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_MESSAGE(WM_TEST_THROW, OnThrow)
END_MESSAGE_MAP()

// Deletes itself when its window is gone, as a modeless view does.
class CSelfDeletingWnd : public CPingWnd {
public:
    // The destructor writes through this pointer, so the flag has to outlive the object; the tests
    // keep it in a local variable.
    explicit CSelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeletingWnd() override { *m_deleted = true; }

protected:
    // Runs after the window is gone and also after a failed creation. Objects of this class must
    // therefore come from new, and the caller must not touch the pointer after DestroyWindow or a
    // failed CreateEx.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

// Creates the window through the Win32 call and not through a CWnd, so no object is attached and
// messages go to the "Static" class's own procedure. The caller gets a bare handle.
HWND MakePlainWindow(const char* text = "plain")
{
    return ::CreateWindowExA(0, "Static", text, WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, NULL, NULL, NULL, NULL);
}

using PermanentMapTest = Win32Test;

TEST_F(PermanentMapTest, AttachMakesTheObjectPermanentWithoutRoutingMessages)
{
    HWND hWnd = MakePlainWindow();
    CPingWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));
    EXPECT_EQ(0, ::SendMessageA(hWnd, WM_TEST_PING, 0, 0)); // still the window's own procedure
    EXPECT_EQ(0, wnd.pings);
    // Detach hands the handle back and ends the tie, so the destructor of wnd has no window left
    // to destroy.
    EXPECT_EQ(hWnd, wnd.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_TRUE(::IsWindow(hWnd)); // the window itself is not touched
}

TEST_F(PermanentMapTest, ASecondObjectCannotAttachToTheSameWindow)
{
    HWND hWnd = MakePlainWindow();
    CWnd first, second;
    ASSERT_TRUE(first.Attach(hWnd));
    // A handle has at most one permanent object. The refused calls leave the first object's entry
    // as it was.
    EXPECT_FALSE(second.Attach(hWnd));
    EXPECT_FALSE(second.Attach(NULL));
    EXPECT_EQ(&first, CWnd::FromHandlePermanent(hWnd));
    // Lets go of the handle before the destructor runs, which would otherwise destroy the window.
    first.Detach();
}

TEST_F(PermanentMapTest, FromHandleGivesATemporaryObjectUntilIdleTime)
{
    HWND hWnd = MakePlainWindow();
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWnd, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd)); // the same wrapper until idle time
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
    // At least one, since the map may hold temporary objects for other windows too.
    EXPECT_GE(pState->m_mapHWND.GetTemporaryCount(), 1);

    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);
    EXPECT_TRUE(pApp->OnIdle(0));  // more idle work wanted
    // After this call pTemp points to a freed object, so only the handle is used from here on.
    EXPECT_FALSE(pApp->OnIdle(1)); // the temporary objects are freed
    EXPECT_EQ(0, pState->m_mapHWND.GetTemporaryCount());
    EXPECT_TRUE(::IsWindow(hWnd));
}

TEST_F(PermanentMapTest, LockedTemporaryMapsSurviveIdleTime)
{
    CWnd::FromHandle(MakePlainWindow());
    AfxLockTempMaps();
    // Idle count 1 is the step that frees temporary objects; the lock holds it back.
    AfxGetApp()->OnIdle(1);
    EXPECT_GE(AfxGetModuleState()->m_mapHWND.GetTemporaryCount(), 1);
    EXPECT_TRUE(AfxUnlockTempMaps());
    // The unlock itself freed the objects: no further OnIdle call lies between.
    EXPECT_EQ(0, AfxGetModuleState()->m_mapHWND.GetTemporaryCount());
}

using RoutingTest = Win32Test;

TEST_F(RoutingTest, SubclassedControlRoutesItsMessagesUntilUnsubclassed)
{
    HWND hWnd = MakePlainWindow("before");
    CPingWnd wnd;
    // Unlike Attach, this also puts the library's window procedure in front of the control's own,
    // so the ping below returns 1 where an attached object gave 0.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(1, ::SendMessageA(hWnd, WM_TEST_PING, 0, 0));
    // What the map leaves goes to the control's own procedure.
    ::SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after"));
    EXPECT_EQ("after", win32test::Text(hWnd));
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    EXPECT_EQ(0, ::SendMessageA(hWnd, WM_TEST_PING, 0, 0));
    // Still 1: the ping sent after unsubclassing went to the control's own procedure.
    EXPECT_EQ(1, wnd.pings);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(RoutingTest, SubclassDlgItemFindsTheChildById)
{
    CPingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    // For a WS_CHILD window the menu argument carries the child's id, here 55.
    HWND child = ::CreateWindowExA(0, "Button", "b", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(55), NULL, NULL);
    CPingWnd control;
    // No child has the id 56. The failed call leaves control unattached, so it can be used again
    // for 55.
    EXPECT_FALSE(control.SubclassDlgItem(56, &parent));
    ASSERT_TRUE(control.SubclassDlgItem(55, &parent));
    EXPECT_EQ(child, control.m_hWnd);
    EXPECT_EQ(&control, parent.GetDlgItem(55));
    EXPECT_EQ(1, ::SendMessageA(child, WM_TEST_PING, 0, 0));
}

TEST_F(RoutingTest, DestroyedWindowIsDetachedAndPostNcDestroyDeletesTheObject)
{
    bool deleted = false;
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(pWnd->CreateEx(0, NULL, "self", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Saved now because the object no longer exists once DestroyWindow returns.
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_EQ(pWnd, CWnd::FromHandlePermanent(hWnd));
    EXPECT_TRUE(pWnd->DestroyWindow());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(RoutingTest, ObjectDestructorDestroysItsWindow)
{
    // Declared outside the block so that the handle can still be checked after the object is gone.
    HWND hWnd;
    {
        CPingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "scoped", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(RoutingTest, FailedCreationRunsPostNcDestroy)
{
    bool deleted = false;
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(&deleted);
    // The class is not registered, so no window comes into being, yet the object is deleted all
    // the same; pWnd must not be used afterwards.
    EXPECT_FALSE(pWnd->CreateEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_TRUE(deleted); // the object went the way of a destroyed window
}

TEST_F(RoutingTest, PostedMessagesArriveWhenPumped)
{
    CPingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "posted", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_TRUE(wnd.PostMessage(WM_TEST_PING));
    // Posting only queues the message; the handler runs in PumpMessages. SendMessage calls it
    // directly, hence the 2 below.
    EXPECT_EQ(0, wnd.pings);
    win32test::PumpMessages();
    EXPECT_EQ(1, wnd.pings);
    EXPECT_EQ(2, wnd.SendMessage(WM_TEST_PING));
}

TEST_F(RoutingTest, ClassLibraryExceptionInAHandlerStaysInsideTheWindowProcedure)
{
    // The exception must not pass through SendMessageA to the sender. The window procedure catches
    // it and answers 0 in place of the handler's result.
    CPingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "throws", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // A failed check has told the user already: nothing is shown.
    EXPECT_EQ(0, ::SendMessageA(wnd.m_hWnd, WM_TEST_THROW, 0, 0));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
    // Any other exception is reported in the class library's message box.
    EXPECT_EQ(0, ::SendMessageA(wnd.m_hWnd, WM_TEST_THROW, 1, 0));
    ASSERT_EQ(1u, win32test::MessageBoxes().size());
    EXPECT_EQ("Out of memory.", win32test::MessageBoxes()[0].text);
    EXPECT_EQ(kTestAppTitle, win32test::MessageBoxes()[0].caption);
}

class WrapperTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        // The parent lies at 100, 50 and not at the origin, so mixed-up screen and client
        // coordinates would show in the geometry test.
        ASSERT_TRUE(parent.CreateEx(0, NULL, "Parent", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, NULL, NULL));
        ASSERT_TRUE(button.Create("Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 20, 90, 44), &parent, 1234));
    }
    CPingWnd parent;
    CButton button;
};

TEST_F(WrapperTest, TextOfWindowsAndDialogItems)
{
    parent.SetDlgItemText(1234, "Apply");
    CString text;
    button.GetWindowText(text);
    EXPECT_STREQ("Apply", text);
    // The length leaves out the terminator: "Apply" counts 5.
    EXPECT_EQ(5, button.GetWindowTextLength());
    EXPECT_EQ(5, parent.GetDlgItemText(1234, text));
    EXPECT_EQ(&button, parent.GetDlgItem(1234));
    EXPECT_EQ(nullptr, parent.GetDlgItem(9999));
    EXPECT_EQ(1234, button.GetDlgCtrlID());
    EXPECT_EQ(&parent, button.GetParent());
}

TEST_F(WrapperTest, GeometryInScreenAndClientCoordinates)
{
    CRect window;
    button.GetWindowRect(&window);
    CRect client;
    button.GetClientRect(&client);
    // A client rectangle starts at 0, 0, so the corners 10, 20 and 90, 44 given at creation become
    // the size 80 by 24.
    EXPECT_EQ(CRect(0, 0, 80, 24), client);
    CRect inParent = window;
    parent.ScreenToClient(&inParent);
    EXPECT_EQ(CRect(10, 20, 90, 44), inParent);
    // The last two arguments are width and height, not corners: 5 + 50 gives the right edge 55, 6
    // + 20 the bottom edge 26.
    button.MoveWindow(5, 6, 50, 20);
    button.GetWindowRect(&window);
    parent.ScreenToClient(&window);
    EXPECT_EQ(CRect(5, 6, 55, 26), window);
    // SWP_NOMOVE makes the call ignore the position 0, 0 and SWP_NOZORDER the NULL window, so only
    // the size changes.
    button.SetWindowPos(NULL, 0, 0, 70, 30, SWP_NOMOVE | SWP_NOZORDER);
    button.GetClientRect(&client);
    EXPECT_EQ(CSize(70, 30), client.Size());
}

TEST_F(WrapperTest, StateEnableShowFocusAndIconic)
{
    button.EnableWindow(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled());
    button.EnableWindow();
    EXPECT_TRUE(button.IsWindowEnabled());
    button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button.IsWindowVisible());
    button.ShowWindow(SW_SHOW);
    // The button is enabled and visible again by now; a disabled window cannot take the focus.
    button.SetFocus();
    EXPECT_EQ(&button, CWnd::GetFocus());
    EXPECT_FALSE(parent.IsIconic());
    parent.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(parent.IsIconic());
}

TEST_F(WrapperTest, MessageBoxTakesTheApplicationTitleForANullCaption)
{
    // The hook does not look at the box type, so the MB_OK box below is answered with IDNO as
    // well.
    MessageBoxAnswer answer(IDNO);
    EXPECT_EQ(IDNO, parent.MessageBox("Are you sure?", NULL, MB_YESNO));
    EXPECT_EQ(IDNO, parent.MessageBox("Invalid filter address!", "Address Filters", MB_OK | MB_ICONSTOP));
    ASSERT_EQ(2u, win32test::MessageBoxes().size());
    EXPECT_EQ(kTestAppTitle, win32test::MessageBoxes()[0].caption);
    EXPECT_EQ(parent.m_hWnd, win32test::MessageBoxes()[0].owner);
    EXPECT_EQ("Address Filters", win32test::MessageBoxes()[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), win32test::MessageBoxes()[1].type);
}

TEST_F(WrapperTest, ToolTipsFlagIsRecorded)
{
    // The return value is the setting before the call: off at first, then on from this line.
    EXPECT_FALSE(parent.EnableToolTips(TRUE));
    EXPECT_TRUE(parent.EnableToolTips(FALSE));
}

using AppTest = Win32Test;

TEST_F(AppTest, AfxMessageBoxShowsTheTextWithTheTitleAsCaption)
{
    MessageBoxAnswer answer(IDOK);
    AfxMessageBox("Could not load widgetkit.dll, please Exit the program");
    // This overload takes a string id and loads the text from the resources.
    AfxMessageBox(IDS_ADD_ENTRY, MB_YESNO);
    ASSERT_EQ(2u, win32test::MessageBoxes().size());
    EXPECT_EQ("Could not load widgetkit.dll, please Exit the program", win32test::MessageBoxes()[0].text);
    EXPECT_EQ(kTestAppTitle, win32test::MessageBoxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), win32test::MessageBoxes()[0].type);
    EXPECT_EQ("Add Entry", win32test::MessageBoxes()[1].text);
}

TEST_F(AppTest, MessageBoxIsOwnedByTheTopLevelWindowOfTheFocus)
{
    CPingWnd top;
    ASSERT_TRUE(top.CreateEx(0, NULL, "Top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL));
    CButton child;
    ASSERT_TRUE(child.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
    // The focus is on a child window, but the box has to be owned by its top-level window, so top
    // is expected below and not child.
    child.SetFocus();
    AfxMessageBox("owned");
    ASSERT_EQ(1u, win32test::MessageBoxes().size());
    EXPECT_EQ(top.m_hWnd, win32test::MessageBoxes()[0].owner);
}

TEST_F(AppTest, WaitCursorShowsUntilTheLastEnd)
{
    ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
    CCmdTarget target;
    // Begin and End calls are counted: 1 here, 2 while nested lives, 1 after the block, and 0 at
    // the EndWaitCursor that brings back the arrow set above.
    target.BeginWaitCursor();
    {
        CWaitCursor nested;
        EXPECT_EQ("IDC_WAIT", win32test::CursorChanges().back());
    }
    EXPECT_EQ("IDC_WAIT", win32test::CursorChanges().back()); // still one Begin open
    // Shows the wait cursor again without adding to the count, so a single End still suffices.
    target.RestoreWaitCursor();
    EXPECT_EQ("IDC_WAIT", win32test::CursorChanges().back());
    target.EndWaitCursor();
    EXPECT_EQ("IDC_ARROW", win32test::CursorChanges().back());
    // The number of changes is compared because setting the arrow a second time would leave the
    // last entry looking the same.
    size_t changes = win32test::CursorChanges().size();
    target.EndWaitCursor(); // an End too many changes nothing
    EXPECT_EQ(changes, win32test::CursorChanges().size());
}

TEST_F(AppTest, ResourceHandleDefaultsToTheProgramAndCanBeChanged)
{
    EXPECT_EQ(::GetModuleHandleA(NULL), AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_SAVE_TO_FILE));
    EXPECT_STREQ("Save to File", s);
    HINSTANCE hOther = reinterpret_cast<HINSTANCE>(0x1000);
    AfxSetResourceHandle(hOther);
    EXPECT_EQ(hOther, AfxGetResourceHandle());
    EXPECT_FALSE(s.LoadString(IDS_SAVE_TO_FILE)); // no such module: no string, an empty text
    EXPECT_TRUE(s.IsEmpty());
    // Has to come before the next loads: Format with an id and the CString constructor below both
    // read from the current resource handle's string table.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    s.Format(IDS_FORMAT, "add", "00-00-0c-11-22-33");
    EXPECT_STREQ("Failed to add filter for 00-00-0c-11-22-33", s);
    // The constructor takes a pointer made by MAKEINTRESOURCE as a string id, not as the address
    // of a text.
    EXPECT_STREQ("Add Entry", CString(MAKEINTRESOURCE(IDS_ADD_ENTRY)));
}

TEST_F(AppTest, PreTranslateMessageGivesTheDialogKeysToTheWindowsOfThisLibrary)
{
    CDialog dlg(IDD_PLAIN);
    ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    // The list box has no object of its own. The key reaches the dialog because the search goes
    // from the message's window up through its parents.
    HWND list = ::GetDlgItem(dlg.m_hWnd, 1020);
    MSG tab = {list, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // TRUE means the message has been used up and must not be dispatched again; FALSE, as for the
    // ping below, leaves it to the normal path.
    EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&tab));
    MSG other = {list, WM_TEST_PING, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(&other));
    HWND foreign = MakePlainWindow();
    MSG foreignKey = {foreign, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(&foreignKey)); // no window of this library there
}

} // namespace
