// Walks what a view (or a dialog) offers the operator: the edits and editable grid cells that take
// text, and the steps on it that may open a modal dialog or add a place (a new row). Both the
// operator-text sweep and the hostile campaign's operator texts walk views with it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace optext {

// One place that takes text below a window.
struct Place {
    bool cell = false;    // an editable grid cell, else an edit control
    int id = 0;           // the edit, or the grid
    int row = -1, column = -1;
    int limit = 0;        // the edit's limit, the cell editor's maximum length (0: none learnt)
    uint32_t style = 0;   // the edit's ES_NUMBER, ES_UPPERCASE, ES_LOWERCASE
    std::string before;   // its text now
    std::string taker;    // the button step the edit's text is for ("click 144": Add), or ""
};

// Every enabled, writable edit and, per grid column, the first and last editable row's cell (clicking
// each once to learn its editor's limit). findTakers types a probe into each edit to see which button
// it enables (the edit gets its text back).
std::vector<Place> findPlaces(HWND root, bool findTakers);

// Steps that may open a dialog or add places: push buttons but those that end the view (OK, Cancel,
// Close, Exit, Help), one-face picture buttons, enabled toolbar buttons, the first button cell of each
// grid column. In the script's words: "click ID", "tool COMMAND", "cell GRID ROW COLUMN click".
std::vector<std::string> openerSteps(HWND root);
// Steps that select something other steps act on (a row's picture button before Modify): the first
// enabled two-face picture button of each face.
std::vector<std::string> selectorSteps(HWND root);
// Does such a step on the window directly (so a caller's own modal driver sees the dialog), then pumps.
void doStep(HWND root, const std::string& step);

// The step that clicks the window's button of one of these texts (without '&'); "" when none.
std::string buttonStep(HWND root, std::initializer_list<const char*> texts);

struct GridCell {
    std::string kind; // as the grid's dump names it: text, edit, edit2, list, button...
    std::string text;
};
// The cells of a grid, from its dump: (row, column) -> kind and text.
std::map<std::pair<int, int>, GridCell> gridCells(HWND grid);
// Every window below root in creation order, not into grids (their editors come and go).
std::vector<HWND> descendants(HWND root);

} // namespace optext
