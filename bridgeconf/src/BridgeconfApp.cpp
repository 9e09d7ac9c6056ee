#include "BridgeconfApp.h"

#include "AddressFilterMgt.h"
#include "AddressFilterView.h"
#include "ProtocolFilterMgt.h"
#include "ProtocolFilterView.h"
#include "SwitchPortInfoMgt.h"
#include "SwitchPortInfoView.h"

namespace {

bridgeconfApp theApp;

// Help contexts by control; the closing pair holds the view's default context.
const CV_HELPPAIR kAddressHelpPairs[] = {
    {CV_IDHELP, 78}, {IDC_TOOLBAR, 79}, {IDC_DELETEALL, 81}, {IDC_IDENTIFICATION, 85}, {IDC_ADDRESSGROUP, 87}, {0, 78},
};
const CV_HELPINFO kAddressHelp = {"tzpanhelp.hlp", kAddressHelpPairs};

// The data managers supply their own records and cells: only the help table is set.
const CV_VIEWDESC s_addressViewDesc = {
    sizeof(CV_VIEWDESC), 0, 0, 0, 0, NULL, {0, 0, 0}, NULL, NULL, &kAddressHelp, {0, 0}, NULL};

const CV_HELPPAIR kProtocolHelpPairs[] = {
    {CV_IDHELP, 93}, {IDC_TOOLBAR, 94}, {IDC_IDENTIFICATION, 98}, {IDC_DEFAULTSGROUP, 101}, {IDC_PROTOCOLGROUP, 102}, {0, 93},
};
const CV_HELPINFO kProtocolHelp = {"tzpanhelp.hlp", kProtocolHelpPairs};
const CV_VIEWDESC s_protocolViewDesc = {
    sizeof(CV_VIEWDESC), 0, 0, 0, 0, NULL, {0, 0, 0}, NULL, NULL, &kProtocolHelp, {0, 0}, NULL};
const CV_HELPPAIR kPortInfoHelpPairs[] = {
    {CV_IDHELP, 108},     {IDC_IDENTIFICATION, 109}, {IDC_MGMTGROUP, 9},
    {IDC_STATUSGROUP, 113}, {IDC_STATISTICS, 108},   {0, 108},
};
const CV_HELPINFO kPortInfoHelp = {"tzpanhelp.hlp", kPortInfoHelpPairs};
const CV_VIEWDESC s_portInfoViewDesc = {
    sizeof(CV_VIEWDESC), 0, 0, 0, 0, NULL, {0, 0, 0}, NULL, NULL, &kPortInfoHelp, {0, 0}, NULL};

} // namespace

bridgeconfApp::bridgeconfApp() : m_widgetkit(NULL) {}

// Loaded only so that its grid window class exists; start-up goes on without it, but the views whose
// templates hold the grid then cannot be created.
BOOL bridgeconfApp::InitLibraries() {
    m_widgetkit = LoadLibrary("widgetkit.dll");
    if (!m_widgetkit) AfxMessageBox("Could not load widgetkit.dll, please Exit the program", MB_OK);
    return CPlugInApp::InitLibraries();
}

// The handle is forgotten with the library, so a later start loads it afresh.
void bridgeconfApp::FreeLibraries() {
    if (m_widgetkit) {
        FreeLibrary(m_widgetkit);
        m_widgetkit = NULL;
    }
    CPlugInApp::FreeLibraries();
}

CPlugInView* bridgeconfApp::CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) {
    if (viewId == kProtocolFiltersViewId) return new protocolFilterView(view, parent);
    if (viewId == kPortInfoViewId) return new switchPortInfoView(view, parent);
    return viewId == kAddressFiltersViewId ? new addressFilterView(view, parent) : NULL;
}

const CV_VIEWDESC* bridgeconfApp::GetViewDesc(int viewId) {
    if (viewId == kProtocolFiltersViewId) return &s_protocolViewDesc;
    if (viewId == kPortInfoViewId) return &s_portInfoViewDesc;
    return viewId == kAddressFiltersViewId ? &s_addressViewDesc : NULL;
}

CDataMgt* bridgeconfApp::CreateDataObject(int viewId) {
    if (viewId == kProtocolFiltersViewId) return new protocolFilterMgt(viewId);
    if (viewId == kPortInfoViewId) return new switchPortInfoMgt(viewId);
    return viewId == kAddressFiltersViewId ? new addressFilterMgt(viewId) : NULL;
}
