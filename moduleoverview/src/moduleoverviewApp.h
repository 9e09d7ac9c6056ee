// moduleoverviewApp: the plug-in's one application object. It loads what the four summary dialogs
// share (the widgetkit grid library, the grid font, the 50 grid pictures) for as long as the library
// is loaded, answers the view descriptions by module type, and creates each view's dialog and
// management object.
#pragma once

#include <framework/PlugInApp.h>

enum : int { MO_GRIDBITMAPS = 50 };

// Indexes into the grid pictures.
enum : int {
    MO_PIC_FORWARD = 0,    // unknown, enabled, disabled
    MO_PIC_STP = 3,        // unknown, enabled, disabled
    MO_PIC_PORTSTATE = 6,  // port states 0-6
    MO_PIC_MEDIA = 13,     // media codes 0-14
    MO_PIC_RMON = 28,      // unknown, enabled, disabled
    MO_PIC_PORTSTATUS = 31,
    MO_PIC_AUTONEG = 36,   // unknown, enabled, disabled
    MO_PIC_STORM = 39,
    MO_PIC_SECURE = 42,
    MO_PIC_NOTSECURE = 43,
    MO_PIC_CUTIN = 44,
    MO_PIC_CUTOUT = 47,
};

class moduleoverviewApp : public CPlugInApp {
public:
    moduleoverviewApp();
    ~moduleoverviewApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CPlugInView* CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) override;
    const CV_VIEWDESC* GetViewDesc(int viewId) override;
    CDataMgt* CreateDataObject(int viewId) override;

    HMODULE m_widgetLibrary;
    HFONT m_gridFont;
    HBITMAP m_gridBitmaps[MO_GRIDBITMAPS];

protected:
    DECLARE_MESSAGE_MAP()
};

// The application object; NULL outside the plug-in.
moduleoverviewApp* moGetApp();

// The four view descriptions.
extern const CV_VIEWDESC s_tzViewDesc;
extern const CV_VIEWDESC s_kb740ViewDesc;
extern const CV_VIEWDESC s_plexaViewDesc;
extern const CV_VIEWDESC s_tm520ViewDesc;

// The module icon's resource name of a view type (200-213), NULL for any other.
const char* moModuleIconName(int viewType);
