// Dialog boxes from templates, the dialog manager's default procedure and the dialog item functions.
#include "Dialog.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ComboBox.h"
#include "Controls.h"
#include "Hooks.h"
#include "Module.h"

using namespace win32impl;

namespace {

DLGPROC DialogProcOf(HWND hwnd) { return reinterpret_cast<DLGPROC>(GetWindowLongA(hwnd, DWL_DLGPROC)); }

bool IsTabStop(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    // Tests the control's own WS_VISIBLE bit, not whether it can be seen on screen, so it also
    // works while the dialog is still hidden during creation.
    return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

HWND FirstTabItem(HWND dialog)
{
    Window* d = FindWindowObject(dialog);
    if (!d)
        return nullptr;
    for (HWND c : d->children)
        if (IsTabStop(c))
            return c;
    return nullptr;
}

// Looks for the next tab stop in child order, wrapping at the ends. A window that is not a direct
// child leaves at == n, and the search then starts at the first child, or at the last when going
// back.
HWND NextTabItem(HWND dialog, HWND from, bool previous)
{
    Window* d = FindWindowObject(dialog);
    if (!d || d->children.empty())
        return nullptr;
    std::vector<HWND> c = d->children;
    size_t n = c.size(), at = n;
    for (size_t i = 0; i < n; ++i)
        if (c[i] == from)
            at = i;
    for (size_t step = 1; step <= n; ++step) {
        // With n = 4, going forward from 3 tries (3 + 1) % 4 = 0 and going back from 0 tries (0 +
        // 4 - 1) % 4 = 3. The last step comes back to the starting control, so a lone tab stop
        // returns itself.
        size_t i = at == n ? (previous ? n - step : step - 1) : (previous ? (at + n - step) % n : (at + step) % n);
        if (IsTabStop(c[i]))
            return c[i];
    }
    return nullptr;
}

// Which answers a dialog procedure gives directly instead of through DWL_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_CTLCOLOR || msg == WM_COMPAREITEM ||
           msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG || msg == 0x002E /*WM_VKEYTOITEM*/ ||
           msg == 0x002F /*WM_CHARTOITEM*/;
}

// Runs for messages the dialog procedure left unhandled. d is null for messages that arrive while
// the window is being created, because CreateFromTemplate attaches the state only afterwards.
LRESULT DialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* d = DialogOf(hwnd);
    switch (msg) {
    case WM_ERASEBKGND: {
        LRESULT brush = SendMessageA(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd));
        if (!brush)
            brush = DefWindowProcA(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd));
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, reinterpret_cast<HBRUSH>(brush));
        return 1;
    }
    case WM_NCDESTROY:
        if (d && d->ownsFont && d->font) {
            DeleteObject(d->font);
            d->font = nullptr;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SHOWWINDOW:
        if (d && !wParam && IsChild(hwnd, GetFocus()))
            d->savedFocus = GetFocus();
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS: {
        // The remembered control may be gone by now, so it must still be a child.
        HWND target = d && IsChild(hwnd, d->savedFocus) ? d->savedFocus : FirstTabItem(hwnd);
        if (target)
            SetFocus(target);
        return 0;
    }
    case DM_SETDEFID: {
        if (!d)
            return FALSE;
        HWND old = GetDlgItem(hwnd, d->defId);
        // Only a button that reports itself as the default is turned into a plain one, and below
        // only a plain push button becomes the default. An id that names a check box is stored
        // without any style change.
        if (old && (SendMessageA(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        d->defId = static_cast<WORD>(wParam);
        HWND now = GetDlgItem(hwnd, d->defId);
        if (now && (SendMessageA(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case DM_GETDEFID: {
        // Without a recorded id the children are asked for a default button. DC_HASDEFID in the
        // high word tells the caller that the low word holds an id; a plain 0 means none.
        if (d && d->defId)
            return MAKELRESULT(d->defId, DC_HASDEFID);
        if (Window* w = FindWindowObject(hwnd))
            for (HWND c : w->children)
                if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                    return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero lParam makes wParam the window to focus; otherwise wParam is a direction,
        // nonzero for the previous control.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam) : NextTabItem(hwnd, GetFocus(), wParam != 0);
        if (target && IsChild(hwnd, target))
            SetFocus(target);
        return 0;
    }
    case WM_GETFONT:
        return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_CLOSE: {
        // Closing a dialog is its Cancel command; the procedure decides what that does.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        // A disabled Cancel button blocks closing, while a dialog without one still gets the
        // command. It is posted, so it runs after WM_CLOSE has returned.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_LBUTTONDOWN:
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Builds the dialog hidden, in a fixed order: disable the owner if modal, create the window,
// attach the state, create the controls, send WM_INITDIALOG, show. Handlers can destroy the dialog
// along the way, hence the repeated IsWindow tests. Null means there is no dialog; *ownerDisabled
// tells the caller whether the owner was disabled here.
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param, bool modal,
                        bool* ownerDisabled)
{
    const win32::DialogTemplate* t = FindDialogTemplate(instance, name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    DWORD style = t->style | (t->fontName ? DS_SETFONT : 0);
    HFONT font = nullptr;
    int cxChar = 8, cyChar = 16;  // the system font's base units
    if ((style & DS_SETFONT) && t->fontName) {
        // Points become pixels at 96 per inch, negative to mean character height. For 8 points,
        // MulDiv(8, 96, 72) = 11, LineHeight gives 11 + 2 = 13, and cxChar is (13 * 6 + 6) / 13 =
        // 6.
        font = CreateFontA(-MulDiv(t->pointSize, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           t->fontName);
        cyChar = LineHeight(font);
        cxChar = (cyChar * 6 + 6) / 13;
    }
    // Template units are quarters of the character width and eighths of its height: with 6 by 13,
    // a size of 100 by 80 becomes 150 by 130 pixels.
    RECT r{0, 0, MulDiv(t->cx, cxChar, 4), MulDiv(t->cy, cyChar, 8)};
    AdjustWindowRectEx(&r, style, FALSE, t->exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    // After AdjustWindowRectEx r.left and r.top hold the frame's offset, zero or negative, so
    // adding them puts the client area, not the frame, at the template position.
    POINT pos{r.left + MulDiv(t->x, cxChar, 4), r.top + MulDiv(t->y, cyChar, 8)};
    HWND owner = (style & WS_CHILD) ? parent : TopLevelOf(parent);
    // Centering overrides the template position. Otherwise a popup is placed relative to its
    // owner's client area unless DS_ABSALIGN is set; a child's position is relative to its parent
    // already.
    if (style & DS_CENTER) {
        pos = POINT{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
    } else if (!(style & (WS_CHILD | DS_ABSALIGN)) && owner) {
        ClientToScreen(owner, &pos);
    }
    // An owner that was disabled before is left out, so that closing this dialog does not enable
    // it.
    if (modal && owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        *ownerDisabled = true;
    }
    HWND hwnd = CreateWindowExA(t->exStyle, t->className ? t->className : WC_DIALOG, t->caption ? t->caption : "",
                                style & ~WS_VISIBLE, pos.x, pos.y, width, height, parent, nullptr, instance, nullptr);
    auto fail = [&]() -> HWND {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        else if (font)
            DeleteObject(font);
        if (*ownerDisabled)
            EnableWindow(owner, TRUE);
        *ownerDisabled = false;
        return nullptr;
    };
    if (!hwnd)
        return fail();
    Window* w = FindWindowObject(hwnd);
    auto state = std::make_unique<DialogState>();
    state->font = font;
    state->ownsFont = font != nullptr;
    state->cxChar = cxChar;
    state->cyChar = cyChar;
    state->modal = modal;
    state->ownerDisabled = *ownerDisabled;
    state->templateName = ResourceKey(t->name);
    w->dialog = std::move(state);
    // A template may name a class with fewer extra bytes, and then no procedure is stored. The
    // messages of window creation have already passed without reaching proc.
    if (w->extra.size() >= DLGWINDOWEXTRA)
        SetWindowLongA(hwnd, DWL_DLGPROC, reinterpret_cast<LONG>(proc));
    if (font)
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);

    for (const win32::DialogControl& c : t->controls) {
        if (!IsWindow(hwnd))
            return fail();
        HWND control = CreateWindowExA(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className, c.text ? c.text : "",
                                       c.style | WS_CHILD, MulDiv(c.x, cxChar, 4), MulDiv(c.y, cyChar, 8),
                                       MulDiv(c.cx, cxChar, 4), MulDiv(c.cy, cyChar, 8), hwnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(c.id))),
                                       instance, nullptr);
        if (!control) {
            // Without DS_NOFAILCREATE a control that cannot be made fails the whole dialog.
            if (style & DS_NOFAILCREATE)
                continue;
            return fail();
        }
        if (font)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        if (DialogState* d = DialogOf(hwnd); d && !d->defId && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            d->defId = static_cast<WORD>(c.id);
    }
    if (!IsWindow(hwnd))
        return fail();
    HWND focus = FirstTabItem(hwnd);
    // A nonzero answer asks for the default focus; 0 means the procedure has set the focus itself.
    // The tab stop is looked up again because the procedure may have hidden or disabled controls.
    if (SendMessageA(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param) && IsWindow(hwnd)) {
        if ((focus = FirstTabItem(hwnd))) {
            if (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessageA(focus, EM_SETSEL, 0, -1);
            SetFocus(focus);
        }
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Handles what is queued and does not wait for more. True means the dialog is over, either ended
// or destroyed. IsWindow comes first in each test because DialogOf is null for a destroyed window.
bool PumpUntilEnded(HWND hwnd)
{
    MSG msg;
    while (IsWindow(hwnd) && !DialogOf(hwnd)->ended && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            break;  // left for the outer loop, as a modal loop re-posts it
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageA(&msg);
    }
    return !IsWindow(hwnd) || DialogOf(hwnd)->ended;
}

}  // namespace

namespace win32impl {

// The state belongs to the window, so the pointer must be fetched again after a message that may
// destroy it.
DialogState* DialogOf(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w ? w->dialog.get() : nullptr;
}

bool DialogKey(HWND dialog, UINT key)
{
    if (!DialogOf(dialog))
        return false;
    // A dropped combo box list with the focus takes Enter and Escape itself (it wants them while dropped).
    HWND focus = GetFocus();
    if ((key == VK_RETURN || key == VK_ESCAPE) && focus && IsChild(dialog, focus) &&
        CloseDroppedList(focus, key == VK_RETURN))
        return true;
    switch (key) {
    case VK_RETURN: {
        DWORD def = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
        if (HIWORD(def) == DC_HASDEFID) {
            HWND button = GetDlgItem(dialog, LOWORD(def));
            if (!button || IsWindowEnabled(button))
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(def), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        } else {
            SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        }
        return true;
    }
    case VK_ESCAPE:
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    case VK_TAB:
        if (HWND next = NextTabItem(dialog, GetFocus(), false))
            SetFocus(next);
        return true;
    default:
        return false;
    }
}

void RunModalDriver(HWND dialog)
{
    win32test::ModalDriver driver = TheHooks().modalDriver;  // a copy: the driver may install another
    if (driver)
        driver(dialog);
}

}  // namespace win32impl

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(dialog);
    if (!w)
        return 0;
    bool hasWords = w->extra.size() >= DLGWINDOWEXTRA;
    // Cleared for each message, so that a procedure that sets no result answers 0 and not the
    // value of an earlier message.
    if (hasWords)
        SetWindowLongA(dialog, DWL_MSGRESULT, 0);
    DLGPROC proc = hasWords ? DialogProcOf(dialog) : nullptr;
    INT_PTR result = proc ? proc(dialog, msg, wParam, lParam) : 0;
    // 0 from the procedure means unhandled and leads to DialogDefault, except for the messages
    // listed, where 0 is itself the answer.
    if (!result && IsWindow(dialog)) {
        switch (msg) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case 0x002E:  // WM_VKEYTOITEM
        case 0x002F:  // WM_CHARTOITEM
            break;
        default:
            return DialogDefault(dialog, msg, wParam, lParam);
        }
    }
    // A colour message returns the brush itself, while a procedure that stores 5 in DWL_MSGRESULT
    // and returns TRUE for an ordinary message makes this return 5.
    if (AnswersDirectly(msg) || !IsWindow(dialog) || !hasWords)
        return result;
    return GetWindowLongA(dialog, DWL_MSGRESULT);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    bool ownerDisabled = false;
    return CreateFromTemplate(instance, templateName, parent, proc, param, false, &ownerDisabled);
}

// The nested loop of a modal dialog: posted messages, the driver of win32_test.h, and Cancel when the
// dialog is still open after the driver.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND focusBefore = GetFocus();
    bool ownerDisabled = false;
    HWND hwnd = CreateFromTemplate(instance, templateName, parent, proc, param, true, &ownerDisabled);
    if (!hwnd)
        return -1;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    // A modal dialog is shown even when its template lacks WS_VISIBLE, unless WM_INITDIALOG
    // already ended it.
    if (!DialogOf(hwnd)->ended && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    if (!PumpUntilEnded(hwnd)) {
        RunModalDriver(hwnd);
        if (!PumpUntilEnded(hwnd)) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
            // A procedure that ignores Cancel has its dialog ended here, so the call returns.
            if (!PumpUntilEnded(hwnd))
                EndDialog(hwnd, IDCANCEL);
        }
    }
    INT_PTR result = 0;
    if (DialogState* d = DialogOf(hwnd)) {
        // Taken before DestroyWindow, which frees the state.
        result = d->result;
        if (d->ownerDisabled) {
            d->ownerDisabled = false;
            EnableWindow(GetWindow(hwnd, GW_OWNER), TRUE);
        }
        DestroyWindow(hwnd);
    } else if (ownerDisabled && IsWindow(owner) && !IsWindowEnabled(owner)) {
        EnableWindow(owner, TRUE);  // the procedure destroyed its dialog without EndDialog
    }
    // The owner, active again, gives the focus back to the control that had it.
    if (!GetFocus() && IsWindow(focusBefore) && IsWindowVisible(focusBefore) && IsWindowEnabled(focusBefore))
        SetFocus(focusBefore);
    return result;
}

// Marks the dialog as ended and hides it; DialogBoxParamA destroys it after its loop sees the
// flag. The owner is enabled before the dialog is hidden, so that it can be activated.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* d = DialogOf(dialog);
    if (!d) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    d->result = result;
    d->ended = true;
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (d->ownerDisabled && owner) {
        d->ownerDisabled = false;
        EnableWindow(owner, TRUE);
    }
    // Win32 gives the focus to the dialog itself, then hides it without WM_SHOWWINDOW.
    if (IsChild(dialog, GetFocus()))
        SetFocus(dialog);
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (GetActiveWindow() == dialog)
        Activate(owner);
    return TRUE;
}

// TRUE means the message has been dealt with, dispatching included, so the caller must not
// dispatch it again. Keys are tried as dialog keys before the control sees them.
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (!msg || !DialogOf(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && DialogKey(dialog, static_cast<UINT>(msg->wParam)))
        return TRUE;
    DispatchMessageA(msg);
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogState* d = DialogOf(dialog);
    if (!d || !rect)
        return FALSE;
    rect->left = MulDiv(rect->left, d->cxChar, 4);
    rect->right = MulDiv(rect->right, d->cxChar, 4);
    rect->top = MulDiv(rect->top, d->cyChar, 8);
    rect->bottom = MulDiv(rect->bottom, d->cyChar, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(8, 16); }

// Searches direct children only; when ids repeat, the first in child order is found.
HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    Window* w = FindWindowObject(dialog);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND c : w->children)
        if (Window* cw = FindWindowObject(c); cw && static_cast<int>(cw->id) == id)
            return c;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !(w->style & WS_CHILD)) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(w->id);
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && bufferSize > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, bufferSize));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest text, -2147483648, takes 11 characters and the zero.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

// Leading blanks are skipped and translation stops at the first character that is not a digit; no digit
// at all, or a value out of range, is a failure (0, *translated FALSE).
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    char text[64];
    if (!GetDlgItem(dialog, id))
        return 0;
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    // An unsigned reading does not take the minus sign, so "-5" then fails at the digit test. A
    // plus sign is accepted either way.
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Tested after each digit, so value stays far below the 64-bit limit however long the text
        // is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    // The negative side reaches one further: -2147483648 passes and 2147483648 fails.
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    // -5 comes back as 4294967291, which is -5 again when cast to int.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    Window* w = FindWindowObject(dialog);
    if (!w)
        return FALSE;
    // Goes by id range and not by WS_GROUP; a checkId outside the range unchecks them all. The
    // list is copied because handlers may change it.
    for (HWND c : std::vector<HWND>(w->children)) {
        int id = GetDlgCtrlID(c);
        if (id >= firstId && id <= lastId)
            SendMessageA(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
