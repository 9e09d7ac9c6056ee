// CFilterView: the frame, toolbar, identification, edit checks, sizing and saving both filter views share.
#include "FilterViewCommon.h"

#include <string.h>

#include <algorithm>

#include <afxdlgs.h>

#include "FilterListFile.h"

namespace {

// Pairs a toolbar command with the string resource OnToolTipText shows for it.
struct toolTip {
    UINT command;
    UINT text;
};
const toolTip kToolTips[] = {
    {ID_ADDENTRY, IDS_TIP_ADDENTRY},       {ID_DELETEENTRY, IDS_TIP_DELETEENTRY},
    {ID_COPYENTRY, IDS_TIP_COPYENTRY},     {ID_UNDOCHANGES, IDS_TIP_UNDOCHANGES},
    {ID_SAVETOFILE, IDS_TIP_SAVETOFILE},
};

// Left to right as on screen: MoveButtonRow multiplies a button's position in this array by the
// spacing, so the order here decides where each one lands.
const int kButtonRow[] = {CV_IDOK, CV_IDAPPLY, CV_IDREFRESH, IDC_DELETEALL, IDCANCEL, CV_IDHELP};

enum : int { SUBTYPE_TWOLINE_TITLES = 200 };

} // namespace

// Bit 9, for example, is in octet 1 under the mask 0x80 >> 1 = 0x40. A negative bit or a mask
// without octets gives FALSE.
BOOL MaskBit(const CDataElement& mask, int bit) {
    const BYTE* bytes = mask.GetOctets();
    if (!bytes || bit < 0 || bit / 8 >= mask.GetOctetLength()) return FALSE;
    return (bytes[bit / 8] & (0x80 >> (bit % 8))) != 0;
}

// m_initialised starts FALSE, which keeps MoveButtonRow at the default sizing until the window's
// places have been captured and the flag is set.
CFilterView::CFilterView(HCV_UIVIEW view, CHostParentWnd* parent)
    : CPlugInView(view, parent), m_portCount(0), m_lastWalkedIndex(-1), m_store(HCV_CONTAINER(NULL)), m_icon(NULL),
      m_endEditCheck(TRUE), m_modified(FALSE), m_initialised(FALSE), m_okFromBottom(0), m_okLeft(0),
      m_buttonSpacing(0) {
    m_cellFont.CreateFont(8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    m_gridFont.CreateFont(8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    m_icon = AfxGetApp()->LoadIcon(IDI_ADDRESSFILTERS);
}

BEGIN_MESSAGE_MAP(CFilterView, CPlugInView)
ON_COMMAND(ID_UNDOCHANGES, OnUndoChanges)
ON_WM_CLOSE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_QUERYDRAGICON()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

void CFilterView::CaptureLayout() {
    // Must run while the window still has its first size, because MoveButtonRow measures growth
    // against this rectangle. m_okButton must have its window by then.
    GetClientRect(&m_initClient);
    // Kept in screen coordinates, unlike the button places below, which are converted to client
    // coordinates.
    if (CWnd* box = GetDlgItem(IDC_IDENTIFICATION)) box->GetWindowRect(&m_initIdentification);
    CRect ok, apply;
    m_okButton.GetWindowRect(&ok);
    ScreenToClient(&ok);
    if (CWnd* button = GetDlgItem(CV_IDAPPLY)) {
        button->GetWindowRect(&apply);
        ScreenToClient(&apply);
    }
    // With a client 400 high and OK at 370 this is 30, and MoveButtonRow later puts the row 30
    // above the new bottom edge.
    m_okFromBottom = m_initClient.bottom - ok.top;
    m_okLeft = ok.left;
    m_buttonSpacing = apply.left - ok.left;
}

void CFilterView::ReadPortCount() {
    CDataElement ports;
    // An element that is there but holds no value also counts as 0 ports.
    m_portCount = m_store.GetElement("dot1dBaseNumPorts", ports) == PANEL_OK && ports.HasValue()
                      ? int(ports.GetUInt32())
                      : 0;
}

void CFilterView::CreateToolBar() {
    CRect rect(0, 0, 0, 0);
    // On failure m_toolBar has no window; EnableButton and EndEditTakenAsIs test for that before
    // they use it.
    if (!m_toolBar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_TOP, rect, this, IDC_TOOLBAR))
        return;
    m_toolBar.AddBitmap(5, IDR_FILTERTOOLBAR);
    // The first field of each entry picks its image in the bitmap. Delete, copy and undo start
    // disabled, the same state OnUndoChanges returns to.
    TBBUTTON buttons[5] = {
        {0, ID_ADDENTRY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {1, ID_DELETEENTRY, 0, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {2, ID_COPYENTRY, 0, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {3, ID_UNDOCHANGES, 0, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {4, ID_SAVETOFILE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
    };
    m_toolBar.AddButtons(5, buttons);
    m_toolBar.AutoSize();
    EnableToolTips(TRUE);
}

BOOL CFilterView::TwoLineTitles() {
    CV_DATABLOCK* block = GetDataBlock();
    // Falls back on the global database when the view has no data block or the block has no
    // database.
    CV_DATABASE* database = block && block->database ? block->database : mgmtGetDatabase();
    if (const CV_SLOT* slot = database ? cvChassisSlot(database->chassis, GetSlot()) : NULL)
        return slot->subType == SUBTYPE_TWOLINE_TITLES;
    return FALSE;
}

// Column 0 is "BP". With two lines, j = 14 becomes "13" above " 2"; up to 12, and for all ports
// without two lines, the plain number is used.
CString CFilterView::PortTitle(int j, BOOL twoLines) {
    CString title;
    if (j == 0)
        title = "BP";
    else if (twoLines && j > 12)
        title.Format("%2d\n%2d", 13, j - 12);
    else
        title.Format("%2d", j);
    return title;
}

void CFilterView::ShowIdentification(const char* maxEntriesName, const char* currentEntriesName, const DWORD* slot) {
    CDataElement element;
    CString text;

    SetDlgItemText(IDC_MODULEDESC, m_store.GetElement("sysName", element) == PANEL_OK ? element.GetString() : "");

    // The text is emptied before each optional field, so a missing element blanks its control
    // instead of repeating the field before.
    text.Empty();
    if (m_store.GetElement("sysDescr", element) == PANEL_OK) {
        text = CString(element.GetString()).Left(255);
        // Only the part before the first comma is shown: "Bridge, rev 2" reads "Bridge".
        int comma = text.Find(',');
        if (comma >= 0) text = text.Left(comma);
    }
    SetDlgItemText(IDC_MODULETYPE, text);

    text.Format("%d", m_portCount);
    SetDlgItemText(IDC_INTERFACES, text);

    text.Empty();
    if (m_store.GetElement(maxEntriesName, element) == PANEL_OK && element.HasValue())
        text.Format("%lu", static_cast<unsigned long>(element.GetUInt32()));
    SetDlgItemText(IDC_MAXENTRIES, text);

    text.Empty();
    CDataElement rateLimit;
    // A limit of 100 with the switch at 2 reads "Disabled, 100 frames/sec", and a limit of 0 reads
    // "NA". Without a limit value the field stays blank, whatever the switch says.
    if (m_store.GetElement("ebrRateLimit", rateLimit) == PANEL_OK && rateLimit.HasValue()) {
        if (m_store.GetElement("ebrRateLimitSwitch", element) == PANEL_OK && element.HasValue() &&
            element.GetUInt32() == 2)
            text = "Disabled, ";
        CString frames;
        if (rateLimit.GetUInt32() != 0)
            frames.Format("%ld frames/sec", long(rateLimit.GetUInt32()));
        else
            frames = "NA";
        text += frames;
    }
    SetDlgItemText(IDC_RATELIMIT, text);

    text.Empty();
    if (slot) text.Format("%d", int(*slot));
    SetDlgItemText(IDC_SLOT, text);

    text.Empty();
    if (m_store.GetElement(currentEntriesName, element) == PANEL_OK && element.HasValue())
        text.Format("%lu", static_cast<unsigned long>(element.GetUInt32()));
    SetDlgItemText(IDC_CURRENTENTRIES, text);
}

void CFilterView::ReportErrorTexts() {
    for (int i = 0;; ++i) {
        CString name;
        name.Format("error%d", i);
        CDataElement report;
        // The first missing number ends the loop, so the texts must be numbered without gaps from
        // 0, as PushFailureTexts does.
        if (m_store.GetElement(name, report) != PANEL_OK) break;
        AfxMessageBox(report.GetString(), MB_OK | MB_ICONEXCLAMATION);
        m_store.Remove(name);
    }
}

UINT CFilterView::OperationTextId(int changeState) {
    // Any state other than new or deleted counts as a modification.
    return changeState == CVC_NEW ? IDS_OPADD : changeState == CVC_DELETED ? IDS_OPDELETE : IDS_OPMODIFY;
}

void CFilterView::OnOK() {
    CWnd* focus = GetFocus();
    // Handles are compared, not CWnd pointers, since GetFocus may return a temporary object for
    // the same window.
    if (focus && focus->GetSafeHwnd() == m_okButton.GetSafeHwnd())
        CPlugInView::OnOK();
    else
        m_okButton.SetFocus();
}

void CFilterView::OnUndoChanges() {
    // Comes before the button calls so that they have the last word on the toolbar state.
    OnDataChanged();
    EnableButton(ID_ADDENTRY, TRUE);
    EnableButton(ID_DELETEENTRY, FALSE);
    EnableButton(ID_COPYENTRY, FALSE);
    EnableButton(ID_UNDOCHANGES, FALSE);
}

BOOL CFilterView::ConfirmSaveUnapplied(BOOL unapplied) {
    return !unapplied || AfxMessageBox(LoadText(IDS_SAVEUNAPPLIED), MB_YESNO) == IDYES;
}

BOOL CFilterView::AskListPath(const char* fileName, CString* path) {
    // The overwrite prompt matters because WriteListFile replaces an existing file without asking.
    // OFN_NOCHANGEDIR keeps the process's current directory as it was.
    CFileDialog dialog(FALSE, "lis", fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES,
                       "Filter Lists (*.lis)|*.lis|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return FALSE;
    *path = dialog.GetPathName();
    return TRUE;
}

void CFilterView::WriteListOrReport(const CString& path, const std::string& text) {
    if (!WriteListFile(path, text)) {
        CString message;
        message.Format("Unable to open %s", static_cast<LPCTSTR>(path));
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    }
}

BOOL CFilterView::ReadAgentAddress(BYTE address[4]) {
    CDataElement element;
    if (m_store.GetElement("AgentIPAddress", element) != PANEL_OK || !element.GetOctets()) return FALSE;
    // At most 4 octets are copied; a shorter value leaves the rest of address as the caller set
    // it.
    memcpy(address, element.GetOctets(), std::min<size_t>(element.GetOctetLength(), 4));
    return TRUE;
}

BOOL CFilterView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    TOOLTIPTEXTA* tip = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    for (const toolTip& entry : kToolTips) {
        if (entry.command != pNMHDR->idFrom) continue;
        // A resource id with hinst set makes the tooltip control load the string itself.
        tip->lpszText = MAKEINTRESOURCE(entry.text);
        tip->hinst = AfxGetResourceHandle();
        *pResult = 0;
        return TRUE;
    }
    // FALSE lets the notification go on to other handlers.
    return FALSE;
}

BOOL CFilterView::EndEditTakenAsIs() {
    if (!m_endEditCheck) {
        // The flag OnClose cleared works for one edit only; setting it again here brings back the
        // checks for the next.
        m_endEditCheck = TRUE;
        EnableButton(ID_ADDENTRY, TRUE);
        return TRUE;
    }
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* focus = GetFocus();
    // Cancel shows by having the focus. A toolbar button does not take the focus when clicked, so
    // Delete is recognised by its pressed state instead.
    if ((cancel && focus && focus->GetSafeHwnd() == cancel->GetSafeHwnd()) ||
        (m_toolBar.GetSafeHwnd() && m_toolBar.IsButtonPressed(ID_DELETEENTRY))) {
        EnableButton(ID_ADDENTRY, TRUE);
        return TRUE;
    }
    return FALSE;
}

void CFilterView::RejectEdit(UINT messageId) {
    if (!FocusInView()) return;
    MessageBeep(MB_ICONHAND);
    CString caption;
    GetWindowText(caption);
    MessageBox(LoadText(messageId), caption, MB_OK | MB_ICONSTOP);
}

BOOL CFilterView::FocusInView() const {
    HWND focus = ::GetFocus();
    // IsChild is false for the window itself, hence the separate comparison; it does cover nested
    // windows, such as an editor inside a grid.
    return focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

void CFilterView::MarkRowChanged(PT_ROW* row) {
    int* changeStatus = static_cast<int*>(row->rowData);
    // A new row stays new however often it is edited. Rows without a key block are left alone.
    if (changeStatus && *changeStatus != STATUS_NEW) *changeStatus = STATUS_CHANGED;
}

void CFilterView::EnableApply(BOOL enable) {
    if (CWnd* apply = GetDlgItem(CV_IDAPPLY)) apply->EnableWindow(enable);
    if (m_okButton.GetSafeHwnd()) m_okButton.EnableWindow(enable);
}

void CFilterView::EnableButton(int command, BOOL enable) {
    if (m_toolBar.GetSafeHwnd()) m_toolBar.EnableButton(command, enable);
}

CString CFilterView::LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Window

// An edit open while the view closes is taken as it stands.
void CFilterView::OnClose() {
    // Has to be cleared before the base class closes the view, so that an edit ended by the
    // closing finds it.
    m_endEditCheck = FALSE;
    CPlugInView::OnClose();
}

// When this returns FALSE, dx and dy have not been set and must not be read.
BOOL CFilterView::MoveButtonRow(UINT nType, int cx, int cy, int growingGridHeight, int* dx, int* dy) {
    // The lowest allowed dy, a negative number: a grid 100 high may shrink by 50.
    const int floor = -(growingGridHeight / 2);
    if (!m_initialised || (cy <= m_initClient.Height() + floor && cx <= m_initClient.Width()) ||
        (nType != SIZE_RESTORED && nType != SIZE_MAXIMIZED)) {
        CPlugInView::OnSize(nType, cx, cy);
        return FALSE;
    }
    *dx = std::max(0, cx - m_initClient.Width());
    *dy = cy - m_initClient.Height();
    // Reached when the window is too low but wider than at first: the buttons stay where they are,
    // and the caller still gets the growth in width.
    if (*dy < floor) {
        *dy = floor;
        return TRUE;
    }
    for (int i = 0; i < int(sizeof kButtonRow / sizeof kButtonRow[0]); ++i) {
        CWnd* button = GetDlgItem(kButtonRow[i]);
        if (!button) continue;
        CRect rect;
        button->GetWindowRect(&rect);
        // The row keeps its spacing and shifts by half the growth: with OK at 10, spacing 80 and
        // dx 40, the button at position 2 goes to 10 + 160 + 20 = 190.
        button->MoveWindow(m_okLeft + i * m_buttonSpacing + *dx / 2, cy - m_okFromBottom, rect.Width(), rect.Height(),
                           TRUE);
    }
    return TRUE;
}

void CFilterView::ResizeBox(int id, int width, int height) {
    if (CWnd* box = GetDlgItem(id)) {
        CRect rect;
        box->GetWindowRect(&rect);
        // MoveWindow takes client coordinates of the parent, while GetWindowRect gives screen
        // ones.
        ScreenToClient(&rect);
        box->MoveWindow(rect.left, rect.top, width, height < 0 ? rect.Height() : height, TRUE);
    }
}

void CFilterView::OnPaint() {
    if (!IsIconic()) {
        CPlugInView::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // The background has to be painted before the icon, because OnEraseBkgnd does nothing while
    // the view is minimised.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    // Centres the icon: a client 36 wide and an icon of 32 give (4 + 1) / 2 = 2.
    int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_icon);
}

BOOL CFilterView::OnEraseBkgnd(CDC* pDC) { return IsIconic() ? TRUE : CPlugInView::OnEraseBkgnd(pDC); }

HCURSOR CFilterView::OnQueryDragIcon() {
    return IsIconic() ? reinterpret_cast<HCURSOR>(m_icon) : CPlugInView::OnQueryDragIcon();
}
