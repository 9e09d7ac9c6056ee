/*
 * Handles an edit control's messages by changing two things: the window's text and the Edit state
 * attached to the window at WM_NCCREATE. Typing, the Delete key and EM_REPLACESEL all go through
 * ReplaceSelection, which applies the length limit, and then Changed, which notifies the parent
 * and asks for a repaint. WM_SETTEXT bypasses the limit by going through the default procedure. A
 * notification runs the parent's code, which may alter or destroy the control, so pointers and
 * handles have to be checked again after one.
 */
#include "Edit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win32impl {
namespace {

bool SingleLine(const Window* w) { return !(w->style & ES_MULTILINE); }

// EN_UPDATE comes before EN_CHANGE; a multi-line edit sends neither for WM_SETTEXT.
void Changed(HWND hwnd)
{
    NotifyParent(hwnd, EN_UPDATE);
    // The parent's handler for the notification just sent may have destroyed the edit, so the
    // handle is tested before each further use.
    if (IsAlive(hwnd))
        NotifyParent(hwnd, EN_CHANGE);
    if (IsAlive(hwnd))
        InvalidateRect(hwnd, nullptr, TRUE);
}

// Replaces the selection with text; an insertion beyond the limit is cut to the room left, and nothing
// at all fits: EN_MAXTEXT. Answers whether the text changed.
bool ReplaceSelection(HWND hwnd, const std::string& text, bool byOperator)
{
    // These live outside the lambda so that a second call to measure can refresh them all after
    // the parent has run.
    Window* w = nullptr;
    Edit* e = nullptr;
    UINT start = 0, end = 0;
    size_t room = 0;
    // The selection clipped to the text, and the room the limit leaves beside the rest of it.
    auto measure = [&]() {
        w = FindWindowObject(hwnd);
        e = ControlOf<Edit>(hwnd);
        if (!w || !e)
            return false;
        start = std::min<UINT>(std::min<UINT>(e->selStart, e->selEnd), static_cast<UINT>(w->text.size()));
        end = std::min<UINT>(std::max<UINT>(e->selStart, e->selEnd), static_cast<UINT>(w->text.size()));
        size_t kept = w->text.size() - (end - start);
        // With limit 5, text "abcd" and selection 1 to 3, two characters are kept and the room is
        // 3. Inserting "wxyz" is cut to "wxy", giving "awxyd" with the caret at 4. Text already
        // longer than the limit gives room 0, since the unsigned subtraction would wrap.
        room = e->limit > kept ? e->limit - kept : 0;
        return true;
    };
    if (!measure())
        return false;
    std::string insert = text.substr(0, std::min(room, text.size()));
    if (insert.size() < text.size()) {
        NotifyParent(hwnd, EN_MAXTEXT);
        // The parent may have changed the text, the selection or the limit meanwhile.
        if (!IsAlive(hwnd) || !measure())
            return false;
        // The cut text can shrink again if the parent left less room, but it does not grow back if
        // the parent raised the limit.
        insert.resize(std::min(room, insert.size()));
    }
    // An empty insertion with a selection still goes on, because it deletes the selected text;
    // this is how Backspace and Delete work.
    if (insert.empty() && start == end)
        return false;
    w->text.replace(start, end - start, insert);
    e->selStart = e->selEnd = start + static_cast<UINT>(insert.size());
    if (byOperator)
        e->modified = true;
    return true;
}

// Expects a live edit window, as EditProc has checked. Edits made here pass byOperator as true, so
// they set the modified flag.
void Character(HWND hwnd, char c)
{
    Window* w = FindWindowObject(hwnd);
    Edit* e = ControlOf<Edit>(hwnd);
    if (w->style & ES_READONLY)
        return;
    if (c == VK_BACK) {
        // With no selection, Backspace selects the character before the caret and lets
        // ReplaceSelection remove it: a caret at 3 becomes the selection 2 to 3. At position 0
        // nothing is selected and nothing is sent.
        if (e->selStart == e->selEnd && e->selStart > 0)
            e->selStart = std::min<UINT>(e->selStart, static_cast<UINT>(w->text.size())) - 1;
        if (e->selStart != e->selEnd && ReplaceSelection(hwnd, "", true))
            Changed(hwnd);
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20)
        return;  // no control characters in a single-line edit
    // The cast to unsigned char is needed because isdigit, toupper and tolower are undefined for
    // negative values, which a plain char above 0x7F can have.
    if ((w->style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c)))
        return;
    if (w->style & ES_UPPERCASE)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (w->style & ES_LOWERCASE)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ReplaceSelection(hwnd, std::string(1, c), true))
        Changed(hwnd);
}

// Mirrors Backspace in the other direction: with no selection it extends the end over the next
// character. At the end of the text there is nothing to extend over, so no notification goes out.
void DeleteKey(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    Edit* e = ControlOf<Edit>(hwnd);
    if (w->style & ES_READONLY)
        return;
    if (e->selStart == e->selEnd && e->selEnd < w->text.size())
        ++e->selEnd;
    if (e->selStart != e->selEnd && ReplaceSelection(hwnd, "", true))
        Changed(hwnd);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    // The state must exist before the lookup below. Messages that arrive without it get default
    // handling, while WM_NCCREATE itself continues to the default case of the switch.
    if (msg == WM_NCCREATE) {
        auto e = std::make_unique<Edit>();
        if (w->style & ES_PASSWORD)
            e->passwordChar = '*';
        w->control = std::move(e);
    }
    Edit* e = ControlOf<Edit>(hwnd);
    if (!e)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    UINT length = static_cast<UINT>(w->text.size());
    switch (msg) {
    case WM_SETTEXT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        // The selection and the modified flag are reset before Changed, so a parent that queries
        // the edit from its handler sees the new state. Changed comes last because the edit may be
        // gone afterwards.
        e->selStart = e->selEnd = 0;
        e->modified = false;
        if (SingleLine(w))
            Changed(hwnd);
        return TRUE;
    case WM_CHAR:
        Character(hwnd, static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE)
            DeleteKey(hwnd);
        else if (wParam == VK_HOME)
            e->selStart = e->selEnd = 0;
        else if (wParam == VK_END)
            e->selStart = e->selEnd = length;
        return 0;
    case EM_SETSEL: {
        int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        if (start < 0) {
            e->selStart = e->selEnd = std::min(e->selEnd, length);  // -1 removes the selection
            return 0;
        }
        // Both ends are clipped to the text, and a negative end means its length, so 0 and -1
        // select everything. The start may stay greater than the end; readers put the two in order
        // themselves.
        e->selStart = std::min<UINT>(static_cast<UINT>(start), length);
        e->selEnd = end < 0 ? length : std::min<UINT>(static_cast<UINT>(end), length);
        return 0;
    }
    case EM_GETSEL: {
        DWORD start = std::min(e->selStart, e->selEnd), end = std::max(e->selStart, e->selEnd);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The return value packs each position into 16 bits, so positions above 65535 come through
        // whole only by way of the pointers.
        return MAKELRESULT(start, end);
    }
    case EM_REPLACESEL:
        // A null pointer counts as empty text and deletes the selection. Passing false leaves the
        // modified flag as it was, since the program made the change.
        if (ReplaceSelection(hwnd, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false))
            Changed(hwnd);
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, which differs between single-line and multi-line edits.
        // Existing text is not shortened.
        e->limit = wParam ? static_cast<UINT>(wParam) : (SingleLine(w) ? 0x7FFFFFFEu : 0xFFFFFFFFu);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(e->limit);
    case EM_SETREADONLY:
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETMODIFY:
        return e->modified;
    case EM_SETMODIFY:
        e->modified = wParam != 0;
        return 0;
    case EM_SETPASSWORDCHAR:
        e->passwordChar = static_cast<char>(wParam);
        // The style bit follows the character, so setting 0 both shows the text again and clears
        // ES_PASSWORD.
        w->style = e->passwordChar ? (w->style | ES_PASSWORD) : (w->style & ~ES_PASSWORD);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(e->passwordChar);
    case EM_GETLINECOUNT:
        // Counts line feeds plus one: "a\r\nb" has two lines and empty text has one.
        return SingleLine(w) ? 1 : static_cast<LRESULT>(std::count(w->text.begin(), w->text.end(), '\n') + 1);
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        return SetControlFont(hwnd, e->font, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells BeginPaint that the background is dealt with, so it leaves fErase false.
        return 1;
    case WM_PAINT: {
        // Read-only and disabled edits are coloured as statics.
        bool plain = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
        ControlPaint paint(hwnd, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, e->font);
        // Masking keeps the length, so a five-character password is drawn as five mask characters
        // and the real text does not reach the draw log.
        std::string shown = e->passwordChar ? std::string(w->text.size(), e->passwordChar) : w->text;
        TextOutA(paint.dc(), 1, 1, shown.c_str(), static_cast<int>(shown.size()));
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
