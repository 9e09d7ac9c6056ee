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
#include "Walk.h"

namespace hostile {
namespace {

std::string hostileText(Rng& r) {
    switch (r.below(12)) {
    case 0: return "";
    case 1: return " ";
    case 2: return std::string(1 + r.below(3), 'x');
    case 3: return std::string(255, 'A');
    case 4: return std::string(256, 'B');
    case 5: return std::string(300 + r.below(4000), "9Z.-:%"[r.below(6)]);
    case 6: return "\x01\x02\t\x1b\x7f\x08 \x0b\x0c";
    case 7: return "%s%s%s%n%n%x%p%99999999d";
    case 8: return "\xff\xfe\xc3\xa9\x80";
    case 9: {
        static const char* const k[] = {"99999999999999999999", "-1", "0", "4294967295", "4294967296", "-2147483649",
                                        "00-00-00-00-00-00-00-00", "1.2.3.4.5", "255.255.255.256", "ff:ff:ff:ff:ff:ff:ff",
                                        "0x", "1e99", "\"\\"};
        return k[r.below(sizeof k / sizeof *k)];
    }
    case 10: return "a\r\nb";
    default: {
        std::string s(1 + r.below(80), ' ');
        for (char& c : s) c = char(1 + r.below(255));
        return s;
    }
    }
}

// Every place of the window that takes text (the shared walk: its edits, and per grid column the first
// and last editable row) gets a hostile text.
void typeEverywhere(Rng& r, HWND root, std::ostream& out) {
    for (const optext::Place& p : optext::findPlaces(root, false)) {
        HWND h = IsWindow(root) ? win32test::FindChild(root, p.id) : nullptr;
        if (!h) continue;
        std::string t = hostileText(r);
        if (!p.cell) {
            if (win32test::Type(h, t)) out << "  typed " << t.size() << " characters into control " << p.id << "\n";
        } else {
            int rc = wktest::EditCell(h, p.row, p.column, t);
            if (rc >= 0) out << "  cell " << p.row << "," << p.column << " of grid " << p.id << ": " << t.size() << " characters -> " << rc << "\n";
        }
        win32test::PumpMessages();
    }
}

void apply(HWND window) {
    if (!IsWindow(window)) return;
    HWND applyButton = win32test::FindChild(window, 1002);
    if (applyButton && win32test::IsEnabled(applyButton)) win32test::Click(applyButton);
    else SendMessageA(window, WM_COMMAND, MAKEWPARAM(1002, 0), 0);
    win32test::PumpMessages();
}

} // namespace

void driveOperatorTexts(uint64_t seed, std::ostream& out) {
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
        if (depth > 2) return; // ends as Cancel
        ++depth;
        ShowWindow(dialog, SW_SHOW);
        typeEverywhere(r, dialog, out);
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
        // The dialogs the view's steps open get texts too (the modal driver), and so does what a step
        // made editable (a new row).
        for (const std::string& step : optext::openerSteps(window)) {
            if (!IsWindow(window)) break;
            out << "  " << step << "\n";
            optext::doStep(window, step);
            if (IsWindow(window) && step.rfind("tool ", 0) == 0) typeEverywhere(r, window, out);
        }
        typeEverywhere(r, window, out);
        apply(window);
        // Closed once driven: its validation on losing the focus stays out of the next view's editing.
        skgui::closeView(v);
        win32test::PumpMessages();
    }
    win32test::SetMessageBoxHook(nullptr);
    win32test::SetFileDialogHook(nullptr);
    win32test::SetModalDriver(nullptr);
}

} // namespace hostile
