// plexaSummaryView: rows of the current logical-bridge domain, the domain selector, grid cells and
// their operator actions.
#include "plexaSummaryView.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/cvhelpers.h>
#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "SummaryCalc.h"
#include "moduleoverviewApp.h"

namespace {

// These numbers index kTitles and kWidths, so the three lists share one order. They are grid
// positions, not the record's column ids: path cost is 8 here but PLEXA_COL_PATHCOST is 7.
enum : int {
    COL_PORT,
    COL_TYPE,
    COL_MAC,
    COL_FORWARDING,
    COL_STATE,
    COL_SPANNINGTREE,
    COL_CUTIN,
    COL_CUTOUT,
    COL_PATHCOST,
    COL_INFRAMES,
    COL_OUTFRAMES,
    COL_FILTERED,
    COLUMN_COUNT
};

// A column added to the enum without an entry in these arrays still compiles: it would get a null
// title and a width of 0.
const char* const kTitles[COLUMN_COUNT] = {"Port",          "Port Type",         "MAC Address",    "Forwarding",
                                           "State",         "Spanning Tree",     "Cut-thru Inbound", "Cut-thru Outbound",
                                           "Path Cost",     "In Frames /sec",    "Out Frames /sec", "% Filtered"};
const int kWidths[COLUMN_COUNT] = {50, 55, 50, 45, 40, 45, 45, 45, 45, 35, 35, 95};

const int kGrowingGroups[] = {IDC_GRP_LOGICALBRIDGE, IDC_GRP_PORTS};
const int kBottomButtons[] = {IDC_OK, IDC_APPLY, IDC_REFRESH, IDC_CANCEL, IDC_HELPBUTTON};

// The view the port-type button opens for the port.
const uint32_t kPortView = 116;

// Counters and rates are unsigned; the path cost, an INTEGER object, keeps its sign.
void SetNumber(PT_ROW* row, int column, int kind, bool unread, uint32_t value, bool isSigned = false) {
    char text[16];
    if (unread)
        snprintf(text, sizeof text, "N/A");
    else if (isSigned)
        snprintf(text, sizeof text, "%ld", long(int32_t(value)));
    else
        snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    ptSetCellText(row, column, kind, text);
}

} // namespace

// The PTN_ messages are matched by message number alone, which is why each grid handler first
// compares wParam with IDC_GRID.
BEGIN_MESSAGE_MAP(plexaSummaryView, CSummaryView)
    ON_CBN_SELCHANGE(IDC_SELECTOR, OnDomainSelected)
    ON_EN_KILLFOCUS(IDC_PRIORITY, OnPriorityKillFocus)
    ON_EN_UPDATE(IDC_PRIORITY, OnFieldUpdate)
    ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
    ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
    ON_MESSAGE(PTN_EDITCHANGE, OnGridEditChange)
END_MESSAGE_MAP()

plexaSummaryView::plexaSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent)
    : CSummaryView(hostView, viewType, parent), m_priority(0) {}

plexaSummaryView::~plexaSummaryView() {}

// The range check stays right after the DDX_Text of the same field, as MFC requires. It rejects a
// value only when UpdateData(TRUE) saves; a priority from the agent outside 0-255 is still
// displayed.
void plexaSummaryView::DoDataExchange(CDataExchange* pDX) {
    CSummaryView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECTOR, m_selector);
    DDX_Control(pDX, IDC_MODULEICON, m_iconField);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_PRIORITY, m_priority);
    DDV_MinMaxInt(pDX, m_priority, 0, 255);
}

void plexaSummaryView::SetupGrid() { SendGridLayout(COLUMN_COUNT, kTitles, kWidths, COL_TYPE); }

int plexaSummaryView::ButtonTable(LaunchButtonDef* table, int room) {
    // Each pair joins a menu command to its summary item (27-31, from PLEXA_ITEM_CMD_FIRST). The 5
    // in the call below is the number of pairs and has to follow any change here.
    static const uint32_t kItemCommands[][2] = {
        {ID_VIEW_SWITCHCONFIG, 27}, {ID_VIEW_FORWARDINGDB, 28}, {ID_VIEW_PLEXAFILTERS, 29},
        {ID_VIEW_PORTGROUPS, 30},   {ID_VIEW_LOGICALBRIDGING, 31},
    };
    return ItemCommandButtons(table, room, kItemCommands, 5);
}

const int* plexaSummaryView::GrowingGroups(int* count) const { return ControlList(kGrowingGroups, count); }

const int* plexaSummaryView::BottomButtons(int* count) const { return ControlList(kBottomButtons, count); }

uint32_t plexaSummaryView::PortCount() const {
    PLEXA_RECORD* r = Record();
    return r ? moPortCount(r->numPorts, PLEXA_MAXPORTS) : 0;
}

// The row's key is the port number.
uint32_t plexaSummaryView::PortOfRow(int index) const {
    // A negative key means no row. Ports start at 1, so 0 is free to mean "no port", and a nonzero
    // result is a valid index into the record's ports array.
    int key = RowKey(index);
    if (key < 0) return 0;
    uint32_t port = uint32_t(key);
    return port >= 1 && port <= PLEXA_MAXPORTS ? port : 0;
}

// Any nonzero flag result counts as unread. The column is the record's id (PLEXA_COL_...), not a
// grid position.
bool plexaSummaryView::Unread(uint32_t port, uint8_t column) const {
    return GetTableItemFlags(PLEXA_ITEM_PORTTABLE, column, port, PLEXA_ROWLENGTH) != 0;
}

void plexaSummaryView::FillRow(PT_ROW* row, uint32_t port) {
    const PLEXA_PORTROW& p = Record()->ports[port];
    char text[300];
    snprintf(text, sizeof text, "%.8s - %.255s", p.label, p.ifDescr);
    ptSetCellText(row, COL_PORT, PTC_TEXT, text);
    SetMediaButton(row, COL_TYPE, p.mediaCode);
    SetMacText(row, COL_MAC, p.physAddress);
    SetTwoState(row, COL_FORWARDING, p.stpPortEnable, MO_PIC_FORWARD, Unread(port, PLEXA_COL_STPENABLE));
    SetPortStatePicture(row, COL_STATE, Unread(port, 5) ? 0 : p.stpPortState);
    SetTwoState(row, COL_SPANNINGTREE, p.stpEnable, MO_PIC_STP, Unread(port, PLEXA_COL_SPANNINGTREE));
    SetTwoState(row, COL_CUTIN, p.cutThroughIn, MO_PIC_CUTIN, Unread(port, PLEXA_COL_CUTIN));
    SetTwoState(row, COL_CUTOUT, p.cutThroughOut, MO_PIC_CUTOUT, Unread(port, PLEXA_COL_CUTOUT));
    bool costUnread = Unread(port, PLEXA_COL_PATHCOST);
    SetNumber(row, COL_PATHCOST, costUnread ? PTC_TEXT : PTC_EDIT2, costUnread, p.stpPathCost, true);
    SetNumber(row, COL_INFRAMES, PTC_TEXT, Unread(port, PLEXA_COL_INRATE), p.inFrames);
    SetNumber(row, COL_OUTFRAMES, PTC_TEXT, Unread(port, PLEXA_COL_OUTRATE), p.outFrames);
    SetNumber(row, COL_FILTERED, PTC_TEXT, Unread(port, PLEXA_COL_FILTERED), p.inDiscards);
}

void plexaSummaryView::OnDataChanged() {
    // Record() only casts m_record, so the pointer is fetched before anything below reads through
    // it.
    m_record = GetCurrentRecord();
    PLEXA_RECORD* r = Record();
    if (!r) {
        CSummaryView::OnDataChanged();
        return;
    }
    char name[256] = "";
    LoadStringA(AfxGetResourceHandle(), UINT(m_viewType), name, sizeof name);
    char title[300];
    snprintf(title, sizeof title, "%s Switch Summary", name);
    SetWindowText(title);
    m_priority = int(r->priority);
    UpdateData(FALSE);

    uint32_t n = PortCount();
    if (m_grid.GetSafeHwnd()) {
        m_grid.SendMessage(LB_RESETCONTENT);
        // Excluded ports get no row, so a row's index says nothing about its port: with ports 1-4
        // excluded, the first row added has key 5. PortOfRow later reads that key back.
        for (uint32_t p = 1; p <= n; ++p) {
            if (r->ports[p].excluded) continue;
            // A row that cannot be added ends the loop; FillRows then works on the rows that the
            // grid does hold.
            if (!AddKeyedRow(COLUMN_COUNT, uint8_t(p))) break;
        }
        if (r->portsShown != 0) FillRows(int(m_grid.SendMessage(LB_GETCOUNT)));
    }

    if (m_selector.GetSafeHwnd()) {
        m_selector.ResetContent();
        int selected = 0;
        // Only flagged domains are listed, so the domain travels as item data: with domains 1 and
        // 3 flagged, the list has two entries, and domain 3 is found by its data, not its
        // position.
        for (uint32_t b = 1; b <= PLEXA_MAXDOMAINS; ++b) {
            if (!r->domainFlags[b]) continue;
            char text[64] = "";
            LoadStringA(AfxGetResourceHandle(), UINT(IDS_LOGICALBRIDGE_FIRST - 1 + b), text, sizeof text);
            int index = m_selector.AddString(text);
            if (index < 0) continue;
            m_selector.SetItemData(index, b);
            if (b == r->currentDomain) selected = index;
        }
        // When the current domain is not listed, the entry at index 0 is selected. SetCurSel sends
        // no CBN_SELCHANGE, so refilling the list does not start the domain action again.
        m_selector.SetCurSel(selected);
    }
    if (m_grid.GetSafeHwnd()) m_grid.SendMessage(PTM_REDRAW);
    CSummaryView::OnDataChanged();
}

// The rows of the chosen domain come with the data change that the action sends.
void plexaSummaryView::OnDomainSelected() {
    PLEXA_RECORD* r = Record();
    int index = m_selector.GetCurSel();
    if (!r || index < 0) return;
    // The domain goes into the record before the action, which takes it from there.
    r->currentDomain = uint32_t(m_selector.GetItemData(index));
    CWaitCursor wait;
    PerformAction(PLEXA_ACTION_SHOWDOMAIN);
}

// The entered value is stored and marked whatever the range check said: the agent's answer decides.
void plexaSummaryView::OnPriorityKillFocus() {
    // DDX_Text has filled m_priority before the range check runs: an entry of 300 fails the check,
    // yet 300 is what gets stored below.
    UpdateData(TRUE);
    if (PLEXA_RECORD* r = Record()) r->priority = uint32_t(m_priority);
    MarkScalar(PLEXA_ITEM_PRIORITY);
}

LRESULT plexaSummaryView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    PLEXA_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), info->row);
    if (!r || !port || !row) return 1;
    PLEXA_PORTROW& p = r->ports[port];
    // Handled ahead of the toggle test because this click changes no value; it only opens the
    // port's view for the same slot.
    if (info->column == COL_TYPE) {
        guiOpenView(cvViewRefFromNumber(kPortView), GetSlot(), int(port), 0);
        return 1;
    }
    // Only a two-state cell takes a click; the grid has already flipped its state.
    if (ptCellKind(row, info->column) != PTC_TOGGLE) return 1;
    // The cell's state counts from 0 and the record's value from 1: state 0 is stored as 1, any
    // other state as 2.
    uint32_t value = ptCellState(row, info->column) == 0 ? 1 : 2;
    // Each case pairs a record field with the id of that same field's column. The two must stay
    // matched, or the mark would name a value other than the changed one.
    switch (info->column) {
    case COL_FORWARDING:
        p.stpPortEnable = value;
        MarkTableItem(PLEXA_ITEM_PORTTABLE, PLEXA_COL_STPENABLE, uint16_t(port));
        break;
    case COL_SPANNINGTREE:
        p.stpEnable = value;
        MarkTableItem(PLEXA_ITEM_PORTTABLE, PLEXA_COL_SPANNINGTREE, uint16_t(port));
        break;
    case COL_CUTIN:
        p.cutThroughIn = value;
        MarkTableItem(PLEXA_ITEM_PORTTABLE, PLEXA_COL_CUTIN, uint16_t(port));
        break;
    case COL_CUTOUT:
        p.cutThroughOut = value;
        MarkTableItem(PLEXA_ITEM_PORTTABLE, PLEXA_COL_CUTOUT, uint16_t(port));
        break;
    default:
        return 1;
    }
    m_grid.SendMessage(PTM_REDRAW);
    return 1;
}

// Only marks the path cost during typing; the number reaches the record in OnGridEndEdit.
LRESULT plexaSummaryView::OnGridEditChange(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!port || !row || edit->column != COL_PATHCOST) return 1;
    if (EditChangesCell(edit, row)) MarkTableItem(PLEXA_ITEM_PORTTABLE, PLEXA_COL_PATHCOST, uint16_t(port));
    return 1;
}

LRESULT plexaSummaryView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    PLEXA_RECORD* r = Record();
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!r || !port || !row || edit->column != COL_PATHCOST) return 1;
    int kind = ptCellKind(row, COL_PATHCOST);
    if (kind != PTC_EDIT2 && kind != PTC_EDIT) return 1;
    long long number = moLeadingNumber(edit->text);
    if (number < 0 || number >= 256) {
        AfxMessageBox("Please enter an integer between 0 and 255.");
        if (CWnd* description = GetDlgItem(IDC_SYSNAME)) description->SetFocus();
    }
    ptSetCellText(row, COL_PATHCOST, kind, edit->text);
    r->ports[port].stpPathCost = uint32_t(number);
    return 1;
}
