// moduleoverviewApp: libraries, font and pictures for the library's lifetime, descriptions, factories.
#include "moduleoverviewApp.h"

#include <new>

#include "kb740SummaryMgt.h"
#include "kb740SummaryView.h"
#include "plexaSummaryMgt.h"
#include "plexaSummaryView.h"
#include "tzSummaryMgt.h"
#include "tzSummaryView.h"
#include "tm520SummaryMgt.h"
#include "tm520SummaryView.h"

#include "../resource.h"

namespace {

// Ties a view type number to what the host needs for it: a description, a dialog, a management
// object and an icon name. Types fall into four families, 200-205, 206, 207 and 208-213, and each
// lookup answers NULL for a number outside them. InitInstance fills the library, font and picture
// handles and ExitInstance gives them back, so they are usable only between those two calls. A new
// type has to be added to the description, both factories and the icon table together.
moduleoverviewApp theApp;

// The grid pictures in index order.
const UINT kGridBitmapIds[MO_GRIDBITMAPS] = {
    135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151,
    152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 169, 170, 171,
    172, 173, 174, 175, 176, 177, 178, 179, 166, 167, 181, 182, 183, 184, 185, 186,
};

// Indexed by view type minus 200: type 207 gives entry 7, icPlexaSw. The 14 entries must keep step
// with the range tested in moModuleIconName.
const char* const kModuleIcons[] = {
    "ic740MX", "ic740EE", "ic740FO",   "ic740TX",   "ic740EF",   "icWndly",   "icTM526EX",
    "icPlexaSw", "icTZ740EA", "icTZ740EE", "icTZ740EF", "icTZ740EX", "icTZ740EF", "icTZ740XX",
};

bool IsTzType(int viewId) { return viewId >= 208 && viewId <= 213; }
bool IsKb740Type(int viewId) { return viewId >= 200 && viewId <= 205; }

} // namespace

BEGIN_MESSAGE_MAP(moduleoverviewApp, CPlugInApp)
END_MESSAGE_MAP()

moduleoverviewApp* moGetApp() { return dynamic_cast<moduleoverviewApp*>(AfxGetApp()); }

const char* moModuleIconName(int viewType) {
    return viewType >= 200 && viewType <= 213 ? kModuleIcons[viewType - 200] : NULL;
}

// Handles start as NULL so that ExitInstance can tell what was really loaded.
moduleoverviewApp::moduleoverviewApp() : m_widgetLibrary(NULL), m_gridFont(NULL) {
    for (HBITMAP& bitmap : m_gridBitmaps) bitmap = NULL;
}

moduleoverviewApp::~moduleoverviewApp() {}

// The framework's own instance initialisation does not run here: no dialog colours are set, and the
// resources come from this module by the class library's default.
BOOL moduleoverviewApp::InitInstance() {
    m_widgetLibrary = LoadLibrary("widgetkit.dll");
    // A missing library is reported but does not stop the start; the handle stays NULL and
    // ExitInstance skips it.
    if (!m_widgetLibrary) AfxMessageBox("Could not load widgetkit.dll, please Exit the program", MB_OK);
    m_gridFont = CreateFontA(12, 0, 0, 0, 500, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Small Fonts");
    HINSTANCE module = AfxGetInstanceHandle();
    // The position ties a picture to its MO_PIC constant, not the id: index 41 is id 179, but
    // index 42, MO_PIC_SECURE, is id 166. A picture that fails to load leaves NULL in its slot.
    for (int i = 0; i < MO_GRIDBITMAPS; ++i) m_gridBitmaps[i] = LoadBitmapA(module, MAKEINTRESOURCE(kGridBitmapIds[i]));
    return CWinApp::InitInstance();
}

// Everything InitInstance loaded goes back, the pictures included.
int moduleoverviewApp::ExitInstance() {
    if (m_widgetLibrary) FreeLibrary(m_widgetLibrary);
    m_widgetLibrary = NULL;
    if (m_gridFont) DeleteObject(m_gridFont);
    m_gridFont = NULL;
    for (HBITMAP& bitmap : m_gridBitmaps) {
        if (bitmap) DeleteObject(bitmap);
        bitmap = NULL;
    }
    return CWinApp::ExitInstance();
}

// The answer points at a shared constant description, one per family, so the caller must not free
// it.
const CV_VIEWDESC* moduleoverviewApp::GetViewDesc(int viewId) {
    if (viewId >= 200 && viewId <= 205) return &s_kb740ViewDesc;
    if (viewId == 206) return &s_tm520ViewDesc;
    if (viewId == 207) return &s_plexaViewDesc;
    if (IsTzType(viewId)) return &s_tzViewDesc;
    return NULL;
}

// Any type outside 200-213 answers NULL.
CPlugInView* moduleoverviewApp::CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) {
    // Running out of memory gives NULL, the same answer as an unknown type.
    if (IsTzType(viewId)) return new (std::nothrow) tzSummaryView(view, viewId, parent);
    if (viewId == 207) return new (std::nothrow) plexaSummaryView(view, viewId, parent);
    if (IsKb740Type(viewId)) return new (std::nothrow) kb740SummaryView(view, viewId, parent);
    if (viewId == 206) return new (std::nothrow) tm520SummaryView(view, viewId, parent);
    return NULL;
}

// No object without a block: an object the host never calls would never be freed.
CDataMgt* moduleoverviewApp::CreateDataObject(int viewId) {
    CDataMgt* data = NULL;
    if (IsTzType(viewId))
        data = new (std::nothrow) tzSummaryMgt(viewId);
    else if (viewId == 207)
        data = new (std::nothrow) plexaSummaryMgt(viewId);
    else if (IsKb740Type(viewId))
        data = new (std::nothrow) kb740SummaryMgt(viewId);
    else if (viewId == 206)
        data = new (std::nothrow) tm520SummaryMgt(viewId);
    if (data && !data->GetDataBlock()) {
        delete data;
        return NULL;
    }
    return data;
}
