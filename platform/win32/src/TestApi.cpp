// The test and host API of win32_test.h.
#include <win32_test.h>

#include <cstdio>
#include <functional>

#include "Button.h"
#include "ComboBox.h"
#include "Dialog.h"
#include "Edit.h"
#include "Gdi.h"
#include "Hooks.h"
#include "ListBox.h"
#include "Static.h"
#include "Toolbar.h"

using namespace win32impl;

namespace {

// Depth first: a child is visited before its own children. A parent that is not a window has
// nothing to visit.
void Walk(HWND parent, const std::function<bool(HWND)>& visit)
{
    Window* w = FindWindowObject(parent);
    if (!w)
        return;
    // Iterates over a copy of the child list, so a visitor that creates or destroys windows does
    // not invalidate the loop.
    for (HWND c : std::vector<HWND>(w->children)) {
        if (visit(c))
            return;
        Walk(c, visit);
    }
}

// Input reaches a window only when it and every ancestor are visible and enabled.
bool TakesInput(HWND hwnd)
{
    if (!IsWindowVisible(hwnd))
        return false;
    // The climb follows parent only from WS_CHILD windows and stops at the first one without that
    // style. A disabled owner therefore does not block the popup dialog it owns.
    for (Window* w = FindWindowObject(hwnd); w; w = (w->style & WS_CHILD) ? FindWindowObject(w->parent) : nullptr)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

// A client rectangle starts at 0,0, so half of right and bottom is the middle: 75 x 23 gives (37,
// 11). hwnd must be a live window, because GetClientRect is what fills rc; callers check that
// first.
POINT Centre(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return POINT{rc.right / 2, rc.bottom / 2};
}

// The window that takes a click at a point of hwnd: a transparent one (a group box, a plain static)
// hands it to its parent.
HWND HitTarget(HWND hwnd, POINT* point)
{
    // The point is in client coordinates of the current window. WM_NCHITTEST wants screen
    // coordinates, so it is converted for the question and then into the parent's client area for
    // the next step. On success *point belongs to the window returned, not to the one passed in.
    while (hwnd) {
        POINT screen = *point;
        ClientToScreen(hwnd, &screen);
        if (SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT)
            return hwnd;
        Window* w = FindWindowObject(hwnd);
        // A transparent window that is not a child has no parent to hand the click to, so nothing
        // takes it.
        if (!w || !(w->style & WS_CHILD))
            return nullptr;
        HWND parent = w->parent;
        ScreenToClient(parent, &screen);
        *point = screen;
        hwnd = parent;
    }
    return nullptr;
}

void MouseClick(HWND hwnd, POINT p, WPARAM keys)
{
    LPARAM at = MAKELPARAM(p.x, p.y);
    // MK_LBUTTON goes with the press only; by the time of the release the button is no longer
    // down. The extra keys, such as MK_CONTROL from Choose, go with both.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    // The handler of the press may have destroyed the window.
    if (IsWindow(hwnd))
        SendMessageA(hwnd, WM_LBUTTONUP, keys, at);
}

// List boxes and combo boxes use different message numbers for the same questions; the helpers
// below that accept either kind use this to pick the CB_ or LB_ set.
bool IsCombo(HWND hwnd) { return ControlOf<ComboBox>(hwnd) != nullptr; }

// Keeps a caption with line feeds or quotes on one line of the dump, within its quotes. The
// backslash is escaped too, so a real line feed and a typed "\n" stay different.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ToolbarStates(BYTE state)
{
    std::string s;
    const std::pair<BYTE, const char*> names[] = {{TBSTATE_ENABLED, "enabled"},   {TBSTATE_CHECKED, "checked"},
                                                  {TBSTATE_PRESSED, "pressed"},   {TBSTATE_HIDDEN, "hidden"},
                                                  {TBSTATE_INDETERMINATE, "indeterminate"}};
    for (const auto& n : names)
        if (state & n.first)
            s += (s.empty() ? "" : "|") + std::string(n.second);
    // "disabled" appears only when none of the listed bits is set. A hidden button that is not
    // enabled prints just "hidden", and an enabled, checked one prints "enabled|checked".
    return s.empty() ? "disabled" : s;
}

// Writes one header line per window, then its items, then its children by recursion. Items are
// indented like children, one step of two spaces deeper than their window.
void DumpWindow(HWND hwnd, int depth, std::string& out)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return;
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string text = w->text;
    // Password edits show a fixed four stars, so the dump gives away neither the text nor its
    // length. Either the style or a password character set on the control is enough.
    if (ControlOf<Edit>(hwnd) && ((w->style & ES_PASSWORD) || ControlOf<Edit>(hwnd)->passwordChar))
        text = "****";
    char line[128];
    // Prints the position and then the size, not the right and bottom edges: 10,20,110,45 comes
    // out as " 10,20 100x25".
    std::snprintf(line, sizeof line, " %ld,%ld %ldx%ld", static_cast<long>(w->rect.left), static_cast<long>(w->rect.top),
                  static_cast<long>(w->rect.right - w->rect.left), static_cast<long>(w->rect.bottom - w->rect.top));
    // The id is printed for child windows only; others show 0.
    out += indent + w->cls->name + " id=" + std::to_string((w->style & WS_CHILD) ? w->id : 0) + " \"" + Escape(text) +
           "\"" + line;
    if (!(w->style & WS_VISIBLE))
        out += " hidden";
    if (w->style & WS_DISABLED)
        out += " disabled";
    if (GetFocus() == hwnd)
        out += " focus";
    // Items are gathered first and written later, because the header line is still being extended
    // by the branches below.
    std::vector<std::string> items;
    if (Button* b = ControlOf<Button>(hwnd)) {
        DWORD type = w->style & BS_TYPEMASK;
        // Only button types that carry a check mark report one; push buttons, group boxes and
        // owner-drawn buttons would otherwise all print "unchecked".
        if (type == BS_DEFPUSHBUTTON)
            out += " default";
        else if (type != BS_PUSHBUTTON && type != BS_GROUPBOX && type != BS_OWNERDRAW && type != BS_USERBUTTON)
            out += b->check == BST_CHECKED ? " checked" : b->check == BST_INDETERMINATE ? " indeterminate" : " unchecked";
    } else if (ControlOf<Edit>(hwnd)) {
        if (w->style & ES_READONLY)
            out += " readonly";
    } else if (Static* s = ControlOf<Static>(hwnd)) {
        if (s->icon)
            out += " icon=" + win32test::ResourceNameOf(s->icon);
    } else if (ListBox* lb = ControlOf<ListBox>(hwnd)) {
        // The selected index follows the header, and an item's data value is printed only when it
        // is not zero.
        out += " sel=" + std::to_string(lb->selected);
        for (const ListItem& item : lb->items)
            items.push_back("- \"" + Escape(item.text) + "\"" + (item.data ? " data=" + std::to_string(item.data) : ""));
    } else if (ComboBox* cb = ControlOf<ComboBox>(hwnd)) {
        out += " sel=" + std::to_string(cb->selected);
        for (const ListItem& item : cb->items)
            items.push_back("- \"" + Escape(item.text) + "\"" + (item.data ? " data=" + std::to_string(item.data) : ""));
    } else if (Toolbar* tb = ControlOf<Toolbar>(hwnd)) {
        for (const TBBUTTON& b : tb->buttons)
            items.push_back((b.fsStyle & TBSTYLE_SEP) ? std::string("- separator")
                                                      : "- button " + std::to_string(b.idCommand) + " image=" +
                                                            std::to_string(b.iBitmap) + " " + ToolbarStates(b.fsState));
    }
    out += "\n";
    for (const std::string& item : items)
        out += indent + "  " + item + "\n";
    for (HWND c : w->children)
        DumpWindow(c, depth + 1, out);
}

}  // namespace

namespace win32test {

HWND FindChild(HWND parent, int id)
{
    HWND found = nullptr;
    Walk(parent, [&](HWND c) {
        Window* w = FindWindowObject(c);
        if (w && static_cast<int>(w->id) == id) {
            found = c;
            return true;
        }
        return false;
    });
    return found;
}

HWND FindChildByClass(HWND parent, const char* className, int index)
{
    HWND found = nullptr;
    Walk(parent, [&](HWND c) {
        Window* w = FindWindowObject(c);
        // The order of the && terms matters: index is counted down only for windows of the right
        // class, so index 1 skips the first match and takes the second. A negative index finds
        // nothing.
        if (w && NameEquals(w->cls->name, className) && index-- == 0) {
            found = c;
            return true;
        }
        return false;
    });
    return found;
}

// A null className or caption matches anything. The caption must match exactly, while class names
// go through NameEquals.
HWND FindTopLevel(const char* className, const char* caption)
{
    std::vector<HWND> tops = win32impl::TopLevelWindows();
    // Searches from the end of the list, so of several matching windows the one listed last is
    // returned.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = FindWindowObject(*it);
        if ((!className || NameEquals(w->cls->name, className)) && (!caption || w->text == caption))
            return *it;
    }
    return nullptr;
}

// The qualifier is needed: inside this namespace the bare name is this very function, which would
// call itself without end.
std::vector<HWND> TopLevelWindows() { return win32impl::TopLevelWindows(); }

// Returns a copy, so a caller may destroy windows while going through it, as PaintTree's paint
// handlers might.
std::vector<HWND> Children(HWND parent)
{
    Window* w = FindWindowObject(parent);
    return w ? w->children : std::vector<HWND>{};
}

std::string ClassName(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w ? w->cls->name : "";
}

std::string Text(HWND hwnd)
{
    int length = GetWindowTextLengthA(hwnd);
    // One byte more than the length leaves room for the NUL that GetWindowTextA writes; the string
    // is then cut to the count really copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int n = GetWindowTextA(hwnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

bool IsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }
bool IsVisible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }
int CheckState(HWND button) { return static_cast<int>(SendMessageA(button, BM_GETCHECK, 0, 0)); }

std::vector<std::string> Items(HWND listOrCombo)
{
    std::vector<std::string> out;
    if (!IsWindow(listOrCombo))
        return out;
    bool combo = IsCombo(listOrCombo);
    int count = static_cast<int>(SendMessageA(listOrCombo, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageA(listOrCombo, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // A failed length query still adds an empty entry, so positions in the result stay equal
        // to item indices. ChooseText depends on that when it passes a position on to Choose.
        if (length < 0) {
            out.emplace_back();
            continue;
        }
        std::string text(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(listOrCombo, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(length));
        out.push_back(text);
    }
    return out;
}

std::vector<LPARAM> ItemData(HWND listOrCombo)
{
    std::vector<LPARAM> out;
    if (!IsWindow(listOrCombo))
        return out;
    bool combo = IsCombo(listOrCombo);
    int count = static_cast<int>(SendMessageA(listOrCombo, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        out.push_back(SendMessageA(listOrCombo, combo ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    return out;
}

// -1 stands both for no selection and for a handle that is not a window.
int Selection(HWND listOrCombo)
{
    if (!IsWindow(listOrCombo))
        return -1;
    return static_cast<int>(SendMessageA(listOrCombo, IsCombo(listOrCombo) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::vector<int> TabStops(HWND listBox)
{
    ListBox* lb = ControlOf<ListBox>(listBox);
    return lb ? lb->tabStops : std::vector<int>{};
}

int TextLimit(HWND edit) { return static_cast<int>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0)); }
HICON Icon(HWND staticControl) { return reinterpret_cast<HICON>(SendMessageA(staticControl, STM_GETICON, 0, 0)); }

std::string ResourceNameOf(HICON icon)
{
    const UserImage* image = FindUserImage(icon);
    return image ? image->name : "";
}

std::string ResourceNameOf(HBITMAP bitmap)
{
    // A handle to another kind of GDI object gives an empty name, since only bitmaps are asked for
    // their image.
    GdiObject* o = FindGdi(bitmap);
    return o && o->type == OBJ_BITMAP ? o->image : "";
}

std::string DialogTemplateName(HWND dialog)
{
    DialogState* d = DialogOf(dialog);
    return d ? d->templateName : "";
}

std::vector<ToolbarButton> ToolbarButtons(HWND toolbar)
{
    std::vector<ToolbarButton> out;
    if (Toolbar* tb = ControlOf<Toolbar>(toolbar))
        for (const TBBUTTON& b : tb->buttons)
            out.push_back(ToolbarButton{b.idCommand, b.fsState, b.fsStyle, b.iBitmap});
    return out;
}

// True means that the click was delivered, not that it had an effect. Hidden or disabled windows,
// or ones below a disabled parent, refuse it as they would refuse a real mouse.
bool Click(HWND hwnd)
{
    if (!IsWindow(hwnd) || !TakesInput(hwnd))
        return false;
    POINT p = Centre(hwnd);
    // May replace both window and point: a click on a transparent group box goes to its parent,
    // with p converted to match.
    HWND target = HitTarget(hwnd, &p);
    if (!target)
        return false;
    MouseClick(target, p, 0);
    return true;
}

bool DoubleClick(HWND hwnd)
{
    if (!IsWindow(hwnd) || !TakesInput(hwnd))
        return false;
    POINT p = Centre(hwnd);
    HWND target = HitTarget(hwnd, &p);
    if (!target)
        return false;
    MouseClick(target, p, 0);
    Window* w = FindWindowObject(target);
    // The first click may have closed the window. The input was still delivered, so this counts as
    // success.
    if (!w)
        return true;
    LPARAM at = MAKELPARAM(p.x, p.y);
    // Only classes with CS_DBLCLKS receive WM_LBUTTONDBLCLK; for others the second press arrives
    // as an ordinary WM_LBUTTONDOWN.
    SendMessageA(target, (w->cls->style & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(target))
        SendMessageA(target, WM_LBUTTONUP, 0, at);
    return true;
}

bool Type(HWND edit, const std::string& text, bool replace)
{
    Window* w = FindWindowObject(edit);
    if (!w || !TakesInput(edit) || (ControlOf<Edit>(edit) && (w->style & ES_READONLY)))
        return false;
    SetFocus(edit);
    // Keys reach the focus window, which the focus change or any key's handler may have moved elsewhere.
    HWND focus = GetFocus();
    // The text then has no receiver, as with a real keyboard, yet the call still reports success.
    if (!focus)
        return true;
    if (replace) {
        // With everything selected, the first character typed replaces the old text. Empty text
        // has no first character, so the Delete key removes the selection instead, and only when
        // there is something to remove.
        SendMessageA(focus, EM_SETSEL, 0, -1);
        if (text.empty() && GetWindowTextLengthA(focus) > 0)
            SendMessageA(focus, WM_KEYDOWN, VK_DELETE, 0);
    } else {
        // Moves the caret to the end, so the text is appended rather than put where the caret was
        // left.
        SendMessageA(focus, WM_KEYDOWN, VK_END, 0);
    }
    for (char c : text) {
        // The focus is read again for each character. If a handler moves it after the third one,
        // the fourth goes to the new window; if the focus is gone, the rest is dropped.
        if (!(focus = GetFocus()))
            break;
        // Without the unsigned char step, a byte such as 0xE9 could be sign-extended into a huge
        // WPARAM.
        SendMessageA(focus, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }
    return true;
}

// Selects through simulated mouse input, so the parent gets the notifications a user's click would
// cause; setting the selection by message would not show that. Index -1 asks for the selection to
// be cancelled.
bool Choose(HWND listOrCombo, int index)
{
    if (!IsWindow(listOrCombo) || !TakesInput(listOrCombo))
        return false;
    if (IsCombo(listOrCombo))
        return ChooseComboItem(listOrCombo, index);
    if (!ControlOf<ListBox>(listOrCombo))
        return false;
    int count = static_cast<int>(SendMessageA(listOrCombo, LB_GETCOUNT, 0, 0));
    WPARAM keys = 0;
    if (index == -1) {
        // Control-click on the selected item is how the operator cancels the selection.
        index = static_cast<int>(SendMessageA(listOrCombo, LB_GETCURSEL, 0, 0));
        // Nothing is selected, so there is nothing to cancel.
        if (index < 0)
            return false;
        keys = MK_CONTROL;
    }
    if (index < 0 || index >= count)
        return false;
    RECT client, item;
    GetClientRect(listOrCombo, &client);
    SendMessageA(listOrCombo, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // An item above or below the visible area cannot be clicked. It is scrolled to first, and its
    // rectangle is read again because scrolling moves it.
    if (item.top < 0 || item.bottom > client.bottom) {
        SendMessageA(listOrCombo, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessageA(listOrCombo, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    // Two pixels in from the left and halfway down the row, which hits the item whatever the
    // length of its text.
    MouseClick(listOrCombo, POINT{2, (item.top + item.bottom) / 2}, keys);
    return true;
}

// Takes the first item with exactly this text, case included, and leaves the visibility and
// enabled checks to Choose.
bool ChooseText(HWND listOrCombo, const std::string& exactText)
{
    std::vector<std::string> items = Items(listOrCombo);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == exactText)
            return Choose(listOrCombo, static_cast<int>(i));
    return false;
}

bool DoubleClickItem(HWND listBox, int index)
{
    // A negative index is refused here because Choose would take -1 as a request to cancel the
    // selection. Choose supplies the first click of the pair, and its handlers may destroy the
    // list, hence the second window check.
    if (index < 0 || !ControlOf<ListBox>(listBox) || !Choose(listBox, index) || !IsWindow(listBox))
        return false;
    RECT item;
    // Read after Choose, which may have scrolled the list.
    SendMessageA(listBox, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    LPARAM at = MAKELPARAM(2, (item.top + item.bottom) / 2);
    SendMessageA(listBox, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(listBox))
        SendMessageA(listBox, WM_LBUTTONUP, 0, at);
    return true;
}

bool Focus(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return false;
    SetFocus(hwnd);
    // Asks for the result instead of trusting the call, since a focus handler can pass the focus
    // on to another window.
    return GetFocus() == hwnd;
}

bool PressEnter(HWND dialog) { return DialogKey(dialog, VK_RETURN); }
bool PressEscape(HWND dialog) { return DialogKey(dialog, VK_ESCAPE); }

bool ClickToolbarButton(HWND toolbar, int command)
{
    if (!ControlOf<Toolbar>(toolbar) || !TakesInput(toolbar))
        return false;
    int index = static_cast<int>(SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0));
    LRESULT state = SendMessageA(toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
    RECT r;
    // The -1 for an unknown command has to be tested on its own: as a bit pattern it has every
    // flag set and would pass the enabled test.
    if (index < 0 || state == -1 || !(state & TBSTATE_ENABLED) || (state & TBSTATE_HIDDEN) ||
        !ToolbarButtonRect(toolbar, index, &r))
        return false;
    MouseClick(toolbar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
    return true;
}

// Asks for the text as a tooltip control would, by a WM_NOTIFY sent to the toolbar, in the Unicode
// or the ANSI form. The handler can answer in three ways: fill szText, point lpszText at its own
// string, or store a string resource id there.
std::string ToolTipText(HWND toolbar, int command, bool wide)
{
    Toolbar* tb = ControlOf<Toolbar>(toolbar);
    if (!tb)
        return "";
    HWND tip = tb->toolTip;
    if (wide) {
        TOOLTIPTEXTW tt{};
        tt.hdr = NMHDR{tip, static_cast<UINT_PTR>(command), TTN_NEEDTEXTW};
        // Starts out pointing at the built-in buffer, so a handler that only fills szText needs to
        // do nothing more.
        tt.lpszText = tt.szText;
        SendMessageA(toolbar, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&tt));
        // A small integer in the pointer is a resource id to load from tt.hinst. Null would pass
        // IS_INTRESOURCE as well, so it is excluded first.
        if (tt.lpszText && IS_INTRESOURCE(tt.lpszText)) {
            char text[256];
            LoadStringA(tt.hinst, LOWORD(reinterpret_cast<ULONG_PTR>(tt.lpszText)), text, sizeof text);
            return text;
        }
        const WCHAR* source = tt.lpszText ? tt.lpszText : tt.szText;
        std::string out;
        // The limit of 80 applies only to the built-in buffer, which may be full with no NUL. A
        // string of the handler's own is read up to its NUL. Characters above 0xFF become '?'.
        for (size_t i = 0; (source != tt.szText || i < 80) && source[i]; ++i)
            out += source[i] > 0xFF ? '?' : static_cast<char>(source[i]);
        return out;
    }
    TOOLTIPTEXTA tt{};
    tt.hdr = NMHDR{tip, static_cast<UINT_PTR>(command), TTN_NEEDTEXTA};
    tt.lpszText = tt.szText;
    SendMessageA(toolbar, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&tt));
    if (tt.lpszText && IS_INTRESOURCE(tt.lpszText)) {
        char text[256];
        LoadStringA(tt.hinst, LOWORD(reinterpret_cast<ULONG_PTR>(tt.lpszText)), text, sizeof text);
        return text;
    }
    // strnlen keeps a completely filled szText from being read past its end.
    if (!tt.lpszText || tt.lpszText == tt.szText)
        return std::string(tt.szText, strnlen(tt.szText, sizeof tt.szText));
    return tt.lpszText;
}

// Runs until the queue is empty, including messages posted by the handlers it calls, so a handler
// that keeps posting to itself keeps this going. WM_QUIT stops the loop and remains queued.
// Returns how many messages were dispatched.
int PumpMessages()
{
    int dispatched = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageA(&msg);
        ++dispatched;
    }
    return dispatched;
}

size_t PendingMessages() { return PostedCount(); }

void SetMessageSpy(MessageSpy spy) { TheHooks().spy = std::move(spy); }

std::string MessageName(UINT message)
{
    struct Named {
        UINT message;
        const char* name;
    };
    static const Named names[] = {
        {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_CTLCOLOR, "WM_CTLCOLOR"}, {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"}, {WM_QUERYDRAGICON, "WM_QUERYDRAGICON"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NOTIFY, "WM_NOTIFY"}, {WM_STYLECHANGING, "WM_STYLECHANGING"}, {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_GETDLGCODE, "WM_GETDLGCODE"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"}, {WM_CTLCOLORMSGBOX, "WM_CTLCOLORMSGBOX"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"}, {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"}, {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
        {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"}, {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    };
    for (const Named& n : names)
        if (n.message == message)
            return n.name;
    char text[16];
    // Messages not in the table come out as at least four hex digits: WM_USER + 1 gives "0x0401".
    // Eight digits, the prefix and the NUL still fit in the 16 bytes.
    std::snprintf(text, sizeof text, "0x%04X", message);
    return text;
}

void SetModalDriver(ModalDriver driver) { TheHooks().modalDriver = std::move(driver); }
void SetMessageBoxHook(MessageBoxHook hook) { TheHooks().messageBoxHook = std::move(hook); }
// This and the accessors below return references to the live lists. They grow with later calls and
// are emptied by Reset(), so copy one to compare before and after.
const std::vector<MessageBoxRecord>& MessageBoxes() { return TheHooks().messageBoxes; }
void SetFileDialogHook(FileDialogHook hook) { TheHooks().fileDialogHook = std::move(hook); }
const std::vector<FileDialogRecord>& FileDialogs() { return TheHooks().fileDialogs; }
const std::vector<HelpRecord>& HelpCalls() { return TheHooks().helpCalls; }
const std::vector<UINT>& Beeps() { return TheHooks().beeps; }
const std::vector<std::string>& CursorChanges() { return TheHooks().cursorChanges; }

int GdiObjectCount() { return LiveGdiObjects(0); }
int GdiObjectCount(DWORD objType) { return LiveGdiObjects(objType); }

const std::vector<DrawOp>& DrawLog(HWND hwnd)
{
    // Gives the returned reference something lasting to refer to when hwnd is not a window.
    static const std::vector<DrawOp> none;
    Window* w = FindWindowObject(hwnd);
    return w ? w->drawLog : none;
}

void ClearDrawLog(HWND hwnd)
{
    if (Window* w = FindWindowObject(hwnd))
        w->drawLog.clear();
}

std::vector<DrawOp> Recording(HDC dc)
{
    GdiObject* o = FindGdi(dc);
    // Only device contexts carry recorded operations; other handles give an empty list.
    return o && (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? o->ops : std::vector<DrawOp>{};
}

// Paints a window before its children, so the order in the logs runs from the outside in. A child
// destroyed by an earlier paint handler is skipped by the window check.
void PaintTree(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    for (HWND c : Children(hwnd))
        PaintTree(c);
}

std::string Dump(HWND root)
{
    std::string out;
    DumpWindow(root, 0, out);
    return out;
}

std::string DumpAll()
{
    std::string out;
    for (HWND top : TopLevelWindows())
        DumpWindow(top, 0, out);
    return out;
}

// Windows go first, because their destroy handlers still run and can post messages or add records.
// The queue, hooks and session are cleared after that; the other way round, such leftovers would
// carry over into the next test.
void Reset()
{
    std::vector<HWND> tops = win32impl::TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        DestroyWindow(*it);
    for (HWND hwnd : AllWindows())  // children whose parent went without them
        DestroyWindow(hwnd);
    ResetQueue();
    TheHooks() = Hooks{};
    CurrentSession() = Session{};
}

}  // namespace win32test
