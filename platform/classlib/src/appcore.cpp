// The application object, the library's state and entry, message boxes and the temporary maps.
#include "afximpl.h"

#include <stdlib.h>
#include <string.h>

// Runs the life of one library and its application object on top of a single per-library state.
// The application's constructor registers itself in that state, and the module entry later stores
// the instance handle, settles the title and calls InitInstance. Message boxes, resource loading
// and dialog colours all read the same state, with fallbacks while no application or handle is
// set. On detach or a failed start, ExitInstance runs before the wrappers, brush and window class
// are released, so it can still use them.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

AFX_MODULE_STATE* AfxGetModuleState()
{
    // Made on first use, so that the application object's constructor may run first.
    static AFX_MODULE_STATE s_moduleState;
    return &s_moduleState;
}

namespace {

// The copy comes from the malloc family because ~CWinApp releases m_pszAppName with free(). Throws
// a memory exception instead of returning NULL.
LPTSTR DuplicateText(LPCTSTR lpsz)
{
    LPTSTR p = strdup(lpsz);
    if (p == NULL)
        AfxThrowMemoryException();
    return p;
}

// The title: the string AFX_IDS_APP_TITLE of the library's resources, else the file name of the
// library without folder and extension.
void SetAppTitle(CWinApp* pApp)
{
    // A name passed to the constructor wins over both the resource string and the file name.
    if (pApp->m_pszAppName != NULL)
        return;
    CString strTitle;
    if (!strTitle.LoadString(AFX_IDS_APP_TITLE)) {
        char szPath[MAX_PATH] = "";
        ::GetModuleFileNameA(pApp->m_hInstance, szPath, sizeof(szPath));
        const char* pszName = strrchr(szPath, '/');
        pszName = pszName != NULL ? pszName + 1 : szPath;
        strTitle = pszName;
        int nDot = strTitle.ReverseFind('.');
        // Only the last extension goes: "/opt/x/my.plug.so" gives "my.plug". A dot at position 0
        // is kept, so ".plug" does not become an empty title.
        if (nDot > 0)
            strTitle = strTitle.Left(nDot);
    }
    pApp->m_pszAppName = DuplicateText(strTitle);
}

// The entry of the library that this copy of the class library is linked into.
BOOL WINAPI AfxModuleEntry(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWinApp* pApp = pState->m_pCurrentWinApp;
    if (dwReason == DLL_PROCESS_ATTACH) {
        // Both handles must be set before SetAppTitle and InitInstance, which load resources
        // through them.
        pState->m_hCurrentInstanceHandle = hInstance;
        pState->m_hCurrentResourceHandle = hInstance;
        // A library without an application object still loads; it just has nothing to initialise.
        if (pApp == NULL)
            return TRUE;
        BOOL bInit = FALSE;
        TRY {
            pApp->m_hInstance = hInstance;
            SetAppTitle(pApp);
            bInit = pApp->InitInstance();
            if (!bInit)
                pApp->ExitInstance(); // the library will not be detached after a failed load
        }
        // An exception must not leave the entry and reach the loader, so it becomes a failed load.
        CATCH_ALL(e) {
            bInit = FALSE;
        }
        END_CATCH_ALL
        if (!bInit)
            AfxTermModule();
        return bInit;
    }
    if (dwReason == DLL_PROCESS_DETACH) {
        if (pApp != NULL) {
            TRY {
                pApp->ExitInstance();
            }
            // Swallowed so that the cleanup below runs even when ExitInstance throws.
            CATCH_ALL(e) {
            }
            END_CATCH_ALL
        }
        AfxTermModule();
    }
    return TRUE;
}

} // namespace

WIN32_MODULE_ENTRY(AfxModuleEntry)

void AfxTermModule()
{
    // Permanent map entries stay, since those objects belong to whoever attached them. The brush
    // and class name are reset after release, so a second call finds nothing left to free.
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_mapHWND.DeleteTemp();
    pState->m_mapHDC.DeleteTemp();
    pState->m_mapHGDIOBJ.DeleteTemp();
    if (pState->m_hDlgBkBrush != NULL) {
        ::DeleteObject(pState->m_hDlgBkBrush);
        pState->m_hDlgBkBrush = NULL;
    }
    if (pState->m_szWndClass[0] != '\0') {
        ::UnregisterClassA(pState->m_szWndClass, AfxGetInstanceHandle());
        pState->m_szWndClass[0] = '\0';
    }
}

// ---- Globals of the library ----

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

LPCTSTR AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? pApp->m_pszAppName : NULL;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? pApp->m_pMainWnd : NULL;
}

HINSTANCE AfxGetInstanceHandle()
{
    HINSTANCE hInstance = AfxGetModuleState()->m_hCurrentInstanceHandle;
    // Covers calls made before the entry has stored a handle, such as from constructors of global
    // objects.
    return hInstance != NULL ? hInstance : HINST_THISCOMPONENT;
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE hResource = AfxGetModuleState()->m_hCurrentResourceHandle;
    return hResource != NULL ? hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource; }

void AfxLockTempMaps() { AfxGetModuleState()->m_nTempMapLock++; }

// Deletes the wrappers only when the outermost lock is released: with two locks held, the first
// call goes from 2 to 1 and returns FALSE. TRUE means that every pointer FromHandle got from a
// temporary wrapper is now dangling. The count never drops below zero.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_nTempMapLock > 0)
        pState->m_nTempMapLock--;
    if (pState->m_nTempMapLock != 0 || !bDeleteTemps)
        return FALSE;
    pState->m_mapHWND.DeleteTemp();
    pState->m_mapHDC.DeleteTemp();
    pState->m_mapHGDIOBJ.DeleteTemp();
    return TRUE;
}

// ---- Message boxes ----

HWND AfxGetSafeOwner()
{
    HWND hWnd = ::GetActiveWindow();
    if (hWnd == NULL)
        hWnd = ::GetFocus();
    // A message box is owned by a top-level window, never by a child.
    while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // May be NULL, in which case the box has no owner.
    return hWnd;
}

int AfxDefaultMessageBox(LPCTSTR lpszPrompt, UINT nType, LPCTSTR lpszCaption)
{
    return ::MessageBoxA(AfxGetSafeOwner(), lpszPrompt, lpszCaption, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    // Going through the application gives the box its title; without one the caption is NULL.
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return AfxDefaultMessageBox(lpszText, nType, NULL);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString string;
    string.LoadString(nIDPrompt); // a missing string shows an empty box rather than nothing
    // -1 means that no help context was given, so the prompt's own ID serves as one.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(string, nType, nIDHelp);
}

// The exception's own text comes first, then the string nMessageID. With neither, no box is shown
// and the result is 0.
int CException::ReportError(UINT nType, UINT nMessageID)
{
    TCHAR szErrorMessage[512];
    UINT nHelpContext = 0;
    if (GetErrorMessage(szErrorMessage, sizeof(szErrorMessage), &nHelpContext))
        return AfxMessageBox(szErrorMessage, nType, nHelpContext);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return 0;
}

// ---- The application ----

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(NULL), m_hInstance(NULL), m_pMainWnd(NULL)
{
    if (lpszAppName != NULL)
        m_pszAppName = DuplicateText(lpszAppName);
    // The entry finds the application here, so it must be constructed before the library is
    // attached. A later application object replaces an earlier one.
    AfxGetModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // Another application object may have registered since; its entry must survive.
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = NULL;
    free(const_cast<LPTSTR>(m_pszAppName));
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // A message posted to the thread has no window to walk up from, so it is left to normal
    // dispatch.
    if (pMsg->hwnd == NULL)
        return FALSE;
    return CWnd::WalkPreTranslateTree(m_pMainWnd != NULL ? m_pMainWnd->m_hWnd : NULL, pMsg);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Count 0 returns TRUE to ask for another idle call, and count 1 does the cleanup and returns
    // FALSE. A held lock means that code further up the stack may still use temporary wrappers, so
    // they are left alone.
    if (lCount == 1 && AfxGetModuleState()->m_nTempMapLock == 0) {
        // Raises the count from 0 to 1 so that the unlock brings it back to 0 and reaches its
        // delete step.
        AfxLockTempMaps();
        AfxUnlockTempMaps();
    }
    return lCount < 1;
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return AfxDefaultProcessWndProcException(e, pMsg);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) { return AfxDefaultMessageBox(lpszPrompt, nType, m_pszAppName); }

void CWinApp::DoWaitCursor(int nCode) { AfxDoWaitCursor(nCode); }

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // The new brush is made before the old one is deleted, so a failure leaves brush and colours
    // matching. The state owns the brush until the next call or AfxTermModule.
    HBRUSH hBrush = ::CreateSolidBrush(clrCtlBk);
    if (hBrush == NULL)
        return; // the dialogs keep the colours they had
    if (pState->m_hDlgBkBrush != NULL)
        ::DeleteObject(pState->m_hDlgBkBrush);
    pState->m_hDlgBkBrush = hBrush;
    pState->m_crDlgBkClr = clrCtlBk;
    pState->m_crDlgTextClr = clrCtlText;
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const { return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName); }
// A NULL instance selects the system's predefined icons rather than the library's resources.
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(NULL, lpszIconName); }
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const { return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(NULL, lpszCursorName); }

// ---- Strings from the resource module ----

BOOL CString::LoadString(UINT nID)
{
    // LoadString cuts the text to the buffer: grow until it fits with room to spare.
    HINSTANCE hInst = AfxGetResourceHandle();
    // With nSize 256 at most 255 characters fit. A length of 254 is surely complete, while 255 may
    // be a cut text and is read again with 512.
    for (int nSize = 256;; nSize *= 2) {
        int nLen = ::LoadStringA(hInst, nID, GetBuffer(nSize - 1), nSize);
        if (nLen < nSize - 1) {
            // A missing string has length 0, which leaves the CString empty and returns FALSE.
            ReleaseBuffer(nLen > 0 ? nLen : 0);
            return nLen > 0;
        }
        // Ends the growth: the first size above the limit is 2097152, and text that fills even
        // that is kept as cut, with TRUE returned.
        if (nSize > (1 << 20)) {
            ReleaseBuffer(nLen);
            return TRUE;
        }
    }
}
