// CSummaryView: geometry, grid set-up, toolbar, icon and the holder list of the summary dialogs.
#include "SummaryView.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "moduleoverviewApp.h"

#include "../resource.h"

// Keeps a summary dialog's controls in place as it is resized, fills its port grid, and owns the
// memory behind grid rows and drop-down entries. OnInitDialog measures the opening layout, and
// OnSize works out later positions from those measurements, so m_initialised is set only after
// they are taken. Rows pass to the grid and come back through PTN_DELETEROW to be freed. Drop-down
// entries are also kept in m_holders, and leave it either when the grid hands them back or in
// ReleaseHolders.
BEGIN_MESSAGE_MAP(CSummaryView, CPlugInView)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(PTN_DELETEROW, OnGridDeleteRow)
    ON_MESSAGE(PTN_DELETELISTITEM, OnGridDeleteListItem)
END_MESSAGE_MAP()

CSummaryView::CSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent)
    : CPlugInView(hostView, parent), m_viewType(viewType), m_moduleIcon(NULL), m_record(NULL), m_buttonBottom(0),
      m_okLeft(0), m_buttonSpacing(0), m_toolbar(NULL), m_initialised(0), m_listWindow(NULL) {
    if (const char* icon = moModuleIconName(viewType)) m_moduleIcon = LoadIconA(AfxGetResourceHandle(), icon);
}

CSummaryView::~CSummaryView() {
    delete m_toolbar;
    m_toolbar = NULL;
    ReleaseHolders();
}

BOOL CSummaryView::OnInitDialog() {
    CPlugInView::OnInitDialog();

    GetWindowRect(&m_initWindowRect);
    GetClientRect(&m_initClientRect);
    int groupCount = 0;
    const int* groups = GrowingGroups(&groupCount);
    // These stay in screen coordinates because OnSize uses just their width and height. The grid's
    // rectangle is converted to client coordinates, since its left and top are used again.
    for (int i = 0; i < groupCount && i < 2; ++i)
        if (CWnd* group = GetDlgItem(groups[i])) group->GetWindowRect(&m_groupRects[i]);
    if (m_grid.GetSafeHwnd()) {
        m_grid.GetWindowRect(&m_gridRect);
        ScreenToClient(&m_gridRect);
    }
    CRect ok, apply;
    if (CWnd* okButton = GetDlgItem(IDC_OK)) {
        okButton->GetWindowRect(&ok);
        ScreenToClient(&ok);
        // This is the distance from the client area's bottom up to the button's top. With a client
        // height of 400 and a top of 370 it is 30, so at height 500 the button goes to 470.
        m_buttonBottom = m_initClientRect.bottom - ok.top;
        m_okLeft = ok.left;
    }
    if (CWnd* applyButton = GetDlgItem(IDC_APPLY)) {
        applyButton->GetWindowRect(&apply);
        ScreenToClient(&apply);
        // The step runs from left edge to left edge and so includes the button's width: OK at 100
        // and Apply at 180 give 80.
        m_buttonSpacing = apply.left - ok.left;
    }
    m_record = GetCurrentRecord();

    SetupGrid();

    LaunchButtonDef table[16];
    int count = ButtonTable(table, 16);
    m_toolbar = new CLaunchToolBar;
    CRect empty(0, 0, 0, 0);
    m_toolbar->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_TOP | TBSTYLE_TOOLTIPS, empty, this, ToolbarBitmap(),
                      table, count);
    // The toolbar was created with an empty rectangle and gets its real size here.
    if (m_toolbar->GetSafeHwnd()) m_toolbar->AutoSize();

    m_iconField.SetIcon(m_moduleIcon);
    // Set last, because from now on OnSize and OnGetMinMaxInfo rely on the rectangles measured
    // above.
    m_initialised = 1;
    return TRUE;
}

void CSummaryView::OnOK() {
    ReleaseHolders();
    CPlugInView::OnOK();
}

void CSummaryView::OnCancel() {
    ReleaseHolders();
    CPlugInView::OnCancel();
}

void CSummaryView::SetSummaryTitle(int slot) {
    char name[256] = "";
    // The view type doubles as the string resource id of the name.
    LoadStringA(AfxGetResourceHandle(), UINT(m_viewType), name, sizeof name);
    char title[300];
    snprintf(title, sizeof title, "%s Switch Summary - slot:%d", name, slot);
    SetWindowText(title);
}

void CSummaryView::SendGridLayout(int columnCount, const char* const* titles, const int* widths, int flagColumn) {
    if (!m_grid.GetSafeHwnd()) return;
    PT_LAYOUT* layout = ptNewLayout(columnCount, 5, 35, 1);
    if (!layout) return;
    for (int c = 0; c < columnCount; ++c) {
        // Titles are 20-byte texts.
        char title[20];
        // A longer title is cut to 19 characters and the ending zero.
        snprintf(title, sizeof title, "%s", titles[c]);
        ptSetColumn(layout, c, title, widths[c], c == flagColumn ? 1 : 0);
    }
    moduleoverviewApp* app = moGetApp();
    HFONT font = app ? app->m_gridFont : NULL;
    ptSetupGrid(m_grid.GetSafeHwnd(), layout, font, font);
}

void CSummaryView::ReleaseRowValues(int count) {
    if (!m_grid.GetSafeHwnd()) return;
    for (int i = 0; i < count; ++i) {
        LRESULT data = m_grid.SendMessage(LB_GETITEMDATA, WPARAM(i));
        // An index past the last row answers LB_ERR, so count may exceed the number of rows in the
        // grid.
        if (data == LB_ERR) continue;
        ptReleaseCellValues(reinterpret_cast<PT_ROW*>(data));
    }
}

void CSummaryView::ShowRateLimit(CWnd& field, uint32_t rateSwitch, uint32_t rate) {
    char text[64];
    // A disabled limit still shows its rate. A switch other than 1 or 2, such as 0, shows no rate
    // at all.
    if (rateSwitch == 1)
        snprintf(text, sizeof text, "Enabled, %d pkts/sec", int(rate));
    else if (rateSwitch == 2)
        snprintf(text, sizeof text, "Disabled, %d pkts/sec", int(rate));
    else
        snprintf(text, sizeof text, "Unknown");
    if (field.GetSafeHwnd()) field.SetWindowText(text);
}

int CSummaryView::ItemCommandButtons(LaunchButtonDef* table, int room, const uint32_t (*commands)[2],
                                     int count) const {
    int n = 0;
    // An unavailable item still gets its button, with state 0, so the button order stays that of
    // commands.
    for (int i = 0; i < count && n < room; ++i)
        table[n++] = {commands[i][0], (GetItemFlags(commands[i][1]) & CVI_UNAVAILABLE) ? 0u : 1u};
    return n;
}

bool CSummaryView::AddKeyedRow(int columns, uint8_t key) {
    uint8_t* data = static_cast<uint8_t*>(ptAlloc(4));
    if (!data) return false;
    // Just this first byte is written; the other three are left unset and must not be read.
    data[0] = key;
    PT_ROW* row = ptNewRow(columns, data);
    if (!row) {
        // No row took the key, so it is freed here.
        ptFree(data);
        return false;
    }
    // A row the grid refuses will never come back through OnGridDeleteRow, so it is freed at once.
    if (ptAddRow(m_grid.GetSafeHwnd(), row) == LB_ERR) ptFreeRow(row);
    return true;
}

int CSummaryView::RowKey(int index) const {
    if (!m_grid.GetSafeHwnd()) return -1;
    LRESULT data = ::SendMessageA(m_grid.GetSafeHwnd(), LB_GETITEMDATA, WPARAM(index), 0);
    if (data == LB_ERR || data == 0) return -1;
    const PT_ROW* row = reinterpret_cast<const PT_ROW*>(data);
    if (!row->rowData) return -1;
    // The key is an unsigned byte, 0 to 255, so it cannot be confused with the -1 for no key.
    return *static_cast<const uint8_t*>(row->rowData);
}

void CSummaryView::FillRows(int count) {
    // This must come before the filling, while the rows still point at their old values. A row
    // without a port is then skipped and stays released.
    ReleaseRowValues(count);
    for (int i = 0; i < count; ++i) {
        PT_ROW* row = ptGetRow(m_grid.GetSafeHwnd(), i);
        uint32_t port = PortOfRow(i);
        if (!row || !port) continue;
        FillRow(row, port);
        m_grid.SendMessage(LB_SETITEMDATA, WPARAM(i), reinterpret_cast<LPARAM>(row));
    }
}

HBITMAP CSummaryView::Picture(int index) {
    moduleoverviewApp* app = moGetApp();
    return app && index >= 0 && index < MO_GRIDBITMAPS ? app->m_gridBitmaps[index] : NULL;
}

void CSummaryView::SetTwoState(PT_ROW* row, int column, uint32_t value, int firstPicture, bool unread) {
    // The toggle position is the value less 1: with firstPicture 10, a value of 2 gives pictures
    // 11 and 12 at position 1, and a value of 0 gives the plain picture 10.
    if (!unread && (value == 1 || value == 2))
        ptSetCellToggle(row, column, Picture(firstPicture + 1), Picture(firstPicture + 2), int(value) - 1);
    else
        ptSetCellPicture(row, column, PTC_IMAGE, Picture(firstPicture));
}

void CSummaryView::SetMediaButton(PT_ROW* row, int column, uint32_t mediaCode) {
    ptSetCellPicture(row, column, PTC_BUTTON, Picture(MO_PIC_MEDIA + (mediaCode <= 14 ? int(mediaCode) : 0)));
}

void CSummaryView::SetPortStatePicture(PT_ROW* row, int column, uint32_t state) {
    ptSetCellPicture(row, column, PTC_IMAGE, Picture(MO_PIC_PORTSTATE + (state <= 6 ? int(state) : 0)));
}

void CSummaryView::SetMacText(PT_ROW* row, int column, const uint8_t* mac) {
    char text[32];
    snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    ptSetCellText(row, column, PTC_TEXT, text);
}

void CSummaryView::SetNumberText(PT_ROW* row, int column, int kind, uint32_t value, bool isSigned) {
    char text[16];
    if (isSigned)
        snprintf(text, sizeof text, "%ld", long(int32_t(value)));
    else
        snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    ptSetCellText(row, column, kind, text);
}

bool CSummaryView::EditChangesCell(const PT_CELLEDIT* edit, const PT_ROW* row) {
    const char* current = ptCellText(row, edit->column);
    // The comparison is case-sensitive, so a change of case alone counts as an edit.
    return lstrcmpA(edit->text, current ? current : "") != 0;
}

void CSummaryView::MarkScalar(uint8_t item) {
    CV_ITEMREF ref;
    PackItemRef(&ref, item, 0, 0);
    MarkItem(ref);
}

void CSummaryView::ConfirmAction(const char* question, int code) {
    if (AfxMessageBox(question, MB_YESNO) == IDYES) PerformAction(code);
}

int CSummaryView::AddHeldEntries(HWND combo, const char* const* entries, const char* current, int* selected) {
    int count = 0;
    for (const char* const* entry = entries; *entry; ++entry) {
        PT_LISTITEM* item = ptNewListItem(*entry);
        // Running out of memory ends the list early, while an entry the drop-down refuses is freed
        // and the next one tried.
        if (!item) break;
        int index = ptAddListEntry(combo, item);
        if (index == CB_ERR) {
            ptFreeListItem(item);
            continue;
        }
        // An entry is held only once the drop-down has taken it, so the refused one freed above is
        // never freed again from the list.
        HoldListItem(item);
        ++count;
        // The index is the one the drop-down returned, not the loop's position. The caller must
        // pass *selected below 0, or no match is recorded.
        if (current && *selected < 0 && strcmp(*entry, current) == 0) *selected = index;
    }
    return count;
}

void CSummaryView::HoldListItem(PT_LISTITEM* item) {
    if (!item) return;
    // The holder points at the item's own text and does not copy it, so m_text is valid only as
    // long as the item.
    m_holders.AddTail(new comboItemHolder(item, item->text));
}

void CSummaryView::DropListItem(PT_LISTITEM* item) {
    for (POSITION pos = m_holders.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the current holder is kept for RemoveAt.
        POSITION at = pos;
        comboItemHolder* holder = static_cast<comboItemHolder*>(m_holders.GetNext(pos));
        // An entry not in the list is passed over without being freed, so handing back the same
        // one twice does no harm.
        if (holder->m_item != item) continue;
        m_holders.RemoveAt(at);
        ptFreeListItem(holder->m_item);
        delete holder;
        return;
    }
}

void CSummaryView::ReleaseHolders() {
    // The message is handled before SendMessageA returns, so entries the grid hands back leave
    // m_holders through DropListItem before the loop below runs. IsWindow guards against a
    // drop-down that has already been destroyed.
    if (m_listWindow && IsWindow(m_listWindow) && !m_holders.IsEmpty())
        ::SendMessageA(m_listWindow, CB_RESETCONTENT, 0, 0);
    // With the handle cleared and the list emptied, a further call does nothing. That matters
    // because closing, OnDestroy and the destructor all call this.
    m_listWindow = NULL;
    while (!m_holders.IsEmpty()) {
        comboItemHolder* holder = static_cast<comboItemHolder*>(m_holders.RemoveTail());
        ptFreeListItem(holder->m_item);
        delete holder;
    }
}

void CSummaryView::OnFieldUpdate() {
    if (CWnd* ok = GetDlgItem(IDC_OK)) ok->EnableWindow(TRUE);
    if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(TRUE);
}

void CSummaryView::OnPaint() {
    if (!IsIconic()) {
        CPlugInView::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    // The added 1 rounds an odd remainder up: a width of 37 and an icon of 32 give x = 3.
    int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_moduleIcon);
}

// Every row reaches PTN_DELETEROW before the window goes.
void CSummaryView::OnDestroy() {
    CPlugInView::OnDestroy();
    // Child windows still exist while the parent handles WM_DESTROY, so the grid can still send
    // its rows back to this dialog.
    if (m_grid.GetSafeHwnd()) m_grid.SendMessage(LB_RESETCONTENT);
    ReleaseHolders();
}

void CSummaryView::OnSize(UINT nType, int cx, int cy) {
    // A minimised window has no useful client size, so the controls are left where they are.
    if (!m_initialised || (nType != SIZE_RESTORED && nType != SIZE_MAXIMIZED)) {
        CPlugInView::OnSize(nType, cx, cy);
        return;
    }
    int dx = cx - m_initClientRect.Width();
    // Width never shrinks below the opening size, but height may: from 600 by 400 to 560 by 350,
    // dx is 0 and dy is -50.
    if (dx < 0) dx = 0;
    int dy = cy - m_initClientRect.Height();

    int buttonCount = 0;
    const int* buttons = BottomButtons(&buttonCount);
    for (int i = 0; i < buttonCount; ++i) {
        CWnd* button = GetDlgItem(buttons[i]);
        if (!button) continue;
        CRect r;
        button->GetWindowRect(&r);
        int top = cy - m_buttonBottom;
        // Half the extra width keeps the button row centred. With m_okLeft 100, spacing 80 and dx
        // 40 the buttons start at 120, 200 and 280. A missing button leaves its gap, because i
        // still counts it.
        int left = m_okLeft + dx / 2 + m_buttonSpacing * i;
        button->MoveWindow(left, top, r.Width(), r.Height(), TRUE);
        button->Invalidate();
    }
    int groupCount = 0;
    const int* groups = GrowingGroups(&groupCount);
    // m_groupRects has room for two groups, so further ids are ignored here as they were when
    // measured.
    for (int i = 0; i < groupCount && i < 2; ++i)
        if (CWnd* group = GetDlgItem(groups[i]))
            group->SetWindowPos(NULL, 0, 0, m_groupRects[i].Width() + dx, m_groupRects[i].Height() + dy,
                                SWP_NOMOVE | SWP_NOZORDER);
    if (m_grid.GetSafeHwnd()) {
        // The last two members carry the width and height, not the right and bottom edges.
        RECT place = {m_gridRect.left, m_gridRect.top, m_gridRect.Width() + dx, m_gridRect.Height() + dy};
        m_grid.SendMessage(PTM_SETRECT, 0, reinterpret_cast<LPARAM>(&place));
    }
}

void CSummaryView::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    if (!m_initialised) {
        CPlugInView::OnGetMinMaxInfo(lpMMI);
        return;
    }
    // Both limits are the opening width, so the dialog can be dragged taller but not wider. The
    // heights keep the values Windows filled in.
    lpMMI->ptMaxSize.x = m_initWindowRect.Width();
    lpMMI->ptMaxTrackSize.x = m_initWindowRect.Width();
}

LRESULT CSummaryView::OnGridDeleteRow(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    // A row the grid accepted is freed here and nowhere else in this class, so no other code may
    // free it while the grid has it.
    ptFreeRow(reinterpret_cast<PT_ROW*>(lParam));
    return 1;
}

LRESULT CSummaryView::OnGridDeleteListItem(WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_GRID) return 1;
    // The entry goes through the holder list rather than being freed directly, so one that
    // ReleaseHolders has already freed is not freed again.
    DropListItem(reinterpret_cast<PT_LISTITEM*>(lParam));
    return 1;
}
