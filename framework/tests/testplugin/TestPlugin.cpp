// The test plug-in. Its hooks leave trace lines in the host log, so the tests see what ran.
#include "TestPlugin.h"

#include <string.h>

#include <win32_rc.h>

namespace {

// Drives one plug-in view from dialog to data object and back. The application object hands out
// the view, its descriptor and its data object for a single view id, and nothing for other ids.
// mgtInit reads the system values into m_record and the interface rows into m_rows; the group
// tables and the display fields address the record by the same byte offsets. An edit in the
// new-name field goes straight into the current record and marks the item, and mgtSet then sends
// the changes it is given from m_record.
testPluginApp theApp;

// The first number of each entry is a byte offset into SysRecord: sysDescr starts at 68 because 64
// bytes of name and 4 of uptime precede it. Changing the struct means changing this table and
// sys_info together.
const CV_DISPLAYFIELD kSystemFields[] = {
    {0, ITEM_SYSNAME, CVF_STRING, 64, IDC_SYSNAME},
    {68, ITEM_SYSDESCR, CVF_STRING, 64, IDC_SYSDESCR},
    {0, 0, 0, 0, 0},
};

const CV_HELPPAIR kSystemHelpPairs[] = {{IDC_IDENTITY, 21}, {CV_IDHELP, 20}, {0, 20}};
const CV_HELPINFO kSystemHelp = {"testplugin.hlp", kSystemHelpPairs};

const CV_VIEWDESC s_systemViewDesc = {
    sizeof(CV_VIEWDESC), 0, 0, 0, 0, NULL, {0, 0, 0}, kSystemFields, NULL, &kSystemHelp, {0, 0}, NULL};

const CV_GROUPDEF sys_info[] = {
    {0, ITEM_SYSNAME, "sysName", CVD_STRING, 64},
    {64, ITEM_UPTIME, "sysUpTime", CVD_INTEGER, 4},
    {68, ITEM_SYSDESCR, "sysDescr", CVD_STRING, 64},
    {0, 0, NULL, CVD_END, 0},
};

// Offsets are relative to one IfRow, 4 + 28 = 32 bytes, and mgtInit passes sizeof(IfRow) along
// with this table.
const CV_GROUPDEF if_rows[] = {
    {0, ITEM_IFINDEX, "ifIndex", CVD_INTEGER, 4},
    {4, ITEM_IFDESCR, "ifDescr", CVD_STRING, 28},
    {0, 0, NULL, CVD_END, 0},
};

const win32::DialogTemplate kSystemDialog = {
    IDD_SYSTEM, 0, 0, 220, 130, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, "System", 8, "MS Sans Serif",
    {
        GROUPBOX("Identification", IDC_IDENTITY, 4, 4, 212, 60),
        EDITTEXT(IDC_SYSNAME, 10, 16, 120, 12, ES_READONLY),
        EDITTEXT(IDC_SYSDESCR, 10, 32, 200, 12, ES_READONLY),
        EDITTEXT(IDC_NEWNAME, 10, 70, 120, 12),
        DEFPUSHBUTTON("OK", CV_IDOK, 4, 110, 40, 14),
        PUSHBUTTON("Apply", CV_IDAPPLY, 48, 110, 40, 14),
        PUSHBUTTON("Refresh", CV_IDREFRESH, 92, 110, 40, 14),
        PUSHBUTTON("Cancel", CV_IDCANCEL, 136, 110, 40, 14),
        PUSHBUTTON("Help", CV_IDHELP, 180, 110, 36, 14),
    }};
const win32::ResourceTables kResources = {{&kSystemDialog}};
WIN32_MODULE_RESOURCES(kResources);

// Holds just the all-zero closing entry, so the notification names no single changed item.
const CV_ITEMREF kNoChanges[] = {{0, 0, 0}};

} // namespace

// ---- Application -----------------------------------------------------------------------------------

BOOL testPluginApp::InitLibraries() {
    mgmtLogTrace("testplugin: InitLibraries");
    return CPlugInApp::InitLibraries();
}

void testPluginApp::FreeLibraries() {
    mgmtLogTrace("testplugin: FreeLibraries");
    CPlugInApp::FreeLibraries();
}

CPlugInView* testPluginApp::CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) {
    return viewId == kSystemViewId ? new sysView(view, parent) : NULL;
}

const CV_VIEWDESC* testPluginApp::GetViewDesc(int viewId) {
    return viewId == kSystemViewId ? &s_systemViewDesc : NULL;
}

CDataMgt* testPluginApp::CreateDataObject(int viewId) {
    return viewId == kSystemViewId ? new sysMgt(viewId) : NULL;
}

// ---- Data object ------------------------------------------------------------------------------------

sysMgt::sysMgt(int viewId) : CDataMgt(viewId) {
    // The record is registered first because ClearRecord takes no arguments and works on what was
    // set here. m_rows lies outside that record and is zeroed separately.
    SetRecord(&m_record, sizeof m_record);
    memset(m_rows, 0, sizeof m_rows);
    AllocItemCells(ITEM_IFDESCR);
    // The 8 matches the length of m_rows and the 2 matches the columns in if_rows; keep them in
    // step.
    AllocTableItems(ITEM_IFTABLE, 8, 2);
    ClearRecord();
}

// m_record dies with this object, so the current record is reset before its storage goes.
sysMgt::~sysMgt() { SetCurrentRecord(NULL); }

int sysMgt::mgtInit() {
    ClearRecord();
    uint32_t status = snmpGetW(sys_info, 0, MgtHandler(&sysMgt::OnInfo));
    // A request can fail in two ways: the call itself returns an error, or it returns zero and the
    // result code carries the failure. Both end up in status.
    if (!status) status = GetResultCode();
    if (status) {
        ReportGetError(status, TRUE, 0, "TESTPLUGIN::MgtInit - snmpGet - sys_info");
        return int(status);
    }
    status = snmpGetTblW(if_rows, NULL, 0, ITEM_IFTABLE, m_rows, MgtHandler(&sysMgt::OnRows), sizeof(IfRow), 0);
    if (!status) status = GetResultCode();
    // Unlike a failed system read, a failed table read is reported and then passed over, so the
    // view still gets the system values.
    if (status) ReportGetError(status, FALSE, 0, "TESTPLUGIN::MgtInit - snmpGetTbl - if_rows");
    SetDataStatus(CVK_ALLVALID);
    SetResultCode(CVS_OK);
    return NotifyView(CVS_OK, kNoChanges);
}

int sysMgt::OnInfo(CV_RESPONSE*, int) {
    mgmtLogTrace("testplugin: sysName %s", m_record.sysName);
    return 0;
}

int sysMgt::OnRows(CV_RESPONSE*, int) {
    // Rows start zeroed, so index 0 marks an unused slot. The %.28s limit keeps the trace inside
    // ifDescr even when all 28 bytes are filled without a terminator.
    for (const IfRow& row : m_rows)
        if (row.ifIndex) mgmtLogTrace("testplugin: if %d %.28s", int(row.ifIndex), row.ifDescr);
    return 0;
}

int sysMgt::mgtSet(CV_ITEMREF* changes) {
    uint32_t status = snmpAutoSetW(sys_info, changes, &m_record, 1, NULL, 0);
    if (!status) status = GetResultCode();
    if (status) ReportSetError(status, FALSE, 0, "sysMgt - mgtSet - snmpAutoSetW - sys_info");
    // Runs after success and failure alike, so the end of the set is announced with its status in
    // both cases.
    FinishSet(status, TRUE);
    return int(status);
}

int sysMgt::mgtAction(int code) {
    // Code 7 succeeds and other codes end as bad actions. The outcome travels through
    // FinishAction, as the return value is 0 either way.
    FinishAction(code == 7 ? CVS_OK : CVS_BADACTION, TRUE);
    return 0;
}

int sysMgt::mgtFree() {
    mgmtLogTrace("testplugin: mgtFree");
    return 0;
}

// ---- View ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(sysView, CPlugInView)
ON_EN_CHANGE(IDC_NEWNAME, OnNewNameChange)
END_MESSAGE_MAP()

sysView::sysView(HCV_UIVIEW view, CHostParentWnd* parent) : CPlugInView(view, parent) {}

// The operator's name goes into the record at once and is marked for the next apply.
void sysView::OnNewNameChange() {
    SysRecord* record = static_cast<SysRecord*>(GetCurrentRecord());
    if (!record) return;
    // The size includes the terminator, so at most 63 characters are kept and longer input is cut.
    GetDlgItemText(IDC_NEWNAME, record->sysName, sizeof record->sysName);
    MarkItem(cvMakeItemRef(ITEM_SYSNAME));
}

BOOL sysView::OnSetDone(uint32_t status) {
    mgmtLogTrace("testplugin: set done %u", unsigned(status));
    return FALSE;
}
