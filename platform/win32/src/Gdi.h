// GDI objects, device contexts that record what is drawn, and the icons and cursors (USER objects).
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <win32_test.h>

namespace win32impl {

struct GdiObject {
    DWORD type = 0;  // OBJ_FONT, OBJ_BRUSH, OBJ_PEN, OBJ_BITMAP, OBJ_DC, OBJ_MEMDC
    bool stock = false;
    LOGFONTA font{};
    COLORREF color = 0;
    bool nullBrush = false;
    int width = 0;
    int height = 0;
    std::string image;  // a bitmap's resource name
    HDC selectedInto = nullptr;
    // Device contexts
    HWND window = nullptr;
    HGDIOBJ curFont = nullptr;
    HGDIOBJ curBrush = nullptr;
    HGDIOBJ curPen = nullptr;
    HGDIOBJ curBitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    std::vector<win32test::DrawOp> ops;
};

GdiObject* FindGdi(HGDIOBJ handle);
HDC CreateWindowDc(HWND hwnd);
// Moves what the context drew into its window's draw log and deletes it.
bool ReleaseWindowDc(HDC dc);
HBITMAP CreateResourceBitmap(const std::string& name, int width, int height);
int LiveGdiObjects(DWORD type);  // 0: all kinds

struct UserImage {
    bool cursor = false;
    HINSTANCE module = nullptr;
    std::string name;  // "#3547", a resource name, or "IDI_HAND" / "IDC_WAIT" for the system's
    int width = 0;
    int height = 0;
};
// One handle per resource, as LoadIcon and LoadCursor share them.
HICON UserImageHandle(const UserImage& image);
const UserImage* FindUserImage(HICON icon);

}  // namespace win32impl
