// The cases of the operator-text sweep: the places of a view that take text, the hostile texts, the script
// of one case and how its outcome is judged. No window is touched here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace optext {

// One place that takes text: an edit control or an editable grid cell, of a view or of a modal dialog
// that a step on the view opens.
struct Target {
    enum Kind { Edit, Cell };
    std::string plugin;  // the view: plugin:id for slot and port
    uint32_t viewId = 0;
    int slot = 1;
    int port = 0;
    std::string prelude; // a step on the view first, that made the place ("click 1003": Add), or ""
    std::string opener;  // "" for the view itself, else the step that opens the dialog ("click 1005")
    std::string ok;      // the dialog's OK step ("click 1"); "" when it has none
    std::string apply;   // the view's Apply step ("click 1002"); "" when it has none
    Kind kind = Edit;
    int id = 0;          // the edit, or the grid
    int row = -1, column = -1;
    int limit = 0;       // the edit's limit, the cell editor's maximum length
    uint32_t style = 0;  // the edit's ES_NUMBER, ES_UPPERCASE, ES_LOWERCASE
    std::string before;  // its text when the view opened

    std::string viewName() const;  // "bridgeconf:200 slot 1 port 0"
    // "edit 1100", "cell 1119 2 1", with " after click 1003" and " in the dialog of click 1005"
    std::string place() const;
};

// One line of the case list a discovery writes (tab-separated, texts escaped), and back.
std::string toLine(const Target& t);
bool fromLine(const std::string& line, Target& t);

struct HostileText {
    const char* name;  // readable, for case names and findings
    std::string text;
};
// The table for a place of that limit: empty, one character, the limit and one more (when the limit is
// one an operator can reach), 300 and 5000 characters, control characters, bytes of 0x80 and above,
// printf directives, a MAC-like text with trailing garbage.
std::vector<HostileText> hostileTexts(int limit);

// A word of a script: quoted, with C escapes for what a line cannot hold or a reader cannot see.
std::string scriptWord(const std::string& text);
std::string unescape(const std::string& quoted);  // the inside of a dump's "..." back to text

// The steps of one case, after which the case's view is the current one; the last is the view's Apply
// (or the button the place's text is for) unless withApply is false. applyScript is that last step alone,
// after the view is made current again.
std::string caseScript(const Target& t, const std::string& text, bool withApply = true);
std::string applyScript(const Target& t);

// What typing leaves in the control: single-line edits drop control characters, ES_NUMBER keeps digits,
// the case styles fold, the limit cuts.
std::string typedText(const std::string& text, uint32_t style, int limit);
// What the place holds once the text is entered: an edit as typing leaves it; a grid cell as the grid's
// driver sets its editor, the text cut to the editor's limit.
std::string enteredText(const Target& t, const std::string& text);

// Whether the place's text after the case shows the typed text taken: all of it, or a bounded start of it,
// or nothing changed because the typed text is what it held.
bool valueTaken(const Target& t, const std::string& typed, const std::string& shown);

// The end of a child that ran cases: the sanitizer's summary, the signal, the hang or the failed exit;
// "" when it ended well. status as waitpid gives it.
std::string faultOf(int status, bool timedOut, const std::string& err);
// The last case a child began ("optext: case K" on its stderr); -1 for none.
int lastMarkedCase(const std::string& err);

} // namespace optext
