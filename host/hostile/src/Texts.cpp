/*
 * Types generated texts into the edits and grids of the open views, then presses Apply, buttons
 * and toolbar commands. Hooks are installed before the first view is touched, so message boxes,
 * file dialogs and modal dialogs raised along the way are answered from inside the call that
 * raised them. One generator serves the views, the dialogs and the message box answers, so the
 * order of the draws decides every text. Input can close windows, so handles gathered earlier are
 * rechecked with IsWindow before use.
 */
#include "Texts.h"

#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <win32_test.h>

#include <skgui/host.h>
#include <widgetkit/driver.h>

#include "Mutator.h"

namespace hostile {
namespace {

// The first draw picks the kind of text and some kinds draw again. Adding, removing or reordering
// a draw changes what an existing seed replays.
std::string hostileText(Rng& r) {
    switch (r.below(12)) {
    case 0: return "";
    case 1: return " ";
    case 2: return std::string(1 + r.below(3), 'x');
    // With its terminating zero this fills a 256-byte buffer exactly; the next case is one
    // character too long for it.
    case 3: return std::string(255, 'A');
    case 4: return std::string(256, 'B');
    // Gives 300 to 4299 copies of one character.
    case 5: return std::string(300 + r.below(4000), "9Z.-:%"[r.below(6)]);
    case 6: return "\x01\x02\t\x1b\x7f\x08 \x0b\x0c";
    case 7: return "%s%s%s%n%n%x%p%99999999d";
    // Not valid UTF-8: 0xff never occurs in it, and the last byte is a continuation byte with no
    // lead byte.
    case 8: return "\xff\xfe\xc3\xa9\x80";
    case 9: {
        // Several entries sit at a limit: 4294967295 is the largest unsigned 32-bit value and
        // 4294967296 one more, while -2147483649 is one below the smallest signed one.
        static const char* const k[] = {"99999999999999999999", "-1", "0", "4294967295", "4294967296", "-2147483649",
                                        "00-00-00-00-00-00-00-00", "1.2.3.4.5", "255.255.255.256", "ff:ff:ff:ff:ff:ff:ff",
                                        "0x", "1e99", "\"\\"};
        return k[r.below(sizeof k / sizeof *k)];
    }
    case 10: return "a\r\nb";
    default: {
        std::string s(1 + r.below(80), ' ');
        // Values run from 1 to 255, so no zero byte ends the text early.
        for (char& c : s) c = char(1 + r.below(255));
        return s;
    }
    }
}

// Appends each child before its own descendants and leaves out the window itself. The list is a
// snapshot: later changes to the windows do not show in it.
void collect(HWND hwnd, std::vector<HWND>& out) {
    for (HWND child : win32test::Children(hwnd)) {
        out.push_back(child);
        collect(child, out);
    }
}

bool isEdit(HWND h) {
    std::string c = win32test::ClassName(h);
    return c == "Edit" || c == "EDIT" || c.rfind("StwGrayEdit", 0) == 0;
}

// With " rows=" the text " rows=12 columns=5" gives 12. A missing key gives 0, so a grid without
// these counts gets no cells typed.
int numberAfter(const std::string& text, const std::string& key) {
    size_t p = text.find(key);
    return p == std::string::npos ? 0 : std::atoi(text.c_str() + p + key.size());
}

// Every edit and the first rows' cells of every grid of the window get a hostile text.
void typeEverywhere(Rng& r, HWND root, std::ostream& out) {
    std::vector<HWND> all;
    collect(root, all);
    for (HWND h : all) {
        // A control that has gone ends the whole pass, as the rest of the snapshot may be stale
        // too.
        if (!IsWindow(h) || !IsWindow(root)) return;
        if (isEdit(h)) {
            std::string t = hostileText(r);
            if (win32test::Type(h, t)) out << "  typed " << t.size() << " characters into control " << GetDlgCtrlID(h) << "\n";
            win32test::PumpMessages();
        } else if (wktest::IsGrid(h)) {
            std::string dump = wktest::Dump(h);
            int rows = numberAfter(dump, " rows="), columns = std::min(numberAfter(dump, " columns="), 24);
            // The last row first (where a table takes a new entry, its editor maybe open), then the first ones.
            std::vector<int> picked;
            // Ten rows give 9, 0, 1, 2. With three or fewer the last row is already among the
            // first ones.
            if (rows > 3) picked.push_back(rows - 1);
            for (int row = 0; row < std::min(rows, 3); ++row) picked.push_back(row);
            for (int row : picked)
                for (int column = 0; column < columns && IsWindow(h); ++column) {
                    std::string t = hostileText(r);
                    int rc = wktest::EditCell(h, row, column, t);
                    if (rc >= 0) out << "  cell " << row << "," << column << " of grid " << GetDlgCtrlID(h) << ": " << t.size() << " characters -> " << rc << "\n";
                    win32test::PumpMessages();
                }
        }
    }
}

// Buttons that would end or leave the view are not pressed: OK, Cancel, the host's OK/Cancel/Help.
bool pressable(HWND h) {
    std::string c = win32test::ClassName(h);
    if (c != "Button" && c != "BUTTON" && c != "StwPictButton") return false;
    int id = GetDlgCtrlID(h);
    if (id == IDOK || id == IDCANCEL || id == 1001 || id == 1009 || id == 1010) return false;
    LONG style = GetWindowLongA(h, GWL_STYLE);
    // Check boxes, radio buttons and group boxes share the Button class and differ only in these
    // low bits. A StwPictButton passes whatever its type.
    int kind = style & 0x0F; // BS_ type
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || c == "StwPictButton";
}

void apply(HWND window) {
    if (!IsWindow(window)) return;
    HWND applyButton = win32test::FindChild(window, 1002);
    // Where the button is missing or disabled, the window gets the command message directly, so
    // its handling of Apply is still exercised.
    if (applyButton && win32test::IsEnabled(applyButton)) win32test::Click(applyButton);
    else SendMessageA(window, WM_COMMAND, MAKEWPARAM(1002, 0), 0);
    win32test::PumpMessages();
}

} // namespace

void driveOperatorTexts(uint64_t seed, std::ostream& out) {
    // The label gives these draws a sequence of their own, apart from the "part rows" draws made
    // from the same seed.
    Rng r(mix(seed, "operator texts"));
    win32test::SetMessageBoxHook([&](const win32test::MessageBoxRecord& box) {
        out << "  message box \"" << box.caption << "\": \"" << box.text.substr(0, 120) << "\"\n";
        static const int kAnswers[] = {IDOK, IDYES, IDNO, IDCANCEL};
        return kAnswers[r.below(4)];
    });
    win32test::SetFileDialogHook([](const win32test::FileDialogRecord&) -> std::optional<std::string> { return std::nullopt; });
    int depth = 0;
    win32test::SetModalDriver([&](HWND dialog) {
        out << "  dialog \"" << win32test::Text(dialog) << "\"\n";
        // Typing in a dialog can open another one, which re-enters this driver. Three nested
        // levels are driven; a fourth returns at once, which bounds the recursion.
        if (depth > 2) return; // ends as Cancel
        ++depth;
        ShowWindow(dialog, SW_SHOW);
        typeEverywhere(r, dialog, out);
        // Enter tries to accept the typed texts; a dialog that is still there, say after a failed
        // validation, is then left with Escape.
        if (IsWindow(dialog)) win32test::PressEnter(dialog);
        win32test::PumpMessages();
        if (IsWindow(dialog)) win32test::PressEscape(dialog);
        --depth;
    });
    for (HCV_UIVIEW v : skgui::openViews()) {
        skgui::ViewInfo info = skgui::viewInfo(v);
        if (!info.plugin) continue; // closed meanwhile
        if (!info.plugin || !info.window || !IsWindow(info.window)) continue;
        HWND window = info.window;
        // The operator works in a view on the screen.
        for (HWND w = window; w; w = GetParent(w)) ShowWindow(w, SW_SHOW);
        out << "view " << info.viewId << " slot " << info.slot << " port " << info.port << "\n";
        typeEverywhere(r, window, out);
        apply(window);
        // The dialogs the view's buttons open get texts too.
        std::vector<HWND> all;
        collect(window, all);
        for (HWND h : all) {
            // A vanished view ends the loop, while a single vanished button is just skipped.
            if (!IsWindow(window)) break;
            if (!IsWindow(h) || !pressable(h) || !win32test::IsEnabled(h)) continue;
            out << "  button " << GetDlgCtrlID(h) << "\n";
            win32test::Click(h);
            win32test::PumpMessages();
        }
        // Toolbar commands (a new row, say), each followed by texts in what it made editable.
        for (int i = 0; IsWindow(window); ++i) {
            HWND toolbar = win32test::FindChildByClass(window, TOOLBARCLASSNAME, i);
            if (!toolbar) break;
            for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(toolbar)) {
                if (!IsWindow(toolbar) || b.command <= 0 || b.command == IDOK || b.command == IDCANCEL) continue;
                if (!win32test::ClickToolbarButton(toolbar, b.command)) continue;
                out << "  tool " << b.command << "\n";
                win32test::PumpMessages();
                if (IsWindow(window)) typeEverywhere(r, window, out);
            }
        }
        // The clicks may have changed or reset the controls, so they are filled and applied once
        // more.
        typeEverywhere(r, window, out);
        apply(window);
        // Closed once driven: its validation on losing the focus stays out of the next view's editing.
        skgui::closeView(v);
        win32test::PumpMessages();
    }
    // The message box hook and the modal driver refer to local variables of this function, so they
    // must be removed before it returns.
    win32test::SetMessageBoxHook(nullptr);
    win32test::SetFileDialogHook(nullptr);
    win32test::SetModalDriver(nullptr);
}

} // namespace hostile
