// tzSummaryView: rows of the current VSD, the VSD selector, grid cells and their operator actions.
#include "tzSummaryView.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "SummaryCalc.h"
#include "moduleoverviewApp.h"

// Counts the switch-off clicks that get as far as the spanning tree question in OnGridCellClick.
// The box is shown only while the count is still 0.
int tzSummaryView::s_spanningTreeWarnings = 0;

namespace {

// These values index kTitles and kWidths and name the cells in the row calls, so a new column
// needs its title and width at the same position. An array that is one entry short still compiles:
// the last title becomes null or the last width 0.
enum : int {
    COL_PORT,
    COL_NAME,
    COL_TYPE,
    COL_MAC,
    COL_FORWARDING,
    COL_STATE,
    COL_SPANNINGTREE,
    COL_CAPABILITY,
    COL_PATHCOST,
    COL_RMON,
    COL_AUTONEG,
    COL_INFRAMES,
    COL_OUTFRAMES,
    COL_FILTERED,
    COLUMN_COUNT
};

const char* const kTitles[COLUMN_COUNT] = {"Port",        "Name",        "Type",           "MAC Address",
                                           "Forwarding",  "State",       "Spanning Tree",  "Capability",
                                           "Path Cost",   "RMON",        "Auto Negotiation", "In Frames /sec",
                                           "Out Frames /sec", "% Filtered"};
const int kWidths[COLUMN_COUNT] = {19, 50, 55, 50, 50, 50, 50, 50, 50, 50, 50, 35, 35, 95};

const int kGrowingGroups[] = {IDC_GRP_VLAN, IDC_GRP_PORTS};
const int kBottomButtons[] = {IDC_OK, IDC_APPLY, IDC_REFRESH, IDC_RESET, IDC_CANCEL, IDC_HELPBUTTON};

const char kSpanningTreeWarning[] =
    "Turning off the spanning tree algorithm is a potentially\ndangerous operation, since loops in the topology can bring\n"
    "down the network. Are you sure that you want to do this?";

} // namespace

// Messages not listed here go on to the map of CSummaryView, the second argument.
BEGIN_MESSAGE_MAP(tzSummaryView, CSummaryView)
    ON_BN_CLICKED(IDC_RESET, OnReset)
    ON_CBN_SELCHANGE(IDC_SELECTOR, OnVsdSelected)
    ON_EN_KILLFOCUS(IDC_PRIORITY, OnPriorityKillFocus)
    ON_EN_UPDATE(IDC_PRIORITY, OnFieldUpdate)
    ON_COMMAND(IDC_APPLY, OnApplyButton)
    ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
    ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
    ON_MESSAGE(PTN_EDITCHANGE, OnGridEditChange)
    ON_MESSAGE(PTN_FILLLIST, OnGridFillList)
END_MESSAGE_MAP()

tzSummaryView::tzSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent)
    : CSummaryView(hostView, viewType, parent), m_priority(0) {
    s_spanningTreeWarnings = 0;
}

tzSummaryView::~tzSummaryView() {}

void tzSummaryView::DoDataExchange(CDataExchange* pDX) {
    CSummaryView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RATELIMIT, m_rateLimit);
    DDX_Control(pDX, IDC_SELECTOR, m_selector);
    DDX_Control(pDX, IDC_MODULEICON, m_iconField);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_PRIORITY, m_priority);
    // The check has to follow the DDX_Text of the same control directly. When saving, DDX_Text has
    // already written m_priority by the time the check fails, so an entry of 70000 stays in the
    // member while UpdateData returns FALSE.
    DDV_MinMaxInt(pDX, m_priority, 0, 65535);
}

void tzSummaryView::SetupGrid() { SendGridLayout(COLUMN_COUNT, kTitles, kWidths, COL_TYPE); }

int tzSummaryView::ButtonTable(LaunchButtonDef* table, int room) {
    static const uint32_t kItemCommands[][2] = {{2000, 32}, {2001, 33}, {2002, 34}, {2003, 35},
                                                {2004, 36}, {2005, 37}, {2007, 38}, {2009, 39}};
    // The 8 is the number of pairs in kItemCommands and must change with the table. The two
    // entries below are added only while there is room, and the count returned covers what was
    // really written.
    int n = ItemCommandButtons(table, room, kItemCommands, 8);
    if (n < room) table[n++] = {ID_VIEW_LOGICALPORTS, m_viewType == 208 ? 1u : 0u};
    if (n < room) table[n++] = {ID_VIEW_VSDS, 1u};
    return n;
}

const int* tzSummaryView::GrowingGroups(int* count) const { return ControlList(kGrowingGroups, count); }

const int* tzSummaryView::BottomButtons(int* count) const { return ControlList(kBottomButtons, count); }

uint32_t tzSummaryView::PortCount() const {
    // The count bounds the loop over ports[] in OnDataChanged, so numPorts goes through
    // moPortCount together with TZ_MAXPORTS instead of being used raw. Without a record the count
    // is 0 and nothing is walked.
    TZ_RECORD* r = Record();
    return r ? moPortCount(r->numPorts, TZ_MAXPORTS) : 0;
}

// The row's key is the port number minus 1.
uint32_t tzSummaryView::PortOfRow(int index) const {
    // Key 0 gives port 1. A missing key or a port above TZ_MAXPORTS gives 0, which the grid
    // handlers test before they index ports[].
    int key = RowKey(index);
    if (key < 0) return 0;
    uint32_t port = uint32_t(key) + 1;
    return port <= TZ_MAXPORTS ? port : 0;
}

// Reads the record without a null check, so a record must be present and port must be a valid
// index into ports[]. OnDataChanged tests the record before it asks for rows to be filled.
void tzSummaryView::FillRow(PT_ROW* row, uint32_t port) {
    const TZ_PORTROW& p = Record()->ports[port];
    char text[300];
    // The precisions limit the text to 8 + 3 + 255 = 266 characters, which fits the 300 bytes, and
    // they also keep the read within those lengths when a field has no terminator.
    snprintf(text, sizeof text, "%.8s - %.255s", p.label, p.ifDescr);
    text[254] = '\0'; // at most 254 characters
    ptSetCellText(row, COL_PORT, PTC_TEXT, text);
    snprintf(text, sizeof text, "%.255s", p.cifDescr);
    ptSetCellText(row, COL_NAME, PTC_EDIT2, text);
    SetMediaButton(row, COL_TYPE, p.mediaCode);
    SetMacText(row, COL_MAC, p.physAddress);
    SetTwoState(row, COL_FORWARDING, p.stpPortEnable, MO_PIC_FORWARD);
    SetPortStatePicture(row, COL_STATE, p.stpPortState);
    SetTwoState(row, COL_SPANNINGTREE, p.spanTurnOff, MO_PIC_STP);
    const char* choice = moMauChoiceName(p.mauChoice);
    // Capability indexes 0 to 2 offer no real choice, and with autoNegAdmin 1 the cell is plain
    // text too. Index 4 with autoNegAdmin 2 gives a list, index 4 with autoNegAdmin 1 gives text.
    bool list = p.mauCapability > 2 && p.autoNegAdmin != 1;
    ptSetCellText(row, COL_CAPABILITY, list ? PTC_LIST : PTC_TEXT, choice ? choice : "");
    SetNumberText(row, COL_PATHCOST, PTC_EDIT2, p.stpPathCost, true);
    SetTwoState(row, COL_RMON, p.rmonSwitch, MO_PIC_RMON);
    // Values other than 1 and 2 fall back to 0, so the picture is one of three consecutive ones
    // starting at MO_PIC_AUTONEG. A value of 7 would otherwise pick an unrelated picture.
    int autoNeg = (p.autoNegAdmin == 1 || p.autoNegAdmin == 2) ? int(p.autoNegAdmin) : 0;
    ptSetCellPicture(row, COL_AUTONEG, PTC_BUTTON, Picture(MO_PIC_AUTONEG + autoNeg));
    SetNumberText(row, COL_INFRAMES, PTC_TEXT, p.inFrames);
    SetNumberText(row, COL_OUTFRAMES, PTC_TEXT, p.outFrames);
    // This is the "% Filtered" column. moRateStep leaves a percentage, not a count, in the field
    // of this name.
    SetNumberText(row, COL_FILTERED, PTC_TEXT, p.inDiscards);
}

void tzSummaryView::OnDataChanged() {
    // Record() casts m_record, so the pointer must be fetched anew before anything below uses it.
    // The base handler runs on both paths, with a record as the last step.
    m_record = GetCurrentRecord();
    TZ_RECORD* r = Record();
    if (!r) {
        CSummaryView::OnDataChanged();
        return;
    }
    SetSummaryTitle(int(r->slot));
    m_priority = int(r->priority);
    UpdateData(FALSE);
    ShowRateLimit(m_rateLimit, r->rateLimitSwitch, r->rateLimit);

    uint32_t n = PortCount();
    if (m_grid.GetSafeHwnd()) {
        m_grid.SendMessage(LB_RESETCONTENT);
        ReleaseHolders();
        for (uint32_t p = 1; p <= n; ++p) {
            // Ports of other domains get no row, so a row index is not a port number. With ports 1
            // and 4 in the current domain the keys added are 0 and 3, and PortOfRow turns them
            // back into 1 and 4.
            if (r->ports[p].localTag != r->currentVsd) continue;
            if (!AddKeyedRow(COLUMN_COUNT, uint8_t(p - 1))) break;
        }
        // The rows are added in either case, but their cells are filled from here only when
        // portsShown is not 0.
        if (r->portsShown != 0) FillRows(int(m_grid.SendMessage(LB_GETCOUNT)));
    }

    if (m_selector.GetSafeHwnd()) {
        m_selector.ResetContent();
        // Entry 0 stays selected when the current domain is not among those listed.
        int selected = 0;
        char text[64];
        for (uint32_t v = 1; v <= TZ_MAXVSD; ++v) {
            if (!r->vsdPresent[v]) continue;
            snprintf(text, sizeof text, "VLAN Secure Domain - %2d", int(v));
            int index = m_selector.AddString(text);
            if (index < 0) continue;
            // Absent domains are skipped, so the position says nothing about the number. With
            // domains 1 and 5 present, 5 sits at index 1 and its number is kept as item data for
            // OnVsdSelected.
            m_selector.SetItemData(index, v);
            if (v == r->currentVsd) selected = index;
        }
        // SetCurSel sends no CBN_SELCHANGE, so refilling the selector does not start OnVsdSelected
        // and with it another action.
        m_selector.SetCurSel(selected);
    }
    if (m_grid.GetSafeHwnd()) m_grid.SendMessage(PTM_REDRAW);
    CSummaryView::OnDataChanged();
}

void tzSummaryView::OnApplyButton() {
    ReleaseHolders();
    CSummaryView::Apply();
}

void tzSummaryView::OnReset() {
    ConfirmAction("Are you sure you want to reset the switch ?", TZ_ACTION_RESTART);
}

void tzSummaryView::OnVsdSelected() {
    TZ_RECORD* r = Record();
    int index = m_selector.GetCurSel();
    if (!r || index < 0) return;
    // The choice is written to the record before the action starts. GetCurSel gives a negative
    // index when nothing is selected, which is refused above.
    r->currentVsd = uint32_t(m_selector.GetItemData(index));
    CWaitCursor wait;
    PerformAction(TZ_ACTION_SHOWVSD);
}

// The entered value is stored and marked whatever the range check said: the agent's answer decides.
void tzSummaryView::OnPriorityKillFocus() {
    UpdateData(TRUE);
    if (TZ_RECORD* r = Record()) r->priority = uint32_t(m_priority);
    MarkScalar(TZ_ITEM_PRIORITY);
}

// The cell already carries its new state when this runs. State 0 is stored as 1 and other states
// as 2, and the change stays in the record with a mark for the later apply.
LRESULT tzSummaryView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    TZ_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), info->row);
    if (!r || !port || !row) return 1;
    TZ_PORTROW& p = r->ports[port];
    int kind = ptCellKind(row, info->column);
    int state = ptCellState(row, info->column);
    switch (info->column) {
    case COL_FORWARDING:
        if (kind != PTC_TOGGLE) break;
        p.stpPortEnable = state == 0 ? 1 : 2;
        MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_STPENABLE, uint16_t(port));
        break;
    case COL_SPANNINGTREE:
        if (kind != PTC_TOGGLE) break;
        if (state == 0) {
            p.spanTurnOff = 1;
            MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_SPANTURNOFF, uint16_t(port));
            break;
        }
        {
            // The count is raised before the question, so the operator is asked at the first
            // switch-off after a dialog was constructed, and later ones go through without the
            // box.
            int old = s_spanningTreeWarnings;
            s_spanningTreeWarnings = old + 1;
            if (old < 1 && AfxMessageBox(kSpanningTreeWarning, MB_YESNO) != IDYES) {
                // The grid has already switched the cell, so a refusal puts state 0 back and
                // redraws. The record is untouched and no mark is made.
                row->cellStates[info->column] = 0;
                m_grid.SendMessage(PTM_REDRAW);
                return 1;
            }
        }
        p.spanTurnOff = 2;
        MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_SPANTURNOFF, uint16_t(port));
        break;
    case COL_RMON:
        if (kind != PTC_TOGGLE) break;
        p.rmonSwitch = state == 0 ? 1 : 2;
        MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_RMON, uint16_t(port));
        break;
    case COL_TYPE:
        // The port views take the port counted from 0: port 1 is passed as 0.
        guiOpenView("DERovaza Port Counters", GetSlot(), int(port - 1), 0);
        break;
    case COL_AUTONEG:
        if (p.autoNegAdmin != 0) guiOpenView("TM526EX Auto Negotiation", GetSlot(), int(port - 1), 0);
        break;
    default:
        break;
    }
    if (m_grid.GetSafeHwnd()) m_grid.SendMessage(PTM_REDRAW);
    return 1;
}

// Marks an edited name or path cost as soon as EditChangesCell reports a difference; the value
// itself reaches the record in OnGridEndEdit. The capability column is marked there instead.
LRESULT tzSummaryView::OnGridEditChange(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!port || !row) return 1;
    bool changed = EditChangesCell(edit, row);
    if (changed && edit->column == COL_NAME) MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_NAME, uint16_t(port));
    if (changed && edit->column == COL_PATHCOST) MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_PATHCOST, uint16_t(port));
    return 1;
}

LRESULT tzSummaryView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    TZ_RECORD* r = Record();
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!r || !port || !row) return 1;
    TZ_PORTROW& p = r->ports[port];
    switch (edit->column) {
    case COL_PATHCOST: {
        // The number is kept in 64 bits for the range check: 4294967297 cut to 32 bits would look
        // like 1 and pass. Text without digits counts as 0.
        long long number = moLeadingNumber(edit->text);
        if (number < 0 || number > 65535) {
            AfxMessageBox("Please enter an integer between 0 and 65535.");
            if (CWnd* slot = GetDlgItem(IDC_SLOT)) slot->SetFocus();
        }
        ptSetCellText(row, COL_PATHCOST, ptCellKind(row, COL_PATHCOST), edit->text);
        p.stpPathCost = uint32_t(number);
        break;
    }
    case COL_NAME:
        ptSetCellText(row, COL_NAME, ptCellKind(row, COL_NAME), edit->text);
        snprintf(p.cifDescr, sizeof p.cifDescr, "%.254s", edit->text);
        break;
    case COL_CAPABILITY:
        ptSetCellText(row, COL_CAPABILITY, ptCellKind(row, COL_CAPABILITY), edit->text);
        // The name must match exactly, case included; a text that is no known name gives 0.
        p.mauChoice = moMauChoiceOfName(edit->text);
        // This one mark carries the port number minus 1.
        MarkTableItem(TZ_ITEM_PORTTABLE, TZ_COL_MAUCHOICE, uint16_t(port - 1));
        break;
    default:
        break;
    }
    return 1;
}

LRESULT tzSummaryView::OnGridFillList(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    // The combo is emptied and the held entries are released before the column is checked, so a
    // request from another column leaves an empty list.
    HWND combo = info->hwndList;
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    ReleaseHolders();
    TZ_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    if (info->column != COL_CAPABILITY || !r || !port) return 1;
    m_listWindow = combo;
    const TZ_PORTROW& p = r->ports[port];
    const char* current = moMauChoiceName(p.mauChoice);
    // Stays -1 when the current choice is not among the entries offered, and the combo is then
    // left without a selection. Capability 4 with choice 4 has its name as the second of two
    // entries.
    int selected = -1;
    AddHeldEntries(combo, moCapabilityChoices(p.mauCapability), current, &selected);
    if (selected >= 0) ::SendMessageA(combo, CB_SETCURSEL, WPARAM(selected), 0);
    return 1;
}
