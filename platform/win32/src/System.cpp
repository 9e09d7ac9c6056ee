// Message boxes, the save-file dialog, WinHelp, beeps, cursors, system colours and metrics, errors,
// strings and rectangles.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

#include "Gdi.h"
#include "Hooks.h"
#include "User.h"

using namespace win32impl;

namespace {

// Kept as one value for the whole process, not one per thread. The functions here write it only on
// failure, so a success leaves the previous error in place. Read it only after a call has reported
// failure.
DWORD g_lastError = 0;
// Separate from g_lastError. GetSaveFileNameA zeroes it on entry, so a FALSE result with 0 here
// means the dialog was cancelled, while a non-zero value means the call itself failed.
DWORD g_dialogError = 0;
HCURSOR g_cursor = nullptr;

// The order is the left-to-right button order, and MessageBoxA picks the default by position in
// it, so reordering a list changes the answers. The list has at least one entry, which makes index
// 0 a valid fallback.
std::vector<int> Buttons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// Stops at max even when no NUL has been found, so a fixed-size buffer that is full to the brim is
// not read past its end. With max 4, "abcdef" gives "abcd"; null gives an empty string.
std::string Bounded(const char* text, size_t max)
{
    if (!text)
        return "";
    size_t n = 0;
    while (n < max && text[n])
        ++n;
    return std::string(text, n);
}

}  // namespace

namespace win32impl {

// Built on the first call and shared from then on. Callers hold a reference, so records appended
// here are what the accessors in TestApi.cpp return, and Reset() clears them by assigning a new
// Hooks to the same object.
Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

std::string CursorName(HCURSOR cursor)
{
    const UserImage* image = FindUserImage(cursor);
    return image ? image->name : "";
}

void NoteCursor(HCURSOR cursor) { TheHooks().cursorChanges.push_back(CursorName(cursor)); }

}  // namespace win32impl

// ---- Message boxes, help, beeps, cursors ----

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // A null owner is accepted, but a handle that is no longer a window fails before messages are
    // pumped, the hook runs or a record is made.
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::vector<int> buttons = Buttons(type);
    // The default-button bits hold a zero-based position: MB_DEFBUTTON2 is 0x100, and shifting
    // right by 8 gives 1, which with MB_YESNOCANCEL selects IDNO. A position past the end, such as
    // the third button of an OK box, falls back to the first.
    size_t def = (type & MB_DEFMASK) >> 8;
    win32test::MessageBoxRecord record{owner, text ? text : "", caption ? caption : "Error", type,
                                       buttons[def < buttons.size() ? def : 0]};
    // The box's own message loop runs what is posted while it is up, as a modal dialog's does.
    MSG msg;
    // Looks without removing first, so that WM_QUIT stays in the queue for the caller's own
    // message loop to find.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageA(&msg);
    }
    // The hook is copied before the call, so a hook that installs another one while it runs does
    // not destroy the function being executed. Without a hook the default button chosen above
    // stays as the answer.
    if (win32test::MessageBoxHook hook = TheHooks().messageBoxHook)
        record.answer = hook(record);
    // Stored only once the answer is final. A box opened by a dispatched message or by the hook is
    // therefore listed before the box that was already up.
    TheHooks().messageBoxes.push_back(record);
    return record.answer;
}

BOOL WINAPI MessageBeep(UINT type)
{
    TheHooks().beeps.push_back(type);
    return TRUE;
}

BOOL WINAPI WinHelpA(HWND hwnd, LPCSTR helpFile, UINT command, ULONG_PTR data)
{
    TheHooks().helpCalls.push_back(win32test::HelpRecord{hwnd, helpFile ? helpFile : "", command, data});
    return TRUE;
}

// Each call is noted, even when the cursor does not change, so the log counts calls and not
// transitions. The previous handle is returned so that a caller can restore it.
HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    NoteCursor(cursor);
    return previous;
}

HCURSOR WINAPI GetCursor(void) { return g_cursor; }

// The classic colour scheme.
DWORD WINAPI GetSysColor(int index)
{
    // Positions are the COLOR_* indices, so entries cannot be reordered or dropped. COLOR_WINDOW
    // is 5 and gives white; COLOR_BTNFACE is 15 and gives the 192 grey.
    static const COLORREF colors[] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225)};
    // The 0 for an unknown index is also the value of black, so a caller cannot tell the two
    // apart.
    if (index < 0 || index >= static_cast<int>(sizeof colors / sizeof colors[0]))
        return 0;
    return colors[index];
}

// A 1280 x 1024 screen with the classic frame sizes.
int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return 1280;
    case SM_CYSCREEN:
        return 1024;
    case SM_CYFULLSCREEN:
        // The screen height less one 19-pixel caption, which leaves 1005.
        return 1024 - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXMAXTRACK:
    case SM_CXMAXIMIZED:
        // A maximised window hangs over the screen by its 4-pixel frame on both sides, hence 8
        // more than the screen in each direction. Keep this in step with SM_CXFRAME and
        // SM_CYFRAME.
        return 1280 + 8;
    case SM_CYMAXTRACK:
    case SM_CYMAXIMIZED:
        return 1024 + 8;
    default:
        return 0;
    }
}

// ---- Save-file dialog ----

BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn)
{
    g_dialogError = 0;
    // Two structure sizes are accepted, the current one and the shorter version 400 layout. The
    // size is tested before other fields are read, since it tells which layout the caller passed.
    if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400)) {
        g_dialogError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || (ofn->hwndOwner && !IsWindow(ofn->hwndOwner))) {
        g_dialogError = CDERR_INITIALIZATION;
        return FALSE;
    }
    win32test::FileDialogRecord record{};
    record.owner = ofn->hwndOwner;
    record.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    // lpstrFile is both input and output, so the proposed name has to be copied out before the
    // chosen path overwrites it.
    record.initialFile = Bounded(ofn->lpstrFile, ofn->nMaxFile);
    record.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    record.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    record.flags = ofn->Flags;
    // The filter is a run of description and pattern pairs, each string NUL-ended, closed by an
    // empty string. For "Text\0*.txt\0\0" the pointer moves 5 to the pattern, then 6 to the
    // closing NUL, where the loop ends.
    for (const char* p = ofn->lpstrFilter; p && *p;) {
        std::string description = p;
        p += description.size() + 1;
        std::string pattern = p;
        // When a description has no pattern after it, p already stands on the closing NUL; adding
        // 0 keeps it there instead of stepping beyond the list.
        p += pattern.size() + (*p ? 1 : 0);
        record.filters.emplace_back(description, pattern);
    }
    std::optional<std::string> answer;
    if (win32test::FileDialogHook hook = TheHooks().fileDialogHook)
        answer = hook(record);
    // No hook, no answer and an empty answer all count as Cancel: the request is recorded with no
    // result, and the dialog error stays 0.
    if (!answer || answer->empty()) {
        TheHooks().fileDialogs.push_back(record);
        return FALSE;
    }
    std::string path = *answer;
    // Both slash kinds separate directories. Later searches for a dot start at the file name, so a
    // dot in a directory does not count as an extension: "out.d/report" with default "txt" becomes
    // "out.d/report.txt".
    size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // A name typed without extension gets the default one, as the dialog adds it.
    if (!record.defaultExt.empty() && path.find('.', nameStart) == std::string::npos)
        path += "." + record.defaultExt;
    // The extra 1 is the terminating NUL. The test comes after the default extension is added,
    // since that can be what makes the path too long.
    if (path.size() + 1 > ofn->nMaxFile) {
        // Win32's answer: FALSE, and the size needed in the first two bytes of the buffer.
        if (ofn->nMaxFile >= 2) {
            WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
        }
        g_dialogError = FNERR_BUFFERTOOSMALL;
        TheHooks().fileDialogs.push_back(record);
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    // The last dot is used only when the name part has one. "/tmp/a.b.txt" has its name at 5 and
    // its last dot at 8, so nFileExtension is 9. Without a dot the offset is that of the closing
    // NUL.
    size_t dot = path.find('.', nameStart) == std::string::npos ? std::string::npos : path.rfind('.');
    ofn->nFileOffset = static_cast<WORD>(nameStart);
    ofn->nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0)
        lstrcpynA(ofn->lpstrFileTitle, path.c_str() + nameStart, static_cast<int>(std::min<DWORD>(ofn->nMaxFileTitle, INT_MAX)));
    record.result = path;
    TheHooks().fileDialogs.push_back(record);
    return TRUE;
}

DWORD WINAPI CommDlgExtendedError(void) { return g_dialogError; }

void WINAPI InitCommonControls(void) {}
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) { return init != nullptr; }

// ---- Kernel odds and ends ----

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferSize, LPSTR buffer)
{
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return 0;
    DWORD length = static_cast<DWORD>(std::strlen(cwd));
    // A call without a buffer asks for the size, which counts the NUL.
    if (!buffer || bufferSize == 0)
        return length + 1;
    // Too small: Win32 answers the size needed; the buffer still gets a cut, NUL-ended text.
    lstrcpynA(buffer, cwd, static_cast<int>(std::min<DWORD>(bufferSize, INT_MAX)));
    // The result excludes the NUL on success and includes it when the buffer is too small. For
    // "/tmp", a buffer of 5 returns 4, while a buffer of 4 returns 5 and holds "/tm".
    return length < bufferSize ? length : length + 1;
}

DWORD WINAPI GetLastError(void) { return g_lastError; }
void WINAPI SetLastError(DWORD error) { g_lastError = error; }

int WINAPI MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product of two 32-bit values needs 64 bits; multiplying as int would overflow before the
    // division could bring it back into range.
    long long product = static_cast<long long>(number) * numerator;
    long long d = denominator;
    // Moves the sign into the product, so the rounding below has to look at one sign only.
    if (d < 0) {
        product = -product;
        d = -d;
    }
    // Half the divisor is added in the direction of the sign, because C++ division cuts toward
    // zero. 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7 * 1 / 2 becomes (-7 - 1) / 2 = -4.
    long long result = (product >= 0 ? product + d / 2 : product - d / 2) / d;  // half away from zero
    // An overflow gives -1, as a zero denominator does, and a true result of -1 looks the same.
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

// The code page is Latin-1: each byte is the character of the same value.
int WINAPI MultiByteToWideChar(UINT, DWORD, LPCSTR text, int length, LPWSTR wide, int wideSize)
{
    if (!text || wideSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative length means NUL-ended text, and the NUL is then converted and counted. With an
    // explicit length no terminator is added.
    int n = length < 0 ? static_cast<int>(std::strlen(text)) + 1 : length;
    if (wideSize == 0)
        return n;
    if (!wide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int copy = std::min(n, wideSize);
    // The cast through unsigned char keeps high bytes positive: 0xE9 becomes 0x00E9, where a
    // signed char would widen to 0xFFE9.
    for (int i = 0; i < copy; ++i)
        wide[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
    // A cut result is still NUL-ended, at the cost of its last character: "abc" with length -1
    // needs 4, so a buffer of 3 ends up with "ab" and the call returns 0.
    if (copy < n) {
        wide[wideSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return n;
}

int WINAPI WideCharToMultiByte(UINT, DWORD, LPCWSTR wide, int length, LPSTR text, int textSize, LPCSTR defaultChar,
                               LPBOOL usedDefault)
{
    if (!wide || textSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int n = length;
    if (n < 0)
        for (n = 0; wide[n]; ++n) {
        }
    if (length < 0)
        ++n;
    if (usedDefault)
        *usedDefault = FALSE;
    if (textSize == 0)
        return n;
    if (!text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int copy = std::min(n, textSize);
    for (int i = 0; i < copy; ++i) {
        // Latin-1 ends at 0xFF. A character above it becomes the caller's default character, or
        // '?', and sets the flag that was cleared before the loop.
        if (wide[i] > 0xFF) {
            text[i] = defaultChar ? *defaultChar : '?';
            if (usedDefault)
                *usedDefault = TRUE;
        } else {
            text[i] = static_cast<char>(wide[i]);
        }
    }
    if (copy < n) {
        text[textSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return n;
}

int WINAPI lstrlenA(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src)
{
    if (!dst || !src)
        return nullptr;
    return std::strcpy(dst, src);
}

// dstSize counts the NUL, so 5 copies at most 4 characters. A null source gives an empty string,
// and a size of 0 or less leaves dst untouched. GetSaveFileNameA and GetCurrentDirectoryA rely on
// the guaranteed terminator.
LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int dstSize)
{
    if (!dst || dstSize <= 0)
        return dst;
    int i = 0;
    for (; src && i < dstSize - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

int WINAPI lstrcmpA(LPCSTR a, LPCSTR b)
{
    // Null compares as an empty string, and the sign of strcmp is narrowed to exactly -1, 0 or 1.
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b)
{
    // std::tolower takes values in the unsigned char range, so plain char bytes from 0x80 up must
    // not reach it as negative numbers.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++p, ++q) {
        int x = std::tolower(*p), y = std::tolower(*q);
        if (x != y)
            return x < y ? -1 : 1;
        // Both characters are equal at this point, so one zero means that both strings ended
        // together.
        if (!x)
            return 0;
    }
}

// ---- Rectangles ----

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

// Null counts as empty, as does a rectangle with zero or negative width or height. IntersectRect
// and UnionRect build on this test.
BOOL WINAPI IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL WINAPI EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// The right and bottom edges lie outside: for left 0 and right 10, x = 9 is inside and x = 10 is
// not. Adjacent rectangles therefore do not share a point.
BOOL WINAPI PtInRect(const RECT* rect, POINT p)
{
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each side moves by the amount, so the width changes by twice dx. Negative amounts shrink the
// rectangle and can turn it inside out, which IsRectEmpty reports as empty.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Worked out in a local, so dst may be the same rectangle as a or b. Spans 0..10 and 5..15
    // give 5..10; 0..10 and 10..20 only touch, giving 10..10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // An empty rectangle is left out of the union, or one at 0,0 would stretch the result to the
    // origin. When both are empty, dst receives b and the result is FALSE.
    if (IsRectEmpty(a))
        return CopyRect(dst, b) && !IsRectEmpty(b);
    if (IsRectEmpty(b))
        return CopyRect(dst, a);
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}
