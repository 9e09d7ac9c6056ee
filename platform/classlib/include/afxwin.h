// The class library's window layer: geometry, command targets and message maps, windows, dialogs with
// data exchange, the standard controls, drawing, and the application object.
#pragma once

#include <afx.h>

#include <winbase.h>
#include <wingdi.h>
#include <winuser.h>

// Control-colour kinds of WM_CTLCOLOR (WM_CTLCOLORMSGBOX + kind is the Win32 message).
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif

// The code of a menu or button command in WM_COMMAND (BN_CLICKED is the same 0).
#define CN_COMMAND 0

// The library's string with the application title.
#define AFX_IDS_APP_TITLE 0xE000

class CDC;
class CFont;
class CWnd;
class CDialog;
class CDataExchange;
class CWinApp;

// ---------------------------------------------------------------------------------------------------
// Geometry

class CSize : public tagSIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx, cy = initSize.cy; }
    CSize(POINT initPt) { cx = initPt.x, cy = initPt.y; }
    CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize), cy = (short)HIWORD(dwSize); }

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx, cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx, cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public tagPOINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX, y = initY; }
    CPoint(POINT initPt) { x = initPt.x, y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx, y = initSize.cy; }
    CPoint(DWORD dwPoint) { x = (short)LOWORD(dwPoint), y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

// Right and bottom are exclusive, as in Win32.
class CRect : public tagRECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& srcRect) { CopyRect(&srcRect); }
    CRect(LPCRECT lpSrcRect) { CopyRect(lpSrcRect); }
    CRect(POINT point, SIZE size) { left = point.x, top = point.y, right = point.x + size.cx, bottom = point.y + size.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }

    void SetRect(int x1, int y1, int x2, int y2) { left = x1, top = y1, right = x2, bottom = y2; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(LPCRECT lpSrcRect) { left = lpSrcRect->left, top = lpSrcRect->top, right = lpSrcRect->right, bottom = lpSrcRect->bottom; }
    BOOL EqualRect(LPCRECT lpRect) const
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }
    void InflateRect(int x, int y) { left -= x, top -= y, right += x, bottom += y; }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void OffsetRect(int x, int y) { left += x, top += y, right += x, bottom += y; }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void NormalizeRect();
    // FALSE and an empty rectangle when they do not overlap.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);

    void operator=(const RECT& srcRect) { CopyRect(&srcRect); }
    BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
    BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }
    CRect operator+(POINT point) const { CRect rect(*this); rect.OffsetRect(point); return rect; }
    CRect operator-(POINT point) const { CRect rect(*this); rect.OffsetRect(-point.x, -point.y); return rect; }
    CRect operator+(SIZE size) const { CRect rect(*this); rect.OffsetRect(size); return rect; }
    CRect operator-(SIZE size) const { CRect rect(*this); rect.OffsetRect(-size.cx, -size.cy); return rect; }
    CRect operator&(const RECT& rect2) const { CRect rect; rect.IntersectRect(this, &rect2); return rect; }
    CRect operator|(const RECT& rect2) const { CRect rect; rect.UnionRect(this, &rect2); return rect; }
};

// ---------------------------------------------------------------------------------------------------
// Message maps.
//
// A class declares DECLARE_MESSAGE_MAP() and defines BEGIN_MESSAGE_MAP(theClass, baseClass) ... END_
// MESSAGE_MAP() with the ON_ entries below, naming its handlers by their bare member names. Routing
// looks through the class's own entries first, then through each base class's map in turn; the first
// entry that matches handles the message. Handlers are called as ordinary member calls, so a virtual
// handler reaches the most derived override.

class CCmdTarget;

// One message as it is routed to a handler.
struct AFX_MSGCALL {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;          // command or control id (commands and notifications); control-colour kind
    NMHDR* pNMHDR;     // WM_NOTIFY: the notification record
    LRESULT* pResult;  // WM_NOTIFY: where the handler puts the notification's answer
    LRESULT lResult;   // window messages: the handler's answer
};

// Calls the handler; FALSE when an _EX handler declined the message.
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message (WM_COMMAND, WM_NOTIFY or any other)
    UINT nCode;    // command: the control's notification code; WM_NOTIFY: the low 16 bits of the code
    UINT nID;      // first and last control id (commands and notifications); 0 for window messages
    UINT nLastID;
    AFX_PMSG pfn;  // NULL ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

#define DECLARE_MESSAGE_MAP()                                                                           \
protected:                                                                                              \
    static const AFX_MSGMAP* GetThisMessageMap();                                                       \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                     \
    {                                                                                                   \
        typedef theClass ThisClass;                                                                     \
        typedef baseClass TheBaseClass;                                                                 \
        static_cast<void>(sizeof(ThisClass*));                                                          \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                               \
    {0, 0, 0, 0, nullptr}                                                                               \
    }                                                                                                   \
    ;                                                                                                   \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};       \
    return &messageMap;                                                                                 \
    }

// The handler call of one entry: pThis_ is the target as the map's class, call_ the routed message.
#define AFX_MSG_CALL_(body)                                                                             \
    [](CCmdTarget * pTarget_, AFX_MSGCALL & call_) -> BOOL {                                            \
        ThisClass* pThis_ = static_cast<ThisClass*>(pTarget_);                                          \
        static_cast<void>(pThis_);                                                                      \
        static_cast<void>(call_);                                                                       \
        body                                                                                            \
    }

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, memberFxn)                                                                       \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AFX_MSG_CALL_(pThis_->memberFxn(); return TRUE;)},
// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                         \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast),                                                \
     AFX_MSG_CALL_(pThis_->memberFxn(call_.nID); return TRUE;)},
// BOOL memberFxn(UINT nID): FALSE lets the command go on to the default processing.
#define ON_COMMAND_EX(id, memberFxn)                                                                    \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AFX_MSG_CALL_(return pThis_->memberFxn(call_.nID);)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                          \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AFX_MSG_CALL_(pThis_->memberFxn(); return TRUE;)},
// void memberFxn(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                            \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast),                                       \
     AFX_MSG_CALL_(pThis_->memberFxn(call_.nID); return TRUE;)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// Notifications (WM_NOTIFY). The id is the sending control's id. Handlers:
//   ON_NOTIFY:          void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
//   ON_NOTIFY_RANGE:    void memberFxn(UINT id, NMHDR* pNotifyStruct, LRESULT* pResult)
//   ON_NOTIFY_EX(_RANGE): BOOL memberFxn(UINT id, NMHDR* pNotifyStruct, LRESULT* pResult); FALSE lets
//                       the notification go on to the default processing.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                           \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id),                                       \
     AFX_MSG_CALL_(pThis_->memberFxn(call_.pNMHDR, call_.pResult); return TRUE;)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                             \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast),                                   \
     AFX_MSG_CALL_(pThis_->memberFxn(call_.nID, call_.pNMHDR, call_.pResult); return TRUE;)},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                        \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id),                                       \
     AFX_MSG_CALL_(return pThis_->memberFxn(call_.nID, call_.pNMHDR, call_.pResult);)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                          \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast),                                   \
     AFX_MSG_CALL_(return pThis_->memberFxn(call_.nID, call_.pNMHDR, call_.pResult);)},

// Any window message: LRESULT memberFxn(WPARAM, LPARAM); its answer is the message's result.
#define ON_MESSAGE(message, memberFxn)                                                                  \
    {(UINT)(message), 0, 0, 0,                                                                          \
     AFX_MSG_CALL_(call_.lResult = (LRESULT)pThis_->memberFxn(call_.wParam, call_.lParam); return TRUE;)},

// Window messages with their standard handlers.
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AFX_MSG_CALL_(pThis_->OnDestroy(); return TRUE;)},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, AFX_MSG_CALL_(pThis_->OnNcDestroy(); return TRUE;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AFX_MSG_CALL_(pThis_->OnClose(); return TRUE;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AFX_MSG_CALL_(pThis_->OnPaint(); return TRUE;)},
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE()                                                                                    \
    {WM_SIZE, 0, 0, 0,                                                                                  \
     AFX_MSG_CALL_(pThis_->OnSize((UINT)call_.wParam, LOWORD(call_.lParam), HIWORD(call_.lParam)); return TRUE;)},
// void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
#define ON_WM_GETMINMAXINFO()                                                                           \
    {WM_GETMINMAXINFO, 0, 0, 0,                                                                         \
     AFX_MSG_CALL_(pThis_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call_.lParam)); return TRUE;)},
// BOOL OnEraseBkgnd(CDC* pDC)
#define ON_WM_ERASEBKGND()                                                                              \
    {WM_ERASEBKGND, 0, 0, 0,                                                                            \
     AFX_MSG_CALL_(call_.lResult = pThis_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call_.wParam))); \
                   return TRUE;)},
// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                                           \
    {WM_QUERYDRAGICON, 0, 0, 0,                                                                         \
     AFX_MSG_CALL_(call_.lResult = reinterpret_cast<LRESULT>(pThis_->OnQueryDragIcon()); return TRUE;)},
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor): every WM_CTLCOLORxxx message, with its kind.
#define ON_WM_CTLCOLOR()                                                                                \
    {WM_CTLCOLOR, 0, 0, 0,                                                                              \
     AFX_MSG_CALL_(call_.lResult = reinterpret_cast<LRESULT>(pThis_->OnCtlColor(                        \
                       CDC::FromHandle(reinterpret_cast<HDC>(call_.wParam)),                            \
                       CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)), call_.nID));             \
                   return TRUE;)},

// ---------------------------------------------------------------------------------------------------
// Command target: the root of everything that has a message map.

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode: the control notification code) or, with HIWORD(nCode) == WM_NOTIFY, a
    // notification (pExtra: AFX_NOTIFY*) through the message map. TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, counted per library: each Begin shows it, the last End puts back the cursor
    // that was shown before the first Begin.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of this object's maps (own map first) that matches, or NULL.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

// ---------------------------------------------------------------------------------------------------
// Drawing objects. An object made here (Create..., Load...) owns its handle and deletes it; FromHandle
// gives a temporary wrapper that owns nothing and lives until the library's next idle time.

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    HGDIOBJ m_hObject;

    CGdiObject() : m_hObject(NULL) {}
    ~CGdiObject() override;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    BOOL CreateStockObject(int nIndex);
};

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)
public:
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
    static CFont* FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }

    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNCREATE(CBitmap)
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }

    // From the current resource module (AfxGetResourceHandle).
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNCREATE(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor); // throws CResourceException when the brush cannot be made
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
    static CBrush* FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }

    BOOL CreateSolidBrush(COLORREF crColor);
};

// A device context. One made here (CreateCompatibleDC) is deleted with the object; an attached or
// temporary one is not.
class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    HDC m_hDC;
    HDC m_hAttribDC;

    CDC() : m_hDC(NULL), m_hAttribDC(NULL) {}
    ~CDC() override;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Each answers the object that was selected before, as a temporary wrapper.
    CGdiObject* SelectObject(CGdiObject* pObject);
    CFont* SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont))); }
    CBitmap* SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap))); }
    CBrush* SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush))); }
    CGdiObject* SelectStockObject(int nIndex);

    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }

    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != NULL ? pSrcDC->m_hDC : NULL, xSrc, ySrc, dwRop);
    }
    void FillRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::FillRect(m_hDC, lpRect, pBrush != NULL ? static_cast<HBRUSH>(pBrush->m_hObject) : NULL);
    }
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
};

// The painting context of one WM_PAINT (BeginPaint in the constructor, EndPaint in the destructor).
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd); // throws CResourceException when painting cannot begin
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// ---------------------------------------------------------------------------------------------------
// Windows.
//
// A CWnd is bound to a window handle in one of two ways. Attach puts the pair into the library's
// permanent map only: FromHandlePermanent then finds the object, but the window's messages keep going
// to its own procedure (a host window wrapped without being owned). SubclassWindow, Create and the
// dialog creations also route the window's messages through the object: the library's window
// procedure calls WindowProc, which offers each message to OnWndMsg (the message map) and hands what
// is left to DefWindowProc, the window's previous procedure. Windows made by Create are routed from
// the first message after creation (messages sent while the window is being made go to its class
// procedure alone). The permanent map belongs to the library that this copy of the class library is
// linked into: another plug-in does not see these objects.
//
// FromHandle answers the permanent object, or else a temporary CWnd that lives until the library's
// next idle time (CWinApp::OnIdle with a count of 1).

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd;

    CWnd();
    // Destroys a window that is still bound to this object.
    ~CWnd() override;

    // Calling a member through a NULL pointer is not allowed here (unlike the original library's habit):
    // test the pointer first.
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // FALSE when hWndNew is NULL or already has a permanent object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // A NULL class name is a plain window class of this library. When creation fails, PostNcDestroy
    // has run (as for a destroyed window): an object that deletes itself there is gone.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = NULL);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;

    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();

    CWnd* SetFocus();
    static CWnd* GetFocus();

    // The message box owned by this window; a NULL caption is the application title.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);

    // Records whether tool tips are wanted for this window's tools. The tips the plug-ins show come
    // from their toolbars' own tool-tip controls, which ask the toolbar's parent (TTN_NEEDTEXT).
    BOOL EnableToolTips(BOOL bEnable = TRUE);

    // Dialog data exchange: FALSE when a check failed (the user has been told, and the focus is back
    // on the control). Control notifications to this window are ignored while it runs.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers pMsg to PreTranslateMessage of the permanent objects from pMsg->hwnd up through its parents
    // to hWndStop (NULL: to the top); TRUE when one of them consumed it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Offers a notification this control sent to its parent to the control's OnChildNotify.
    BOOL SendChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    WNDPROC m_pfnSuper; // the window's procedure before it was routed here; NULL: DefWindowProc
    BOOL m_bRouted;     // the window's messages come through this object
    BOOL m_bToolTips;

    // Offers the message to the message map: WM_COMMAND through OnCommand, WM_NOTIFY through OnNotify,
    // WM_CTLCOLORxxx as WM_CTLCOLOR with its kind, everything else by message number. TRUE with
    // *pResult when handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone (its last message, WM_NCDESTROY, has been processed and the
    // object detached); the place where an object that belongs to its window deletes itself.
    virtual void PostNcDestroy();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // OnNotify's routing with the id given: nothing while this window's data exchange runs, then the
    // sending control's OnChildNotify, then the message map by nID. For an OnNotify override that routes
    // by another id (a toolbar answering its tool tips by the tool id in wParam).
    BOOL DispatchNotify(UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A control's own chance at the notification (WM_COMMAND, WM_NOTIFY) it sends to its parent, before
    // the parent's message map; TRUE keeps it from the parent. By default none is taken.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The default processing of the message being handled.
    LRESULT Default();

    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

// The window procedure of every routed window of this library.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------
// Dialog data exchange.
//
// DoDataExchange calls DDX_ functions, each followed by the DDV_ checks of the same control. With
// m_bSaveAndValidate the DDX_ function reads the control into the member first and the check then
// tests the member, so a failed check leaves the entered value in the member. A failed read or check
// shows the standard message in the class library's message box, puts the focus back on the control
// (selecting an edit's text) and ends the exchange: UpdateData answers FALSE.

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl;
    BOOL m_bEditLastControl;

    // The control nIDC of the dialog, remembered as the one a failure returns to. Throws
    // CNotSupportedException when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// ---------------------------------------------------------------------------------------------------
// Dialogs

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // Template-less, for a modeless dialog: the template is named at Create.
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // A modeless dialog from the template of the current resource module (AfxGetResourceHandle).
    // When creation fails, PostNcDestroy has run (see CWnd::Create).
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);

    // Runs the dialog modally; answers the EndDialog result, or -1 when it could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Runs the data exchange into the controls; answers TRUE (the focus goes to the first control).
    virtual BOOL OnInitDialog();
    // OK: the data exchange from the controls, and when it succeeds EndDialog(IDOK).
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LPCTSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The library's dialog colours (CWinApp::SetDialogBkColor) for the dialog and its statics and
    // buttons; everything else takes the default.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------------------
// Standard controls: thin wrappers over the control messages.

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, STM_GETICON, 0, 0)); }
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int nCheck) { ::SendMessageA(m_hWnd, BM_SETCHECK, nCheck, 0); }
    UINT GetState() const { return static_cast<UINT>(::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0)); }
    void SetState(BOOL bHighlight) { ::SendMessageA(m_hWnd, BM_SETSTATE, bHighlight, 0); }
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText) { ::SendMessageA(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText)); }
    void LimitText(int nChars = 0) { ::SendMessageA(m_hWnd, EM_LIMITTEXT, nChars, 0); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_SETREADONLY, bReadOnly, 0)); }
    BOOL GetModify() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0)); }
    void SetModify(BOOL bModified = TRUE) { ::SendMessageA(m_hWnd, EM_SETMODIFY, bModified, 0); }
};

// Indexes are zero-based; LB_ERR (-1) answers a failure or "none".
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return Send(LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return Send(LB_GETCURSEL, 0, 0); }
    int SetCurSel(int nSelect) { return Send(LB_SETCURSEL, nSelect, 0); }
    int GetTopIndex() const { return Send(LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return Send(LB_SETTOPINDEX, nIndex, 0); }
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return Send(LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)); }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return Send(LB_GETTEXTLEN, nIndex, 0); }
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(Send(LB_GETITEMDATA, nIndex, 0)); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return Send(LB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData)); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return Send(LB_SETTABSTOPS, nTabStops, reinterpret_cast<LPARAM>(rgTabStops)); }
    int AddString(LPCTSTR lpszItem) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)); }
    int InsertString(int nIndex, LPCTSTR lpszItem) { return Send(LB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszItem)); }
    int DeleteString(UINT nIndex) { return Send(LB_DELETESTRING, nIndex, 0); }
    void ResetContent() { Send(LB_RESETCONTENT, 0, 0); }
    int FindString(int nStartAfter, LPCTSTR lpszItem) const { return Send(LB_FINDSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszItem)); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return Send(LB_FINDSTRINGEXACT, nIndexStart, reinterpret_cast<LPARAM>(lpszFind)); }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) { return Send(LB_SELECTSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszItem)); }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam)); }
};

// Indexes are zero-based; CB_ERR (-1) answers a failure or "none".
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return Send(CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return Send(CB_GETCURSEL, 0, 0); }
    int SetCurSel(int nSelect) { return Send(CB_SETCURSEL, nSelect, 0); }
    int GetLBText(int nIndex, LPTSTR lpszText) const { return Send(CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(lpszText)); }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return Send(CB_GETLBTEXTLEN, nIndex, 0); }
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(Send(CB_GETITEMDATA, nIndex, 0)); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return Send(CB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData)); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    int AddString(LPCTSTR lpszString) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)); }
    int InsertString(int nIndex, LPCTSTR lpszString) { return Send(CB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszString)); }
    int DeleteString(UINT nIndex) { return Send(CB_DELETESTRING, nIndex, 0); }
    void ResetContent() { Send(CB_RESETCONTENT, 0, 0); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return Send(CB_FINDSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszString)); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return Send(CB_FINDSTRINGEXACT, nIndexStart, reinterpret_cast<LPARAM>(lpszFind)); }
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return Send(CB_SELECTSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszString)); }
    void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, bShowIt, 0); }
    BOOL GetDroppedState() const { return Send(CB_GETDROPPEDSTATE, 0, 0); }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam)); }
};

// ---------------------------------------------------------------------------------------------------
// The application object.
//
// Each library that links the class library has exactly one, a global object of a class derived from
// CWinApp. Its constructor makes it the library's application (AfxGetApp). When the library is loaded
// the library's entry sets the instance handle, makes the library's own module the resource source,
// takes the application title, and runs InitInstance; a FALSE InitInstance fails the load (ExitInstance
// then runs at once). When the library is unloaded the entry runs ExitInstance.

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A NULL name takes the title from the library's string AFX_IDS_APP_TITLE (0xE000), or else the
    // library's file name without its extension.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    LPCTSTR m_pszAppName; // the application title: the caption of the library's message boxes
    HINSTANCE m_hInstance;
    CWnd* m_pMainWnd;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The dialog-key translation of the library's windows: the message's window and its parents are
    // offered the message (CWnd::WalkPreTranslateTree). TRUE when it was consumed.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Idle processing: a count of 0 asks for more (TRUE); 1 frees the temporary objects and answers
    // FALSE, as does any higher count.
    virtual BOOL OnIdle(LONG lCount);
    // What a window procedure answers when a handler let a class-library exception out: the exception
    // is reported (a check that failed has already told the user), WM_CREATE answers -1.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // nCode 1 begins, -1 ends, 0 shows the wait cursor again.
    virtual void DoWaitCursor(int nCode);

    // The background and text colours of the library's dialogs and of their statics and buttons.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));

    // Icons and cursors of the current resource module; the standard ones of the system.
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

protected:
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// The application title; NULL when the library has no application object.
LPCTSTR AfxGetAppName();
CWnd* AfxGetMainWnd();
// The library's own module; before the library's entry has run, the program's.
HINSTANCE AfxGetInstanceHandle();
// Where the library loads its dialogs, strings, bitmaps and icons from: by default its own module.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// The class library's message box: the application title as caption, owned by the active window of
// the library's thread (the top-level window that holds it). Answers the button pressed.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Temporary objects (FromHandle) stay alive while the temporary maps are locked.
void AfxLockTempMaps();
// Unlocks; when no lock is left (and bDeleteTemps), deletes the temporary objects. TRUE when deleted.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
