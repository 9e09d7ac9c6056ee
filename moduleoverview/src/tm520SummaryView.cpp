// tm520SummaryView: storm-control fields, the port rows that live across data changes, grid cells and
// their operator actions, reset and factory defaults.
#include "tm520SummaryView.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "SummaryCalc.h"
#include "moduleoverviewApp.h"

namespace {

// These number the grid's own columns and index kTitles and kWidths, so the three lists must keep
// the same order. They differ from the TM520_COL_ ids used for marking: status is grid column 2
// here but table column 6 in the record's item 31.
enum : int {
    COL_PORT,
    COL_TYPE,
    COL_STATUS,
    COL_CAPABILITY,
    COL_MODE,
    COL_AUTONEG,
    COL_SECURITY,
    COL_STORM,
    COL_INFRAMES,
    COL_OUTFRAMES,
    COLUMN_COUNT
};

const char* const kTitles[COLUMN_COUNT] = {"Port",         "Port Type",        "Status",   "Capability",
                                           "Mode",         "Auto Negotiation", "Security", "Storm Control",
                                           "In Frames /sec", "Out Frames /sec"};
const int kWidths[COLUMN_COUNT] = {30, 55, 40, 90, 65, 53, 52, 40, 50, 90};

const int kGrowingGroups[] = {IDC_GRP_PORTS};
const int kBottomButtons[] = {IDC_OK, IDC_APPLY, IDC_REFRESH, IDC_RESET, IDC_FACTORY, IDC_CANCEL, IDC_HELPBUTTON};

// The storm fields that follow the storm-regulation choice.
const int kStormFields[] = {IDC_STORMAUTOINTERVAL, IDC_STORMACTION,    IDC_STORMINTERVAL,   IDC_STORMRESUMPTION,
                            IDC_STORMRATELIMIT,    IDC_STORMACTIONS, IDC_STORMFRAMESLOST};

// The template's initial entries of the three drop-down lists (unsorted): entry index = value - 1.
const char* const kRegulationEntries[] = {"None", "Broadcast", "Multicast", "Broadcast & Multicast"};
const char* const kActionEntries[] = {"Frame Suppression", "Port Isolation"};
// The order carries meaning: the handlers store list position + 1 in the record, so "Rate Limit"
// at position 2 is stored as 3. Moving an entry would change the value that gets set.
const char* const kResumptionEntries[] = {"Continue Control", "Auto Interval", "Rate Limit", "Responsive Rate Limit"};

// MAU choice names of the 520-series (index = choice; the choice 0 has no name).
const char* const kChoiceNames[] = {"",         "Unknown",           "10mbs Duplex-Unknown", "10mbs Half-Duplex",
                                    "10mbs Full-Duplex", "100mbs Half-Duplex", "100mbs Full-Duplex"};
// Switching-mode names (index = stackSwitchPortSwitchingMode; 0 and others have no name).
const char* const kModeNames[] = {"", "Standard", "Workgroup", "Backbone", "Manual"};

// A 0-based list position; the matching value in the record is 2.
const int kResumptionAutoInterval = 1; // the port-resumption entry "Auto Interval"

const char kResetQuestion[] = "Are you sure you want to reset the switch ?";
const char kFactoryQuestion[] = "Are you sure you want to set the switch to factory defaults ?";

// The entry of a 1-based agent value in a list of count entries; -1 (no selection) outside it.
int ListIndexOf(uint32_t value, int count) {
    // The range is tested on the unsigned value before the cast, so a huge value cannot turn into
    // a negative index. With count 4, value 4 gives 3, while 0 and 5 both give -1.
    return value >= 1 && value <= uint32_t(count) ? int(value) - 1 : -1;
}

template <size_t N> const char* NameOf(const char* const (&names)[N], uint32_t value) {
    // N comes from the array itself, so a value past the last name yields an empty text instead of
    // a read beyond the array.
    return value < N ? names[value] : "";
}

// The index of the first name equal to text, 0 when none is.
template <size_t N> uint32_t IndexOfName(const char* const (&names)[N], const char* text) {
    // The comparison is exact, including case. A result of 0 means either the empty first name or
    // an unknown text; callers cannot tell these apart.
    for (uint32_t i = 0; i < N; ++i)
        if (strcmp(names[i], text) == 0) return i;
    return 0;
}

// The status picture of a present port.
int StatusPicture(uint32_t status) {
    // The results are offsets from the first status picture. OnGridCellClick uses offsets 1 and 3
    // directly after a toggle, so they must agree with the cases for 2 and 4 here.
    switch (status) {
    case 2:
    case 3: return MO_PIC_PORTSTATUS + 1;
    case 4: return MO_PIC_PORTSTATUS + 3;
    case 5: return MO_PIC_PORTSTATUS + 4;
    default: return MO_PIC_PORTSTATUS;
    }
}

void FillCombo(HWND combo, const char* const* entries, size_t count) {
    for (size_t i = 0; i < count; ++i) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
}

} // namespace

// Edit fields are stored when they lose the focus, drop-down choices as soon as the user picks
// one. Setting a selection from code sends no CBN_SELCHANGE, so filling the lists in OnDataChanged
// does not mark them as changed.
BEGIN_MESSAGE_MAP(tm520SummaryView, CSummaryView)
    ON_BN_CLICKED(IDC_RESET, OnReset)
    ON_BN_CLICKED(IDC_FACTORY, OnFactory)
    ON_EN_KILLFOCUS(IDC_STORMINTERVAL, OnIntervalKillFocus)
    ON_EN_KILLFOCUS(IDC_STORMRATELIMIT, OnRateLimitKillFocus)
    ON_EN_KILLFOCUS(IDC_STORMAUTOINTERVAL, OnAutoIntervalKillFocus)
    ON_CBN_SELCHANGE(IDC_STORMRESUMPTION, OnResumptionChange)
    ON_CBN_SELCHANGE(IDC_STORMREGULATION, OnRegulationChange)
    ON_CBN_SELCHANGE(IDC_STORMACTION, OnActionChange)
    ON_EN_UPDATE(IDC_STORMINTERVAL, OnFieldUpdate)
    ON_EN_UPDATE(IDC_STORMAUTOINTERVAL, OnFieldUpdate)
    ON_EN_UPDATE(IDC_STORMRATELIMIT, OnFieldUpdate)
    ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
    ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
    ON_MESSAGE(PTN_FILLLIST, OnGridFillList)
END_MESSAGE_MAP()

tm520SummaryView::tm520SummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent)
    : CSummaryView(hostView, viewType, parent), m_interval(0.0), m_rateLimit(0), m_autoInterval(0),
      m_actionsInitiated(0), m_framesLost(0), m_savedRowCount(0), m_rowsBuilt(0) {}

tm520SummaryView::~tm520SummaryView() {}

// Each range check has to follow the exchange of its own field directly, because the framework
// reports a failed check against the control exchanged last.
void tm520SummaryView::DoDataExchange(CDataExchange* pDX) {
    CSummaryView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STORMACTION, m_stormAction);
    DDX_Control(pDX, IDC_STORMREGULATION, m_stormRegulation);
    DDX_Control(pDX, IDC_STORMRESUMPTION, m_stormResumption);
    DDX_Control(pDX, IDC_MODULEICON, m_iconField);
    DDX_Control(pDX, IDC_SLOT, m_slotField);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_STORMINTERVAL, m_interval);
    // The limits are in seconds. In the hundredths of a second that the record's stormPollTicks
    // uses, they are 10 and 360000.
    DDV_MinMaxDouble(pDX, m_interval, 0.1, 3600.0);
    DDX_Text(pDX, IDC_STORMRATELIMIT, m_rateLimit);
    DDV_MinMaxUInt(pDX, m_rateLimit, 1, 4294967294u);
    DDX_Text(pDX, IDC_STORMAUTOINTERVAL, m_autoInterval);
    DDV_MinMaxUInt(pDX, m_autoInterval, 1, 4294967294u);
    DDX_Text(pDX, IDC_STORMACTIONS, m_actionsInitiated);
    DDX_Text(pDX, IDC_STORMFRAMESLOST, m_framesLost);
}

// The three lists get the template's initial entries before the dialog's own initialisation, as the
// dialog manager gives them.
BOOL tm520SummaryView::OnInitDialog() {
    // The lists are reached through their window handles because the combo box members are
    // attached to them only by DDX_Control in DoDataExchange.
    FillCombo(::GetDlgItem(m_hWnd, IDC_STORMREGULATION), kRegulationEntries, 4);
    FillCombo(::GetDlgItem(m_hWnd, IDC_STORMACTION), kActionEntries, 2);
    FillCombo(::GetDlgItem(m_hWnd, IDC_STORMRESUMPTION), kResumptionEntries, 4);
    return CSummaryView::OnInitDialog();
}

// The layout goes at the first data change; the rows are built for the port count known now.
void tm520SummaryView::SetupGrid() {
    TM520_RECORD* r = Record();
    // Only the count is saved here. m_rowsBuilt stays 0, so the first data change builds the rows
    // even when the count has not changed by then.
    m_savedRowCount = r ? r->numPorts : 0;
}

int tm520SummaryView::ButtonTable(LaunchButtonDef* table, int room) {
    static const uint32_t kItemCommands[][2] = {{ID_VIEW_ADDRESSFILTERS, TM520_ITEM_CMD_ADDRESSFILTERS},
                                                {ID_VIEW_FORWARDINGDB, TM520_ITEM_CMD_FORWARDINGDB},
                                                {ID_VIEW_LANINTERCONNECT, TM520_ITEM_CMD_LANINTERCONNECT},
                                                {ID_VIEW_STATIONCONFIG, TM520_ITEM_CMD_STATIONCONFIG},
                                                {ID_VIEW_PORTSECURITY, TM520_ITEM_CMD_PORTSECURITY}};
    // The last argument is the number of pairs in the table above and must change with it.
    return ItemCommandButtons(table, room, kItemCommands, 5);
}

const int* tm520SummaryView::GrowingGroups(int* count) const { return ControlList(kGrowingGroups, count); }

const int* tm520SummaryView::BottomButtons(int* count) const { return ControlList(kBottomButtons, count); }

// Loops and row lookups go through this count, not the raw numPorts, because the record's port
// table ends at row 35. Without a record the count is 0, which also makes PortOfRow answer 0 for
// every row.
uint32_t tm520SummaryView::PortCount() const {
    TM520_RECORD* r = Record();
    return r ? moPortCount(r->numPorts, TM520_MAXPORTS) : 0;
}

uint32_t tm520SummaryView::PortOfRow(int index) const {
    // The negative test comes first, since the cast would turn -1 into a large unsigned number.
    // Row 0 is port 1; 0 can stand for "no port" because the record does not use its row 0.
    if (index < 0 || uint32_t(index) >= PortCount()) return 0;
    return uint32_t(index) + 1;
}

void tm520SummaryView::EnableStormFields(bool on) {
    // The loop switches every storm field, the auto interval included, and the step after it then
    // narrows that one field. In the opposite order the loop would enable it whatever the
    // resumption choice is.
    for (int id : kStormFields)
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(on);
    if (CWnd* autoInterval = GetDlgItem(IDC_STORMAUTOINTERVAL))
        autoInterval->EnableWindow(on && m_stormResumption.GetCurSel() == kResumptionAutoInterval);
}

// The rows are added empty, and FillRows gives them their content afterwards. If a row cannot be
// allocated, building stops and the grid keeps fewer rows than ports, so the grid handlers check
// ptGetRow for NULL.
void tm520SummaryView::BuildRows() {
    SendGridLayout(COLUMN_COUNT, kTitles, kWidths, COL_TYPE);
    uint32_t n = PortCount();
    for (uint32_t p = 1; p <= n; ++p) {
        PT_ROW* row = ptNewRow(COLUMN_COUNT, NULL);
        if (!row) break;
        // A row the grid did not accept still belongs to this function and would leak if it were
        // not freed. Once added, it must not be freed here.
        if (ptAddRow(m_grid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
    }
}

void tm520SummaryView::FillRow(PT_ROW* row, uint32_t port) {
    // Needs a current record and a port within PortCount; neither is checked here. OnDataChanged
    // meets this by returning early when there is no record.
    const TM520_PORTROW& p = Record()->ports[port];
    // Presence is judged by mediaCode, not by the row's own present field. With mediaCode 0 the
    // capability and mode cells become plain text, so they offer no list.
    bool present = p.mediaCode != 0;
    char text[32];
    snprintf(text, sizeof text, "%d", int(p.portNumber));
    ptSetCellText(row, COL_PORT, PTC_TEXT, text);

    // Codes 1 to 14 select their own picture and make the cell a button; any other code gets the
    // base picture as a plain image. The cell kind matters later, because a click opens the port's
    // view only from a button cell.
    bool media = p.mediaCode >= 1 && p.mediaCode <= 14;
    ptSetCellPicture(row, COL_TYPE, media ? PTC_BUTTON : PTC_IMAGE,
                     Picture(MO_PIC_MEDIA + (media ? int(p.mediaCode) : 0)));
    ptSetCellPicture(row, COL_STATUS, PTC_IMAGE, Picture(present ? StatusPicture(p.portStatus) : MO_PIC_PORTSTATUS));

    // The cell kind chosen here also decides whether editing is possible: OnGridFillList and
    // OnGridEndEdit ignore cells that are not lists. A port with autoNegAdmin 1 therefore shows
    // its capability but cannot change it.
    bool capabilityList = present && p.mauCapability != 2 && p.autoNegAdmin != 1;
    ptSetCellText(row, COL_CAPABILITY, capabilityList ? PTC_LIST : PTC_TEXT, NameOf(kChoiceNames, p.mauChoice));
    ptSetCellText(row, COL_MODE, present ? PTC_LIST : PTC_TEXT, NameOf(kModeNames, p.switchingMode));

    bool autoNeg = present && (p.autoNegAdmin == 1 || p.autoNegAdmin == 2);
    ptSetCellPicture(row, COL_AUTONEG, PTC_BUTTON, Picture(MO_PIC_AUTONEG + (autoNeg ? int(p.autoNegAdmin) : 0)));
    // The security click in OnGridCellClick repeats this test on mediaCode, so both places must
    // change together.
    bool secure = present && p.mediaCode != 13;
    ptSetCellPicture(row, COL_SECURITY, PTC_BUTTON, Picture(secure ? MO_PIC_SECURE : MO_PIC_NOTSECURE));
    // Only 0, 1 and 2 have a picture of their own; a value such as 7 falls back to offset 0 rather
    // than running into unrelated pictures.
    int storm = p.stormControlStatus <= 2 ? int(p.stormControlStatus) : 0;
    ptSetCellPicture(row, COL_STORM, PTC_IMAGE, Picture(MO_PIC_STORM + storm));

    SetNumberText(row, COL_INFRAMES, PTC_TEXT, p.inFrames);
    SetNumberText(row, COL_OUTFRAMES, PTC_TEXT, p.outFrames);
}

void tm520SummaryView::OnDataChanged() {
    // The record pointer is fetched again before anything else because Record() and all helpers
    // that use it read m_record.
    m_record = GetCurrentRecord();
    TM520_RECORD* r = Record();
    if (!r) {
        CSummaryView::OnDataChanged();
        return;
    }
    SetSummaryTitle(int(r->slot));

    m_interval = r->stormPollSeconds;
    m_rateLimit = r->stormRateLimit;
    m_autoInterval = r->stormAutoInterval;
    // A value outside the list gives -1, which clears the selection instead of showing a wrong
    // entry.
    m_stormResumption.SetCurSel(ListIndexOf(r->stormResumption, 4));
    m_stormRegulation.SetCurSel(ListIndexOf(r->stormFrameType, 4));
    m_stormAction.SetCurSel(ListIndexOf(r->stormAction, 2));
    m_framesLost = r->stormFramesLost;
    m_actionsInitiated = r->stormActionsInitiated;
    // This must follow the list selections above, since it reads the regulation list and
    // EnableStormFields reads the resumption list. Value 1 is "None" at position 0 and disables
    // the fields; an unknown value gives -1, which leaves them enabled.
    EnableStormFields(m_stormRegulation.GetCurSel() != 0);
    UpdateData(FALSE);

    if (m_grid.GetSafeHwnd()) {
        // Rows are thrown away only when the reported port count changes. Otherwise the existing
        // rows stay and only their cells are refilled.
        if (r->numPorts != m_savedRowCount) {
            m_savedRowCount = r->numPorts;
            m_grid.SendMessage(LB_RESETCONTENT);
            ReleaseHolders();
            m_rowsBuilt = 0;
        }
        // Covers both the first data change and a rebuild after the reset above.
        if (!m_rowsBuilt) {
            BuildRows();
            m_rowsBuilt = 1;
        }
        FillRows(int(PortCount()));
        m_grid.SendMessage(PTM_REDRAW);
    }
    CSummaryView::OnDataChanged();
}

void tm520SummaryView::OnReset() {
    ConfirmAction(kResetQuestion, TM520_ACTION_RESET);
}

void tm520SummaryView::OnFactory() {
    ConfirmAction(kFactoryQuestion, TM520_ACTION_FACTORY);
}

// Each storm handler first takes every field from the controls. A value outside its range is reported
// by the range check and still stored and marked: the agent's answer to the set decides.
void tm520SummaryView::OnIntervalKillFocus() {
    UpdateData(TRUE);
    // The record takes the new value before the item is marked, so the mark never stands for the
    // old value.
    if (TM520_RECORD* r = Record()) r->stormPollSeconds = m_interval;
    MarkScalar(TM520_ITEM_STORMINTERVAL);
}

void tm520SummaryView::OnRateLimitKillFocus() {
    UpdateData(TRUE);
    if (TM520_RECORD* r = Record()) r->stormRateLimit = m_rateLimit;
    MarkScalar(TM520_ITEM_STORMRATELIMIT);
}

void tm520SummaryView::OnAutoIntervalKillFocus() {
    UpdateData(TRUE);
    if (TM520_RECORD* r = Record()) r->stormAutoInterval = m_autoInterval;
    MarkScalar(TM520_ITEM_STORMAUTOINTERVAL);
}

void tm520SummaryView::OnResumptionChange() {
    UpdateData(TRUE);
    int selection = m_stormResumption.GetCurSel();
    // The reverse of ListIndexOf: "Auto Interval" at position 1 is stored as 2, and no selection
    // (-1) is stored as 0.
    if (TM520_RECORD* r = Record()) r->stormResumption = uint32_t(selection + 1);
    MarkScalar(TM520_ITEM_STORMRESUMPTION);
    // The regulation choice need not be tested here, because the resumption list is itself one of
    // the storm fields and is disabled while regulation is "None".
    if (CWnd* autoInterval = GetDlgItem(IDC_STORMAUTOINTERVAL))
        autoInterval->EnableWindow(selection == kResumptionAutoInterval);
}

void tm520SummaryView::OnRegulationChange() {
    UpdateData(TRUE);
    int selection = m_stormRegulation.GetCurSel();
    if (TM520_RECORD* r = Record()) r->stormFrameType = uint32_t(selection + 1);
    MarkScalar(TM520_ITEM_STORMFRAMETYPE);
    // Choosing "None" only disables the fields; their values stay in the controls and in the
    // record.
    EnableStormFields(selection != 0);
}

void tm520SummaryView::OnActionChange() {
    UpdateData(TRUE);
    int selection = m_stormAction.GetCurSel();
    if (TM520_RECORD* r = Record()) r->stormAction = uint32_t(selection + 1);
    MarkScalar(TM520_ITEM_STORMACTION);
}

LRESULT tm520SummaryView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    TM520_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), info->row);
    // All three are needed before the port row is touched: the click may come without a record, on
    // a row with no port, or on a row the grid does not hold.
    if (!r || !port || !row) return 1;
    TM520_PORTROW& p = r->ports[port];
    switch (info->column) {
    case COL_STATUS: {
        // 0 and 1 cannot be changed here; 4 (off) turns on, 2, 3 and 5 turn off.
        if (p.portStatus == 0 || p.portStatus == 1) break;
        if (p.portStatus == 4) {
            // Turning on writes 2 and turning off writes 4, so a second click on the same cell
            // reverses the first. Only the record and the picture change here; nothing is sent to
            // the agent by this handler.
            p.portStatus = 2;
            ptSetCellPicture(row, COL_STATUS, PTC_IMAGE, Picture(MO_PIC_PORTSTATUS + 1));
        } else if (p.portStatus == 2 || p.portStatus == 3 || p.portStatus == 5) {
            p.portStatus = 4;
            ptSetCellPicture(row, COL_STATUS, PTC_IMAGE, Picture(MO_PIC_PORTSTATUS + 3));
        }
        m_grid.SendMessage(PTM_REDRAWCELL, 1, MAKELONG(info->row, info->column));
        // The mark names the record's table column and the port number, not the grid's column and
        // row. A click on grid row 4 marks port 5, column 6.
        MarkTableItem(TM520_ITEM_PORTTABLE, TM520_COL_PORTSTATUS, uint16_t(port));
        break;
    }
    case COL_TYPE:
        if (ptCellKind(row, COL_TYPE) == PTC_BUTTON) guiOpenView(cvViewRefFromNumber(116), GetSlot(), int(port), 0);
        break;
    case COL_AUTONEG:
        if (p.autoNegAdmin != 0) guiOpenView("TM526EX Auto Negotiation", GetSlot(), int(port), 0);
        break;
    case COL_SECURITY:
        if (p.mediaCode != 13 && p.mediaCode != 0) guiOpenView("Switch Security", GetSlot(), int(port), 0);
        break;
    default:
        break;
    }
    return 1;
}

LRESULT tm520SummaryView::OnGridFillList(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    TM520_RECORD* r = Record();
    uint32_t port = PortOfRow(info->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), info->row);
    // FillRow decides per port which cells are lists, so this check keeps a request for any other
    // cell from offering choices.
    if (!r || !port || !row || ptCellKind(row, info->column) != PTC_LIST) return 1;
    HWND combo = info->hwndList;
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    ReleaseHolders();
    const TM520_PORTROW& p = r->ports[port];

    const char* const* entries;
    const char* current;
    int selected = -1;
    if (info->column == COL_CAPABILITY) {
        // The entries depend on the port's mauCapability, so a choice's position need not match
        // its mauChoice. The current name is therefore passed to AddHeldEntries, together with the
        // selection to set.
        entries = moCapabilityChoices(p.mauCapability);
        current = NameOf(kChoiceNames, p.mauChoice);
    } else if (info->column == COL_MODE) {
        // The empty name at index 0 is left out, so mode 3, "Backbone", sits at position 2. The
        // NULL ends the list.
        static const char* const kModeEntries[] = {kModeNames[1], kModeNames[2], kModeNames[3], kModeNames[4], NULL};
        entries = kModeEntries;
        current = NULL;
        // No mode yet selects "Workgroup"; a mode outside the list selects nothing.
        selected = p.switchingMode == 0 ? 1 : ListIndexOf(p.switchingMode, 4);
    } else {
        return 1;
    }
    m_listWindow = combo;
    int count = AddHeldEntries(combo, entries, current, &selected);
    // The selection is checked against the number of entries added, so neither -1 nor a position
    // beyond the list is sent.
    if (selected >= 0 && selected < count) ::SendMessageA(combo, CB_SETCURSEL, WPARAM(selected), 0);
    return 1;
}

LRESULT tm520SummaryView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    TM520_RECORD* r = Record();
    uint32_t port = PortOfRow(edit->row);
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    if (!r || !port || !row || ptCellKind(row, edit->column) != PTC_LIST) return 1;
    TM520_PORTROW& p = r->ports[port];
    if (edit->column == COL_CAPABILITY) {
        ptSetCellText(row, COL_CAPABILITY, PTC_LIST, edit->text);
        // The edit delivers text, so the stored number is found by name: "10mbs Full-Duplex"
        // becomes 4. A text that matches no name becomes 0.
        p.mauChoice = IndexOfName(kChoiceNames, edit->text);
        // The port number itself is passed. The DErovaza summary marks its MAU choice with the
        // port number minus 1, so this code cannot be exchanged between the two views.
        MarkTableItem(TM520_ITEM_PORTTABLE, TM520_COL_MAUCHOICE, uint16_t(port));
    } else if (edit->column == COL_MODE) {
        ptSetCellText(row, COL_MODE, PTC_LIST, edit->text);
        // Uses the same names as the drop-down list, so "Manual" is stored as 4. The names in
        // kModeNames must stay unique for this to work.
        p.switchingMode = IndexOfName(kModeNames, edit->text);
        MarkTableItem(TM520_ITEM_PORTTABLE, TM520_COL_SWITCHINGMODE, uint16_t(port));
    }
    return 1;
}
