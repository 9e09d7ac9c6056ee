// A plug-in-like test library with an application object of its own; built twice (A and B) to show that
// two libraries in one process do not see each other's application or windows.
#include <afxwin.h>

#include <win32_rc.h>

#include <stdlib.h>

#define TESTMODULE_API extern "C" __attribute__((visibility("default")))

namespace {

const win32::DialogTemplate kModuleDialog = {
    200, 0, 0, 100, 60, WS_POPUP | WS_CAPTION, "Module " TEST_MODULE_NAME " Dialog", 8, "MS Sans Serif",
    {DEFPUSHBUTTON("OK", IDOK, 25, 40, 50, 14)}};

const win32::ResourceTables kResources = {
    /* dialogs */ {&kModuleDialog},
    /* strings */ {{AFX_IDS_APP_TITLE, "Classlib Module " TEST_MODULE_NAME}},
};

class CTestModuleApp : public CWinApp {
public:
    int m_initCount = 0;

    BOOL InitInstance() override
    {
        m_initCount++;
        return getenv("CLASSLIB_TESTMODULE_FAIL_INIT") == NULL;
    }

    int ExitInstance() override
    {
        AfxMessageBox("ExitInstance " TEST_MODULE_NAME);
        return CWinApp::ExitInstance();
    }
};

CTestModuleApp theApp;

} // namespace

WIN32_MODULE_RESOURCES(kResources)

TESTMODULE_API const char* TestAppTitle() { return AfxGetAppName(); }
TESTMODULE_API void* TestApp() { return AfxGetApp(); }
TESTMODULE_API HINSTANCE TestResourceHandle() { return AfxGetResourceHandle(); }
TESTMODULE_API HINSTANCE TestInstanceHandle() { return AfxGetInstanceHandle(); }
TESTMODULE_API int TestInitCount() { return theApp.m_initCount; }

TESTMODULE_API BOOL TestAttach(HWND hWnd)
{
    CWnd* pWnd = new CWnd;
    if (!pWnd->Attach(hWnd)) {
        delete pWnd;
        return FALSE;
    }
    return TRUE;
}

TESTMODULE_API BOOL TestIsPermanent(HWND hWnd) { return CWnd::FromHandlePermanent(hWnd) != NULL; }

TESTMODULE_API void TestDetach(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL) {
        pWnd->Detach();
        delete pWnd;
    }
}

// A modeless dialog from the library's own template (its default resource source).
TESTMODULE_API HWND TestCreateDialog()
{
    CDialog* pDlg = new CDialog;
    if (!pDlg->Create(200)) {
        delete pDlg;
        return NULL;
    }
    return pDlg->m_hWnd;
}

TESTMODULE_API void TestDestroyDialog(HWND hWnd)
{
    CWnd* pDlg = CWnd::FromHandlePermanent(hWnd);
    if (pDlg != NULL) {
        pDlg->DestroyWindow();
        delete pDlg;
    }
}
