// switchPortInfoView: the port's identification, states and statistics, shown from the store.
#include "SwitchPortInfoView.h"

#include <string.h>

#include "SwitchPortInfoMgt.h"

namespace {

// One line of the statistics list: a label (ids above 4095 are the plug-in's strings, the others the
// host's), the element it shows and the value's format; an empty name makes the line a heading.
struct statisticRow {
    // 0 ends a table, so it cannot serve as a string id here.
    UINT label;
    // Must be "" and not NULL for a heading, because the fill loop reads its first character. It
    // is also printed as the last column of the line.
    const char* name;
    // One of the FMT_ codes; headings carry 0, which is not looked at.
    int format;
};

enum : int {
    FMT_DECIMAL = 1,
    FMT_TEXT = 2,
    FMT_OCTETS = 3,
    FMT_TIME = 4,
    FMT_BRIDGEID = 5,
    FMT_PORTID = 6,
    IFTYPE_ETHERNET = 6,
    IFTYPE_FDDI = 15,
    // The two SONET types get a name and the fourth button, but no statistics table of their own.
    IFTYPE_SONET = 53,
    IFTYPE_SONETPATH = 59,
    kLastHostString = 4095,
};

// Listed for each port, in this order. The values are looked up by name, so the order need not
// match the data manager's store table.
const statisticRow portinfo_general_rows[] = {
    {IDS_SWITCHINFO, "", 0},
    {467, "dot1dStpTimeSinceTopologyChange", FMT_TIME},
    {468, "dot1dStpRootPort", FMT_DECIMAL},
    {469, "ebrCurrNVForwardingDBEntries", FMT_DECIMAL},
    {470, "ebrCurrNVProtocolDBEntries", FMT_DECIMAL},
    {IDS_RELOADTIME, "proAdminStatusReloadTime", FMT_TIME},
    {IDS_STARTS, "proAdminStatusStarts", FMT_DECIMAL},
    {IDS_CRASHES, "proAdminStatusCrashes", FMT_DECIMAL},
    {15, "", 0},
    {474, "", 0},
    {475, "ifLastChange", FMT_TIME},
    {477, "ifInUcastPkts", FMT_DECIMAL},
    {478, "ifInNUcastPkts", FMT_DECIMAL},
    {479, "ifInDiscards", FMT_DECIMAL},
    {480, "ifInErrors", FMT_DECIMAL},
    {482, "ifOutUcastPkts", FMT_DECIMAL},
    {483, "ifOutNUcastPkts", FMT_DECIMAL},
    {484, "ifOutDiscards", FMT_DECIMAL},
    {485, "ifOutErrors", FMT_DECIMAL},
    {486, "dot1dBasePortDelayExceededDiscards", FMT_DECIMAL},
    {487, "dot1dStpPortDesignatedBridge", FMT_BRIDGEID},
    {488, "dot1dStpPortDesignatedPort", FMT_PORTID},
    {489, "dot1dStpPortForwardTransitions", FMT_DECIMAL},
    {492, "ebrIfPortRestarts", FMT_DECIMAL},
    {493, "ebrIfUnknownDAReceived", FMT_DECIMAL},
    {0, NULL, 0},
};

// The lines appear in table order, not by label id: 630 stands between 502 and 503.
const statisticRow portinfo_dot3_rows[] = {
    {15, "", 0},
    {497, "", 0},
    {498, "dot3StatsAlignmentErrors", FMT_DECIMAL},
    {499, "dot3StatsFCSErrors", FMT_DECIMAL},
    {500, "dot3StatsSingleCollisionFrames", FMT_DECIMAL},
    {501, "dot3StatsMultipleCollisionFrames", FMT_DECIMAL},
    {502, "dot3StatsDeferredTransmissions", FMT_DECIMAL},
    {630, "dot3StatsLateCollisions", FMT_DECIMAL},
    {503, "dot3StatsExcessiveCollisions", FMT_DECIMAL},
    {504, "dot3StatsCarrierSenseErrors", FMT_DECIMAL},
    {614, "dot3StatsFrameTooLongs", FMT_DECIMAL},
    {0, NULL, 0},
};

const statisticRow portinfo_fddi_rows[] = {
    {15, "", 0},
    {505, "", 0},
    {508, "ebrIfFddiIpDatagramsFragmented", FMT_DECIMAL},
    {509, "ebrIfFddiIpDontFragment", FMT_DECIMAL},
    {0, NULL, 0},
};

// Host strings of the port's interface type and spanning-tree state.
struct codeText {
    DWORD code;
    UINT text;
};
// A type missing here is shown as its number.
const codeText kIfTypeTexts[] = {
    {IFTYPE_ETHERNET, 465}, {IFTYPE_FDDI, 464}, {IFTYPE_SONET, 634}, {IFTYPE_SONETPATH, 633}};
const codeText kPortStateTexts[] = {{1, 252}, {2, 285}, {3, 286}, {4, 287}, {5, 288}, {6, 289}};
// A host string id, not a state code: state 4 has string 287, while a state outside 1 to 6 is
// shown with string 4.
const UINT kOtherPortState = 4;

// The Refresh, Cancel, Help and Sonet Info buttons, left to right.
const int kButtons[] = {CV_IDREFRESH, IDCANCEL, CV_IDHELP, IDC_SONETINFO};

const char kNotAvailable[] = "NA";

BOOL IsSonet(DWORD ifType) { return ifType == IFTYPE_SONET || ifType == IFTYPE_SONETPATH; }

// The id alone decides the source, so the tables can mix both kinds: 4095 still comes from the
// host, 4096 from the plug-in.
CString LoadLabel(UINT id) {
    if (id <= kLastHostString) return guiLoadString(NULL, id);
    CString text;
    text.LoadString(id);
    return text;
}

CString PluginString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The first count octets of an element; octets it does not have read as 0.
void LeadingOctets(const CDataElement& element, BYTE* out, int count) {
    // A null pointer counts as length 0, so the loop does not touch it. With 6 octets present and
    // 8 wanted, the last two become 0.
    const BYTE* octets = element.GetOctets();
    int length = octets ? element.GetOctetLength() : 0;
    for (int i = 0; i < count; ++i) out[i] = i < length ? octets[i] : 0;
}

} // namespace

// The store member starts with a null handle and is attached when there is a current record;
// without one it stays unattached.
switchPortInfoView::switchPortInfoView(HCV_UIVIEW view, CHostParentWnd* parent)
    : CPlugInView(view, parent), m_store(HCV_CONTAINER(NULL)), m_ifType(0), m_logo(NULL), m_icon(NULL),
      m_buttonOffset(0), m_initialized(FALSE) {
    // The data manager made the container before this view; its handle is in the shared record.
    if (const switchPortInfoRecord* record = static_cast<const switchPortInfoRecord*>(GetCurrentRecord()))
        m_store.Attach(record->storeHandle);
    // May fail and leave NULL, which OnPaint and the destructor both test for.
    m_logo = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_LOGO));
    m_icon = AfxGetApp()->LoadIcon(IDI_PORTINFO);
}

// The container member gives back this view's hold on the store.
switchPortInfoView::~switchPortInfoView() {
    // The bitmap from LoadBitmap belongs to this view. The icon from LoadIcon is a shared resource
    // and must not be destroyed.
    if (m_logo) ::DeleteObject(m_logo);
}

BEGIN_MESSAGE_MAP(switchPortInfoView, CPlugInView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_QUERYDRAGICON()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_BN_CLICKED(IDC_SONETINFO, OnSonetInfo)
END_MESSAGE_MAP()

// The button row is laid out once, here: a SONET port gets a fourth button, from what the data manager
// pushed before the window was made.
BOOL switchPortInfoView::OnInitDialog() {
    CPlugInView::OnInitDialog();

    // These sizes are taken before anything moves, since OnSize and OnGetMinMaxInfo measure
    // against them. m_listRect is in screen coordinates, of which the width and height are used.
    GetClientRect(&m_initClientRect);
    if (CWnd* list = GetDlgItem(IDC_STATISTICS)) list->GetWindowRect(&m_listRect);
    GetWindowRect(&m_initWindowRect);
    const CRect refresh = ClientRectOf(CV_IDREFRESH);
    // The distance from the buttons' top edge to the bottom of the client area: with a height of
    // 400 and a top of 365 it is 35, and at height 500 the buttons go to 465.
    m_buttonOffset = m_initClientRect.Height() - refresh.top;

    CDataElement type;
    if (m_store.GetElement("ifType", type) == PANEL_OK && type.HasValue() && IsSonet(type.GetUInt32())) {
        // Four buttons are centred on the fifths of the width, all in the size of Refresh: a width
        // of 500 and buttons 70 wide give left edges 65, 165, 265 and 365.
        const int step = m_initClientRect.Width() / 5;
        for (int i = 0; i < int(sizeof kButtons / sizeof kButtons[0]); ++i)
            if (CWnd* button = GetDlgItem(kButtons[i]))
                button->MoveWindow((i + 1) * step - refresh.Width() / 2, refresh.top, refresh.Width(),
                                   refresh.Height());
        if (CWnd* sonet = GetDlgItem(IDC_SONETINFO)) sonet->ShowWindow(SW_SHOW);
    }

    // Size messages can arrive while the window is still being created; until this is set, the
    // handlers leave them to the base class.
    m_initialized = TRUE;
    return TRUE;
}

// The order matters: ShowStatics sets m_ifType, by which FillStatisticsList picks the second
// table.
void switchPortInfoView::OnDataChanged() {
    ShowStatics();
    FillStatisticsList();
}

void switchPortInfoView::ShowStatics() {
    CDataElement element;
    CString text;
    const CString unknown = PluginString(IDS_UNKNOWN);
    // Loads into the one shared element, so its value must be used before the next call replaces
    // it.
    auto available = [this, &element](const char* name) {
        return m_store.GetElement(name, element) == PANEL_OK && element.HasValue();
    };

    SetDlgItemText(IDC_MODULEDESC, available("sysName") ? element.GetString() : "");

    CString description, revision;
    if (available("sysDescr")) {
        description = CString(element.GetString()).Left(255);
        // The text before the first comma is the module type; the revision starts at "HW=" or,
        // failing that, at "SW=". "Bridge A, HW=2, SW=3" gives "Bridge A" and "HW=2, SW=3".
        // Without a comma the whole text is the type and the revision stays empty.
        int comma = description.Find(',');
        if (comma >= 0) {
            CString rest = description.Mid(comma + 1);
            int at = rest.Find("HW=");
            if (at < 0) at = rest.Find("SW=");
            if (at >= 0) revision = rest.Mid(at);
            description = description.Left(comma);
        }
    }
    SetDlgItemText(IDC_MODULETYPE, description);
    SetDlgItemText(IDC_REVISION, revision);

    text.Empty();
    // The port is not an element of the store, so it comes from the shared record. It is shown as
    // counted there: port 3 appears as "3" although its data is row 4.
    if (const switchPortInfoRecord* record = static_cast<const switchPortInfoRecord*>(GetCurrentRecord())) {
        if (record->port == 0)
            text = "BP";
        else
            text.Format("%lu", static_cast<unsigned long>(record->port));
    }
    SetDlgItemText(IDC_PORTNUMBER, text);

    // Reset first, so that a missing type does not keep the statistics table of an earlier one.
    m_ifType = 0;
    text = kNotAvailable;
    if (available("ifType")) {
        m_ifType = element.GetUInt32();
        // The number is the fallback; a match in the table below replaces it with the host's name.
        text.Format("%lu", static_cast<unsigned long>(m_ifType));
        for (const codeText& known : kIfTypeTexts)
            if (known.code == m_ifType) text = guiLoadString(NULL, known.text);
    }
    SetDlgItemText(IDC_PORTTYPE, text);

    text = unknown;
    // The length test covers the four octets read below.
    if (available("AgentIPAddress") && element.GetOctetLength() >= 4) {
        const BYTE* a = element.GetOctets();
        text.Format("%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    }
    SetDlgItemText(IDC_AGENTADDRESS, text);

    text = unknown;
    // The element already holds asterisks; masking it again keeps its length and would hide any
    // other text too.
    if (available("AgentCommunity")) text = CString('*', int(strlen(element.GetString())));
    SetDlgItemText(IDC_COMMUNITY, text);

    text = kNotAvailable;
    if (available("dot1dStpPortState")) {
        UINT state = kOtherPortState;
        for (const codeText& known : kPortStateTexts)
            if (known.code == element.GetUInt32()) state = known.text;
        text = guiLoadString(NULL, state);
    }
    SetDlgItemText(IDC_FORWARDSTATE, text);

    text = unknown;
    if (available("ifPhysAddress")) text = FormatOctets(element.GetOctets(), element.GetOctetLength());
    SetDlgItemText(IDC_MACADDRESS, text);
}

void switchPortInfoView::FillStatisticsList() {
    CWnd* list = GetDlgItem(IDC_STATISTICS);
    if (!list) return;
    // The list is rebuilt from scratch; without this each data change would append the lines
    // again.
    list->SendMessage(LB_RESETCONTENT);
    // In dialog units, as the list box expects: the label starts at 8, the value at 132 and the
    // element name at 200.
    int tabStops[3] = {8, 132, 200};
    list->SendMessage(LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(tabStops));

    // The second place stays NULL for other interface types, and the row loop below skips a null
    // table.
    const statisticRow* tables[2] = {portinfo_general_rows, NULL};
    if (m_ifType == IFTYPE_ETHERNET)
        tables[1] = portinfo_dot3_rows;
    else if (m_ifType == IFTYPE_FDDI)
        tables[1] = portinfo_fddi_rows;

    for (const statisticRow* table : tables) {
        for (const statisticRow* row = table; row && row->label; ++row) {
            CString line = LoadLabel(row->label);
            if (row->name[0]) {
                CDataElement element;
                CString value = m_store.GetElement(row->name, element) == PANEL_OK && element.HasValue()
                                    ? FormatValue(element, row->format)
                                    : CString(kNotAvailable);
                // The leading tab moves a value line to the first stop, while a heading stays at
                // the left edge.
                line = "\t" + line + "\t" + value + "\t" + row->name;
            }
            list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCTSTR)line));
        }
    }
}

// Two hex digits per octet with dashes between them: 00 1b 2c gives "00-1b-2c". A null pointer or
// a length of 0 gives an empty text.
CString switchPortInfoView::FormatOctets(const BYTE* octets, int length) {
    CString text;
    for (int i = 0; octets && i < length; ++i) {
        CString pair;
        pair.Format(i ? "-%02x" : "%02x", octets[i]);
        text += pair;
    }
    return text;
}

CString switchPortInfoView::FormatValue(const CDataElement& element, int format) {
    CString text;
    switch (format) {
    case FMT_DECIMAL: text.Format("%lu", static_cast<unsigned long>(element.GetUInt32())); break;
    case FMT_TEXT: text = element.GetString(); break;
    case FMT_OCTETS: text = FormatOctets(element.GetOctets(), element.GetOctetLength()); break;
    case FMT_TIME: {
        // Hundredths of a second.
        const DWORD v = element.GetUInt32();
        // 360000 hundredths make an hour, and hours are not folded into days: 9045678 gives
        // "25:07:36.78".
        text.Format("%02lu:%02lu:%02lu.%02lu", static_cast<unsigned long>(v / 360000),
                    static_cast<unsigned long>(v / 6000 % 60), static_cast<unsigned long>(v / 100 % 60),
                    static_cast<unsigned long>(v % 100));
        break;
    }
    case FMT_BRIDGEID: {
        // The bridge priority, then the bridge's MAC address.
        BYTE b[8];
        // Fills all eight bytes even for a short element. 80 00 00 1b 2c 3d 4e 5f gives
        // "8000/00-1b-2c-3d-4e-5f".
        LeadingOctets(element, b, 8);
        text.Format("%02x%02x/%02x-%02x-%02x-%02x-%02x-%02x", b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
        break;
    }
    case FMT_PORTID: {
        BYTE b[2];
        LeadingOctets(element, b, 2);
        text.Format("%02x%02x", b[0], b[1]);
        break;
    }
    default: text = "??"; break;
    }
    return text;
}

void switchPortInfoView::OnPaint() {
    // Built before any return, because it validates the update region; otherwise Windows would
    // keep sending WM_PAINT.
    CPaintDC dc(this);
    if (IsIconic()) {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        CRect client;
        GetClientRect(&client);
        // Centres the icon, an odd pixel going to the left and top: a client width of 37 and an
        // icon of 32 give 3.
        int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_icon);
        return;
    }
    if (!m_logo) return;
    BITMAP size;
    if (!::GetObject(m_logo, sizeof size, &size)) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc)) return;
    // The former bitmap is kept to be selected back, since a bitmap still selected into a device
    // context cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), m_logo);
    const CRect place = ClientRectOf(IDC_LOGO);
    dc.BitBlt(place.left, place.top, size.bmWidth, size.bmHeight, &memory, 0, 0, SRCCOPY);
    ::SelectObject(memory.GetSafeHdc(), old);
}

// While minimized, OnPaint has the icon background erased itself, so TRUE reports the work as
// done.
BOOL switchPortInfoView::OnEraseBkgnd(CDC* pDC) { return IsIconic() ? TRUE : CPlugInView::OnEraseBkgnd(pDC); }

HCURSOR switchPortInfoView::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_icon); }

// The buttons follow the bottom edge and the list grows and shrinks with the height; its width stays.
void switchPortInfoView::OnSize(UINT nType, int cx, int cy) {
    // The base class alone handles minimizing, sizes that come before OnInitDialog is done, and a
    // window no wider than at first whose list would keep a quarter of its height or less. With a
    // client height of 400 and a list of 200 that is a height of 250 or below.
    if (!m_initialized || (nType != SIZE_RESTORED && nType != SIZE_MAXIMIZED) ||
        (cy <= m_initClientRect.Height() - m_listRect.Height() * 3 / 4 && cx <= m_initClientRect.Width())) {
        CPlugInView::OnSize(nType, cx, cy);
        return;
    }
    for (int id : kButtons) {
        CWnd* button = GetDlgItem(id);
        if (!button) continue;
        const CRect rect = ClientRectOf(id);
        // Left edge and size are kept, so the spacing chosen in OnInitDialog holds for three
        // buttons as for four.
        button->MoveWindow(rect.left, cy - m_buttonOffset, rect.Width(), rect.Height());
    }
    if (CWnd* list = GetDlgItem(IDC_STATISTICS)) {
        const CRect rect = ClientRectOf(IDC_STATISTICS);
        // Computed from the initial sizes, so repeated resizing adds up no error: a list of 200 in
        // a client area grown from 400 to 460 becomes 260.
        list->MoveWindow(rect.left, rect.top, m_listRect.Width(),
                         m_listRect.Height() + (cy - m_initClientRect.Height()));
    }
}

// The view grows in height only.
void switchPortInfoView::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CPlugInView::OnGetMinMaxInfo(lpMMI);
    if (!m_initialized) return;
    // Caps the width for maximizing and for dragging; the base class's other limits stay.
    lpMMI->ptMaxSize.x = m_initWindowRect.Width();
    lpMMI->ptMaxTrackSize.x = m_initWindowRect.Width();
}

void switchPortInfoView::OnSonetInfo() {
    const switchPortInfoRecord* record = static_cast<const switchPortInfoRecord*>(GetCurrentRecord());
    if (!record) return;
    // Passes slot and port as the record holds them, the port counted from 0.
    guiOpenView(static_cast<CV_VIEWREF>("SONET"), int(record->slot), int(record->port), 0);
}

// A control's rectangle in this window's client coordinates; empty when the template lacks it.
CRect switchPortInfoView::ClientRectOf(int id) const {
    CRect rect;
    if (CWnd* control = GetDlgItem(id)) {
        control->GetWindowRect(&rect);
        // Converts both corners, as GetWindowRect gives screen coordinates and MoveWindow needs
        // the parent's.
        ScreenToClient(&rect);
    }
    return rect;
}
