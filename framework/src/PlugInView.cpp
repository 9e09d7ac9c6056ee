// CPlugInView: message routing, OK/Apply/Cancel, actions, context help, accessors, marks and item cells.
#include <framework/PlugInView.h>

#include <framework/DataMgt.h>
#include <framework/PlugInApp.h>

// Ties a modeless dialog to its host view. Window messages enter through OnWndMsg, go to the class
// library's message map or to a hook, and what is left unhandled goes to the host by DefViewProc.
// The host's view record, m_hostView, is the shared state behind the data block, the item cells,
// the marks and the help table. Apply and PerformAction clear a status member, call the host and
// read the member back, while the completion notices fill it. The object is built first, then
// CreateModeless makes its window, and PostNcDestroy deletes the object once that window is gone.
CPlugInView::CPlugInView(HCV_UIVIEW hostView, CHostParentWnd* parent)
    : CDialog(), m_hostView(hostView), m_viewId(int(guiGetViewAttr(hostView, CV_VIEWATTR_VIEWID))),
      m_parentWnd(parent), m_setStatus(0), m_actionStatus(0), m_creating(FALSE), m_destroyedHwnd(NULL) {}

CPlugInView::~CPlugInView() {
    if (m_parentWnd) m_parentWnd->Release();
}

void CPlugInView::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CPlugInView, CDialog)
ON_WM_DESTROY()
ON_COMMAND(CV_IDAPPLY, OnApplyCmd)
ON_COMMAND(CV_IDOK, OnOKCmd)
ON_COMMAND(CV_IDCANCEL, OnCancelCmd)
ON_MESSAGE(VWM_SETDONE, OnSetDoneMsg)
ON_MESSAGE(VWM_ACTIONDONE, OnActionDoneMsg)
END_MESSAGE_MAP()

void CPlugInView::OnDestroy() {
    // The host is told while m_hWnd is still a valid window. The map entry counts as handled, so
    // OnWndMsg does not forward WM_DESTROY a second time.
    guiDefViewProc(m_hWnd, WM_DESTROY, 0, 0, m_hostView);
    CDialog::OnDestroy();
}

// The answer of Apply is not needed here, because the view stays open either way.
void CPlugInView::OnApplyCmd() { Apply(); }
// Goes through the virtual OnOK, so an override in a derived view also serves this button.
void CPlugInView::OnOKCmd() { OnOK(); }
void CPlugInView::OnCancelCmd() { OnCancel(); }

LRESULT CPlugInView::OnSetDoneMsg(WPARAM wParam, LPARAM lParam) {
    // Stored before the hook runs, so an override finds it in the member. Apply sees it too if the
    // notice arrives before mgmtApplyChanges returns.
    m_setStatus = uint32_t(lParam);
    // A mapped message counts as handled in OnWndMsg, so this call is how the host gets the notice
    // when the hook answers FALSE, as the base hook does.
    if (!OnSetDone(uint32_t(lParam))) DefViewProc(VWM_SETDONE, wParam, lParam);
    return 1;
}

LRESULT CPlugInView::OnActionDoneMsg(WPARAM wParam, LPARAM lParam) {
    // This is the value PerformAction returns when the notice comes while mgmtRunAction is still
    // running.
    m_actionStatus = uint32_t(lParam);
    if (!OnActionDone(uint32_t(lParam))) DefViewProc(VWM_ACTIONDONE, wParam, lParam);
    return 1;
}

LRESULT CPlugInView::OnDataChangedMsg(WPARAM, LPARAM) {
    OnDataChanged();
    return 1;
}

// TRUE ends the message with *pResult as its answer; FALSE lets the class library run the default
// window procedure.
BOOL CPlugInView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NCDESTROY) {
        // The class library's processing ends in PostNcDestroy, which may delete this object.
        m_destroyedHwnd = m_hWnd;
        // m_hWnd is already cleared when PostNcDestroy runs, hence the saved handle. Return
        // straight after this call: touching a member here could use a deleted object.
        CDialog::OnWndMsg(message, wParam, lParam, pResult);
        return TRUE;
    }

    LRESULT result = 0;
    BOOL handled;
    // The Win32 colour messages from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC are consecutive, so
    // one range test covers them. They bypass CDialog::OnWndMsg, so a colour handler in a derived
    // view's message map is not reached.
    if (message == WM_CTLCOLOR || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) {
        handled = FALSE; // the host colours the view's controls
    } else if (message == VWM_DATACHANGED) {
        // The base OnDataChanged forwards to the host itself, so the message is marked handled to
        // avoid sending it twice.
        OnDataChanged();
        handled = TRUE;
    } else if (message == VWM_CONTEXTHELP) {
        handled = OnContextHelp(wParam, lParam);
        result = handled;
    } else {
        // Uses the local result because pResult may be NULL.
        handled = CDialog::OnWndMsg(message, wParam, lParam, &result);
    }

    // What nobody here took goes to the host; a zero from it lets the default window processing follow.
    if (!handled) {
        result = DefViewProc(message, wParam, lParam);
        handled = result != 0;
    }
    if (pResult) *pResult = result;
    return handled;
}

void CPlugInView::PostNcDestroy() {
    // The class library also comes here when no window could be made: the host knows of none then.
    if (m_destroyedHwnd) guiDefViewProc(m_destroyedHwnd, WM_NCDESTROY, 0, 0, m_hostView);
    // A window lost while it is being created leaves the object to CreateView, which deletes it.
    if (!m_creating) delete this;
}

BOOL CPlugInView::OnInitDialog() {
    CDialog::OnInitDialog();
    // Attached after CDialog::OnInitDialog, so the first data exchange with the controls has run
    // before the host gets the window.
    guiAttachViewWindow(m_hWnd, m_hostView);
    return TRUE;
}

void CPlugInView::OnOK() {
    // A failed Apply leaves the window open with its changes pending. DestroyWindow replaces the
    // base OnOK, whose EndDialog would merely hide a modeless dialog; OnCancel avoids its base for
    // the same reason.
    if (Apply()) DestroyWindow();
}

void CPlugInView::OnCancel() { DestroyWindow(); }

BOOL CPlugInView::CreateModeless(CWnd* owner) {
    m_creating = TRUE;
    // Resource ids have 16 bits, so higher bits of the id are dropped: 0x00050012 loads template
    // 0x12.
    BOOL created = Create(UINT(GetTemplateId() & 0xFFFF), owner);
    m_creating = FALSE;
    // The handle is tested as well, since a window can be lost during its own creation. FALSE
    // makes CreateView delete the object.
    return created && m_hWnd != NULL;
}

// ---------------------------------------------------------------------------------------------------
// Hooks

int CPlugInView::GetTemplateId() { return m_viewId; }

BOOL CPlugInView::Apply() {
    // Cleared so that a status left by an earlier set cannot be taken for the outcome of this one.
    m_setStatus = 0;
    if (!guiViewHasChanges(m_hostView)) return TRUE;
    // The class library restores the cursor at the next cursor message.
    ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    guiSetViewModified(m_hostView, FALSE);
    mgmtApplyChanges(GetDataBlock(), m_hostView->applyWord);
    // Zero means that no failure was reported during the call; a notice that comes later no longer
    // changes this answer.
    if (m_setStatus == 0) return TRUE;
    // The changes were not applied: they stay pending, so a second OK applies again.
    guiSetViewModified(m_hostView, TRUE);
    return FALSE;
}

void CPlugInView::OnDataChanged() { DefViewProc(VWM_DATACHANGED, 0, 0); }
BOOL CPlugInView::OnSetDone(uint32_t) { return FALSE; }
BOOL CPlugInView::OnActionDone(uint32_t) { return FALSE; }

BOOL CPlugInView::OnContextHelp(WPARAM, LPARAM lParam) {
    const CV_VIEWDESC* desc = m_hostView->viewDesc;
    const CV_HELPINFO* help = desc ? desc->helpInfo : NULL;
    if (!help || !help->helpFile) return FALSE;

    POINT point = {LONG(LOWORD(lParam)), LONG(HIWORD(lParam))};
    UINT context = 0;
    // The context is taken before the tests, so leaving the loop keeps that of the matching entry.
    // With pairs {101, 5}, {102, 6}, {0, 9}, a point on control 102 gives 6 and a point on neither
    // gives 9. The table must end with a controlId of 0, as the loop condition stops only for a
    // NULL table.
    for (const CV_HELPPAIR* pair = help->pairs; pair; ++pair) {
        context = pair->context;
        if (pair->controlId == 0) break; // the closing entry: the view's default context
        if (CWnd* control = GetDlgItem(pair->controlId)) {
            RECT rect;
            control->GetWindowRect(&rect);
            if (PtInRect(&rect, point)) break;
        }
    }
    // FALSE makes OnWndMsg pass the help request on to the host.
    if (context == 0) return FALSE;
    ::WinHelp(m_hWnd, help->helpFile, HELP_CONTEXT, context);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Host calls

LRESULT CPlugInView::DefViewProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return guiDefViewProc(m_hWnd, msg, wParam, lParam, m_hostView);
}

// Returns the status of a notice that arrives during the call, or 0 when none does.
uint32_t CPlugInView::PerformAction(int code) {
    m_actionStatus = 0;
    mgmtRunAction(GetDataBlock(), code);
    return m_actionStatus;
}

void CPlugInView::RequestRefresh() { DefViewProc(WM_COMMAND, CV_IDREFRESH, 0); }

// Read afresh on each call rather than cached, so a block bound later is picked up. The accessors
// below answer NULL or 0 without a block, so slot 0 can also mean that there is none.
CV_DATABLOCK* CPlugInView::GetDataBlock() const { return m_hostView ? m_hostView->dataBlock : NULL; }

void* CPlugInView::GetCurrentRecord() const {
    CV_DATABLOCK* block = GetDataBlock();
    return block ? block->curRecord : NULL;
}

void* CPlugInView::GetEditRecord() const {
    CV_DATABLOCK* block = GetDataBlock();
    return block ? block->editRecord : NULL;
}

uint8_t CPlugInView::GetSlot() const {
    CV_DATABLOCK* block = GetDataBlock();
    return block ? block->slot : 0;
}

uint8_t CPlugInView::GetPort() const {
    CV_DATABLOCK* block = GetDataBlock();
    return block ? block->port : 0;
}

// ---------------------------------------------------------------------------------------------------
// Item marks

void CPlugInView::PackItemRef(CV_ITEMREF* ref, uint8_t item, uint8_t column, uint16_t row) {
    *ref = cvMakeItemRef(item, column, row);
}

void CPlugInView::MarkItem(CV_ITEMREF ref) { guiMarkItem(m_hostView, ref); }

void CPlugInView::MarkTableItem(uint8_t item, uint8_t column, uint16_t row) {
    MarkItem(cvMakeItemRef(item, column, row));
}

// An end reference acts as a wildcard here and asks whether anything is marked at all.
BOOL CPlugInView::IsItemMarked(CV_ITEMREF ref) {
    return cvItemRefIsEnd(ref) ? guiIsAnyItemMarked(m_hostView) : guiIsItemMarked(m_hostView, ref);
}

// An end reference clears all marks of the view, so do not pass one to mean "no item".
void CPlugInView::UnmarkItem(CV_ITEMREF ref) {
    if (cvItemRefIsEnd(ref))
        guiUnmarkAllItems(m_hostView);
    else
        guiUnmarkItem(m_hostView, ref);
}

BOOL CPlugInView::IsTableItemMarked(uint8_t item, uint8_t column, uint16_t row) {
    return IsItemMarked(cvMakeItemRef(item, column, row));
}

void CPlugInView::UnmarkTableItem(uint8_t item, uint8_t column, uint16_t row) {
    UnmarkItem(cvMakeItemRef(item, column, row));
}

// ---------------------------------------------------------------------------------------------------
// Item cells

// How many cells the block holds: what the data object knows of them, else the descriptor's size;
// 0 when neither says.
uint32_t CPlugInView::ItemCellCount() const {
    CV_DATABLOCK* block = GetDataBlock();
    if (CDataMgt* data = CDataMgt::FromBlock(block))
        if (uint32_t count = data->GetItemCellCount()) return count;
    const CV_VIEWDESC* desc = m_hostView ? m_hostView->viewDesc : NULL;
    // The descriptor gives a size in bytes, and the division drops an incomplete last cell.
    return desc ? desc->itemCellBytes / sizeof(CV_ITEMCELL) : 0;
}

CV_ITEMCELL* CPlugInView::GetItemCell(uint32_t item) const {
    CV_DATABLOCK* block = GetDataBlock();
    if (!block || !block->cells || item < 1) return NULL;
    uint32_t count = ItemCellCount();
    // Items count from 1, so item 3 is cells[2]. A count of 0 means unknown and skips this test;
    // the caller must then pass a number that exists.
    if (count && item > count) return NULL;
    return &block->cells[item - 1];
}

CV_ITEMCELL* CPlugInView::GetTableElement(uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength) const {
    // Checked before the casts below, which would otherwise turn item 257 into item 1.
    if (item > 0xFF || column > 0xFF || row > 0xFFFF) return NULL;
    CV_ITEMCELL* cell = GetItemCell(item);
    if (!cell) return NULL;
    CV_ITEMREF ref = cvMakeItemRef(uint8_t(item), uint8_t(column), uint16_t(row));
    if (CDataMgt* data = CDataMgt::FromBlock(GetDataBlock())) return data->GetTableElement(ref, rowLength);
    // Without a data object the table's shape comes from the item's own status: 2 rows of 36
    // columns bound the lookup to 72 elements.
    return CDataMgt::ElementOf(cell, ref, rowLength, cvTableRows(cell->status) * cvTableColumns(cell->status));
}

// 0 means either that no flag is set or that there is no such cell.
uint32_t CPlugInView::GetItemFlags(uint32_t item) const {
    CV_ITEMCELL* cell = GetItemCell(item);
    return cell ? cell->status : 0;
}

uint32_t CPlugInView::GetTableItemFlags(uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength) const {
    CV_ITEMCELL* element = GetTableElement(item, column, row, rowLength);
    return element ? element->status : 0;
}

uint32_t CPlugInView::GetTableItemFlags(CV_ITEMREF ref, uint32_t rowLength) const {
    return GetTableItemFlags(ref.item, ref.column, ref.row, rowLength);
}

void CPlugInView::SetItemFlags(uint32_t bits, uint32_t item) {
    // The bits are stored as given. A table item's status also holds its shape, so pass flag bits
    // alone.
    if (CV_ITEMCELL* cell = GetItemCell(item)) cell->status |= bits;
}

void CPlugInView::ClearItemFlags(uint32_t bits, uint32_t item) {
    if (CV_ITEMCELL* cell = GetItemCell(item)) cell->status &= ~bits;
}

void CPlugInView::SetTableItemFlags(uint32_t bits, uint32_t item, uint32_t column, uint32_t row,
                                    uint32_t rowLength) {
    if (CV_ITEMCELL* element = GetTableElement(item, column, row, rowLength)) element->status |= bits;
}

void CPlugInView::SetTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength) {
    SetTableItemFlags(bits, ref.item, ref.column, ref.row, rowLength);
}

void CPlugInView::ClearTableItemFlags(uint32_t bits, uint32_t item, uint32_t column, uint32_t row,
                                      uint32_t rowLength) {
    if (CV_ITEMCELL* element = GetTableElement(item, column, row, rowLength)) element->status &= ~bits;
}

void CPlugInView::ClearTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength) {
    ClearTableItemFlags(bits, ref.item, ref.column, ref.row, rowLength);
}
