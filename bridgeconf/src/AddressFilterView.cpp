// addressFilterView: the grid of address filters, its edits, Apply, Delete All and the list file.
#include "AddressFilterView.h"

#include <string.h>
#include <strings.h>

#include <algorithm>

#include <ptgrid/helpers.h>

#include "AddressFilterMgt.h"
#include "FilterListFile.h"
#include "MacAddress.h"

namespace {

// A grid for n ports has n + 3 columns: with 8 ports, columns 3 to 10 are the ports. The status
// and mode numbers go into the store as they stand, so unlike the column numbers they cannot be
// renumbered here.
enum : int {
    COL_ADDRESS = 0,
    COL_PORT = 1,
    COL_RATELIMIT = 2,
    COL_FIRSTPORT = 3, // column c stands for store element c - 3 and bit c - 3 of a port mask
    RATE_LIMITED = 8, // ebrMultiPortStatus of a rate-limited entry
    NOT_RATE_LIMITED = 1,
    MODE_MANUAL = 1, // ebrMultiSwManualFilter: the port filters every address no entry allows
    MODE_NORMAL = 2,
    kPortMaskBits = kPortMaskOctets * 8,
};

// In the address, status, port mask and learned port arrays, one index stands for one filter
// entry. The manual filter array is indexed by port instead, index 0 being the first port column.
const char kAddressArray[] = "ebrMultiPortAddress";
const char kStatusArray[] = "ebrMultiPortStatus";
const char kPortMaskArray[] = "ebrMultiPortAllowedToGoTo";
const char kLearnedPortArray[] = "dot1dTpFdbPort";
const char kManualFilterArray[] = "ebrMultiSwManualFilter";

// The order must match the Image enum in the header: the constructor loads picture i from
// kImageIds[i], and Picture() looks it up by the enum value.
const UINT kImageIds[] = {IDB_PORTALLOWED, IDB_PORTFILTERED, IDB_RATELIMIT, IDB_NORATELIMIT, IDB_AUTOMODE, IDB_MANUALMODE};

// The lowest bit of the first octet marks a group address: 0x01 and 0x33 have it set, 0x00 and
// 0x02 do not.
BOOL IsGroupAddress(const BYTE address[6]) { return (address[0] & 0x01) != 0; }

// The first six octets of an address element; missing octets read as 0.
void AddressOctets(const CDataElement& element, BYTE octets[6]) {
    // Cleared first, because a missing or short value fills fewer than six octets below.
    memset(octets, 0, 6);
    const BYTE* bytes = element.GetOctets();
    size_t length = std::min<size_t>(element.GetOctetLength(), 6);
    if (bytes && length) memcpy(octets, bytes, length);
}

// The state a cell shows: a toggle's, or the one a fixed picture of a reserved entry stands for.
int CellState(const PT_ROW* row, int column) {
    // Answers -1 for a text cell or a row without states. BuildRowElements takes -1 as not rate
    // limited in the RL column and as not allowed in a port column.
    int kind = ptCellKind(row, column);
    if ((kind != PTC_TOGGLE && kind != PTC_IMAGE) || !row->cellStates) return -1;
    return row->cellStates[column];
}

} // namespace

addressFilterView::addressFilterView(HCV_UIVIEW view, CHostParentWnd* parent)
    : CFilterView(view, parent) {
    // The data manager made the container before this view; its handle is in the shared record.
    if (const addressFilterRecord* record = static_cast<const addressFilterRecord*>(GetCurrentRecord()))
        m_store.Attach(record->storeHandle);
    for (int i = 0; i < IMG_COUNT; ++i) m_images[i].LoadBitmap(kImageIds[i]);
}

void addressFilterView::DoDataExchange(CDataExchange* pDX) {
    CFilterView::DoDataExchange(pDX);
    DDX_Control(pDX, CV_IDOK, m_okButton);
    DDX_Control(pDX, IDC_ADDRESSGRID, m_grid);
}

BEGIN_MESSAGE_MAP(addressFilterView, CFilterView)
ON_COMMAND(ID_ADDENTRY, OnAddEntry)
ON_COMMAND(ID_COPYENTRY, OnCopyEntry)
ON_COMMAND(ID_DELETEENTRY, OnDeleteEntry)
ON_COMMAND(ID_SAVETOFILE, OnSaveToFile)
ON_COMMAND(IDC_DELETEALL, OnDeleteAll)
ON_LBN_SELCHANGE(IDC_ADDRESSGRID, OnGridSelChange)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(PTN_DELETEROW, OnGridDeleteRow)
ON_MESSAGE(PTN_BEGINEDIT, OnGridBeginEdit)
ON_MESSAGE(PTN_EDITCHANGE, OnGridEditChange)
ON_MESSAGE(PTN_ENDEDIT, OnGridEndEdit)
ON_MESSAGE(PTN_CELLCLICK, OnGridCellClick)
END_MESSAGE_MAP()

// The columns are fixed here, from the port count the data manager pushed before the window was made.
BOOL addressFilterView::OnInitDialog() {
    CFilterView::OnInitDialog();

    // The starting sizes are taken before anything is resized, since OnSize adds the window's
    // growth to them.
    CaptureLayout();
    if (CWnd* box = GetDlgItem(IDC_ADDRESSGROUP)) box->GetWindowRect(&m_initFilterBox);
    m_grid.GetWindowRect(&m_initGrid);
    // OnSize places the grid by this rectangle, so it has to be in client coordinates. The group
    // box's rectangle stays in screen coordinates, as only its width and height are used.
    ScreenToClient(&m_initGrid);
    CreateToolBar();
    // Must come before SetUpGrid, which takes the number of columns from m_portCount.
    ReadPortCount();
    SetUpGrid();
    m_initialised = TRUE;
    return TRUE;
}

void addressFilterView::SetUpGrid() {
    const BOOL twoLines = TwoLineTitles();

    // The same twoLines flag sets the layout's title lines and the form of each port title, so the
    // two have to be changed together.
    PT_LAYOUT* layout = ptNewLayout(m_portCount + COL_FIRSTPORT, 4, 1, twoLines ? 2 : 0);
    if (!layout) return;
    ptSetColumn(layout, COL_ADDRESS, "MAC Address", 114, 1);
    ptSetColumn(layout, COL_PORT, "Port", 32, 1);
    ptSetColumn(layout, COL_RATELIMIT, "RL", 28, 1);
    for (int j = 0; j < m_portCount; ++j) ptSetColumn(layout, COL_FIRSTPORT + j, PortTitle(j, twoLines), 26, 1);
    ptSetupGrid(m_grid.GetSafeHwnd(), layout, m_cellFont, m_gridFont);
}

// ---------------------------------------------------------------------------------------------------
// Rebuild from the store

void addressFilterView::OnDataChanged() {
    // Rebuilds the whole grid from the store, so edits not yet written there are lost. The order
    // matters: the rows are made first, failures are reported and removed next, and only then is
    // the refresh ended.
    const addressFilterRecord* record = static_cast<const addressFilterRecord*>(GetCurrentRecord());
    ShowIdentification("ebrMaxNVForwardingDBEntries", "ebrCurrNVForwardingDBEntries", record ? &record->slot : NULL);

    m_grid.ResetContent();
    m_lastWalkedIndex = -1;
    // The mode row has to be added first: the other methods take row 0 as the mode row and start
    // their walks over the entries at row 1.
    AddModeRow();
    // Starts at index 0 and stops at the first address that is missing or not valid.
    // m_lastWalkedIndex ends on the last entry shown, and Apply puts new entries after it: with
    // entries 0 to 4 it is 4, with an empty table it stays -1.
    for (int i = m_lastWalkedIndex + 1;; ++i) {
        CDataElement address;
        if (m_store.GetArrayElement(kAddressArray, address, i) != PANEL_OK || address.GetStatus() != CVE_VALID) break;
        m_lastWalkedIndex = i;
        AddEntryRow(i, address);
    }

    // The rebuilt grid matches the store and has no selected entry, so there is nothing to delete,
    // copy, undo or apply.
    EnableButton(ID_DELETEENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    EnableApply(FALSE);
    ReportFailures();
    // Also drops deletions marked since the last push, so an Undo brings their rows back.
    m_store.EndRefresh();
    m_modified = FALSE;
}

// Rows for this grid should be made here: the width must match the layout of SetUpGrid, and KeyOf
// casts the row's data to addressRowKey.
PT_ROW* addressFilterView::NewRow(int changeStatus, int access, int storeIndex) {
    return NewKeyedRow(m_portCount + COL_FIRSTPORT, addressRowKey{changeStatus, access, storeIndex});
}

// Row 0: each port's filter mode.
void addressFilterView::AddModeRow() {
    PT_ROW* row = NewRow(STATUS_UNCHANGED, 0, -1);
    if (!row) return;
    ptSetCellText(row, COL_ADDRESS, PTC_TEXT, "Filter mode");
    ptSetCellText(row, COL_PORT, PTC_TEXT, "---");
    ptSetCellText(row, COL_RATELIMIT, PTC_TEXT, "---");
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) {
        CDataElement mode;
        // Stays -1 when the port's mode is not in the store; Apply likewise passes over a port
        // whose mode it cannot get. Otherwise 0 is manual and 1 is any other mode.
        int state = -1;
        if (m_store.GetArrayElement(kManualFilterArray, mode, c - COL_FIRSTPORT) == PANEL_OK)
            state = mode.GetUInt32() == MODE_MANUAL ? 0 : 1;
        // The first picture belongs to state 0 and the second to state 1. Swapping them would show
        // the opposite of what Apply writes.
        ptSetCellToggle(row, c, Picture(IMG_MANUALMODE), Picture(IMG_AUTOMODE), state);
    }
    // A row that the grid did not take never comes back through OnGridDeleteRow, so it has to be
    // freed here.
    if (ptAddRow(m_grid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
}

// Turns the store's entry at one index into a grid row. The key keeps that index, through which
// Apply and OnDeleteEntry later find the same entry in all its arrays.
void addressFilterView::AddEntryRow(int index, const CDataElement& address) {
    BYTE octets[6];
    AddressOctets(address, octets);
    char text[kMacTextSize];
    FormatMacAddress(octets, text);
    // The element is written back under the address text as its own name.
    CDataElement named(address);
    named.SetName(text);
    m_store.PutArrayElement(kAddressArray, &named, index);

    const int access = address.GetAccess();
    PT_ROW* row = NewRow(STATUS_UNCHANGED, access, index);
    if (!row) return;
    ptSetCellText(row, COL_ADDRESS, PTC_TEXT, text);

    CDataElement element;
    CString port;
    // A learned port of 0 means that none was found, and the cell is left blank.
    if (m_store.GetArrayElement(kLearnedPortArray, element, index) == PANEL_OK && element.GetUInt32() != 0)
        port.Format("%d", int(element.GetUInt32()));
    ptSetCellText(row, COL_PORT, PTC_TEXT, port);

    // -1 means that rate limiting does not apply: the address is not a group address, or its
    // status is missing or not writable. For a group address with a writable status, 8 gives state
    // 1 and any other value gives 0.
    int rateLimit = -1;
    if (IsGroupAddress(octets) && m_store.GetArrayElement(kStatusArray, element, index) == PANEL_OK &&
        element.GetAccess() == CVA_RW)
        rateLimit = element.GetUInt32() == RATE_LIMITED ? 1 : 0;
    ptSetCellToggle(row, COL_RATELIMIT, Picture(IMG_NORATELIMIT), Picture(IMG_RATELIMIT), rateLimit);

    CDataElement mask;
    BOOL hasMask = m_store.GetArrayElement(kPortMaskArray, mask, index) == PANEL_OK;
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) {
        // State 0 is allowed and 1 is filtered, the reverse of the mask bit. A mask starting with
        // 0xA0 (1010 0000) gives ports 1 and 3 state 0 and port 2 state 1. Without a mask every
        // port shows as allowed.
        int state = !hasMask || MaskBit(mask, c - COL_FIRSTPORT) ? 0 : 1;
        if (access == CVA_RO) {
            // A reserved entry's ports are fixed pictures; the state they stand for stays with them.
            ptSetCellPicture(row, c, PTC_IMAGE, Picture(state ? IMG_FILTERED : IMG_ALLOWED));
            row->cellStates[c] = state;
        } else {
            ptSetCellToggle(row, c, Picture(IMG_ALLOWED), Picture(IMG_FILTERED), state);
        }
    }
    if (ptAddRow(m_grid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
}

// Every "error%d" text, then every failed entry; each is removed once shown, so it is reported once.
void addressFilterView::ReportFailures() {
    ReportErrorTexts();

    CV_POSITION pos = m_store.GetFirstPosition();
    CDataElement* element = NULL;
    int index = -1, index2 = -1;
    while (m_store.FindNextElement(&pos, kAddressArray, &element, &index, &index2) == PANEL_OK) {
        // Entries of all other statuses are left in place; only the failed ones are shown and
        // removed.
        if (!element || element->GetStatus() != CVE_FAILED) continue;
        BYTE octets[6];
        AddressOctets(*element, octets);
        char text[kMacTextSize];
        FormatMacAddress(octets, text);
        // The failed element still carries its change state, which selects the wording for the
        // operation that did not succeed.
        CString message;
        message.Format(IDS_FAILEDFILTER, static_cast<LPCTSTR>(LoadText(OperationTextId(element->GetChangeState()))),
                       text);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        m_store.RemoveArrayElement(kAddressArray, index);
    }
}

// ---------------------------------------------------------------------------------------------------
// Apply and OK

BOOL addressFilterView::Apply() {
    // Works in three steps: check the new rows, write the changed modes and entries into the store
    // with their change states, then have the data manager send them with action 3. Deleted
    // entries have no row here; OnDeleteEntry has already marked them in the store.
    const int count = m_grid.GetCount();
    // A new row without an address stops Apply before anything is written, so no part of this Apply
    // stays in the store for a later one to send.
    for (int r = 1; r < count; ++r) {
        const PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), r);
        const addressRowKey* key = KeyOf(r);
        const char* text = ptCellText(row, COL_ADDRESS);
        if (key && key->changeStatus == STATUS_NEW && (!text || !*text)) return FALSE;
    }

    BOOL result = TRUE;
    BOOL modesChanged = FALSE;
    // One click on any port marks the whole mode row as changed, so each port is compared with the
    // store and only the ones that differ are written. State 0 over a stored 2 writes 1; state 1
    // over a stored 2 writes nothing.
    const addressRowKey* modeKey = KeyOf(0);
    if (modeKey && modeKey->changeStatus == STATUS_CHANGED) {
        modesChanged = TRUE;
        const PT_ROW* modeRow = ptGetRow(m_grid.GetSafeHwnd(), 0);
        for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) {
            DWORD wanted = ptCellState(modeRow, c) != 0 ? MODE_NORMAL : MODE_MANUAL;
            CDataElement mode;
            if (m_store.GetArrayElement(kManualFilterArray, mode, c - COL_FIRSTPORT) != PANEL_OK ||
                mode.GetUInt32() == wanted)
                continue;
            mode.SetUInt32(wanted);
            mode.SetChangeState(CVC_CHANGED);
            m_store.PutArrayElement(kManualFilterArray, &mode, c - COL_FIRSTPORT);
        }
    }

    // The order must be the one in which BuildRowElements fills its three elements, as names[k]
    // goes with elements[k].
    static const char* const names[3] = {kAddressArray, kStatusArray, kPortMaskArray};
    // New entries follow the last one shown: if that was index 4, two new rows get 5 and 6. All
    // three arrays use the same index, which is what ties an address to its status and mask.
    int nextIndex = m_lastWalkedIndex + 1;
    for (int r = 1; r < count; ++r) {
        const PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), r);
        const addressRowKey* key = KeyOf(r);
        // An unchanged row is skipped, so its elements in the store keep their change state and
        // are not marked for sending.
        if (!row || !key || (key->changeStatus != STATUS_NEW && key->changeStatus != STATUS_CHANGED)) continue;
        CDataElement elements[3];
        BuildRowElements(row, elements);
        m_modified = TRUE;
        if (key->changeStatus == STATUS_NEW) {
            for (int k = 0; k < 3; ++k) {
                elements[k].SetChangeState(CVC_NEW);
                m_store.AddArrayElement(names[k], &elements[k], nextIndex);
            }
            ++nextIndex;
        } else if (key->storeIndex != -1) {
            for (int k = 0; k < 3; ++k) {
                elements[k].SetChangeState(CVC_CHANGED);
                m_store.PutArrayElement(names[k], &elements[k], key->storeIndex);
            }
        } else {
            // A changed row without a store index has no entry to write to. The loop still goes on
            // with the other rows, and the FALSE result reports the problem to the caller.
            AfxMessageBox(IDS_NOTABLEDATA, MB_OK);
            result = FALSE;
        }
    }

    // The rebuild that the data manager's notice causes may come inside the action: no row is touched
    // after it.
    if (modesChanged || m_modified) {
        CWaitCursor wait;
        PerformAction(3);
    }
    return result;
}

// The three elements of an entry row: the address (named by its text), the status and the port mask.
void addressFilterView::BuildRowElements(const PT_ROW* row, CDataElement* elements) {
    const char* text = ptCellText(row, COL_ADDRESS);
    BYTE octets[6] = {0, 0, 0, 0, 0, 0};
    ParseMacAddress(text, octets);
    BYTE* value = CDataElement::MakeOctetValue(sizeof octets, octets);
    elements[0].Set(CVT_OCTPTR, value, text, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
    delete[] value;

    // Only state 1 gives the rate-limited status; the -1 of a unicast address becomes the ordinary
    // status 1.
    DWORD status = CellState(row, COL_RATELIMIT) == 1 ? RATE_LIMITED : NOT_RATE_LIMITED;
    elements[1].Set(CVT_UINT32, &status, kStatusArray, CVC_UNMODIFIED, CVA_RW, CVE_VALID);

    // The full 32 octets are stored whatever the port count, and the bits past the last port stay
    // 0.
    BYTE mask[kPortMaskOctets];
    memset(mask, 0, sizeof mask);
    // The second condition keeps the bit number below 256, so that mask[bit / 8] stays within the
    // 32 octets.
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT && c - COL_FIRSTPORT < kPortMaskBits; ++c) {
        int bit = c - COL_FIRSTPORT;
        // Only state 0, allowed, sets a bit. Port 10 is column 12 and bit 9, which is octet 1 and
        // 0x80 >> 1 = 0x40.
        if (CellState(row, c) == 0) mask[bit / 8] |= BYTE(0x80 >> (bit % 8));
    }
    value = CDataElement::MakeOctetValue(sizeof mask, mask);
    elements[2].Set(CVT_OCTPTR, value, kPortMaskArray, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
    delete[] value;
}

// ---------------------------------------------------------------------------------------------------
// Toolbar and buttons

void addressFilterView::AppendNewRow(const PT_ROW* source) {
    // Adds an unapplied row, blank when source is NULL and otherwise a copy. The key has store
    // index -1 until Apply has written the entry and a rebuild has read it back.
    PT_ROW* row = NewRow(STATUS_NEW, 0, -1);
    if (!row) return;
    // The source's text is at most an address long, whatever the grid held.
    char text[kMacTextSize] = "";
    if (const char* sourceText = source ? ptCellText(source, COL_ADDRESS) : NULL) {
        strncpy(text, sourceText, sizeof text - 1);
        text[sizeof text - 1] = '\0';
    }
    // The address is an edit cell here, while rows built from the store show theirs as plain text.
    ptSetCellText(row, COL_ADDRESS, PTC_EDIT, text);
    ptSetCellText(row, COL_PORT, PTC_TEXT, "");
    ptSetCellToggle(row, COL_RATELIMIT, Picture(IMG_NORATELIMIT), Picture(IMG_RATELIMIT),
                    source ? CellState(source, COL_RATELIMIT) : 0);
    // CellState also reads the fixed pictures of a reserved entry, so its copy starts with the
    // same ports but as toggles that can be changed. A blank row starts with every port allowed.
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c)
        ptSetCellToggle(row, c, Picture(IMG_ALLOWED), Picture(IMG_FILTERED), source ? CellState(source, c) : 0);

    int index = ptAddRow(m_grid.GetSafeHwnd(), row);
    if (index == LB_ERR) {
        ptFreeRow(row);
        return;
    }
    EnableButton(ID_DELETEENTRY, TRUE);
    EnableButton(ID_COPYENTRY, FALSE);
    // Only a blank row switches Add off at this point; an accepted edit or a deletion switches it
    // on again.
    if (!source) EnableButton(ID_ADDENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    m_grid.SetCurSel(index);
    // Editing starts at once, because Apply refuses to run while a new row has no address.
    m_grid.SendMessage(PTM_EDITCELL, 0, PT_CELLPOS(index, COL_ADDRESS));
}

void addressFilterView::OnAddEntry() { AppendNewRow(NULL); }

void addressFilterView::OnCopyEntry() {
    int selected = m_grid.GetCurSel();
    // Rejects both row 0, the mode row, and the negative LB_ERR that a list box returns without a
    // selection.
    if (selected <= 0) return;
    AppendNewRow(ptGetRow(m_grid.GetSafeHwnd(), selected));
}

void addressFilterView::OnDeleteEntry() {
    int selected = m_grid.GetCurSel();
    if (addressRowKey* key = selected > 0 ? KeyOf(selected) : NULL) {
        if (key->access == CVA_RO) {
            MessageBeep(0xFFFFFFFF);
        } else {
            // The store's entry is marked at once; an Undo's rebuild clears the marks again.
            if (key->storeIndex != -1) {
                m_store.SetArrayState(kAddressArray, CVC_DELETED, key->storeIndex);
                m_store.SetArrayState(kStatusArray, CVC_DELETED, key->storeIndex);
                m_store.SetArrayState(kPortMaskArray, CVC_DELETED, key->storeIndex);
            }
            m_endEditCheck = FALSE;
            // The row and its key are freed during this call through OnGridDeleteRow, so key must
            // not be used after it.
            m_grid.DeleteString(selected);
            m_endEditCheck = TRUE;
            // With the row gone, this flag is what tells Apply that there is still something to
            // send.
            m_modified = TRUE;
            EnableApply(TRUE);
        }
    }
    EnableButton(ID_DELETEENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, TRUE);
    EnableButton(ID_ADDENTRY, TRUE);
}

// The container is not marked: the data manager deletes the non-static filters on the agent and reads
// the table again.
void addressFilterView::OnDeleteAll() {
    if (AfxMessageBox(LoadText(IDS_CONFIRMDELETEALL), MB_YESNO) != IDYES) return;
    // Removes rows from the end until only the mode row is left.
    while (m_grid.GetCount() > 1) {
        m_endEditCheck = FALSE;
        m_grid.DeleteString(m_grid.GetCount() - 1);
    }
    m_modified = TRUE;
    EnableApply(TRUE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    {
        CWaitCursor wait;
        // Delete All takes effect now and does not wait for Apply. m_endEditCheck is set back only
        // afterwards, so it stays off during a rebuild that comes inside the action.
        PerformAction(2);
    }
    m_endEditCheck = TRUE;
}

void addressFilterView::OnSaveToFile() {
    const int count = m_grid.GetCount();
    BOOL unapplied = FALSE;
    // Stops at the first row that is new or changed; the mode row counts too.
    for (int r = 0; r < count && !unapplied; ++r)
        if (const addressRowKey* key = KeyOf(r)) unapplied = key->changeStatus != STATUS_UNCHANGED;
    CString path;
    // Either answer can end the save, before any data is gathered.
    if (!ConfirmSaveUnapplied(unapplied) || !AskListPath("addr_flt.lis", &path)) return;

    addressListData data;
    data.hasAgentAddress = ReadAgentAddress(data.agentAddress);
    CDataElement element;
    if (m_store.GetElement("ebrCurrNVForwardingDBEntries", element) == PANEL_OK)
        data.currentEntries = element.GetUInt32();
    if (m_store.GetElement("ebrMaxNVForwardingDBEntries", element) == PANEL_OK) data.maxEntries = element.GetUInt32();
    data.ports = m_portCount;
    const PT_ROW* modeRow = ptGetRow(m_grid.GetSafeHwnd(), 0);
    // Modes and cells are taken from the grid, not the store, so the list holds what is on the
    // screen, unapplied edits included. States are passed on as they are, with -1 for a cell
    // without one.
    for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) data.modeStates.push_back(CellState(modeRow, c));
    for (int r = 1; r < count; ++r) {
        const PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), r);
        addressListRow line;
        const char* text = ptCellText(row, COL_ADDRESS);
        line.address = text ? text : "";
        line.rateLimitState = CellState(row, COL_RATELIMIT);
        for (int c = COL_FIRSTPORT; c < m_portCount + COL_FIRSTPORT; ++c) line.portStates.push_back(CellState(row, c));
        data.rows.push_back(line);
    }

    WriteListOrReport(path, FormatAddressFilterList(data));
}

// ---------------------------------------------------------------------------------------------------
// Grid notifications

void addressFilterView::OnGridSelChange() {
    // Row 0 cannot be deleted or copied, and no selection gives a negative index; both switch the
    // buttons off.
    BOOL entry = m_grid.GetCurSel() > 0;
    EnableButton(ID_DELETEENTRY, entry);
    EnableButton(ID_COPYENTRY, entry);
}

// The grid drops rows only through here; the row, its key and its cell values are this view's.
LRESULT addressFilterView::OnGridDeleteRow(WPARAM wParam, LPARAM lParam) {
    if (wParam == IDC_ADDRESSGRID) ptFreeRow(reinterpret_cast<PT_ROW*>(lParam));
    return 1;
}

LRESULT addressFilterView::OnGridBeginEdit(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_ADDRESSGRID) return 1;
    // Limits typing to the length of an address, the same length that OnGridEndEdit copies.
    reinterpret_cast<PT_CELLINFO*>(lParam)->maxTextLength = kMacTextLength;
    EnableButton(ID_ADDENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
    return 1;
}

LRESULT addressFilterView::OnGridEditChange(WPARAM wParam, LPARAM) {
    // Apply becomes available with the first change to the text, before the edit has ended.
    if (wParam == IDC_ADDRESSGRID) EnableApply(TRUE);
    return 1;
}

LRESULT addressFilterView::OnGridCellClick(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_ADDRESSGRID) return 1;
    const PT_CELLINFO* info = reinterpret_cast<const PT_CELLINFO*>(lParam);
    addressRowKey* key = KeyOf(info->row);
    if (!key) return 1;
    if (key->access == CVA_RO) {
        MessageBeep(MB_ICONASTERISK);
        return 1;
    }
    // From this column on the cells are toggles. Only the row's key is updated here; Apply reads
    // the cell states themselves from the row.
    if (info->column >= COL_RATELIMIT) {
        // A new row must stay marked as new: as a changed row with store index -1, Apply would
        // report it instead of adding it.
        if (key->changeStatus != STATUS_NEW) key->changeStatus = STATUS_CHANGED;
        EnableApply(TRUE);
        EnableButton(ID_UNDOCHANGES, TRUE);
    }
    return 1;
}

// Answers 1 to accept the edited text, 0 to refuse it (the cell keeps its old text).
LRESULT addressFilterView::OnGridEndEdit(WPARAM wParam, LPARAM lParam) {
    const PT_CELLEDIT* edit = reinterpret_cast<const PT_CELLEDIT*>(lParam);
    if (EndEditTakenAsIs() || wParam != IDC_ADDRESSGRID) return 1;

    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), edit->row);
    addressRowKey* key = KeyOf(edit->row);
    if (!row || !key) return 1;
    if (key->access == CVA_RO) {
        MessageBeep(MB_ICONASTERISK);
        return 1;
    }

    if (edit->column == COL_ADDRESS) {
        // The grid's text may be up to PT_EDITTEXTMAX characters; only an address's worth is kept.
        char text[kMacTextSize];
        size_t length = strnlen(edit->text, sizeof edit->text);
        BYTE octets[6];
        if (length >= sizeof edit->text || !ParseMacAddress(edit->text, octets)) {
            RejectEdit(IDS_INVALIDADDRESS);
            return 0;
        }
        memcpy(text, edit->text, kMacTextLength);
        text[kMacTextLength] = '\0';
        // The digits may be of either case: the same address in other letter case is the same entry on
        // the agent, which Apply would overwrite.
        const int count = m_grid.GetCount();
        for (int r = 1; r < count; ++r) {
            const char* other = r == edit->row ? NULL : ptCellText(ptGetRow(m_grid.GetSafeHwnd(), r), COL_ADDRESS);
            if (other && strcasecmp(other, text) == 0) {
                RejectEdit(IDS_DUPLICATEADDRESS);
                return 0;
            }
        }
        EnableButton(ID_COPYENTRY, TRUE);
        const char* old = ptCellText(row, COL_ADDRESS);
        if (strcmp(old ? old : "", text) != 0) {
            ptSetCellText(row, COL_ADDRESS, ptCellKind(row, COL_ADDRESS), text);
            // Rate limiting applies to group addresses only.
            int rateLimit = ptCellState(row, COL_RATELIMIT);
            int wanted = !IsGroupAddress(octets) ? -1 : rateLimit == -1 ? 0 : rateLimit;
            if (wanted != rateLimit && ptCellKind(row, COL_RATELIMIT) == PTC_TOGGLE) row->cellStates[COL_RATELIMIT] = wanted;
            MarkRowChanged(row);
        }
    } else {
        MarkRowChanged(row);
    }
    EnableApply(TRUE);
    EnableButton(ID_UNDOCHANGES, TRUE);
    EnableButton(ID_ADDENTRY, TRUE);
    return 1;
}

// The pointer belongs to the row and is good only while the row is in the grid. It is NULL when
// there is no row at the index, so callers test it first.
addressRowKey* addressFilterView::KeyOf(int index) const {
    PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), index);
    return row ? static_cast<addressRowKey*>(row->rowData) : NULL;
}

// ---------------------------------------------------------------------------------------------------
// Window

void addressFilterView::OnDestroy() {
    // The rows are dropped while the window can still receive the grid's notices, as
    // OnGridDeleteRow is what frees them.
    if (m_grid.GetSafeHwnd()) m_grid.ResetContent();
    CFilterView::OnDestroy();
}

void addressFilterView::OnSize(UINT nType, int cx, int cy) {
    int dx = 0, dy = 0;
    if (!MoveButtonRow(nType, cx, cy, m_initGrid.Height(), &dx, &dy)) return;

    // The growth is added to the starting rectangle each time, so repeated resizing does not add
    // up: from a width of 400, growth of 50 and later 20 gives 450 and then 420.
    CRect grid(m_initGrid);
    grid.right += dx;
    grid.bottom += dy;
    CRect present;
    // These are screen coordinates, unlike grid, so only widths and heights may be compared.
    m_grid.GetWindowRect(&present);
    if (grid.Width() != present.Width()) {
        if (m_toolBar.GetSafeHwnd()) m_toolBar.AutoSize();
        ResizeBox(IDC_IDENTIFICATION, m_initIdentification.Width() + dx, -1);
    }
    if (grid.Width() == present.Width() && grid.Height() == present.Height()) return;
    ResizeBox(IDC_ADDRESSGROUP, m_initFilterBox.Width() + dx, m_initFilterBox.Height() + dy);
    // The last two fields carry the width and height, not the right and bottom edges: a grid from
    // 10 to 410 is sent as left 10 and width 400.
    RECT place = {grid.left, grid.top, grid.Width(), grid.Height()};
    m_grid.SendMessage(PTM_SETRECT, 0, reinterpret_cast<LPARAM>(&place));
}
