// Drawing: the paint context, icons and bitmaps from the resources, fonts, and that every drawing object
// made here is released.
#include "testapp.h"

namespace {

// Paints an icon and a bitmap, as a minimised view and a logo field do.
class CPaintWnd : public CWnd {
public:
    // Has to be loaded before the first paint, since OnPaint takes the size to copy from it. It is
    // released with the window object.
    CBitmap logo;

protected:
    afx_msg void OnPaint()
    {
        // Begins the paint on construction and ends it on destruction, which also validates the
        // window's update region.
        CPaintDC dc(this);
        dc.DrawIcon(4, 6, AfxGetApp()->LoadIcon(IDI_APP));
        CDC memDC;
        memDC.CreateCompatibleDC(&dc);
        // The previous bitmap is kept so that it can be put back before memDC is destroyed. A
        // bitmap still selected into a context cannot be deleted properly.
        CBitmap* pOld = memDC.SelectObject(&logo);
        BITMAP bm = {};
        logo.GetBitmap(&bm);
        dc.BitBlt(10, 20, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        // Only the raw handle is kept, because the CDC wrapper may be a temporary one that does
        // not outlive the message.
        erasedWith = pDC->m_hDC;
        return TRUE;
    }
    afx_msg HCURSOR OnQueryDragIcon() { return AfxGetApp()->LoadIcon(IDI_APP); }

public:
    HDC erasedWith = NULL;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

using GdiTest = Win32Test;

TEST_F(GdiTest, PaintDrawsTheIconAndCopiesTheBitmap)
{
    // Counted before the inner scope, so that the destructors of the window and its bitmap have
    // run when the count is compared again.
    int before = win32test::GdiObjectCount();
    {
        CPaintWnd wnd;
        ASSERT_TRUE(wnd.logo.LoadBitmap(IDB_LOGO));
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "Paint", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
        win32test::PaintTree(wnd.m_hWnd);
        const std::vector<win32test::DrawOp>& ops = win32test::DrawLog(wnd.m_hWnd);
        ASSERT_EQ(2u, ops.size());
        EXPECT_EQ(win32test::DrawOp::Icon, ops[0].kind);
        EXPECT_EQ("#165", ops[0].image);
        EXPECT_EQ(4, ops[0].x);
        EXPECT_EQ(6, ops[0].y);
        EXPECT_EQ(win32test::DrawOp::Bitmap, ops[1].kind);
        EXPECT_EQ("#164", ops[1].image);
        EXPECT_EQ(10, ops[1].x);
        // 48 by 32 is the size given for IDB_LOGO in the resource table, reached through GetBitmap
        // in OnPaint.
        EXPECT_EQ(48, ops[1].cx);
        EXPECT_EQ(32, ops[1].cy);
        EXPECT_EQ(reinterpret_cast<LRESULT>(AfxGetApp()->LoadIcon(IDI_APP)),
                  ::SendMessageA(wnd.m_hWnd, WM_QUERYDRAGICON, 0, 0));
    }
    // In MFC the idle call with count 1 frees temporary wrappers, such as the one SelectObject
    // returns for the old bitmap.
    AfxGetApp()->OnIdle(1);
    EXPECT_EQ(before, win32test::GdiObjectCount()); // bitmap and memory context released
}

TEST_F(GdiTest, EraseBackgroundHandlerGetsTheContext)
{
    CPaintWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "Erase", WS_POPUP, 0, 0, 20, 20, NULL, NULL));
    HDC dc = ::GetDC(wnd.m_hWnd);
    EXPECT_EQ(1, ::SendMessageA(wnd.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    EXPECT_EQ(dc, wnd.erasedWith);
    ::ReleaseDC(wnd.m_hWnd, dc);
}

TEST_F(GdiTest, FontIsMadeAsAskedAndDeletedWithItsObject)
{
    // Counts fonts alone, so other drawing objects cannot disturb the comparison.
    int fonts = win32test::GdiObjectCount(OBJ_FONT);
    {
        CFont font;
        ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, 500, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Small Fonts"));
        EXPECT_EQ(fonts + 1, win32test::GdiObjectCount(OBJ_FONT));
        LOGFONT lf = {};
        ASSERT_NE(0, font.GetLogFont(&lf));
        EXPECT_EQ(12, lf.lfHeight);
        EXPECT_EQ(500, lf.lfWeight);
        EXPECT_STREQ("Small Fonts", lf.lfFaceName);
        // The handle maps back to this very object and not to a temporary wrapper.
        EXPECT_EQ(&font, CFont::FromHandle(font));
    }
    EXPECT_EQ(fonts, win32test::GdiObjectCount(OBJ_FONT));
}

TEST_F(GdiTest, BrushAndDetachedHandleOutliveTheObject)
{
    HBRUSH hBrush;
    {
        CBrush brush(RGB(192, 192, 192));
        // Detach gives up ownership, so the destructor of brush deletes nothing and the test has
        // to delete the handle itself.
        hBrush = static_cast<HBRUSH>(brush.Detach());
    }
    LOGBRUSH lb = {};
    EXPECT_NE(0, ::GetObjectA(hBrush, sizeof(lb), &lb));
    EXPECT_EQ(RGB(192, 192, 192), lb.lbColor);
    ::DeleteObject(hBrush);
}

TEST_F(GdiTest, MissingBitmapLoadsNothing)
{
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(4321));
    EXPECT_EQ(nullptr, bitmap.m_hObject);
}

} // namespace
