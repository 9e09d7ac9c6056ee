// GDI: what device contexts record, object selection and deletion, and the counting that shows leaks.
#include <gmock/gmock.h>

#include "TestSupport.h"

using win32test::DrawOp;

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// Each test doubles as a leak check: the object count taken at the end of SetUp must be reached
// again by TearDown. A test that adds an object or a context must release it before its body ends,
// even when it checks something else.
class GdiTest : public w32t::Win32Test {
protected:
    void SetUp() override
    {
        // Created before the baseline is taken, so anything the window itself holds does not count
        // as a leak. Without WS_VISIBLE it stays hidden, and the tests draw on it directly.
        window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, Self(), nullptr);
        baseline = win32test::GdiObjectCount();
    }
    void TearDown() override
    {
        // Compared before the base teardown runs, so the count is what the test body itself left
        // behind.
        EXPECT_EQ(win32test::GdiObjectCount(), baseline) << "a GDI object leaked";
        w32t::Win32Test::TearDown();
    }
    HWND window = nullptr;
    int baseline = 0;
};

TEST_F(GdiTest, TextOutRecordsPositionFontAndColours)
{
    HDC dc = GetDC(window);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // The previous font is kept because it has to go back into the context before the new one can
    // be given up. A fresh context starts with the system font.
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(old, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SetTextColor(dc, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    // The count wins over the string's length: 3 of the six characters are drawn, so "abc" is
    // recorded.
    EXPECT_TRUE(TextOutA(dc, 5, 6, "abcdef", 3));
    // The operations can be read from the context while it is still held; after ReleaseDC the test
    // reads them from the window's log.
    std::vector<DrawOp> live = win32test::Recording(dc);
    ASSERT_EQ(live.size(), 1u);
    // Takes the created font out of the context, so that the DeleteObject near the end can
    // succeed.
    SelectObject(dc, old);
    // A count of -1 is refused, not taken as "up to the NUL".
    EXPECT_FALSE(TextOutA(dc, 0, 0, "x", -1));
    ReleaseDC(window, dc);
    const DrawOp& op = win32test::DrawLog(window).at(0);
    EXPECT_EQ(op.kind, DrawOp::Text);
    EXPECT_EQ(op.text, "abc");
    EXPECT_EQ(op.x, 5);
    EXPECT_EQ(op.y, 6);
    EXPECT_EQ(op.fontFace, "Arial");
    EXPECT_EQ(op.fontHeight, -11);
    EXPECT_EQ(op.fontWeight, FW_BOLD);
    EXPECT_EQ(op.textColor, RGB(255, 0, 0));
    EXPECT_EQ(op.bkColor, RGB(0, 0, 255));
    EXPECT_EQ(op.bkMode, TRANSPARENT);
    EXPECT_TRUE(DeleteObject(font));
    // Comes after the last check on op, which refers into the log that is emptied here.
    win32test::ClearDrawLog(window);
    EXPECT_TRUE(win32test::DrawLog(window).empty());
}

TEST_F(GdiTest, BitBltFromAMemoryContextRecordsTheBitmapResource)
{
    HBITMAP bitmap = LoadBitmapA(Self(), MAKEINTRESOURCE(w32t::kToolbarBitmap));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 200);
    EXPECT_EQ(bm.bmHeight, 16);
    HDC dc = GetDC(window);
    HDC mem = CreateCompatibleDC(dc);
    HDC other = CreateCompatibleDC(dc);
    // The bitmap that was in the memory context is kept for the swap back further down; without
    // that swap the loaded bitmap could not be deleted.
    HGDIOBJ old = SelectObject(mem, bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);  // one context at a time
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);     // and only a memory context
    // Copies a 20 by 16 cell out of the 200 pixel wide strip. Source x 40 is the third cell, since
    // the first two cover 0 to 19 and 20 to 39.
    EXPECT_TRUE(BitBlt(dc, 1, 2, 20, 16, mem, 40, 0, SRCCOPY));
    EXPECT_FALSE(DeleteObject(bitmap));  // still selected
    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(other);
    DeleteDC(mem);
    ReleaseDC(window, dc);
    const DrawOp& op = win32test::DrawLog(window).at(0);
    EXPECT_EQ(op.kind, DrawOp::Bitmap);
    // A resource with a numeric id is recorded as "#" and the decimal number.
    EXPECT_EQ(op.image, "#189");
    EXPECT_EQ(op.cx, 20);
}

TEST_F(GdiTest, DrawIconAndFillRectAreRecorded)
{
    HDC dc = GetDC(window);
    HICON icon = LoadIconA(Self(), MAKEINTRESOURCE(w32t::kIcon));
    EXPECT_TRUE(DrawIcon(dc, 3, 4, icon));
    // The handle is made up. The log size of 2 checked below shows that the refused call recorded
    // nothing.
    EXPECT_FALSE(DrawIcon(dc, 3, 4, reinterpret_cast<HICON>(0x99)));
    RECT r{0, 0, 10, 5};
    // A system colour index plus one, cast to a brush, names that colour without creating an
    // object, so there is nothing to delete. The plus one keeps index 0 apart from a null brush.
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
    ReleaseDC(window, dc);
    const auto& log = win32test::DrawLog(window);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, DrawOp::Icon);
    EXPECT_EQ(log[0].image, "#3547");
    // DrawIcon takes no size; the width recorded is the standard icon width of 32.
    EXPECT_EQ(log[0].cx, 32);
    EXPECT_EQ(log[1].kind, DrawOp::Fill);
    EXPECT_EQ(log[1].brushColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(log[1].cx, 10);
}

TEST_F(GdiTest, EveryCreatedObjectIsCountedUntilDeleted)
{
    HFONT font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier");
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    HBITMAP bitmap = LoadBitmapA(Self(), "strip");
    HDC mem = CreateCompatibleDC(nullptr);
    // Font, brush, bitmap and memory context make the four; contexts are counted along with the
    // other objects.
    EXPECT_EQ(win32test::GdiObjectCount(), baseline + 4);
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_MEMDC), 1);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_FALSE(DeleteObject(mem));  // a context goes with DeleteDC
    // The casts give the braced list a single element type, which the loop needs because the three
    // handles are declared with different types.
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(bitmap)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_FALSE(DeleteObject(font));  // twice
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    // 99 is not the index of a stock object.
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST_F(GdiTest, GetObjectCopiesWhatFitsAndAnswersTheSizeForNoBuffer)
{
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0,
                             "A face name that is much longer than thirty-one characters");
    // With no buffer the call copies nothing and answers how many bytes the full record takes.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    // lfFaceName has 32 characters including the NUL, so the first 31 of the long name remain,
    // ending at "longer".
    EXPECT_EQ(std::string(lf.lfFaceName), "A face name that is much longer");
    // lfHeight is the first member of LOGFONTA, so a buffer of just one LONG receives exactly the
    // height.
    LONG height = 0;
    EXPECT_EQ(GetObjectA(font, sizeof height, &height), static_cast<int>(sizeof height));
    EXPECT_EQ(height, -13);
    DeleteObject(font);
}

TEST_F(GdiTest, PaintingErasesWithTheClassBrushOnceThenTheWindowIsValid)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = Self();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "W32Painted";
    RegisterClassA(&wc);
    // Being visible from the start leaves the window in need of painting, and the pump below
    // delivers that. DefWindowProcA does the paint, so the one recorded fill is the erase with the
    // class brush across the 50 pixel width.
    HWND w = CreateWindowExA(0, "W32Painted", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr, Self(), nullptr);
    EXPECT_GE(win32test::PumpMessages(), 1);
    const auto& log = win32test::DrawLog(w);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, DrawOp::Fill);
    EXPECT_EQ(log[0].brushColor, RGB(192, 192, 192));
    EXPECT_EQ(log[0].cx, 50);
    // Painting made the window valid, so no further paint message is waiting. If it were not
    // validated, paint messages would keep coming.
    EXPECT_EQ(win32test::PumpMessages(), 0);
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_DC), 0);  // the paint context went with EndPaint
}

TEST_F(GdiTest, BadContextsAndObjectsAnswerFailure)
{
    // A made-up value that no call handed out. Each function below has its own way to report it:
    // FALSE, 0, null or CLR_INVALID.
    auto bad = reinterpret_cast<HDC>(0x4321);
    EXPECT_FALSE(TextOutA(bad, 0, 0, "x", 1));
    EXPECT_EQ(SetBkMode(bad, TRANSPARENT), 0);
    // Failure cannot be 0 here, because 0 is the colour black and a valid previous colour.
    EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(bad, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_FALSE(BitBlt(bad, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(GetObjectA(bad, 0, nullptr), 0);
    EXPECT_FALSE(DeleteDC(bad));
    EXPECT_FALSE(ReleaseDC(window, bad));
    EXPECT_EQ(CreateCompatibleDC(bad), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    HDC dc = GetDC(window);
    // 7 is neither TRANSPARENT nor OPAQUE, so the mode is refused even on a good context.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(window, dc);
}

}  // namespace
