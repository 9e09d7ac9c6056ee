// The walk over a window's places and steps.
#include "Walk.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include <commctrl.h>
#include <win32_test.h>

#include <widgetkit/driver.h>

#include "Cases.h"

namespace optext {
namespace {

bool takesInput(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

std::string plainText(HWND hwnd) {
    std::string s;
    for (char c : win32test::Text(hwnd))
        if (c != '&') s += c;
    return s;
}

// The push button that typing into the edit enables, other than Apply, as a step; else, when Apply stays
// unable, the window's Add button (an address typed for a list); "" when there is none. The edit gets
// its text back.
std::string takerStep(HWND root, HWND edit);

} // namespace

std::map<std::pair<int, int>, GridCell> gridCells(HWND grid) {
    std::map<std::pair<int, int>, GridCell> cells;
    std::istringstream in(wktest::Dump(grid));
    int row = -1;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        line = line.substr(at);
        if (line.rfind("row ", 0) == 0) {
            row = std::atoi(line.c_str() + 4);
        } else if (row >= 0 && isdigit(static_cast<unsigned char>(line[0]))) {
            std::istringstream ls(line);
            int column;
            GridCell c;
            ls >> column >> c.kind;
            size_t q1 = line.find('"'), q2 = line.rfind('"');
            if (q1 != std::string::npos && q2 > q1) c.text = unescape(line.substr(q1 + 1, q2 - q1 - 1));
            cells[{row, column}] = c;
        } else if (line.rfind("editor", 0) == 0 || line.rfind("dropdown", 0) == 0) {
            row = -1;
        }
    }
    return cells;
}

std::vector<HWND> descendants(HWND root) {
    std::vector<HWND> out;
    for (HWND c : win32test::Children(root)) {
        out.push_back(c);
        if (!wktest::IsGrid(c)) {
            std::vector<HWND> more = descendants(c);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}


std::string buttonStep(HWND root, std::initializer_list<const char*> texts) {
    for (HWND c : descendants(root)) {
        if (win32test::ClassName(c) != "Button") continue;
        for (const char* t : texts)
            if (plainText(c) == t) return "click " + std::to_string(GetDlgCtrlID(c));
    }
    return "";
}

std::vector<Place> findPlaces(HWND root, bool findTakers) {
    std::vector<Place> out;
    for (HWND c : descendants(root)) {
        std::string cls = win32test::ClassName(c);
        int id = GetDlgCtrlID(c);
        if (win32test::FindChild(root, id) != c) continue; // a script finds the first of an id only
        if (wktest::IsGrid(c)) {
            std::map<std::pair<int, int>, GridCell> cells = gridCells(c);
            std::map<int, std::vector<int>> rowsOfColumn;
            for (const auto& cell : cells)
                if (cell.second.kind == "edit" || cell.second.kind == "edit2")
                    rowsOfColumn[cell.first.second].push_back(cell.first.first);
            for (const auto& rc : rowsOfColumn) {
                for (int r : std::set<int>{rc.second.front(), rc.second.back()}) {
                    Place p;
                    p.cell = true;
                    p.id = id;
                    p.row = r;
                    p.column = rc.first;
                    p.before = cells[{r, rc.first}].text;
                    if (wktest::ClickCell(c, r, rc.first)) {
                        p.limit = wktest::OpenEditor(c).maxLength;
                        wktest::CloseEditor(c);
                    }
                    win32test::PumpMessages();
                    out.push_back(p);
                }
            }
        } else if ((cls == "Edit" || cls == "StwGrayEdit") && takesInput(c) &&
                   !(GetWindowLongA(c, GWL_STYLE) & ES_READONLY)) {
            Place p;
            p.id = id;
            p.limit = win32test::TextLimit(c);
            p.style = uint32_t(GetWindowLongA(c, GWL_STYLE)) & (ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE);
            p.before = win32test::Text(c);
            if (findTakers) p.taker = takerStep(root, c);
            out.push_back(p);
        }
    }
    return out;
}

std::vector<std::string> openerSteps(HWND root) {
    static const std::set<std::string> kEnding = {"OK", "Cancel", "Close", "Exit", "Help"};
    std::vector<std::string> steps;
    for (HWND c : descendants(root)) {
        std::string cls = win32test::ClassName(c);
        int id = GetDlgCtrlID(c);
        if (!takesInput(c) || win32test::FindChild(root, id) != c) continue;
        LONG style = GetWindowLongA(c, GWL_STYLE) & 0x0F;
        if ((cls == "Button" && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) && !kEnding.count(plainText(c)) &&
             id != IDOK && id != IDCANCEL) ||
            (cls == "StwPictButton" && win32test::Text(c).rfind("W ", 0) == 0))
            steps.push_back("click " + std::to_string(id));
        if (wktest::IsGrid(c)) {
            std::set<int> columns;
            for (const auto& cell : gridCells(c)) {
                if (cell.second.kind != "button" || !columns.insert(cell.first.second).second) continue;
                steps.push_back("cell " + std::to_string(id) + " " + std::to_string(cell.first.first) + " " +
                                std::to_string(cell.first.second) + " click");
            }
        }
    }
    std::set<int> commands;
    for (int i = 0;; ++i) {
        HWND toolbar = win32test::FindChildByClass(root, TOOLBARCLASSNAME, i);
        if (!toolbar) break;
        for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(toolbar))
            if (!(b.style & TBSTYLE_SEP) && (b.state & TBSTATE_ENABLED) && commands.insert(b.command).second)
                steps.push_back("tool " + std::to_string(b.command));
    }
    return steps;
}

std::vector<std::string> selectorSteps(HWND root) {
    std::set<std::string> faces;
    std::vector<std::string> steps;
    for (HWND c : descendants(root)) {
        std::string face = win32test::Text(c);
        if (win32test::ClassName(c) != "StwPictButton" || face.rfind("W ", 0) == 0 || !takesInput(c) ||
            win32test::FindChild(root, GetDlgCtrlID(c)) != c || !faces.insert(face).second)
            continue;
        steps.push_back("click " + std::to_string(GetDlgCtrlID(c)));
    }
    return steps;
}

void doStep(HWND root, const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    int a = 0, row = 0, column = 0;
    in >> verb >> a;
    if (verb == "click") {
        win32test::Click(win32test::FindChild(root, a));
    } else if (verb == "tool") {
        for (int i = 0;; ++i) {
            HWND toolbar = win32test::FindChildByClass(root, TOOLBARCLASSNAME, i);
            if (!toolbar || win32test::ClickToolbarButton(toolbar, a)) break;
        }
    } else if (verb == "cell") {
        in >> row >> column;
        wktest::ClickCell(win32test::FindChild(root, a), row, column);
    }
    win32test::PumpMessages();
}

namespace {

std::string takerStep(HWND root, HWND edit) {
    std::vector<HWND> disabled;
    for (HWND b : descendants(root))
        if (win32test::ClassName(b) == "Button" && IsWindowVisible(b) && !IsWindowEnabled(b) && plainText(b) != "Apply" &&
            plainText(b) != "OK")
            disabled.push_back(b);
    std::string before = win32test::Text(edit);
    win32test::Type(edit, "08-00-2b-11-22-03");
    win32test::PumpMessages();
    std::string step;
    for (HWND b : disabled)
        if (step.empty() && IsWindow(b) && IsWindowEnabled(b)) step = "click " + std::to_string(GetDlgCtrlID(b));
    // Else, where typing leaves Apply unable, the edit's own Add button.
    std::string apply = buttonStep(root, {"Apply"});
    HWND applyButton = apply.empty() ? nullptr : win32test::FindChild(root, std::atoi(apply.c_str() + 6));
    if (step.empty() && (!applyButton || !IsWindowEnabled(applyButton) || !IsWindowVisible(applyButton)))
        step = buttonStep(root, {"Add"});
    if (IsWindow(edit)) win32test::Type(edit, before);
    win32test::PumpMessages();
    return step;
}

} // namespace

} // namespace optext
