// kb740SummaryView: rows of every port, their cells and operator actions, Reset and Factory.
#include "kb740SummaryView.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/cvhelpers.h>
#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "SummaryCalc.h"
#include "moduleoverviewApp.h"

namespace {

// Grid column numbers in display order; they index the titles and widths below. They are not the
// record's table columns: forwarding is 3 here but is marked as KB_COL_STPENABLE, 6. COLUMN_COUNT
// has to stay last, as it sizes the arrays and each row.
enum : int {
    COL_PORT,
    COL_TYPE,
    COL_MAC,
    COL_FORWARDING,
    COL_STATE,
    COL_SPANNINGTREE,
    COL_PATHCOST,
    COL_RMON,
    COL_INFRAMES,
    COL_OUTFRAMES,
    COL_FILTERED,
    COLUMN_COUNT
};

const char* const kTitles[COLUMN_COUNT] = {"Port",      "Port Type",      "MAC Address",     "Forwarding",
                                           "State",     "Spanning Tree",  "Path Cost",       "RMON",
                                           "In Frames /sec", "Out Frames /sec", "% Filtered"};
const int kWidths[COLUMN_COUNT] = {50, 55, 50, 50, 50, 50, 50, 50, 35, 35, 95};

const int kGrowingGroups[] = {IDC_GRP_PORTS};
const int kBottomButtons[] = {IDC_OK, IDC_APPLY, IDC_REFRESH, IDC_RESET, IDC_FACTORY, IDC_CANCEL, IDC_HELPBUTTON};

// The port-counter view the "Port Type" button opens for its port.
const uint32_t kPortView = 116;

} // namespace

BEGIN_MESSAGE_MAP(kb740SummaryView, CSummaryView)
    ON_BN_CLICKED(IDC_RESET, OnReset)
    ON_BN_CLICKED(IDC_FACTORY, OnFactory)
    ON_EN_KILLFOCUS(IDC_PRIORITY, OnPriorityKillFocus)
    ON_EN_UPDATE(IDC_PRIORITY, OnFieldUpdate)
    ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
    ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
    ON_MESSAGE(PTN_EDITCHANGE, OnGridEditChange)
END_MESSAGE_MAP()

kb740SummaryView::kb740SummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent)
    : CSummaryView(hostView, viewType, parent), m_priority(0), m_savedRowCount(0), m_rowsBuilt(0) {}

kb740SummaryView::~kb740SummaryView() {}

void kb740SummaryView::DoDataExchange(CDataExchange* pDX) {
    CSummaryView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RATELIMIT, m_rateLimit);
    DDX_Control(pDX, IDC_MODULEICON, m_iconField);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_PRIORITY, m_priority);
    // The range check has to follow its own DDX_Text directly, since MFC puts the focus back on
    // the control exchanged last. By then m_priority already holds the entry, so a refused 300 can
    // still be stored by the priority handler.
    DDV_MinMaxInt(pDX, m_priority, 0, 255);
}

// At initialisation the rows are counted, not built: the first data change sends the layout.
void kb740SummaryView::SetupGrid() { m_savedRowCount = PortCount(); }

int kb740SummaryView::ButtonTable(LaunchButtonDef* table, int room) {
    // Pairs of toolbar command and item id. SetItemAvailability flags the same items: for type 205
    // it marks item 33, which is command 2007 here. The 8 passed below is the number of pairs and
    // changes with them.
    static const uint32_t kItemCommands[][2] = {{2000, 27}, {2001, 28}, {2002, 29}, {2003, 30},
                                                {2004, 31}, {2005, 32}, {2007, 33}, {2009, 34}};
    return ItemCommandButtons(table, room, kItemCommands, 8);
}

const int* kb740SummaryView::GrowingGroups(int* count) const { return ControlList(kGrowingGroups, count); }

const int* kb740SummaryView::BottomButtons(int* count) const { return ControlList(kBottomButtons, count); }

// Gives 0 while there is no record, so SetupGrid can ask before data has come and PortOfRow then
// rejects each row.
uint32_t kb740SummaryView::PortCount() const {
    const KB740_RECORD* r = Record();
    return r ? kb740PortCount(*r) : 0;
}

uint32_t kb740SummaryView::PortOfRow(int index) const {
    if (index < 0 || !m_grid.GetSafeHwnd() || !ptGetRow(m_grid.GetSafeHwnd(), index)) return 0;
    uint32_t port = uint32_t(index) + 1;
    // The port must lie within the record's count as well as have a grid row, so a result other
    // than 0 can index ports[] directly. With 24 ports, row 23 gives 24 and row 24 gives 0.
    return port <= PortCount() ? port : 0;
}

// Adds empty rows; FillRow gives them their texts later. If a row cannot be made or added, the
// loop stops and the grid stays shorter; PortOfRow answers 0 for the rows it lacks.
void kb740SummaryView::BuildRows(uint32_t count) {
    SendGridLayout(COLUMN_COUNT, kTitles, kWidths, COL_TYPE);
    for (uint32_t p = 1; p <= count; ++p) {
        PT_ROW* row = ptNewRow(COLUMN_COUNT, NULL);
        if (!row) break;
        if (ptAddRow(m_grid.GetSafeHwnd(), row) == LB_ERR) {
            // The grid did not take the row, so it is still owned here.
            ptFreeRow(row);
            break;
        }
    }
}

void kb740SummaryView::FillRow(PT_ROW* row, uint32_t port) {
    const KB740_PORTROW& p = Record()->ports[port];
    char text[300];
    snprintf(text, sizeof text, "%d - %.255s", int(port), p.ifDescr);
    text[255] = '\0'; // at most 255 characters
    ptSetCellText(row, COL_PORT, PTC_TEXT, text);
    SetMediaButton(row, COL_TYPE, p.mediaCode);
    SetMacText(row, COL_MAC, p.physAddress);
    SetTwoState(row, COL_FORWARDING, p.stpPortEnable, MO_PIC_FORWARD);
    SetPortStatePicture(row, COL_STATE, p.stpPortState);
    SetTwoState(row, COL_SPANNINGTREE, p.spanTurnOff, MO_PIC_STP);
    SetNumberText(row, COL_PATHCOST, PTC_EDIT2, p.stpPathCost, true);
    SetTwoState(row, COL_RMON, p.rmonSwitch, MO_PIC_RMON);
    SetNumberText(row, COL_INFRAMES, PTC_TEXT, p.inFrames);
    SetNumberText(row, COL_OUTFRAMES, PTC_TEXT, p.outFrames);
    SetNumberText(row, COL_FILTERED, PTC_TEXT, p.inDiscards);
}

void kb740SummaryView::OnDataChanged() {
    m_record = GetCurrentRecord();
    KB740_RECORD* r = Record();
    if (!r) {
        CSummaryView::OnDataChanged();
        return;
    }
    SetSummaryTitle(int(r->slotNumber));
    m_priority = int(r->priority);
    // Writes m_priority to its field, so the value has to be taken from the record first.
    UpdateData(FALSE);
    ShowRateLimit(m_rateLimit, r->rateLimitSwitch, r->rateLimit);

    uint32_t n = PortCount();
    if (m_grid.GetSafeHwnd()) {
        // A changed count, say 24 to 12, empties the grid and clears m_rowsBuilt, so the next step
        // builds the rows again.
        if (n != m_savedRowCount) {
            m_savedRowCount = n;
            m_grid.SendMessage(LB_RESETCONTENT);
            m_rowsBuilt = 0;
        }
        // The flag is needed beside the count: at the first data change the count may already
        // equal the one SetupGrid saved, though no row exists yet.
        if (!m_rowsBuilt) {
            BuildRows(n);
            m_rowsBuilt = 1;
        }
        FillRows(int(n));
        m_grid.SendMessage(PTM_REDRAW);
    }
    CSummaryView::OnDataChanged();
}

// Action code 25, which mgtAction turns into the value 2 for esysInitSwitch; the factory code 26
// becomes 3.
void kb740SummaryView::OnReset() {
    ConfirmAction("Are you sure you want to reset the switch ?", KB_ACTION_RESET);
}

void kb740SummaryView::OnFactory() {
    ConfirmAction("Are you sure you want to set the switch to factory defaults ?", KB_ACTION_FACTORY);
}

// The entered value is stored and marked whatever the range check said: the agent's answer decides.
void kb740SummaryView::OnPriorityKillFocus() {
    UpdateData(TRUE);
    if (KB740_RECORD* r = Record()) r->priority = uint32_t(m_priority);
    MarkScalar(KB_ITEM_PRIORITY);
}

LRESULT kb740SummaryView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    KB740_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), info->row);
    if (!r || !port || !row) return 1;
    KB740_PORTROW& p = r->ports[port];
    bool toggle = ptCellKind(row, info->column) == PTC_TOGGLE;
    // The grid has flipped the state already: 0 now means enabled (1), 1 disabled (2).
    uint32_t value = ptCellState(row, info->column) == 0 ? 1 : 2;
    switch (info->column) {
    case COL_FORWARDING:
        if (!toggle) break;
        p.stpPortEnable = value;
        // pollingCB looks for this mark: with it the poll keeps the operator's value, without it
        // the agent's value replaces the one stored here.
        MarkTableItem(KB_ITEM_PORTTABLE, KB_COL_STPENABLE, uint16_t(port));
        break;
    case COL_SPANNINGTREE:
        if (!toggle) break;
        // The poll's status group does not read this column or the RMON one, so these two values
        // need no such protection.
        p.spanTurnOff = value;
        MarkTableItem(KB_ITEM_PORTTABLE, KB_COL_SPANTURNOFF, uint16_t(port));
        break;
    case COL_RMON:
        if (!toggle) break;
        p.rmonSwitch = value;
        MarkTableItem(KB_ITEM_PORTTABLE, KB_COL_RMON, uint16_t(port));
        break;
    case COL_TYPE:
        guiOpenView(cvViewRefFromNumber(kPortView), GetSlot(), int(port), 0);
        break;
    default:
        break;
    }
    if (m_grid.GetSafeHwnd()) m_grid.SendMessage(PTM_REDRAW);
    return 1;
}

// Marks the path cost while its text is being edited; the number itself reaches the record in
// OnGridEndEdit.
LRESULT kb740SummaryView::OnGridEditChange(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!port || !row || edit->column != COL_PATHCOST) return 1;
    if (EditChangesCell(edit, row)) MarkTableItem(KB_ITEM_PORTTABLE, KB_COL_PATHCOST, uint16_t(port));
    return 1;
}

LRESULT kb740SummaryView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    KB740_RECORD* r = Record();
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!r || !port || !row || edit->column != COL_PATHCOST) return 1;
    long long number = moLeadingNumber(edit->text);
    if (number < 0 || number >= 256) {
        AfxMessageBox("Please enter an integer between 0 and 255.");
        if (CWnd* slot = GetDlgItem(IDC_SLOT)) slot->SetFocus();
    }
    // Stored whatever the check said: the agent's answer to the set decides.
    ptSetCellText(row, COL_PATHCOST, ptCellKind(row, COL_PATHCOST), edit->text);
    r->ports[port].stpPathCost = uint32_t(number);
    return 1;
}
