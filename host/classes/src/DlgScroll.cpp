// StwDlgScroll: the scroll container of a dialog. Its row template is the dialog's controls numbered
// container id + 1 to + 99, which stand as page row 1; the container clones them for the further page
// rows the first time it is asked anything (by then the dialog has all its controls). Scrolling moves
// which rows the page shows, not the cells: the view refills them on VWM_SCROLLTO.
#include <algorithm>
#include <vector>

#include <hostapi/cvtypes.h>
#include <hostclasses/hostclasses.h>

#include "Classes.h"

// Scroll-bar requests of WM_VSCROLL, as Win32 numbers them.
#ifndef SB_LINEUP
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#endif

namespace hostclasses {
namespace {

// Also the distance between the ids of one column in neighbouring page rows, which leaves columns
// 1 to 99 for cells.
constexpr int kColumns = 100; // ids per page row
constexpr int kMaxPageRows = 50;
constexpr int kRowGap = 2;    // pixels between two page rows

// State of one container window, allocated in WM_NCCREATE, held through a pointer in the window's
// extra bytes and freed in WM_NCDESTROY.
struct Scroll {
    bool built = false;
    // Stays 0 if the dialog has no template cells; no cell id is then valid.
    int pageRows = 0;
    // The data row, counted from 1, that page row 1 shows.
    int topRow = 1;
    std::vector<int> columns; // the template's columns, ascending
};

Scroll* data(HWND hwnd) { return reinterpret_cast<Scroll*>(GetWindowLongPtrA(hwnd, 0)); }

// The cells are siblings of the container, so all rectangles are put in the parent's client
// coordinates, which CreateWindowExA also expects for a child.
RECT rectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    HWND parent = GetParent(hwnd);
    ScreenToClient(parent, &a);
    ScreenToClient(parent, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

void build(HWND hwnd, Scroll* s) {
    // Set before any work, so messages that arrive while clones are being created can't start a
    // second build. A dialog without template cells isn't searched again either.
    s->built = true;
    HWND parent = GetParent(hwnd);
    int id = GetDlgCtrlID(hwnd);
    std::vector<HWND> cells;
    // The cells are gathered before any clone exists, because clones join the same list of
    // children.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int cid = GetDlgCtrlID(c);
        if (cid > id && cid < id + kColumns) cells.push_back(c);
    }
    if (cells.empty()) return;
    RECT box = rectInParent(hwnd);
    int top = INT32_MAX, bottom = INT32_MIN;
    for (HWND c : cells) {
        RECT r = rectInParent(c);
        top = std::min<int>(top, r.top);
        bottom = std::max<int>(bottom, r.bottom);
        s->columns.push_back(GetDlgCtrlID(c) - id);
    }
    std::sort(s->columns.begin(), s->columns.end());
    // With cells from y 10 to 30 the row height is 22. If the container ends at y 120, (120 - 10)
    // / 22 gives 5 page rows; the space is measured from the top of the cells, not of the
    // container.
    int rowHeight = bottom - top + kRowGap;
    s->pageRows = std::clamp<int>(rowHeight > 0 ? (box.bottom - top) / rowHeight : 1, 1, kMaxPageRows);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    for (int row = 2; row <= s->pageRows; ++row) {
        for (HWND c : cells) {
            char cls[64] = "";
            char text[256] = "";
            GetClassNameA(c, cls, sizeof cls);
            GetWindowTextA(c, text, sizeof text);
            RECT r = rectInParent(c);
            // For container 1000, the clone of cell 1003 in page row 2 gets 1000 + 100 + 3 = 1103.
            int cloneId = id + kColumns * (row - 1) + (GetDlgCtrlID(c) - id);
            HWND clone = CreateWindowExA(DWORD(GetWindowLongA(c, GWL_EXSTYLE)), cls, text,
                                         DWORD(GetWindowLongA(c, GWL_STYLE)), r.left, r.top + (row - 1) * rowHeight,
                                         r.right - r.left, r.bottom - r.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(cloneId)), instance, nullptr);
            // A new control starts with the system font, so the template cell's font is passed on.
            if (clone) SendMessageA(clone, WM_SETFONT, SendMessageA(c, WM_GETFONT, 0, 0), FALSE);
        }
    }
}

// Message handlers get the state through here, so the clones exist before a row or cell is worked
// out. It gives null when the window has no state.
Scroll* ready(HWND hwnd) {
    Scroll* s = data(hwnd);
    if (s && !s->built) build(hwnd, s);
    return s;
}

// The binary search relies on build() having sorted the columns.
bool hasColumn(const Scroll* s, int column) {
    return std::binary_search(s->columns.begin(), s->columns.end(), column);
}

// Asked of the parent each time and not kept, so a changed row count takes effect at the next
// scroll.
int rowCount(HWND hwnd) {
    return int(SendMessageA(GetParent(hwnd), VWM_GETROWCOUNT, WPARAM(GetDlgCtrlID(hwnd)), 0));
}

int scrollTo(HWND hwnd, Scroll* s, int top) {
    // With 20 rows and 5 on the page the last top row is 16, which fills the page exactly. With
    // fewer rows than the page holds it is 1.
    int maxTop = std::max(1, rowCount(hwnd) - s->pageRows + 1);
    top = std::clamp(top, 1, maxTop);
    if (top != s->topRow) {
        // Stored before the parent is told, so a parent that asks for cell ids while handling
        // VWM_SCROLLTO gets the new rows. A move that the clamp cancels sends nothing.
        s->topRow = top;
        SendMessageA(GetParent(hwnd), VWM_SCROLLTO, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(0, top));
    }
    return s->topRow;
}

LRESULT CALLBACK scrollProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new Scroll));
        // The message must still reach DefWindowProcA, since a zero result from WM_NCCREATE would
        // make the creation of the window fail.
        break;
    case WM_NCDESTROY:
        delete data(hwnd);
        // Clearing the slot makes later calls to ready() return null instead of a freed pointer.
        SetWindowLongPtrA(hwnd, 0, 0);
        break;
    case SCM_GETTOPROW:
        return ready(hwnd) ? ready(hwnd)->topRow : 0;
    case SCM_GETPAGEROWS:
        return ready(hwnd) ? ready(hwnd)->pageRows : 0;
    case SCM_CELLID: {
        Scroll* s = ready(hwnd);
        int row = int(wParam), column = int(lParam);
        // With top row 4, data row 6 is on page row 3. Rows above or below the page fail the range
        // check and give 0.
        int pageRow = row - (s ? s->topRow : 0) + 1;
        if (!s || pageRow < 1 || pageRow > s->pageRows || !hasColumn(s, column)) return 0;
        return GetDlgCtrlID(hwnd) + kColumns * (pageRow - 1) + column;
    }
    case SCM_CELLPOS: {
        Scroll* s = ready(hwnd);
        int offset = int(wParam) - GetDlgCtrlID(hwnd);
        if (!s || offset <= 0) return 0;
        // The reverse of SCM_CELLID: an offset of 203 is page row 3, column 3, and with top row 4
        // that is data row 6. An offset of exactly 100 gives column 0, which is never in the
        // template.
        int pageRow = offset / kColumns + 1, column = offset % kColumns;
        if (pageRow > s->pageRows || !hasColumn(s, column)) return 0;
        return MAKELONG(s->topRow + pageRow - 1, column);
    }
    case SCM_SCROLLTO: {
        Scroll* s = ready(hwnd);
        return s ? scrollTo(hwnd, s, int(wParam)) : 0;
    }
    case WM_VSCROLL: {
        Scroll* s = ready(hwnd);
        if (!s) return 0;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: scrollTo(hwnd, s, s->topRow - 1); break;
        case SB_LINEDOWN: scrollTo(hwnd, s, s->topRow + 1); break;
        // May go below 1; scrollTo() clamps every target, so these cases need no checks of their
        // own.
        case SB_PAGEUP: scrollTo(hwnd, s, s->topRow - s->pageRows); break;
        case SB_PAGEDOWN: scrollTo(hwnd, s, s->topRow + s->pageRows); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: scrollTo(hwnd, s, int(HIWORD(wParam))); break;
        case SB_TOP: scrollTo(hwnd, s, 1); break;
        // The row count lies past the last allowed top row on a page of several rows, and the
        // clamp turns it into the last full page.
        case SB_BOTTOM: scrollTo(hwnd, s, rowCount(hwnd)); break;
        default: break;
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

bool registerDlgScroll(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = scrollProc;
    // Room for the Scroll pointer that data() reads at offset 0.
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDlgScroll;
    return registerOnce(wc);
}

} // namespace hostclasses
