// CPlugInApp: the application base of an object plug-in, with the exports' dispatch to its hooks, and
// CHostParentWnd, the shared wrapper of the host window that owns the plug-in's views.
//
// Each plug-in derives one global application object from CPlugInApp. The exports (DllInitialize,
// DllTerminate, DllMessage, DllCreateView) are compiled into the plug-in itself from the framework's
// interface source, so its version script exports them.
#pragma once

#include <afxwin.h>

#include <hostapi/hostapi.h>

class CDataMgt;
class CHostParentWnd;
class CPlugInView;

class CPlugInApp : public CWinApp {
public:
    CPlugInApp();
    ~CPlugInApp() override;

    // Grey dialogs with black text, resources from the plug-in's own module.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Hooks, with the framework's defaults.
    virtual BOOL InitPlugIn();
    virtual void ExitPlugIn();
    virtual BOOL InitLibraries();
    virtual void FreeLibraries();
    // A new view object for the host view, or NULL; parent may be NULL. The object belongs to its window.
    virtual CPlugInView* CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent);
    virtual int OnDllMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual int OnMenuCommand(WPARAM wParam, LPARAM lParam);
    virtual const CV_VIEWDESC* GetViewDesc(int viewId);
    virtual const CV_MODULEDESC* GetModuleDesc(WPARAM module);
    virtual const CV_CHASSISDESC* GetChassisDesc(WPARAM chassisType);
    virtual int OnDataBlockQuery(CV_DATABLOCK* block, LPARAM lParam);
    // A new data object for the view, or NULL; the framework's free callback deletes it.
    virtual CDataMgt* CreateDataObject(int viewId);

    // Use-counted start and stop: only the first Initialize runs the start hooks, only the Terminate
    // that brings the count back to 0 runs the stop hooks.
    BOOL Initialize(CV_PLUGINCTX* ctx);
    void Terminate();
    // The body of DllCreateView: the view's dialog window, or NULL.
    HWND CreateView(HCV_UIVIEW view, HWND parent);
    const CV_DATACLASS* GetDataClass(int viewId);
    CV_PLUGINCTX* GetPluginCtx() const { return m_pluginCtx; }
    int GetInitCount() const { return m_initCount; }

    static const CV_VIEWCLASS s_viewClass;
    static const CV_DATACLASS s_dataClass;
    static const CV_VIEWDESC s_defaultViewDesc;
    static DWORD s_lastIdleTick; // tick of the last idle run; 0xFFFFFFFF before the first

protected:
    CV_PLUGINCTX* m_pluginCtx;
    int m_initCount;

    DECLARE_MESSAGE_MAP()
};

// The plug-in's application object, or NULL when there is none (or it is no CPlugInApp).
CPlugInApp* PlugInGetApp();

// Wraps a host window without owning it. Every view created with that parent holds one reference; the
// last Release detaches the window (which stays alive) and deletes the wrapper.
class CHostParentWnd : public CWnd {
public:
    explicit CHostParentWnd(HWND hwnd);
    ~CHostParentWnd() override;

    int AddRef();
    int Release();
    int GetRefCount() const { return m_refCount; }

protected:
    int m_refCount;
};

// The view-class functions the host calls through s_viewClass (stdcall).
BOOL CV_STDCALL DllPreTranslateMessage(MSG* msg);
void CV_STDCALL DllOnIdle(DWORD tick);

// The data-class functions the host calls with the data block (cdecl). What a data object lets escape
// ends here: an allocation failure answers CVS_NOMEMORY, anything else CVS_FAILED.
int CV_CDECL mgtInitCB(CV_DATABLOCK* block);
int CV_CDECL mgtRefreshCB(CV_DATABLOCK* block);
int CV_CDECL mgtSetCB(CV_DATABLOCK* block, CV_ITEMREF* changes);
int CV_CDECL mgtActionCB(CV_DATABLOCK* block, int code);
int CV_CDECL mgtFreeCB(CV_DATABLOCK* block);
int CV_CDECL mgtExtraCB(CV_DATABLOCK* block, int a, int b);
