// bridgeconfApp: bridgeconf's one application object. It binds the view ids bridgeconf serves to their
// view classes, data managers and descriptors, and loads the widgetkit library whose port grid the
// filter views hold.
#pragma once

#include <framework/PlugInApp.h>

enum : int { kAddressFiltersViewId = 200 };
enum : int { kProtocolFiltersViewId = 201 };
enum : int { kPortInfoViewId = 202 };

class bridgeconfApp : public CPlugInApp {
public:
    bridgeconfApp();

    BOOL InitLibraries() override;
    void FreeLibraries() override;
    CPlugInView* CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) override;
    const CV_VIEWDESC* GetViewDesc(int viewId) override;
    CDataMgt* CreateDataObject(int viewId) override;

    HMODULE m_widgetkit; // NULL when it is not loaded
};
