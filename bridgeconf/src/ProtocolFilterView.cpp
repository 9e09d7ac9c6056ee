// protocolFilterView: the defaults and filter grids, their edits and drop-downs, the Protocol Values
// picker, Apply, Delete All and the list file.
#include "ProtocolFilterView.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>

#include <ptgrid/helpers.h>

#include "FilterListFile.h"
#include "ProtocolFilterMgt.h"
#include "ProtocolListFile.h"
#include "ProtocolTables.h"
#include "ProtocolValuesDialog.h"

namespace {

enum : int {
    // The list grid
    COL_PROTOCOL = 0,
    COL_VALUE = 1,
    COL_LISTBUTTON = 2,
    COL_RATELIMIT = 3,
    COL_FIRSTPORT = 4, // column c stands for bit c - 4 of a port mask
    // The defaults grid: column c (1 .. N) is element c - 1 of its row's array
    COL_FIRSTDEFAULT = 1,
    RATE_LIMITED = 6, // the status of a rate-limited filter
    NOT_RATE_LIMITED = 1,
    DEFAULT_FILTER = 2, // a default of 2: such frames are filtered
    DEFAULT_PASS = 1,
    kMaskOctets = protocolFilterMgt::kMaskOctets,
    kPortMaskBits = kMaskOctets * 8,
    kKindTextSize = 9, // the protocol cell's text: "ETHERNET" at most
};

const char kTypeArray[] = "ProtocolType";
const char kValueArray[] = "ebrMultiProtoType";
const char kPortMaskArray[] = "ebrMultiAllowedToGoTo";
const char kStatusArray[] = "ebrMultiStatus";

// The defaults grid's rows: kind, first column's text, the store array of its port columns.
struct defaultsRow {
    int kind;
    const char* title;
    const char* array;
};
const defaultsRow kDefaultsRows[3] = {
    {1, "Ethernet", "ebrMultiSwProtoEnetOther"},
    {2, "802.3 DSAP", "ebrMultiSwProtoSapOther"},
    {3, "SNAP", "ebrMultiSwProtoSnapOther"},
};

// A row added in the grid shows this until a kind is chosen from the drop-down.
const char kNewRowProtocol[] = "ETHERNET";

const UINT kImageIds[] = {IDB_PORTALLOWED, IDB_PORTFILTERED, IDB_RATELIMIT, IDB_NORATELIMIT, IDB_LISTBUTTON};

// The value octets of a stored entry; an absent value reads as all 0xFF.
void ValueOctets(const CDataElement* element, BYTE octets[kProtocolValueMax]) {
    memset(octets, 0xFF, kProtocolValueMax);
    const BYTE* bytes = element ? element->GetOctets() : NULL;
    if (bytes) memcpy(octets, bytes, std::min<size_t>(element->GetOctetLength(), kProtocolValueMax));
}

// At most kProtocolTextMax characters of text, NUL-ended.
void BoundedValueText(const char* text, char out[kProtocolTextSize]) {
    snprintf(out, kProtocolTextSize, "%.*s", int(kProtocolTextMax), text ? text : "");
}

// The characters of a value text that name the value: after leading white space, as many as the
// shortest text of the kind holds.
std::string ValueKey(int kind, const char* text) {
    static const size_t lengths[4] = {0, 5, 2, 14};
    if (kind < 1 || kind > 3 || !text) return std::string();
    while (*text && isspace(static_cast<unsigned char>(*text))) ++text;
    return std::string(text, strnlen(text, lengths[kind]));
}

} // namespace

protocolFilterView::protocolFilterView(HCV_UIVIEW view, CHostParentWnd* parent)
    : CFilterView(view, parent), m_dropDown(NULL) {
    // The data manager made the container before this view; its handle is in the shared record.
    if (const protocolFilterRecord* record = static_cast<const protocolFilterRecord*>(GetCurrentRecord()))
        m_store.Attach(record->storeHandle);
    for (int i = 0; i < IMG_COUNT; ++i) m_images[i].LoadBitmap(kImageIds[i]);
}

// The grids and their drop-downs are gone by now: whatever entry is still listed was never reported
// dropped, and goes here.
protocolFilterView::~protocolFilterView() {
    while (!m_holders.IsEmpty()) {
        comboItemHolder* holder = static_cast<comboItemHolder*>(m_holders.RemoveHead());
        ptFreeListItem(holder->m_item);
        delete holder;
    }
}

void protocolFilterView::DoDataExchange(CDataExchange* pDX) {
    CFilterView::DoDataExchange(pDX);
    DDX_Control(pDX, CV_IDOK, m_okButton);
    DDX_Control(pDX, IDC_PROTOCOLGRID, m_listGrid);
    DDX_Control(pDX, IDC_DEFAULTSGRID, m_defaultsGrid);
}

BEGIN_MESSAGE_MAP(protocolFilterView, CFilterView)
ON_COMMAND(ID_ADDENTRY, OnAddEntry)
ON_COMMAND(ID_COPYENTRY, OnCopyEntry)
ON_COMMAND(ID_DELETEENTRY, OnDeleteEntry)
ON_COMMAND(ID_SAVETOFILE, OnSaveToFile)
ON_COMMAND(IDC_DELETEALL, OnDeleteAll)
ON_LBN_SELCHANGE(IDC_PROTOCOLGRID, OnGridSelChange)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(PTN_DELETEROW, OnGridDeleteRow)
ON_MESSAGE(PTN_FILLLIST, OnGridFillList)
ON_MESSAGE(PTN_DELETELISTITEM, OnGridDeleteListItem)
ON_MESSAGE(PTN_BEGINEDIT, OnGridBeginEdit)
ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
END_MESSAGE_MAP()

// The columns are fixed here, from the port count the data manager pushed before the window was made.
BOOL protocolFilterView::OnInitDialog() {
    CFilterView::OnInitDialog();

    CaptureLayout();
    if (CWnd* box = GetDlgItem(IDC_DEFAULTSGROUP)) box->GetWindowRect(&m_initDefaultsBox);
    if (CWnd* box = GetDlgItem(IDC_PROTOCOLGROUP)) box->GetWindowRect(&m_initListBox);
    m_defaultsGrid.GetWindowRect(&m_initDefaultsGrid);
    ScreenToClient(&m_initDefaultsGrid);
    m_listGrid.GetWindowRect(&m_initListGrid);
    ScreenToClient(&m_initListGrid);
    CreateToolBar();
    ReadPortCount();
    SetUpGrids();
    m_initialised = TRUE;
    return TRUE;
}

void protocolFilterView::SetUpGrids() {
    const BOOL twoLines = TwoLineTitles();

    if (PT_LAYOUT* layout = ptNewLayout(m_portCount + COL_FIRSTDEFAULT, 4, 1, twoLines ? 2 : 0)) {
        ptSetColumn(layout, 0, "Protocol", 70, 1);
        for (int j = 0; j < m_portCount; ++j) ptSetColumn(layout, COL_FIRSTDEFAULT + j, PortTitle(j, twoLines), 26, 1);
        ptSetupGrid(m_defaultsGrid.GetSafeHwnd(), layout, m_cellFont, m_gridFont);
    }
    if (PT_LAYOUT* layout = ptNewLayout(m_portCount + COL_FIRSTPORT, 4, 2, twoLines ? 2 : 0)) {
        ptSetColumn(layout, COL_PROTOCOL, "Protocol", 70, 1);
        ptSetColumn(layout, COL_VALUE, "Type/Value", 140, 0);
        ptSetColumn(layout, COL_LISTBUTTON, "List", 31, 1);
        ptSetColumn(layout, COL_RATELIMIT, "RL", 28, 1);
        for (int j = 0; j < m_portCount; ++j) ptSetColumn(layout, COL_FIRSTPORT + j, PortTitle(j, twoLines), 26, 1);
        ptSetupGrid(m_listGrid.GetSafeHwnd(), layout, m_cellFont, m_gridFont);
    }
}

// ---------------------------------------------------------------------------------------------------
// Rebuild from the store

void protocolFilterView::OnDataChanged() {
    const protocolFilterRecord* record = static_cast<const protocolFilterRecord*>(GetCurrentRecord());
    ShowIdentification("ebrMaxNVProtocolDBEntries", "ebrCurrNVProtocolDBEntries", record ? &record->slot : NULL);

    m_defaultsGrid.ResetContent();
    ReleaseHolders();
    for (int r = 0; r < 3; ++r) AddDefaultsRow(r);

    m_listGrid.ResetContent();
    m_lastWalkedIndex = -1;
    for (int i = m_lastWalkedIndex + 1;; ++i) {
        CDataElement kind;
        if (m_store.GetArrayElement(kTypeArray, kind, i) != PANEL_OK || kind.GetStatus() != CVE_VALID) break;
        m_lastWalkedIndex = i;
        AddEntryRow(i, kind.HasValue() ? kind.GetUInt32() : 0);
    }

    EnableButton(ID_DELETEENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    EnableButton(ID_ADDENTRY, TRUE);
    ReportFailures();
    // Also drops deletions marked since the last push, so an Undo brings their rows back.
    m_store.EndRefresh();
}

PT_ROW* protocolFilterView::NewRow(int columns, int changeStatus, int storeIndex, int kind) {
    return NewKeyedRow(columns, protocolRowKey{changeStatus, storeIndex, kind});
}

void protocolFilterView::AddDefaultsRow(int r) {
    const defaultsRow& info = kDefaultsRows[r];
    PT_ROW* row = NewRow(m_portCount + COL_FIRSTDEFAULT, STATUS_UNCHANGED, r, info.kind);
    if (!row) return;
    ptSetCellText(row, 0, PTC_TEXT, info.title);
    for (int c = COL_FIRSTDEFAULT; c < m_portCount + COL_FIRSTDEFAULT; ++c) {
        CDataElement element;
        int state = -1;
        if (m_store.GetArrayElement(info.array, element, c - COL_FIRSTDEFAULT) == PANEL_OK)
            state = element.GetUInt32() == DEFAULT_FILTER ? 1 : 0;
        ptSetCellToggle(row, c, Picture(IMG_ALLOWED), Picture(IMG_FILTERED), state);
    }
    if (ptAddRow(m_defaultsGrid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
}

void protocolFilterView::AddEntryRow(int index, DWORD kind) {
    PT_ROW* row = NewRow(m_portCount + COL_FIRSTPORT, STATUS_UNCHANGED, index, int(kind));
    if (!row) return;
    ptSetCellText(row, COL_PROTOCOL, PTC_LIST, ProtocolKindText(kind));

    CDataElement value;
    BYTE octets[kProtocolValueMax];
    ValueOctets(m_store.GetArrayElement(kValueArray, value, index) == PANEL_OK ? &value : NULL, octets);
    char text[kProtocolTextSize];
    FormatProtocolValueText(int(kind), octets, text);
    ptSetCellText(row, COL_VALUE, PTC_TEXT, text);
    ptSetCellPicture(row, COL_LISTBUTTON, PTC_BUTTON, Picture(IMG_LISTBUTTON));

    CDataElement element;
    int rateLimit = -1;
    if (m_store.GetArrayElement(kStatusArray, element, index) == PANEL_OK)
        rateLimit = element.GetUInt32() == RATE_LIMITED ? 1 : 0;
    ptSetCellToggle(row, COL_RATELIMIT, Picture(IMG_NORATELIMIT), Picture(IMG_RATELIMIT), rateLimit);

    CDataElement mask;
    BOOL hasMask = m_store.GetArrayElement(kPortMaskArray, mask, index) == PANEL_OK;
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c)
        ptSetCellToggle(row, c, Picture(IMG_ALLOWED), Picture(IMG_FILTERED),
                        !hasMask || MaskBit(mask, c - COL_FIRSTPORT) ? 0 : 1);
    if (ptAddRow(m_listGrid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
}

// Every "error%d" text, then every failed entry; each is removed once shown, so it is reported once.
void protocolFilterView::ReportFailures() {
    ReportErrorTexts();

    CV_POSITION pos = m_store.GetFirstPosition();
    CDataElement* element = NULL;
    int index = -1, index2 = -1;
    while (m_store.FindNextElement(&pos, kTypeArray, &element, &index, &index2) == PANEL_OK) {
        if (!element || element->GetStatus() != CVE_FAILED) continue;
        const DWORD kind = element->HasValue() ? element->GetUInt32() : 0;
        CDataElement value;
        BYTE octets[kProtocolValueMax];
        ValueOctets(m_store.GetArrayElement(kValueArray, value, index) == PANEL_OK ? &value : NULL, octets);
        char text[kProtocolTextSize];
        FormatProtocolValueText(int(kind), octets, text);
        CString message;
        message.Format(IDS_FAILEDPROTOCOL, static_cast<LPCTSTR>(LoadText(OperationTextId(element->GetChangeState()))),
                       ProtocolKindName(kind), text);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        m_store.RemoveArrayElement(kTypeArray, index);
    }
}

// ---------------------------------------------------------------------------------------------------
// Apply and OK

BOOL protocolFilterView::Apply() {
    // A new row without a value, or two rows of one value, stop Apply before anything is written, so no
    // part of this Apply stays in the store for a later one to send.
    if (!CheckRowsBeforeApply()) return FALSE;

    BOOL result = TRUE;
    BOOL defaultsChanged = FALSE;
    WriteDefaults(&defaultsChanged);

    int nextIndex = m_lastWalkedIndex + 1;
    const int count = m_listGrid.GetCount();
    for (int r = 0; r < count; ++r) {
        const PT_ROW* row = ptGetRow(m_listGrid.GetSafeHwnd(), r);
        const protocolRowKey* key = KeyOf(m_listGrid.GetSafeHwnd(), r);
        if (row && key && (key->changeStatus == STATUS_NEW || key->changeStatus == STATUS_CHANGED))
            WriteEntryRow(row, key, &nextIndex, &result);
    }

    // The rebuild that the data manager's notice causes may come inside the action: no row is touched
    // after it. The modified flag outlives rebuilds, so every later Apply runs the action too.
    if (defaultsChanged || m_modified) {
        CWaitCursor wait;
        PerformAction(3);
    }
    return result;
}

BOOL protocolFilterView::CheckRowsBeforeApply() {
    HWND grid = m_listGrid.GetSafeHwnd();
    const int count = m_listGrid.GetCount();
    for (int r = 0; r < count; ++r) {
        const PT_ROW* row = ptGetRow(grid, r);
        const protocolRowKey* key = KeyOf(grid, r);
        if (!row || !key || (key->changeStatus != STATUS_NEW && key->changeStatus != STATUS_CHANGED)) continue;
        const char* text = ptCellText(row, COL_VALUE);
        if (key->changeStatus == STATUS_NEW && !IsValidProtocolValue(key->kind, text)) return FALSE;
        const std::string mine = ValueKey(key->kind, text);
        for (int other = 0; other < count; ++other) {
            const protocolRowKey* otherKey = other == r ? NULL : KeyOf(grid, other);
            if (!otherKey || otherKey->kind != key->kind) continue;
            if (ValueKey(otherKey->kind, ptCellText(ptGetRow(grid, other), COL_VALUE)) != mine) continue;
            RejectEdit(IDS_DUPLICATEPROTOCOL);
            return FALSE;
        }
    }
    return TRUE;
}

// A default whose cell differs from the store is written back with CVC_CHANGED; a cell state of 1
// filters (2), anything else passes (1).
void protocolFilterView::WriteDefaults(BOOL* defaultsChanged) {
    for (int r = 0; r < 3 && r < m_defaultsGrid.GetCount(); ++r) {
        const protocolRowKey* key = KeyOf(m_defaultsGrid.GetSafeHwnd(), r);
        if (!key || key->changeStatus != STATUS_CHANGED) continue;
        *defaultsChanged = TRUE;
        const PT_ROW* row = ptGetRow(m_defaultsGrid.GetSafeHwnd(), r);
        for (int c = COL_FIRSTDEFAULT; c < m_portCount + COL_FIRSTDEFAULT; ++c) {
            DWORD wanted = ptCellState(row, c) == 1 ? DEFAULT_FILTER : DEFAULT_PASS;
            CDataElement element;
            const char* array = kDefaultsRows[r].array;
            if (m_store.GetArrayElement(array, element, c - COL_FIRSTDEFAULT) != PANEL_OK ||
                element.GetUInt32() == wanted)
                continue;
            element.SetUInt32(wanted);
            element.SetChangeState(CVC_CHANGED);
            m_store.PutArrayElement(array, &element, c - COL_FIRSTDEFAULT);
        }
    }
}

// A new row adds its four elements; a changed row puts its status and mask and marks its stored kind and
// value changed, so the data manager modifies that entry: a kind or value typed into a loaded row is
// never written.
void protocolFilterView::WriteEntryRow(const PT_ROW* row, const protocolRowKey* key, int* nextIndex,
                                       BOOL* result) {
    m_modified = TRUE;
    if (key->changeStatus == STATUS_CHANGED && key->storeIndex == -1) {
        AfxMessageBox(IDS_NOTABLEDATA, MB_OK);
        *result = FALSE;
        return;
    }

    DWORD status = ptCellState(row, COL_RATELIMIT) == 1 ? RATE_LIMITED : NOT_RATE_LIMITED;
    BYTE mask[kMaskOctets];
    memset(mask, 0, sizeof mask);
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT && c - COL_FIRSTPORT < kPortMaskBits; ++c) {
        int bit = c - COL_FIRSTPORT;
        if (ptCellState(row, c) == 0) mask[bit / 8] |= BYTE(0x80 >> (bit % 8));
    }
    CDataElement statusElement, maskElement;
    statusElement.Set(CVT_UINT32, &status, kStatusArray, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
    BYTE* maskValue = CDataElement::MakeOctetValue(sizeof mask, mask);
    maskElement.Set(CVT_OCTPTR, maskValue, kPortMaskArray, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
    delete[] maskValue;

    if (key->changeStatus == STATUS_NEW) {
        BYTE value[2 + kProtocolValueMax] = {0};
        ParseProtocolValue(key->kind, ptCellText(row, COL_VALUE), value);
        DWORD kind = DWORD(key->kind);
        CDataElement kindElement, valueElement;
        kindElement.Set(CVT_UINT32, &kind, kTypeArray, CVC_NEW, CVA_RW, CVE_VALID);
        valueElement.Set(CVT_OCTPTR, value, kValueArray, CVC_NEW, CVA_RW, CVE_VALID);
        statusElement.SetChangeState(CVC_NEW);
        maskElement.SetChangeState(CVC_NEW);
        m_store.AddArrayElement(kTypeArray, &kindElement, *nextIndex);
        m_store.AddArrayElement(kValueArray, &valueElement, *nextIndex);
        m_store.AddArrayElement(kStatusArray, &statusElement, *nextIndex);
        m_store.AddArrayElement(kPortMaskArray, &maskElement, *nextIndex);
        ++*nextIndex;
        return;
    }
    statusElement.SetChangeState(CVC_CHANGED);
    maskElement.SetChangeState(CVC_CHANGED);
    m_store.PutArrayElement(kStatusArray, &statusElement, key->storeIndex);
    m_store.PutArrayElement(kPortMaskArray, &maskElement, key->storeIndex);
    m_store.SetArrayState(kTypeArray, CVC_CHANGED, key->storeIndex);
    m_store.SetArrayState(kValueArray, CVC_CHANGED, key->storeIndex);
}

// An open drop-down's entries go back first; then OK as the frame takes it.
void protocolFilterView::OnOK() {
    ReleaseHolders();
    CFilterView::OnOK();
}

void protocolFilterView::OnCancel() {
    ReleaseHolders();
    CFilterView::OnCancel();
}

// ---------------------------------------------------------------------------------------------------
// Toolbar and buttons

void protocolFilterView::AppendNewRow(const PT_ROW* source) {
    const protocolRowKey* sourceKey = source ? static_cast<const protocolRowKey*>(source->rowData) : NULL;
    PT_ROW* row = NewRow(m_portCount + COL_FIRSTPORT, STATUS_NEW, -1, sourceKey ? sourceKey->kind : kProtocolEnet);
    if (!row) return;
    // The source's texts are at most a kind's and a value's worth, whatever the grid held.
    char kind[kKindTextSize];
    strncpy(kind, source && ptCellText(source, COL_PROTOCOL) ? ptCellText(source, COL_PROTOCOL) : kNewRowProtocol,
            sizeof kind - 1);
    kind[sizeof kind - 1] = '\0';
    char value[kProtocolTextSize];
    BoundedValueText(source ? ptCellText(source, COL_VALUE) : "", value);
    ptSetCellText(row, COL_PROTOCOL, PTC_LIST, kind);
    ptSetCellText(row, COL_VALUE, PTC_EDIT, value);
    ptSetCellPicture(row, COL_LISTBUTTON, PTC_BUTTON, Picture(IMG_LISTBUTTON));
    ptSetCellToggle(row, COL_RATELIMIT, Picture(IMG_NORATELIMIT), Picture(IMG_RATELIMIT),
                    source ? ptCellState(source, COL_RATELIMIT) : 0);
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c)
        ptSetCellToggle(row, c, Picture(IMG_ALLOWED), Picture(IMG_FILTERED), source ? ptCellState(source, c) : 0);

    int index = ptAddRow(m_listGrid.GetSafeHwnd(), row);
    if (index == LB_ERR) {
        ptFreeRow(row);
        return;
    }
    EnableButton(ID_DELETEENTRY, TRUE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    EnableButton(ID_ADDENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    if (!source) EnableApply(TRUE);
    m_listGrid.SetCurSel(index);
    m_listGrid.SendMessage(PTM_EDITCELL, 0, PT_CELLPOS(index, source ? COL_VALUE : COL_PROTOCOL));
}

void protocolFilterView::OnAddEntry() { AppendNewRow(NULL); }

void protocolFilterView::OnCopyEntry() {
    int selected = m_listGrid.GetCurSel();
    if (const PT_ROW* row = selected >= 0 ? ptGetRow(m_listGrid.GetSafeHwnd(), selected) : NULL) AppendNewRow(row);
}

// Every list row is an entry, row 0 included.
void protocolFilterView::OnDeleteEntry() {
    int selected = m_listGrid.GetCurSel();
    protocolRowKey* key = selected >= 0 ? KeyOf(m_listGrid.GetSafeHwnd(), selected) : NULL;
    if (!key) return;
    // The store's entry is marked at once; an Undo's rebuild clears the marks again.
    if (key->storeIndex != -1) {
        m_store.SetArrayState(kTypeArray, CVC_DELETED, key->storeIndex);
        m_store.SetArrayState(kValueArray, CVC_DELETED, key->storeIndex);
        m_store.SetArrayState(kStatusArray, CVC_DELETED, key->storeIndex);
        m_store.SetArrayState(kPortMaskArray, CVC_DELETED, key->storeIndex);
    }
    m_endEditCheck = FALSE;
    m_listGrid.DeleteString(selected);
    m_endEditCheck = TRUE;
    m_modified = TRUE;
    EnableApply(TRUE);
    EnableButton(ID_DELETEENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, TRUE);
    EnableButton(ID_ADDENTRY, TRUE);
}

// The container is not marked: the data manager deletes every protocol filter on the agent and reads
// the tables again. The defaults grid stays as it is.
void protocolFilterView::OnDeleteAll() {
    if (AfxMessageBox(LoadText(IDS_CONFIRMDELETEPROTOCOLS), MB_YESNO) != IDYES) return;
    while (m_listGrid.GetCount() > 0) {
        m_endEditCheck = FALSE;
        m_listGrid.DeleteString(m_listGrid.GetCount() - 1);
    }
    m_modified = TRUE;
    EnableButton(ID_COPYENTRY, TRUE);
    m_endEditCheck = TRUE;
    CWaitCursor wait;
    PerformAction(2);
}

void protocolFilterView::OnSaveToFile() {
    BOOL unapplied = FALSE;
    for (int r = 0; r < m_defaultsGrid.GetCount() && !unapplied; ++r)
        if (const protocolRowKey* key = KeyOf(m_defaultsGrid.GetSafeHwnd(), r))
            unapplied = key->changeStatus == STATUS_CHANGED;
    const int count = m_listGrid.GetCount();
    for (int r = 0; r < count && !unapplied; ++r)
        if (const protocolRowKey* key = KeyOf(m_listGrid.GetSafeHwnd(), r))
            unapplied = key->changeStatus != STATUS_UNCHANGED;
    CString path;
    if (!ConfirmSaveUnapplied(unapplied) || !AskListPath("prot_flt.lis", &path)) return;

    protocolListData data;
    data.hasAgentAddress = ReadAgentAddress(data.agentAddress);
    CDataElement element;
    if (m_store.GetElement("ebrCurrNVProtocolDBEntries", element) == PANEL_OK) data.currentEntries = element.GetUInt32();
    if (m_store.GetElement("ebrMaxNVProtocolDBEntries", element) == PANEL_OK) data.maxEntries = element.GetUInt32();
    data.ports = m_portCount;
    for (int k = 0; k < 3; ++k) {
        const PT_ROW* row = ptGetRow(m_defaultsGrid.GetSafeHwnd(), k);
        for (int c = COL_FIRSTDEFAULT; c < m_portCount + COL_FIRSTDEFAULT; ++c)
            data.defaultStates[k].push_back(ptCellState(row, c));
    }
    for (int r = 0; r < count; ++r) {
        const PT_ROW* row = ptGetRow(m_listGrid.GetSafeHwnd(), r);
        protocolListRow line;
        const char* protocol = ptCellText(row, COL_PROTOCOL);
        const char* value = ptCellText(row, COL_VALUE);
        line.protocol = protocol ? protocol : "";
        line.value = value ? value : "";
        line.rateLimitState = ptCellState(row, COL_RATELIMIT);
        for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) line.portStates.push_back(ptCellState(row, c));
        data.rows.push_back(line);
    }

    WriteListOrReport(path, FormatProtocolFilterList(data));
}

// ---------------------------------------------------------------------------------------------------
// Grid notifications

void protocolFilterView::OnGridSelChange() { EnableButton(ID_DELETEENTRY, TRUE); }

// The grids drop rows only through here; the row, its key and its cell values are this view's.
LRESULT protocolFilterView::OnGridDeleteRow(WPARAM wParam, LPARAM lParam) {
    if (wParam == IDC_PROTOCOLGRID || wParam == IDC_DEFAULTSGRID) ptFreeRow(reinterpret_cast<PT_ROW*>(lParam));
    return 1;
}

// The protocol column's drop-down offers the three kinds; the row's kind is chosen.
LRESULT protocolFilterView::OnGridFillList(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_PROTOCOLGRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    HWND combo = info->hwndList;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    ReleaseHolders();
    m_dropDown = combo;
    if (info->column != COL_PROTOCOL) return 1;
    for (int kind = kProtocolEnet; kind <= kProtocolSnap; ++kind) {
        PT_LISTITEM* item = ptNewListItem(protocolKindNames[kind]);
        if (!item) break;
        comboItemHolder* holder = new comboItemHolder(item, item->text);
        m_holders.AddTail(holder);
        if (ptAddListEntry(combo, item) == CB_ERR) {
            m_holders.RemoveTail();
            delete holder;
            ptFreeListItem(item);
        }
    }
    const protocolRowKey* key = KeyOf(m_listGrid.GetSafeHwnd(), info->row);
    int kind = key ? key->kind : 0;
    ::SendMessage(combo, CB_SETCURSEL, kind >= 1 && kind <= 3 ? kind - 1 : 0, 0);
    return 1;
}

// The grid hands back every entry it drops, each once; an entry the holders already freed is no longer
// listed and is left alone, so each is freed exactly once whichever comes first.
LRESULT protocolFilterView::OnGridDeleteListItem(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_PROTOCOLGRID) return 1;
    const PT_LISTITEM* item = reinterpret_cast<const PT_LISTITEM*>(lParam);
    for (POSITION pos = m_holders.GetHeadPosition(); pos;) {
        POSITION here = pos;
        comboItemHolder* holder = static_cast<comboItemHolder*>(m_holders.GetNext(pos));
        if (holder->m_item != item) continue;
        m_holders.RemoveAt(here);
        ptFreeListItem(holder->m_item);
        delete holder;
        break;
    }
    return 1;
}

// Frees every listed entry that no open drop-down still shows. An entry of the open drop-down stays
// listed: the grid still reads it (the chosen entry's text at the end of the edit) and hands it back when
// the drop-down closes.
void protocolFilterView::ReleaseHolders() {
    for (POSITION pos = m_holders.GetHeadPosition(); pos;) {
        POSITION here = pos;
        comboItemHolder* holder = static_cast<comboItemHolder*>(m_holders.GetNext(pos));
        if (InOpenDropDown(holder->m_item)) continue;
        m_holders.RemoveAt(here);
        ptFreeListItem(holder->m_item);
        delete holder;
    }
}

BOOL protocolFilterView::InOpenDropDown(const PT_LISTITEM* item) const {
    if (!m_dropDown || !::IsWindow(m_dropDown)) return FALSE;
    const int count = int(::SendMessage(m_dropDown, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (::SendMessage(m_dropDown, CB_GETITEMDATA, WPARAM(i), 0) == LRESULT(item)) return TRUE;
    return FALSE;
}

LRESULT protocolFilterView::OnGridBeginEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_PROTOCOLGRID) return 1;
    PT_CELLINFO* info = reinterpret_cast<PT_CELLINFO*>(lParam);
    if (info->column == COL_VALUE) info->maxTextLength = kProtocolTextMax;
    EnableButton(ID_ADDENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    return 1;
}

LRESULT protocolFilterView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_PROTOCOLGRID && wParam != IDC_DEFAULTSGRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    HWND grid = wParam == IDC_PROTOCOLGRID ? m_listGrid.GetSafeHwnd() : m_defaultsGrid.GetSafeHwnd();
    PT_ROW* row = ptGetRow(grid, info->row);
    protocolRowKey* key = KeyOf(grid, info->row);
    if (!row || !key) return 1;

    if (wParam == IDC_PROTOCOLGRID && info->column == COL_LISTBUTTON) {
        OpenPicker(info->row);
        return 1;
    }
    const int firstPort = wParam == IDC_PROTOCOLGRID ? COL_RATELIMIT : COL_FIRSTDEFAULT;
    if (info->column < firstPort) return 1;
    MarkRowChanged(row);
    if (wParam == IDC_DEFAULTSGRID || IsValidProtocolValue(key->kind, ptCellText(row, COL_VALUE))) EnableApply(TRUE);
    EnableButton(ID_UNDOCHANGES, TRUE);
    return 1;
}

// The picker's value is taken whenever it has ended, after Cancel as after OK: a row chosen in its list
// is already its value.
void protocolFilterView::OpenPicker(int r) {
    PT_ROW* row = ptGetRow(m_listGrid.GetSafeHwnd(), r);
    protocolRowKey* key = KeyOf(m_listGrid.GetSafeHwnd(), r);
    int rows = 0;
    const char* const* table = key ? ProtocolTable(key->kind, &rows) : NULL;
    if (!row || !table) return;

    protocolValuesDialog picker(this);
    picker.m_table = table;
    picker.m_rowCount = rows;
    picker.m_value = ptCellText(row, COL_VALUE);
    const INT_PTR ended = picker.DoModal();
    // The grid may have dropped the row while the picker ran.
    row = ptGetRow(m_listGrid.GetSafeHwnd(), r);
    if (!row || row->rowData != key) return;
    if (IsValidProtocolValue(key->kind, picker.m_value)) {
        char value[kProtocolTextSize];
        BoundedValueText(picker.m_value, value);
        ptSetCellText(row, COL_VALUE, ptCellKind(row, COL_VALUE), value);
        m_listGrid.SendMessage(PTM_REDRAW, 0, 0);
    } else if (ended == IDOK) {
        // A typed value the check refuses is left out, and the operator is told so.
        RejectEdit(IDS_INVALIDPROTOCOLVALUE);
    }
    EnableButton(ID_DELETEENTRY, TRUE);
    EnableButton(ID_ADDENTRY, TRUE);
    EnableButton(ID_COPYENTRY, TRUE);
    EnableButton(ID_UNDOCHANGES, TRUE);
    EnableApply(TRUE);
    m_listGrid.SendMessage(PTM_EDITCELL, 0, PT_CELLPOS(r, COL_VALUE));
}

// Answers 1 to accept the edited text, 0 to refuse it (the cell keeps its old text).
LRESULT protocolFilterView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    if (EndEditTakenAsIs() || wParam != IDC_PROTOCOLGRID) return 1;

    PT_ROW* row = ptGetRow(m_listGrid.GetSafeHwnd(), edit->row);
    protocolRowKey* key = KeyOf(m_listGrid.GetSafeHwnd(), edit->row);
    if (!row || !key) return 1;

    // The grid's text may be up to PT_EDITTEXTMAX characters; only a cell's worth is kept.
    char text[kProtocolTextSize];
    BoundedValueText(edit->text, text);
    if (edit->column == COL_PROTOCOL) {
        int chosen = edit->hwndEditor ? int(::SendMessage(edit->hwndEditor, CB_GETCURSEL, 0, 0)) : CB_ERR;
        if (chosen < 0 || chosen > 2) {
            RejectEdit(IDS_INVALIDPROTOCOLTYPE);
            return 0;
        }
        text[kKindTextSize - 1] = '\0';
        const int kind = chosen + 1;
        if (kind != key->kind) {
            // A new kind starts from the first row of its table, and the value is edited next.
            key->kind = kind;
            int rows = 0;
            const char* const* table = ProtocolTable(kind, &rows);
            ptSetCellText(row, COL_VALUE, ptCellKind(row, COL_VALUE), table[0]);
            MarkRowChanged(row);
            m_listGrid.PostMessage(PTM_EDITCELL, 0, PT_CELLPOS(edit->row, COL_VALUE));
            EnableButton(ID_ADDENTRY, FALSE);
            EnableButton(ID_COPYENTRY, FALSE);
            EnableButton(ID_UNDOCHANGES, FALSE);
        }
    } else if (edit->column == COL_VALUE) {
        if (!IsValidProtocolValue(key->kind, text)) {
            RejectEdit(IDS_INVALIDPROTOCOLVALUE);
            return 0;
        }
    } else {
        return 1;
    }

    const char* old = ptCellText(row, edit->column);
    if (strcmp(old ? old : "", text) != 0) {
        ptSetCellText(row, edit->column, ptCellKind(row, edit->column), text);
        MarkRowChanged(row);
    }
    if (IsValidProtocolValue(key->kind, text)) {
        EnableButton(ID_ADDENTRY, TRUE);
        EnableButton(ID_COPYENTRY, TRUE);
        EnableButton(ID_UNDOCHANGES, TRUE);
    }
    return 1;
}

protocolRowKey* protocolFilterView::KeyOf(HWND grid, int index) const {
    PT_ROW* row = ptGetRow(grid, index);
    return row ? static_cast<protocolRowKey*>(row->rowData) : NULL;
}

// ---------------------------------------------------------------------------------------------------
// Window

void protocolFilterView::OnDestroy() {
    ReleaseHolders();
    if (m_defaultsGrid.GetSafeHwnd()) m_defaultsGrid.ResetContent();
    if (m_listGrid.GetSafeHwnd()) m_listGrid.ResetContent();
    CFilterView::OnDestroy();
}

// The defaults grid only widens; the list grid takes the extra height.
void protocolFilterView::OnSize(UINT nType, int cx, int cy) {
    int dx = 0, dy = 0;
    if (!MoveButtonRow(nType, cx, cy, m_initListGrid.Height(), &dx, &dy)) return;

    CRect defaults(m_initDefaultsGrid);
    defaults.right += dx;
    CRect present;
    m_defaultsGrid.GetWindowRect(&present);
    if (defaults.Width() != present.Width()) {
        RECT place = {defaults.left, defaults.top, defaults.Width(), defaults.Height()};
        m_defaultsGrid.SendMessage(PTM_SETRECT, 0, reinterpret_cast<LPARAM>(&place));
        if (m_toolBar.GetSafeHwnd()) m_toolBar.AutoSize();
        ResizeBox(IDC_IDENTIFICATION, m_initIdentification.Width() + dx, m_initIdentification.Height());
        ResizeBox(IDC_DEFAULTSGROUP, m_initDefaultsBox.Width() + dx, m_initDefaultsBox.Height());
    }

    CRect list(m_initListGrid);
    list.right += dx;
    list.bottom += dy;
    m_listGrid.GetWindowRect(&present);
    if (list.Width() == present.Width() && list.Height() == present.Height()) return;
    RECT place = {list.left, list.top, list.Width(), list.Height()};
    m_listGrid.SendMessage(PTM_SETRECT, 0, reinterpret_cast<LPARAM>(&place));
    ResizeBox(IDC_PROTOCOLGROUP, m_initListBox.Width() + dx, m_initListBox.Height() + dy);
}
