// Windows: the permanent map, the library's window procedure, routing into the message map, and the
// thin wrappers over the window calls.
#include "afximpl.h"

#include <stdio.h>

// Binds CWnd objects to window handles and turns window messages into member calls. A permanent
// map in the module state pairs handle and object; SubclassWindow fills it and installs
// AfxWndProc. From there a message passes through AfxCallWndProc and WindowProc to OnWndMsg, which
// uses the message map or the command and notification routes, and what stays unhandled goes to
// the window's previous procedure. WM_NCDESTROY ends the binding and calls PostNcDestroy last,
// since an object may delete itself there.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// The casts need LONG to be as wide as a procedure pointer, as on 32-bit Windows.
WNDPROC ToWndProc(LONG value) { return reinterpret_cast<WNDPROC>(value); }
LONG FromWndProc(WNDPROC proc) { return reinterpret_cast<LONG>(proc); }

// The control a notification came from gets the first chance at it.
BOOL ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only a control with a permanent object can take its own notification; for others the parent
    // goes on alone.
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    if (pChild == NULL)
        return FALSE;
    return pChild->SendChildNotify(message, wParam, lParam, pResult);
}

} // namespace

// ---- The window procedure ----

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Messages can still arrive after the object has been detached; they get the system's default
    // handling.
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // Messages nest: a handler may send another one before it returns. Saving and restoring the
    // record lets Default() in the outer handler still see the outer message.
    MSG oldMsg = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    // No class-library exception leaves a window procedure: the caller may be another module.
    // pWnd may be deleted by the time WindowProc returns (WM_NCDESTROY).
    LRESULT lResult = 0;
    TRY {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    CATCH_ALL(e) {
        // The record still describes the failed message here, because a nested call restores it
        // before returning; it must be put back to oldMsg only afterwards.
        lResult = AfxProcessWndProcException(e, &pState->m_lastSentMsg);
    }
    END_CATCH_ALL

    pState->m_lastSentMsg = oldMsg;
    return lResult;
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->ProcessWndProcException(e, pMsg);
    return AfxDefaultProcessWndProcException(e, pMsg);
}

LRESULT AfxDefaultProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, NULL); // else the paint comes back at once
    // A failed check has already told the user.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_OK | MB_ICONEXCLAMATION);
    // -1 from WM_CREATE makes the system abandon the new window; for other messages 0 is returned.
    return pMsg->message == WM_CREATE ? -1 : 0;
}

// ---- Construction and the maps ----

CWnd::CWnd() : m_hWnd(NULL), m_pfnSuper(NULL), m_bRouted(FALSE), m_bToolTips(FALSE) {}

CWnd::~CWnd()
{
    // Derived parts are already destroyed at this point, so virtual calls made while the window
    // goes down end in CWnd's own versions, such as the empty PostNcDestroy.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // A window that was not routed here keeps living; only the binding ends.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return AfxGetModuleState()->m_mapHWND.FromHandle(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    return AfxGetModuleState()->m_mapHWND.LookupPermanent(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // One object holds at most one window, and one window has at most one permanent object;
    // anything else is refused without a change.
    if (hWndNew == NULL || m_hWnd != NULL || FromHandlePermanent(hWndNew) != NULL)
        return FALSE;
    // This only records the pair. Messages reach the object once SubclassWindow has also replaced
    // the window procedure.
    AfxGetModuleState()->m_mapHWND.SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    // The window itself lives on, and the caller gets its handle; an unbound object returns NULL.
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
        AfxGetModuleState()->m_mapHWND.RemovePermanent(hWnd, this);
    m_hWnd = NULL;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The map entry must exist before AfxWndProc is installed, or the first messages would find no
    // object and skip its handlers.
    if (!Attach(hWnd))
        return FALSE;
    WNDPROC oldProc = ToWndProc(::SetWindowLongA(hWnd, GWL_WNDPROC, FromWndProc(AfxWndProc)));
    if (oldProc == NULL) {
        // Not a window the system knows (any more).
        Detach();
        return FALSE;
    }
    // If AfxWndProc was already in place, storing it as the previous procedure would make
    // DefWindowProc call back into it without end. NULL selects the system default instead.
    m_pfnSuper = oldProc == AfxWndProc ? NULL : oldProc;
    m_bRouted = TRUE;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == NULL)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == NULL)
        return NULL;
    // The procedure is put back only while AfxWndProc is the current one; if somebody has
    // subclassed the window later, overwriting would cut that procedure out of the chain.
    if (m_bRouted && ToWndProc(::GetWindowLongA(m_hWnd, GWL_WNDPROC)) == AfxWndProc)
        ::SetWindowLongA(m_hWnd, GWL_WNDPROC, FromWndProc(m_pfnSuper != NULL ? m_pfnSuper : ::DefWindowProcA));
    m_pfnSuper = NULL;
    m_bRouted = FALSE;
    return Detach();
}

// ---- Creation and destruction ----

LPCTSTR AfxRegisterDefaultClass()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_szWndClass[0] == '\0') {
        // A name of this library's own, so that two plug-ins never share the class.
        char szName[sizeof(pState->m_szWndClass)];
        snprintf(szName, sizeof(szName), "AfxWnd:%p", static_cast<void*>(pState));
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        // The class itself uses the system procedure; SubclassWindow adds the routing to each
        // window after its creation.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
        // A system colour used as a class brush is given as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = szName;
        if (::RegisterClassA(&wc) == 0)
            AfxThrowResourceException();
        // The name is stored only after registration has succeeded, so a failed attempt is
        // repeated by the next call.
        snprintf(pState->m_szWndClass, sizeof(pState->m_szWndClass), "%s", szName);
    }
    return pState->m_szWndClass;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    // The rectangle's edges become position and size: left 10 and right 110 give a width of 100.
    // For a child window the menu argument carries the control's number.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd != NULL ? pParentWnd->m_hWnd : NULL,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object already bound keeps its window; PostNcDestroy is not called in this case.
    if (m_hWnd != NULL)
        return FALSE;
    if (lpszClassName == NULL)
        lpszClassName = AfxRegisterDefaultClass();
    // The system sends WM_NCCREATE and WM_CREATE during this call, before the object is bound, so
    // they go to the class's own procedure and not to this object's handlers.
    HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                  hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    if (hWnd == NULL) {
        // As for a window that is gone: an object that belongs to its window deletes itself here.
        PostNcDestroy();
        return FALSE;
    }
    if (!SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        // The object may have deleted itself when this returns, so only a constant is returned
        // afterwards. Callers must not touch an object of that kind after a FALSE from here.
        PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // Handle and routing state are kept in locals because the object may no longer exist after the
    // system call.
    HWND hWndOrig = m_hWnd;
    // A routed permanent object is detached by its own WM_NCDESTROY, and may be deleted by then.
    BOOL bRouted = m_bRouted && FromHandlePermanent(m_hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWndOrig);
    // The order of the test matters: for a routed window it stops at bRouted and does not read
    // m_hWnd from an object that may be deleted.
    if (!bRouted && m_hWnd == hWndOrig)
        Detach();
    return bResult;
}

void CWnd::OnNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // The application must not keep a pointer to a main window object that is about to be unbound.
    if (pApp != NULL && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = NULL;

    // The previous procedure gets the last message too, then the window's procedure is put back.
    WNDPROC pfnWndProc = ToWndProc(::GetWindowLongA(m_hWnd, GWL_WNDPROC));
    Default();
    // The previous procedure is restored only if AfxWndProc was current before Default() and still
    // is; a procedure that was installed on top, or one that changed it itself during the last
    // message, is left alone.
    if (m_bRouted && pfnWndProc == AfxWndProc && m_pfnSuper != NULL &&
        ToWndProc(::GetWindowLongA(m_hWnd, GWL_WNDPROC)) == pfnWndProc)
        ::SetWindowLongA(m_hWnd, GWL_WNDPROC, FromWndProc(m_pfnSuper));
    m_pfnSuper = NULL;
    m_bRouted = FALSE;
    // The binding ends before PostNcDestroy, so an override that deletes the object runs the
    // destructor with no window left. Nothing may follow that call, as members may be gone.
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// ---- Routing ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The default procedure runs here only if no handler took the message; a handler that also
    // wants the default behaviour calls Default() itself.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A handled command answers 1; an unhandled one returns FALSE above and goes on to the
        // default procedure.
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a structure or sending window cannot be routed, so it is left to
        // the default procedure.
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        AFX_MSGCALL call = {message, wParam, lParam, 0, NULL, NULL, 0};
        UINT nLookup = message;
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // Every control-colour message reaches the one WM_CTLCOLOR handler with its kind.
            nLookup = WM_CTLCOLOR;
            // The kind is the distance from the first message of the range: WM_CTLCOLORSTATIC,
            // 0x138, minus 0x132 gives 6, which is CTLCOLOR_STATIC.
            call.nID = message - WM_CTLCOLORMSGBOX;
        }
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nLookup, 0, 0);
        // The handler may destroy and delete this object (WM_NCDESTROY): only locals after it.
        if (pEntry == NULL || !pEntry->pfn(this, call))
            return FALSE;
        lResult = call.lResult;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command packs two values: 0x03000064 from an edit control is control 100 with code 0x0300,
    // EN_CHANGE.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // Without a control handle the command comes from a menu or an accelerator. Their high words
    // differ, 0 and 1, so the code is replaced by one common value.
    if (hWndCtrl == NULL) {
        if (nID == 0)
            return FALSE;
        nCode = CN_COMMAND; // menu and accelerator commands alike
    } else {
        // Controls that change while the data exchange runs do not start handlers of their own.
        if (AfxGetModuleState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // A control that handles its own notification ends the routing; the parent's handlers then
        // do not see it.
        if (ReflectChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, NULL))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The id is the sending window's own, as for commands.
    HWND hWndCtrl = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    return DispatchNotify(static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)), wParam, lParam, pResult);
}

BOOL CWnd::DispatchNotify(UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The notification counts as handled but pResult is not written, so the 0 set by OnWndMsg is
    // the answer.
    if (AfxGetModuleState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectChildNotify(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The high word keeps these codes apart from command codes, which fit in 16 bits. NM_CLICK,
    // -2, has the low word 0xFFFE and becomes 0x004EFFFE; message map entries must use the same
    // packing.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, NULL);
}

BOOL CWnd::SendChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OnChildNotify(message, wParam, lParam, pResult);
}

// Declining by default lets the parent handle the notification; a control class overrides this to
// take it first.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The stored value may be a special handle rather than a callable address, so it must go
    // through CallWindowProcA.
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // The message is replayed with its original parameters, whatever the handler has done with its
    // arguments. This makes sense only while a message is being handled, as otherwise the record
    // does not belong to a current message.
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // The message is offered to its own window first and then to each parent in turn; windows
    // without a permanent object are passed over.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the offer, so hWndStop itself still gets its turn before the walk ends.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// ---- Default handlers ----

void CWnd::OnDestroy() { Default(); }
// Arguments are ignored in these handlers because Default() takes the raw message from the module
// state.
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// ---- Data exchange ----

void CWnd::DoDataExchange(CDataExchange*) {}

// Moves data between the window's controls and the object, in the direction bSaveAndValidate
// tells. While it runs, OnCommand and DispatchNotify swallow control notifications for this
// window.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    struct LockoutScope {
        AFX_MODULE_STATE* pState;
        HWND hWndOld;
        // The destructor restores the earlier handle on every way out, exceptions included. It is
        // not simply set to NULL, so an exchange started inside another window's exchange leaves
        // the outer lockout in force.
        ~LockoutScope() { pState->m_hLockoutNotifyWindow = hWndOld; }
    } lockout = {pState, pState->m_hLockoutNotifyWindow};
    pState->m_hLockoutNotifyWindow = m_hWnd;

    CDataExchange dx(this, bSaveAndValidate);
    // Stays FALSE unless DoDataExchange returns normally, so any exception caught below makes the
    // update fail.
    BOOL bOK = FALSE;
    TRY {
        DoDataExchange(&dx);
        bOK = TRUE;
    }
    CATCH(CUserException, e) {
        // The check has told the user and put the focus back.
        static_cast<void>(e);
    }
    // Other exceptions are reported and end here; the caller only sees FALSE.
    AND_CATCH_ALL(e) {
        e->ReportError(MB_OK | MB_ICONEXCLAMATION);
    }
    END_CATCH_ALL
    return bOK;
}

// ---- Wrappers ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
void CWnd::GetWindowText(CString& rString) const { rString = AfxGetWindowText(m_hWnd); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

CString AfxGetWindowText(HWND hWnd)
{
    CString text;
    // The length excludes the terminator, hence nLen + 1 for the copy; GetBuffer reserves that
    // extra character. The reported length may exceed the real one, so ReleaseBuffer settles it
    // afterwards.
    int nLen = ::GetWindowTextLengthA(hWnd);
    if (nLen > 0) {
        ::GetWindowTextA(hWnd, text.GetBuffer(nLen), nLen + 1);
        text.ReleaseBuffer();
    }
    return text;
}

void AfxSetWindowText(HWND hWnd, LPCTSTR lpszNew)
{
    // Setting an equal text again would still make the window process it and, for an edit control,
    // notify its parent. NULL compares as empty.
    if (AfxGetWindowText(hWnd) != (lpszNew != NULL ? lpszNew : ""))
        ::SetWindowTextA(hWnd, lpszNew);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The window uses the font without owning it, so the font object must live as long as the
    // window draws with it. NULL selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != NULL ? pFont->m_hObject : NULL), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // TRUE and FALSE match ICON_BIG, 1, and ICON_SMALL, 0, so the flag passes unchanged. The
    // previous icon is returned.
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon)));
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    // A missing control gives an empty text and length 0, the same result as an empty control.
    rString = hWnd != NULL ? AfxGetWindowText(hWnd) : CString();
    return rString.GetLength();
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // NULL stands for the top of the Z order; SWP_NOZORDER in nFlags leaves the order alone.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != NULL ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

// A RECT is laid out as two points, left-top and right-bottom, so each corner is converted in
// turn. With the client origin at (100, 50), the rectangle (110, 60, 150, 90) becomes (10, 10, 50,
// 40).
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // For a NULL caption the system would show its own "Error" title.
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    // The setting is only stored here; the old value is returned so that the caller can put it
    // back.
    BOOL bOld = m_bToolTips;
    m_bToolTips = bEnable;
    return bOld;
}
