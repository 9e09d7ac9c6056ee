// Test and host API of the stand-in Win32: find and read windows, act on controls as an operator would
// (sending exactly the messages and notifications Win32 sends), answer modal dialogs, message boxes and
// file dialogs, read the logs of what was shown, and dump a window tree as stable text.
//
// Every function takes bad handles calmly: reading answers an empty value, acting answers false.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "windows.h"

namespace win32test {

// ---- Finding windows ----
// Depth-first search below parent (parent itself excluded); NULL when there is none.
HWND FindChild(HWND parent, int id);
// The index-th descendant (depth-first, 0 = first) whose class name matches without case.
HWND FindChildByClass(HWND parent, const char* className, int index = 0);
// A top-level window by class and/or caption (NULL = any), newest first.
HWND FindTopLevel(const char* className, const char* caption);
std::vector<HWND> TopLevelWindows();  // in creation order
std::vector<HWND> Children(HWND parent);  // direct children in Z order (creation order)

// ---- Reading ----
std::string ClassName(HWND hwnd);
std::string Text(HWND hwnd);            // the window text, through WM_GETTEXT
bool IsEnabled(HWND hwnd);              // the window's own WS_DISABLED bit is clear
bool IsVisible(HWND hwnd);              // IsWindowVisible: it and all its ancestors have WS_VISIBLE
int CheckState(HWND button);            // BM_GETCHECK
std::vector<std::string> Items(HWND listOrCombo);
std::vector<LPARAM> ItemData(HWND listOrCombo);
int Selection(HWND listOrCombo);        // LB_GETCURSEL / CB_GETCURSEL
std::vector<int> TabStops(HWND listBox);  // dialog units as last set (empty: the default, every 32)
int TextLimit(HWND edit);               // EM_GETLIMITTEXT
HICON Icon(HWND staticControl);         // STM_GETICON
std::string ResourceNameOf(HICON icon);  // "#3547" or the name; "" when not a resource icon
std::string ResourceNameOf(HBITMAP bitmap);
std::string DialogTemplateName(HWND dialog);  // "#126" or "ADDRESSFILTER"; "" when not from a template
// Toolbar buttons in order: {command, state, style} (separators included).
struct ToolbarButton {
    int command;
    BYTE state;
    BYTE style;
    int image;
};
std::vector<ToolbarButton> ToolbarButtons(HWND toolbar);

// ---- Acting ----
// A mouse click on the window's centre: buttons take the focus and send BN_CLICKED (auto check boxes and
// auto radio buttons change first); other classes get WM_LBUTTONDOWN and WM_LBUTTONUP. False when the
// window is unknown, hidden or disabled (nothing is sent then).
bool Click(HWND hwnd);
// Two clicks, the second as a double click: BN_DOUBLECLICKED where Win32 sends it (radio buttons, owner
// drawn and BS_NOTIFY buttons), else a second BN_CLICKED; WM_LBUTTONDBLCLK to classes with CS_DBLCLKS.
bool DoubleClick(HWND hwnd);
// Focus the edit and type: with replace the whole text is selected first, so the first key replaces it (an
// empty text presses Delete). One WM_CHAR per character: EN_UPDATE and EN_CHANGE for each change,
// EN_MAXTEXT for a character beyond the limit. The keys go to the focus window, as typing does: when a
// handler moves the focus away (the focus change itself may show a message and focus another control),
// the rest goes there, and with no focus nowhere. False for read-only, hidden or disabled edits.
bool Type(HWND edit, const std::string& text, bool replace = true);
// Focus and choose an item with the mouse. List box: LBN_SELCHANGE with LBS_NOTIFY; index -1 cancels the
// selection (LBN_SELCANCEL with LBS_NOTIFY). Drop-down list: CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK,
// CBN_CLOSEUP. False for an index out of range.
bool Choose(HWND listOrCombo, int index);
bool ChooseText(HWND listOrCombo, const std::string& exactText);  // the first item of that text
bool DoubleClickItem(HWND listBox, int index);  // Choose, then LBN_DBLCLK with LBS_NOTIFY
bool Focus(HWND hwnd);                          // SetFocus: WM_KILLFOCUS (EN_KILLFOCUS...) on the old one
bool PressEnter(HWND dialog);                   // the default push button's command (IDOK when none)
bool PressEscape(HWND dialog);                  // WM_COMMAND IDCANCEL
bool ClickToolbarButton(HWND toolbar, int command);  // WM_COMMAND to the toolbar's parent when enabled
// What the toolbar's owner answers for a tool tip: WM_NOTIFY TTN_NEEDTEXTA (or W) to the toolbar's parent
// with the command as idFrom; the text from lpszText (a string or a string id of hinst) or szText.
std::string ToolTipText(HWND toolbar, int command, bool wide = false);

// ---- Messages ----
int PumpMessages();  // dispatch every posted message, then the pending WM_PAINTs; the number dispatched
size_t PendingMessages();
struct MessageRecord {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
};
// Sees every message delivered to a window procedure (sent or dispatched), before the procedure runs.
using MessageSpy = std::function<void(const MessageRecord&)>;
void SetMessageSpy(MessageSpy spy);
std::string MessageName(UINT message);  // "WM_CREATE", or "0x0401" for one without a name

// ---- Modal dialogs ----
// Called once for every modal dialog (DialogBoxParam) after WM_INITDIALOG, with the dialog shown. It acts
// on the dialog (Type, Click, Choose...) and usually ends it; a dialog still open when it returns, or every
// dialog when no driver is set, ends as Cancel (WM_COMMAND IDCANCEL, then EndDialog(IDCANCEL) if the
// procedure did not end it).
using ModalDriver = std::function<void(HWND dialog)>;
void SetModalDriver(ModalDriver driver);

// ---- Libraries ----
// LoadLibrary of a library with one of these file names (mapped as LoadLibrary maps them: "widgetkit.dll"
// is "widgetkit.so"; without case) fails with ERROR_MOD_NOT_FOUND, as if the file were not there. Libraries
// already loaded stay. An empty list ends it; Reset clears it.
void SetAbsentLibraries(std::vector<std::string> fileNames);

// ---- Message boxes ----
struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;  // "Error" for a NULL caption, as Win32 shows it
    UINT type;
    int answer;
};
// Answers a box; without a hook the answer is the box's default button.
using MessageBoxHook = std::function<int(const MessageBoxRecord&)>;
void SetMessageBoxHook(MessageBoxHook hook);
const std::vector<MessageBoxRecord>& MessageBoxes();

// ---- Save-file dialog ----
struct FileDialogRecord {
    HWND owner;
    std::string title;        // "" for the default title
    std::string initialFile;  // the buffer's text on entry
    std::string initialDir;
    std::string defaultExt;
    std::vector<std::pair<std::string, std::string>> filters;  // {description, pattern}
    DWORD flags;
    std::string result;  // the chosen path, "" when cancelled
};
// Answers a dialog: a path, or nullopt to cancel. Without a hook every dialog is cancelled.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRecord&)>;
void SetFileDialogHook(FileDialogHook hook);
const std::vector<FileDialogRecord>& FileDialogs();

// ---- Help, beeps, cursors ----
struct HelpRecord {
    HWND hwnd;
    std::string file;
    UINT command;
    ULONG_PTR data;
};
const std::vector<HelpRecord>& HelpCalls();
const std::vector<UINT>& Beeps();
// Every SetCursor in order, by name ("IDC_WAIT", "IDC_ARROW", "#id" of a module cursor, "" for NULL).
const std::vector<std::string>& CursorChanges();

// ---- GDI ----
int GdiObjectCount();              // live fonts, brushes, bitmaps and device contexts (stock objects excluded)
int GdiObjectCount(DWORD objType);  // OBJ_FONT, OBJ_BRUSH, OBJ_BITMAP, OBJ_DC, OBJ_MEMDC
struct DrawOp {
    enum Kind { Text, Bitmap, Icon, Fill };
    Kind kind;
    int x, y, cx, cy;       // text: position (cx, cy 0); bitmap, fill: the rectangle; icon: position, size
    std::string text;       // Text
    std::string fontFace;   // Text: the selected font ("System" for the stock font)
    int fontHeight;         // Text: the font's lfHeight
    int fontWeight;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    std::string image;      // Bitmap, Icon: the resource ("#189", a name; "" for none); a toolbar button
                            // draws "<strip>:<image index>" ("#189:3")
    COLORREF brushColor;    // Fill
};
// What was drawn into the window's device contexts (BeginPaint, GetDC) since the last clear, in order.
const std::vector<DrawOp>& DrawLog(HWND hwnd);
void ClearDrawLog(HWND hwnd);
std::vector<DrawOp> Recording(HDC dc);  // what a live context (a memory DC too) has drawn so far
// Invalidate the window and its descendants and paint them now (parents first).
void PaintTree(HWND hwnd);

// ---- Dumps ----
// One line per window, two blanks of indent per level, children in Z order:
//   <Class> id=<id> "<text>" <x>,<y> <w>x<h>[ hidden][ disabled][ focus][ <state>]
// The position is in the parent's client coordinates (screen for top-level windows); "hidden" means the
// window's own WS_VISIBLE is clear. State: "checked", "unchecked" or "indeterminate" for check boxes and
// radio buttons, "default" for the default push button, "readonly" for read-only edits, "sel=<n>" for list
// and combo boxes (followed by one line per item: "- "<text>"" and " data=<n>" when the data is not 0),
// "icon=<name>" for icon statics; a toolbar lists its buttons ("- button <command> image=<n> <states>",
// "- separator"). Texts are quoted, with backslash, quote, newline and tab escaped (\\ \" \n \t); a
// password edit's text shows as "****".
// Nothing is sent to the windows.
std::string Dump(HWND root);
std::string DumpAll();  // every top-level window

// ---- Between tests ----
// Destroys every window, clears hooks, spy, driver and logs, and the draw logs. Registered classes and
// loaded modules stay.
void Reset();

}  // namespace win32test
