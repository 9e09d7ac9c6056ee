// GDI: objects, device contexts and their recordings, icons and cursors, and painting.
#include "Gdi.h"

#include <cstring>
#include <map>
#include <memory>

#include "Hooks.h"
#include "User.h"

using namespace win32impl;
using win32test::DrawOp;

namespace {

constexpr int kStockCount = 18;  // WHITE_BRUSH .. DEFAULT_GUI_FONT
// Valid system colour indexes run from 0 to 24.
constexpr int kSysColorCount = 25;

// Owns every GDI object and maps handle values to them. Counters rise by 4 and values are not
// reused, so a stale handle finds nothing rather than a newer object. Starting at 0x00100000 also
// keeps handles clear of the small numbers FillRect reads as system colours.
struct GdiTable {
    std::map<uintptr_t, std::unique_ptr<GdiObject>> objects;
    uintptr_t next = 0x00100000;
    HGDIOBJ stock[kStockCount] = {};
    HGDIOBJ sysColorBrush[kSysColorCount] = {};
    HGDIOBJ stockBitmap = nullptr;
    std::map<uintptr_t, UserImage> images;
    uintptr_t nextImage = 0x00200000;
};

// Takes ownership of the object and returns its new handle: the first is 0x00100000, the next
// 0x00100004.
HGDIOBJ Add(GdiTable& t, std::unique_ptr<GdiObject> obj)
{
    uintptr_t value = t.next;
    t.next += 4;
    t.objects[value] = std::move(obj);
    return reinterpret_cast<HGDIOBJ>(value);
}

LOGFONTA MakeFont(LONG height, LONG weight, const char* face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // The copy is cut to LF_FACESIZE - 1 characters and terminated.
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

// The stock flag makes DeleteObject report success without deleting, keeps the object out of
// LiveGdiObjects, and exempts it from selection tracking, so many contexts can share it.
HGDIOBJ AddStock(GdiTable& t, DWORD type)
{
    auto obj = std::make_unique<GdiObject>();
    obj->type = type;
    obj->stock = true;
    return Add(t, std::move(obj));
}

// Builds the table on the first call and returns the same one afterwards. The initializer reaches
// objects through t, because calling Table or FindGdi from inside it would re-enter the
// initialisation of the static.
GdiTable& Table()
{
    static GdiTable* table = [] {
        auto* t = new GdiTable;  // never destroyed: objects may be released while the process exits
        const COLORREF brushes[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                    RGB(0, 0, 0)};
        // The colours are listed in stock index order, WHITE_BRUSH (0) to BLACK_BRUSH (4), so the
        // loop index serves both arrays.
        for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) {
            t->stock[i] = AddStock(*t, OBJ_BRUSH);
            t->objects[reinterpret_cast<uintptr_t>(t->stock[i])]->color = brushes[i];
        }
        t->stock[NULL_BRUSH] = AddStock(*t, OBJ_BRUSH);
        t->objects[reinterpret_cast<uintptr_t>(t->stock[NULL_BRUSH])]->nullBrush = true;
        for (int i : {WHITE_PEN, BLACK_PEN, NULL_PEN})
            t->stock[i] = AddStock(*t, OBJ_PEN);
        struct {
            int index;
            LONG height;
            LONG weight;
            const char* face;
        } fonts[] = {{OEM_FIXED_FONT, 12, FW_NORMAL, "Terminal"},     {ANSI_FIXED_FONT, 12, FW_NORMAL, "Courier"},
                     {ANSI_VAR_FONT, 12, FW_NORMAL, "MS Sans Serif"}, {SYSTEM_FONT, 16, FW_BOLD, "System"},
                     {DEVICE_DEFAULT_FONT, 16, FW_BOLD, "System"},    {SYSTEM_FIXED_FONT, 15, FW_NORMAL, "Fixedsys"},
                     {DEFAULT_GUI_FONT, -11, FW_NORMAL, "MS Sans Serif"}};
        for (const auto& f : fonts) {
            t->stock[f.index] = AddStock(*t, OBJ_FONT);
            t->objects[reinterpret_cast<uintptr_t>(t->stock[f.index])]->font = MakeFont(f.height, f.weight, f.face);
        }
        for (int i = 0; i < kSysColorCount; ++i) {
            t->sysColorBrush[i] = AddStock(*t, OBJ_BRUSH);
            t->objects[reinterpret_cast<uintptr_t>(t->sysColorBrush[i])]->color = GetSysColor(i);
        }
        // The 1 by 1 bitmap that a new memory context starts with.
        t->stockBitmap = AddStock(*t, OBJ_BITMAP);
        t->objects[reinterpret_cast<uintptr_t>(t->stockBitmap)]->width = 1;
        t->objects[reinterpret_cast<uintptr_t>(t->stockBitmap)]->height = 1;
        return t;
    }();
    return *table;
}

// Narrows a handle to a device context. Callers get null for an unknown handle and for one that
// names a font, brush or other object, so one test covers both.
GdiObject* Dc(HDC dc)
{
    GdiObject* o = FindGdi(dc);
    return o && (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? o : nullptr;
}

// Gives a new context its default font, brush, pen and colours, so SelectObject has a previous
// object to return from the start. Only a memory context gets a bitmap; a window context leaves
// that slot null.
HDC NewDc(DWORD type, HWND window)
{
    GdiTable& t = Table();
    auto obj = std::make_unique<GdiObject>();
    obj->type = type;
    obj->window = window;
    obj->curFont = t.stock[SYSTEM_FONT];
    obj->curBrush = t.stock[WHITE_BRUSH];
    obj->curPen = t.stock[BLACK_PEN];
    obj->curBitmap = type == OBJ_MEMDC ? t.stockBitmap : nullptr;
    obj->textColor = RGB(0, 0, 0);
    obj->bkColor = RGB(255, 255, 255);
    return static_cast<HDC>(Add(t, std::move(obj)));
}

// Copies the context's font, colours and background mode into the operation. Because these are
// values and not handles, later selections or deletions don't alter what was already recorded.
DrawOp MakeOp(const GdiObject& dc, DrawOp::Kind kind, int x, int y, int cx, int cy)
{
    DrawOp op{};
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.cx = cx;
    op.cy = cy;
    if (const GdiObject* f = FindGdi(dc.curFont)) {
        op.fontFace = f->font.lfFaceName;
        op.fontHeight = f->font.lfHeight;
        op.fontWeight = f->font.lfWeight;
    }
    op.textColor = dc.textColor;
    op.bkColor = dc.bkColor;
    op.bkMode = dc.bkMode;
    return op;
}

// Clears the back references of the selected objects so that DeleteObject accepts them once the
// context is gone. Stock objects carry no such reference.
void Unselect(GdiObject& dc)
{
    for (HGDIOBJ h : {dc.curFont, dc.curBrush, dc.curPen, dc.curBitmap})
        if (GdiObject* o = FindGdi(h); o && !o->stock)
            o->selectedInto = nullptr;
}

void DeleteDcObject(HDC dc)
{
    if (GdiObject* o = Dc(dc))
        Unselect(*o);
    // This must follow Unselect, which still reads the context. Callers check first that the
    // handle is a context, since erase would remove any object with that value.
    Table().objects.erase(reinterpret_cast<uintptr_t>(dc));
}

}  // namespace

namespace win32impl {

// The pointer belongs to the table and stays valid until that object is erased; adding other
// objects does not move it.
GdiObject* FindGdi(HGDIOBJ handle)
{
    GdiTable& t = Table();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second.get();
}

HDC CreateWindowDc(HWND hwnd) { return NewDc(OBJ_DC, hwnd); }

// Refuses memory contexts, which have no window to log to. If the window has been destroyed, the
// recorded drawing is dropped but the context is still deleted.
bool ReleaseWindowDc(HDC dc)
{
    GdiObject* o = Dc(dc);
    if (!o || o->type != OBJ_DC)
        return false;
    if (Window* w = FindWindowObject(o->window))
        w->drawLog.insert(w->drawLog.end(), o->ops.begin(), o->ops.end());
    DeleteDcObject(dc);
    return true;
}

// Records a name and a size but no pixels; BitBlt later copies the name into its operation. The
// caller owns the bitmap and frees it with DeleteObject.
HBITMAP CreateResourceBitmap(const std::string& name, int width, int height)
{
    auto obj = std::make_unique<GdiObject>();
    obj->type = OBJ_BITMAP;
    obj->image = name;
    obj->width = width;
    obj->height = height;
    return static_cast<HBITMAP>(Add(Table(), std::move(obj)));
}

// Leaves stock objects out, so the count shows what the program has created and not yet freed.
// With type 0 this includes device contexts.
int LiveGdiObjects(DWORD type)
{
    int n = 0;
    for (const auto& entry : Table().objects)
        if (!entry.second->stock && (type == 0 || entry.second->type == type))
            ++n;
    return n;
}

// Looks for an entry with the same kind, module and name before adding one. Size is not compared,
// so a repeated request returns the first handle with the size stored then.
HICON UserImageHandle(const UserImage& image)
{
    GdiTable& t = Table();
    for (const auto& entry : t.images)
        if (entry.second.cursor == image.cursor && entry.second.module == image.module &&
            entry.second.name == image.name)
            return reinterpret_cast<HICON>(entry.first);
    uintptr_t value = t.nextImage;
    t.nextImage += 4;
    t.images[value] = image;
    return reinterpret_cast<HICON>(value);
}

const UserImage* FindUserImage(HICON icon)
{
    GdiTable& t = Table();
    auto it = t.images.find(reinterpret_cast<uintptr_t>(icon));
    return it == t.images.end() ? nullptr : &it->second;
}

}  // namespace win32impl

// ---- Objects ----

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName)
{
    // The initializer is positional and must keep the field order of LOGFONTA. The face name
    // starts out zeroed, so a null faceName leaves it empty.
    LOGFONTA lf{height,
                width,
                escapement,
                orientation,
                weight,
                static_cast<BYTE>(italic),
                static_cast<BYTE>(underline),
                static_cast<BYTE>(strikeOut),
                static_cast<BYTE>(charSet),
                static_cast<BYTE>(outPrecision),
                static_cast<BYTE>(clipPrecision),
                static_cast<BYTE>(quality),
                static_cast<BYTE>(pitchAndFamily),
                {}};
    if (faceName)
        lstrcpynA(lf.lfFaceName, faceName, LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto obj = std::make_unique<GdiObject>();
    obj->type = OBJ_FONT;
    obj->font = *font;
    // The caller's array may lack a terminator, and MakeOp reads the name as a C string.
    obj->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Add(Table(), std::move(obj)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto obj = std::make_unique<GdiObject>();
    obj->type = OBJ_BRUSH;
    // Keeps the three colour bytes and drops the top one: 0x02FF8040 is stored as 0x00FF8040.
    obj->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(Add(Table(), std::move(obj)));
}

// Returns null for an index out of range and also for one that Table leaves unfilled, such as
// DEFAULT_PALETTE.
HGDIOBJ WINAPI GetStockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Table().stock[index];
}

HBRUSH WINAPI GetSysColorBrush(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return nullptr;
    return static_cast<HBRUSH>(Table().sysColorBrush[index]);
}

// The object's type chooses which slot of the context it replaces. The previous occupant is
// returned so the caller can put it back; on failure the result is null and the context is
// unchanged.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object)
{
    GdiObject* d = Dc(dc);
    GdiObject* o = FindGdi(object);
    if (!d || !o)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
    case OBJ_FONT:
        slot = &d->curFont;
        break;
    case OBJ_BRUSH:
        slot = &d->curBrush;
        break;
    case OBJ_PEN:
        slot = &d->curPen;
        break;
    case OBJ_BITMAP:
        // A bitmap goes into one memory context at a time.
        if (d->type != OBJ_MEMDC || (o->selectedInto && o->selectedInto != dc))
            return nullptr;
        slot = &d->curBitmap;
        break;
    default:
        return nullptr;
    }
    HGDIOBJ previous = *slot;
    // The old object is released before the new one is marked. In the reverse order, selecting the
    // object that is already current would clear its own mark, and DeleteObject would then accept
    // it while in use.
    if (GdiObject* p = FindGdi(previous); p && !p->stock)
        p->selectedInto = nullptr;
    *slot = object;
    if (!o->stock)
        o->selectedInto = dc;
    return previous;
}

// Device contexts are refused here and must go through DeleteDC or ReleaseDC, which also release
// the objects selected into them.
BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    GdiObject* o = FindGdi(object);
    if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC)
        return FALSE;
    if (o->stock)
        return TRUE;
    // Win32 refuses to delete an object that is still selected into a device context.
    if (o->selectedInto && Dc(o->selectedInto))
        return FALSE;
    Table().objects.erase(reinterpret_cast<uintptr_t>(object));
    return TRUE;
}

int WINAPI GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer)
{
    GdiObject* o = FindGdi(object);
    if (!o)
        return 0;
    // A null buffer asks for the size needed. Otherwise at most bufferSize bytes are copied, a
    // negative size counting as 0, and the number copied is returned.
    auto copy = [&](const void* data, int size) {
        if (!buffer)
            return size;
        int n = std::min(size, std::max(0, bufferSize));
        std::memcpy(buffer, data, static_cast<size_t>(n));
        return n;
    };
    switch (o->type) {
    case OBJ_FONT:
        return copy(&o->font, sizeof o->font);
    case OBJ_BRUSH: {
        LOGBRUSH lb{static_cast<UINT>(o->nullBrush ? BS_NULL : BS_SOLID), o->color, 0};
        return copy(&lb, sizeof lb);
    }
    case OBJ_BITMAP: {
        // Rows are 24 bits per pixel rounded up to a whole 16-bit word: a width of 5 needs 15
        // bytes and gives 16. The bits pointer is null because no pixels are kept.
        BITMAP bm{0, o->width, o->height, ((o->width * 24 + 15) / 16) * 2, 1, 24, nullptr};
        return copy(&bm, sizeof bm);
    }
    default:
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ object)
{
    GdiObject* o = FindGdi(object);
    return o ? o->type : 0;
}

// ---- Device contexts ----

HDC WINAPI CreateCompatibleDC(HDC dc)
{
    if (dc && !Dc(dc))
        return nullptr;
    // The given context is only checked, so its selections and colours do not carry over. A null
    // handle is accepted too.
    return NewDc(OBJ_MEMDC, nullptr);
}

BOOL WINAPI DeleteDC(HDC dc)
{
    if (!Dc(dc))
        return FALSE;
    // Whatever the context recorded is discarded here; ReleaseWindowDc is the path that copies
    // operations to a window's log.
    DeleteDcObject(dc);
    return TRUE;
}

// Every context reports the same display: the screen's size, 24-bit colour in one plane and 96
// dots per inch. An unknown index gives 0, the same as an invalid context.
int WINAPI GetDeviceCaps(HDC dc, int index)
{
    if (!Dc(dc))
        return 0;
    switch (index) {
    case HORZRES:
        return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

int WINAPI SetBkMode(HDC dc, int mode)
{
    GdiObject* d = Dc(dc);
    // Zero can signal failure because neither valid mode is zero.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

int WINAPI GetBkMode(HDC dc)
{
    GdiObject* d = Dc(dc);
    return d ? d->bkMode : 0;
}

// The new colour shows up in operations recorded from now on. CLR_INVALID marks a bad handle,
// since 0 is a valid colour, black.
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color)
{
    GdiObject* d = Dc(dc);
    if (!d)
        return CLR_INVALID;
    COLORREF old = d->bkColor;
    d->bkColor = color;
    return old;
}

COLORREF WINAPI GetBkColor(HDC dc)
{
    GdiObject* d = Dc(dc);
    return d ? d->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color)
{
    GdiObject* d = Dc(dc);
    if (!d)
        return CLR_INVALID;
    COLORREF old = d->textColor;
    d->textColor = color;
    return old;
}

COLORREF WINAPI GetTextColor(HDC dc)
{
    GdiObject* d = Dc(dc);
    return d ? d->textColor : CLR_INVALID;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    GdiObject* d = Dc(dc);
    // Null text is accepted with length 0 and records an empty string.
    if (!d || length < 0 || (!text && length > 0))
        return FALSE;
    DrawOp op = MakeOp(*d, DrawOp::Text, x, y, 0, 0);
    // The length decides how much is read, so the text needs no terminator.
    op.text.assign(text ? text : "", static_cast<size_t>(length));
    d->ops.push_back(op);
    return TRUE;
}

// Records the target rectangle and the name of the bitmap selected into the source. The source
// offsets and raster operation are not recorded. A null source is allowed and leaves the image
// name empty.
BOOL WINAPI BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int, int, DWORD)
{
    GdiObject* d = Dc(dst);
    if (!d || (src && !Dc(src)))
        return FALSE;
    DrawOp op = MakeOp(*d, DrawOp::Bitmap, x, y, cx, cy);
    if (GdiObject* s = Dc(src))
        if (GdiObject* bm = FindGdi(s->curBitmap))
            op.image = bm->image;
    d->ops.push_back(op);
    return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    GdiObject* d = Dc(dc);
    if (!d || !rect)
        return 0;
    // A system colour index plus one stands for that colour's brush, as in a class background.
    auto value = reinterpret_cast<uintptr_t>(brush);
    // For example, COLOR_BTNFACE is 15, so the value 16 becomes GetSysColorBrush(15). Values 1 to
    // 25 cannot be real handles, which start at 0x00100000.
    if (value >= 1 && value <= static_cast<uintptr_t>(kSysColorCount))
        brush = GetSysColorBrush(static_cast<int>(value - 1));
    GdiObject* b = FindGdi(brush);
    if (!b || b->type != OBJ_BRUSH)
        return 0;
    // The right and bottom edges are exclusive, so a rectangle from 10 to 50 is 40 wide.
    DrawOp op = MakeOp(*d, DrawOp::Fill, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    op.brushColor = b->color;
    d->ops.push_back(op);
    return 1;
}

// Takes the size from the stored image, not from the caller, and fails if the icon handle is
// unknown.
BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon)
{
    GdiObject* d = Dc(dc);
    const UserImage* image = FindUserImage(icon);
    if (!d || !image)
        return FALSE;
    DrawOp op = MakeOp(*d, DrawOp::Icon, x, y, image->width, image->height);
    op.image = image->name;
    d->ops.push_back(op);
    return TRUE;
}

// ---- Painting ----

namespace win32impl {

void InvalidateAll(Window* w, bool erase)
{
    w->invalid = true;
    w->update = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    // A pending erase request is kept even when this call does not ask for one.
    w->erase = w->erase || erase;
}

// Returns the first window in AllWindows order that is both invalid and visible, or null. A hidden
// window keeps its invalid flag and becomes eligible once it is shown.
HWND NextWindowToPaint()
{
    for (HWND hwnd : AllWindows()) {
        Window* w = FindWindowObject(hwnd);
        if (w && w->invalid && IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

}  // namespace win32impl

// A null window invalidates the whole client area of each top-level window.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        for (HWND top : TopLevelWindows())
            InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return FALSE;
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT r = rect ? *rect : all;
    // The update region is one rectangle, so areas merge into their bounding box: 0,0,10,10 and
    // 20,20,30,30 become 0,0,30,30. The result is then clipped to the client area.
    if (w->invalid)
        UnionRect(&r, &r, &w->update);
    IntersectRect(&w->update, &r, &all);
    w->invalid = true;
    w->erase = w->erase || erase;
    return TRUE;
}

// The rectangle is ignored: the whole window becomes valid and a pending erase is dropped.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT*)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return FALSE;
    w->invalid = false;
    w->erase = false;
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return FALSE;
    if (w->invalid && IsWindowVisible(hwnd)) {
        // Sends WM_PAINT directly, so the painting is done before this returns.
        SendMessageA(hwnd, WM_PAINT, 0, 0);
        // The handler may have destroyed the window, so it is looked up again. Clearing the flags
        // here stops a handler that never calls BeginPaint from being asked to paint again.
        if ((w = FindWindowObject(hwnd)))
            w->invalid = w->erase = false;
    }
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    HDC dc = CreateWindowDc(hwnd);
    paint->hdc = dc;
    paint->rcPaint = w->invalid ? w->update : RECT{0, 0, 0, 0};
    // The erase flag is saved and both flags are cleared before the message goes out, so an
    // invalidation made by the WM_ERASEBKGND handler survives for the next paint. The update
    // rectangle has to be read before that.
    bool erase = w->erase;
    w->invalid = w->erase = false;
    if (erase)
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    // The context remembers its window, so the handle argument is not needed. This is when the
    // drawing reaches the window's log.
    ReleaseWindowDc(paint->hdc);
    return TRUE;
}

// Each call creates a new context, which stays in the table until it is released. A null window is
// accepted and gives a context tied to no window.
HDC WINAPI GetDC(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    return CreateWindowDc(hwnd);
}

// Returns 0 for a memory context, which has to be freed with DeleteDC.
int WINAPI ReleaseDC(HWND, HDC dc) { return ReleaseWindowDc(dc) ? 1 : 0; }
