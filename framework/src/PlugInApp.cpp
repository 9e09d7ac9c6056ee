// CPlugInApp: start and stop counting, the DllMessage dispatcher, view creation and the static tables.
#include <framework/PlugInApp.h>

#include <framework/DataMgt.h>
#include <framework/PlugInView.h>

#include "AppAccess.h"

const CV_VIEWCLASS CPlugInApp::s_viewClass = {
    0, CV_VIEWCLASS_ID, 0, 3, &DllCreateView, &DllPreTranslateMessage, &DllOnIdle,
};

const CV_DATACLASS CPlugInApp::s_dataClass = {
    0, CV_DATACLASS_ID, 0, 6, &mgtInitCB, &mgtRefreshCB, &mgtSetCB, &mgtActionCB, &mgtFreeCB, &mgtExtraCB,
};

const CV_VIEWDESC CPlugInApp::s_defaultViewDesc = {sizeof(CV_VIEWDESC), 0, 0, 0, 0, NULL, {0, 0, 0},
                                                   NULL, NULL, NULL, {0, 0}, NULL};

DWORD CPlugInApp::s_lastIdleTick = 0xFFFFFFFF;

BEGIN_MESSAGE_MAP(CPlugInApp, CWinApp)
END_MESSAGE_MAP()

CPlugInApp* PlugInGetApp() { return dynamic_cast<CPlugInApp*>(AfxGetApp()); }

CV_PLUGINCTX* FrameworkPluginCtx() {
    CPlugInApp* app = PlugInGetApp();
    return app ? app->GetPluginCtx() : NULL;
}

const CV_DATACLASS* FrameworkDataClass(int viewId) {
    CPlugInApp* app = PlugInGetApp();
    return app ? app->GetDataClass(viewId) : &CPlugInApp::s_dataClass;
}

CPlugInApp::CPlugInApp() : CWinApp(NULL), m_pluginCtx(NULL), m_initCount(0) {}

CPlugInApp::~CPlugInApp() {}

BOOL CPlugInApp::InitInstance() {
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    AfxSetResourceHandle(AfxGetInstanceHandle());
    return TRUE;
}

int CPlugInApp::ExitInstance() { return CWinApp::ExitInstance(); }

BOOL CPlugInApp::InitPlugIn() { return TRUE; }
void CPlugInApp::ExitPlugIn() {}
BOOL CPlugInApp::InitLibraries() { return TRUE; }
void CPlugInApp::FreeLibraries() {}
CPlugInView* CPlugInApp::CreateViewObject(HCV_UIVIEW, int, CHostParentWnd*) { return NULL; }
int CPlugInApp::OnMenuCommand(WPARAM, LPARAM) { return 0; }
const CV_VIEWDESC* CPlugInApp::GetViewDesc(int) { return &s_defaultViewDesc; }
const CV_MODULEDESC* CPlugInApp::GetModuleDesc(WPARAM) { return NULL; }
const CV_CHASSISDESC* CPlugInApp::GetChassisDesc(WPARAM) { return NULL; }
int CPlugInApp::OnDataBlockQuery(CV_DATABLOCK*, LPARAM) { return 0; }
CDataMgt* CPlugInApp::CreateDataObject(int) { return NULL; }

const CV_DATACLASS* CPlugInApp::GetDataClass(int) { return &s_dataClass; }

// A failed first start still counts as one use: the next Initialize answers TRUE without the hooks.
BOOL CPlugInApp::Initialize(CV_PLUGINCTX* ctx) {
    if (++m_initCount != 1) return TRUE;
    m_pluginCtx = ctx;
    return InitPlugIn() && InitLibraries();
}

// A Terminate without a matching Initialize changes nothing, so the next Initialize still starts.
void CPlugInApp::Terminate() {
    if (m_initCount <= 0) return;
    if (--m_initCount == 0) {
        FreeLibraries();
        ExitPlugIn();
    }
}

namespace {

// Stores a descriptor answer (also when NULL) and says whether there was one.
int AnswerPointer(LPARAM lParam, const void* answer) {
    *reinterpret_cast<const void**>(lParam) = answer;
    return answer ? 1 : 0;
}

} // namespace

int CPlugInApp::OnDllMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case DLLMSG_GETCHASSISDESC:
        return AnswerPointer(lParam, GetChassisDesc(wParam));
    case DLLMSG_GETMODULEDESC:
        return AnswerPointer(lParam, GetModuleDesc(wParam));
    case DLLMSG_GETVIEWDESC:
        return AnswerPointer(lParam, GetViewDesc(int(wParam)));
    case DLLMSG_GETVIEWCLASS:
        *reinterpret_cast<const CV_VIEWCLASS**>(lParam) = &s_viewClass;
        return 1;
    case DLLMSG_MENUCOMMAND:
        return OnMenuCommand(wParam, lParam);
    case DLLMSG_CREATEDATA: {
        CDataMgt* data = CreateDataObject(int(wParam));
        if (!data) return 0;
        // Without a host block the object is of no use: nothing would ever call or free it.
        CV_DATABLOCK* block = data->GetDataBlock();
        if (!block) {
            delete data;
            return 0;
        }
        *reinterpret_cast<CV_DATABLOCK**>(lParam) = block;
        return 1;
    }
    case DLLMSG_2007: {
        CV_DATABLOCK* block = reinterpret_cast<CV_DATABLOCK*>(wParam);
        if (block && block->userWord) return 1;
        return OnDataBlockQuery(block, lParam) ? 1 : 2;
    }
    default:
        return 0;
    }
}

HWND CPlugInApp::CreateView(HCV_UIVIEW view, HWND hParent) {
    int viewId = int(guiGetViewAttr(view, CV_VIEWATTR_VIEWID));

    // One wrapper per host window, shared by all views of that parent.
    CHostParentWnd* parent = NULL;
    CWnd* ownerWnd = NULL;
    if (hParent) {
        CWnd* existing = CWnd::FromHandlePermanent(hParent);
        if (existing) {
            parent = dynamic_cast<CHostParentWnd*>(existing);
            if (parent) parent->AddRef();
            ownerWnd = existing;
        } else {
            parent = new CHostParentWnd(hParent);
            ownerWnd = parent;
        }
    }

    CPlugInView* viewObject = CreateViewObject(view, viewId, parent);
    if (!viewObject) {
        if (parent) parent->Release();
        return NULL;
    }
    // The view holds the parent reference from here on; deleting it gives the reference back.
    if (!viewObject->CreateModeless(ownerWnd)) {
        delete viewObject;
        return NULL;
    }
    return viewObject->GetSafeHwnd();
}

// ---------------------------------------------------------------------------------------------------
// CHostParentWnd

CHostParentWnd::CHostParentWnd(HWND hwnd) : m_refCount(1) { Attach(hwnd); }

CHostParentWnd::~CHostParentWnd() {
    // The host window is the host's: never destroy it with its wrapper.
    if (m_hWnd) Detach();
}

int CHostParentWnd::AddRef() { return ++m_refCount; }

int CHostParentWnd::Release() {
    int remaining = --m_refCount;
    if (remaining == 0) {
        Detach();
        delete this;
    }
    return remaining;
}
