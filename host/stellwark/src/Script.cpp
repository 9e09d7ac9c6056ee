// Operator scripts: one step per line, run against the open views (format in docs/architecture.md,
// section "host/stellwark").
#include <cctype>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include <windows.h>
#include <win32_test.h>

#include <agent/agent.h>
#include <skmgmt/host.h>
#include <widgetkit/driver.h>

#include "HostInternal.h"

namespace stellwark {
namespace {

// A step that reaches ScriptRun has at least one word, since runScript drops empty lines. That is
// why words[0] is read without a check. The line number counts from 1 and goes into error
// messages.
struct Step {
    int line = 0;
    std::vector<std::string> words; // quoted words unquoted
};

// For example, choose 12 "a b" # note gives the three words choose, 12 and a b. Quotes and # have
// their meaning only at the start of a word: x#1 stays one word. A pair of quotes with nothing
// between them gives an empty word, which some steps give a meaning of its own.
std::vector<std::string> splitWords(const std::string& path, int lineNo, const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters for bytes above 127: isspace is undefined for a negative char.
        if (isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            size_t end = ++i;
            while (end < line.size() && line[end] != '"') {
                if (line[end] == '\\' && end + 1 < line.size()) ++end;
                w += line[end++];
            }
            if (end >= line.size()) throw HostError(path + ":" + std::to_string(lineNo) + ": unterminated quote");
            // Reading resumes right behind the closing quote, so "a"b gives two words even without
            // a blank between them.
            i = end + 1;
        } else {
            while (i < line.size() && !isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

// Answers a message box for which the script has queued nothing, from the button set and default
// button in the type flags. MB_YESNO | MB_DEFBUTTON2 gives IDNO, and plain MB_YESNO gives IDYES.
int defaultAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDCANCEL : IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL: return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

// The match is exact and in lower case. An unknown word gives nullopt, which the caller turns into
// a script error with the line number.
std::optional<int> answerCode(const std::string& word) {
    static const std::pair<const char*, int> kAnswers[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES},
                                                           {"no", IDNO}, {"retry", IDRETRY}, {"abort", IDABORT},
                                                           {"ignore", IDIGNORE}};
    for (const auto& a : kAnswers) {
        if (word == a.first) return a.second;
    }
    return std::nullopt;
}

// The host log lines a step brought, printed under it when it ends (the whole log follows the run too).
class LogEcho {
public:
    // The position is kept as an index because the log may grow, and so move its entries, while
    // the step runs.
    explicit LogEcho(std::ostream& out) : out_(out), from_(skmgmt::hostLog().size()) {}
    // Printing in the destructor also covers a step that throws: its log lines come out before the
    // error is reported.
    ~LogEcho() {
        const auto& log = skmgmt::hostLog();
        for (size_t i = from_; i < log.size(); ++i) {
            std::string text = log[i].text;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            out_ << "  log " << skmgmt::logLevelName(log[i].level) << ": " << text << "\n";
        }
    }
    // A copy would print the same log lines a second time.
    LogEcho(const LogEcho&) = delete;
    LogEcho& operator=(const LogEcho&) = delete;

private:
    std::ostream& out_;
    size_t from_;
};

// Runs one script. The answer, save and modal steps only fill queues; the hooks set in run empty
// them, first in first out, when a later step brings up a box or dialog. A script therefore states
// its answers before the step that needs them. Steps outside a modal block act on current_, the
// view last opened by an open step or a descriptor menu entry.
class ScriptRun {
public:
    ScriptRun(Host& host, std::ostream& out, std::string path) : host_(host), out_(out), path_(std::move(path)) {}

    void run(const std::vector<Step>& steps) {
        win32test::SetMessageBoxHook([this](const win32test::MessageBoxRecord& box) {
            int answer = defaultAnswer(box.type);
            // A queued answer wins over the default and is used up by one box. With "answer no"
            // and "answer yes" queued, the first box gets IDNO, the second IDYES and a third its
            // default.
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            out_ << "  message box \"" << box.caption << "\": \"" << box.text << "\" -> " << answerName(answer) << "\n";
            return answer;
        });
        win32test::SetFileDialogHook([this](const win32test::FileDialogRecord& dlg) -> std::optional<std::string> {
            std::optional<std::string> path;
            // An empty queue and a queued empty word both give no path, which cancels the dialog.
            // The empty word lets a script cancel one dialog and still name a file for the next.
            if (!savePaths_.empty()) {
                path = savePaths_.front();
                savePaths_.pop_front();
                if (path->empty()) path.reset();
            }
            out_ << "  save dialog \"" << dlg.title << "\" (" << dlg.initialFile << ") -> "
                 << (path ? "\"" + *path + "\"" : std::string("cancelled")) << "\n";
            return path;
        });
        win32test::SetModalDriver([this](HWND dialog) {
            out_ << "  dialog \"" << win32test::Text(dialog) << "\"\n";
            // Without a queued block the driver returns after printing the title and gives the
            // dialog no input.
            if (modals_.empty()) return;
            std::vector<Step> block = modals_.front();
            // The block leaves the queue before its steps run, because one of them may open a
            // further dialog, which must take the next block and not this one again.
            modals_.pop_front();
            // No exception may cross the plug-in's dialog code: a failed step ends the dialog (as Cancel)
            // and fails the step that opened it.
            try {
                for (const Step& s : block) step(s, dialog);
            } catch (const HostError& e) {
                // The first error is kept. When dialogs are nested, a failure in the inner one is
                // not overwritten by a later failure in the outer one.
                if (!pendingError_) pendingError_ = e.what();
            }
        });
        try {
            for (size_t i = 0; i < steps.size(); ++i) {
                const Step& s = steps[i];
                // A modal block is stored here, not run, so it stands before the step that opens
                // its dialog. Blocks do not nest: the first "end" closes the block, and two
                // dialogs need two blocks one after the other.
                if (s.words[0] == "modal") {
                    std::vector<Step> block;
                    size_t j = i + 1;
                    for (; j < steps.size() && steps[j].words[0] != "end"; ++j) block.push_back(steps[j]);
                    if (j == steps.size()) fail(s, "\"modal\" without \"end\"");
                    modals_.push_back(block);
                    // i now stands on "end", and the loop's increment moves past it.
                    i = j;
                    continue;
                }
                step(s, nullptr);
                // An error from inside a dialog is raised here, once the step that opened the
                // dialog has returned and no dialog code is left on the stack.
                if (pendingError_) throw HostError(*pendingError_);
            }
        } catch (...) {
            // The hooks capture this object, so they must be gone before an exception destroys it.
            clearHooks();
            throw;
        }
        clearHooks();
    }

private:
    // The file dialog hook and the modal driver are set to null. For message boxes the host's
    // watchMessageBoxes is called instead of setting a null hook.
    void clearHooks() {
        host_.watchMessageBoxes();
        win32test::SetFileDialogHook(nullptr);
        win32test::SetModalDriver(nullptr);
    }

    // Being noreturn lets callers such as number end with it without a return value. The text has
    // the form path:line: message.
    [[noreturn]] void fail(const Step& s, const std::string& what) {
        throw HostError(path_ + ":" + std::to_string(s.line) + ": " + what);
    }

    int number(const Step& s, size_t i) {
        if (i >= s.words.size()) fail(s, "\"" + s.words[0] + "\" lacks an argument");
        try {
            size_t used = 0;
            // Base 0 accepts decimal, hexadecimal and octal: 31 and 0x1F are the same number, and
            // 010 is 8. The count of used characters rejects a tail, as in 12abc, which stoi alone
            // would read as 12. A number too large for int throws and lands in the same message.
            int n = std::stoi(s.words[i], &used, 0);
            if (used != s.words[i].size()) throw std::invalid_argument("");
            return n;
        } catch (const std::exception&) {
            fail(s, "\"" + s.words[i] + "\" is not a number");
        }
    }

    // The reference points into the step and is valid as long as the step is.
    const std::string& word(const Step& s, size_t i) {
        if (i >= s.words.size()) fail(s, "\"" + s.words[0] + "\" lacks an argument");
        return s.words[i];
    }

    // "slot N" and "port N" after the fixed arguments.
    void slotAndPort(const Step& s, size_t from, int& slot, int& port) {
        // The words are read in pairs. In open "Ports" slot 2 port 5, reading starts at word 2 and
        // takes slot = 2, then port = 5. A name that is not given leaves the caller's default, and
        // a name without a number fails in number.
        for (size_t i = from; i < s.words.size(); i += 2) {
            if (s.words[i] == "slot") slot = number(s, i + 1);
            else if (s.words[i] == "port") port = number(s, i + 1);
            else fail(s, "unexpected \"" + s.words[i] + "\"");
        }
    }

    HWND root(const Step& s, HWND dialog) {
        // Inside a modal block the dialog takes the place of the current view, so the same verbs
        // work on both.
        HWND r = dialog ? dialog : (current_ ? skgui::viewInfo(current_).window : nullptr);
        if (!r) fail(s, "no view is open");
        return r;
    }

    // The control id is the word right after the verb, so further arguments start at word 2.
    HWND target(const Step& s, HWND dialog) {
        HWND root = this->root(s, dialog);
        int id = number(s, 1);
        HWND hwnd = win32test::FindChild(root, id);
        if (!hwnd) fail(s, "the window has no control " + std::to_string(id));
        return hwnd;
    }

    void expect(const Step& s, bool ok) {
        if (!ok) fail(s, "\"" + s.words[0] + "\" could not be done (hidden, disabled or read-only control?)");
    }

    // Each step is one piece of operator input: what it posted runs before the next one, as in a message
    // loop (a modal dialog's as well).
    void step(const Step& s, HWND dialog) {
        runStep(s, dialog);
        {
            LogEcho echo(out_); // what the posted messages log belongs to the step as well
            win32test::PumpMessages();
        }
        // Comes after the pump so that help calls made by posted messages are listed under this
        // step. A step that throws in runStep reaches neither the pump nor this line.
        printHelpCalls();
    }

    // A grid edit the parent refused is the operator's step done: its message has been shown (and
    // printed), the cell keeps its text, and the script goes on. Only an edit that could not be made fails.
    void cellEnded(const Step& s, int result) {
        // A negative result fails the script, zero is a refused edit and prints a note, and a
        // positive result prints nothing.
        if (result < 0) fail(s, "\"" + s.words[0] + "\" could not be done (no editor or no such entry on the cell)");
        if (result == 0) out_ << "  the edit was refused: the cell keeps its text\n";
    }

    // WinHelp calls since the last step: file, command and data.
    void printHelpCalls() {
        const std::vector<win32test::HelpRecord>& calls = win32test::HelpCalls();
        // helpPrinted_ keeps its place between steps, so a call is listed once.
        for (; helpPrinted_ < calls.size(); ++helpPrinted_) {
            const win32test::HelpRecord& h = calls[helpPrinted_];
            out_ << "  WinHelp \"" << h.file << "\" " << helpCommandName(h.command) << " " << h.data << "\n";
        }
    }

    static std::string helpCommandName(UINT command) {
        static const std::pair<UINT, const char*> kCommands[] = {
            {HELP_CONTEXT, "HELP_CONTEXT"},       {HELP_QUIT, "HELP_QUIT"},
            {HELP_CONTENTS, "HELP_CONTENTS"},     {HELP_HELPONHELP, "HELP_HELPONHELP"},
            {HELP_SETCONTENTS, "HELP_SETCONTENTS"}, {HELP_CONTEXTPOPUP, "HELP_CONTEXTPOPUP"},
            {HELP_FORCEFILE, "HELP_FORCEFILE"},   {HELP_CONTEXTMENU, "HELP_CONTEXTMENU"},
            {HELP_FINDER, "HELP_FINDER"},         {HELP_WM_HELP, "HELP_WM_HELP"},
            {HELP_KEY, "HELP_KEY"},               {HELP_PARTIALKEY, "HELP_PARTIALKEY"}};
        for (const auto& c : kCommands) {
            if (c.first == command) return c.second;
        }
        // A command outside the table is shown by its number.
        return "command " + std::to_string(command);
    }

    // Steps on the view's window itself: context help, tool tips, its size.
    bool windowStep(const Step& s, HWND dialog) {
        const std::string& verb = s.words[0];
        if (verb == "help") {
            contextHelp(s, dialog);
        } else if (verb == "tip") {
            HWND r = root(s, dialog);
            int command = number(s, 1);
            for (int i = 0;; ++i) {
                HWND toolbar = win32test::FindChildByClass(r, TOOLBARCLASSNAME, i);
                if (!toolbar) fail(s, "no toolbar button " + std::to_string(command));
                // TB_COMMANDTOINDEX gives -1 when the toolbar lacks the command, and the search
                // moves to the next toolbar. It ends with a failure when FindChildByClass has no
                // further toolbar to give.
                if (SendMessageA(toolbar, TB_COMMANDTOINDEX, WPARAM(command), 0) < 0) continue;
                out_ << "  tool tip \"" << win32test::ToolTipText(toolbar, command) << "\"\n";
                break;
            }
        } else if (verb == "resize" || verb == "minimise" || verb == "maximise" || verb == "restore") {
            HWND view = root(s, dialog);
            if (verb == "resize") {
                int width = number(s, 1), height = number(s, 2);
                // number lets zero and negative values through, so the range is checked here.
                if (width <= 0 || height <= 0) fail(s, "a size is two positive numbers");
                // The frame of a minimised or maximised window cannot be dragged.
                if (IsIconic(view) || IsZoomed(view))
                    fail(s, std::string("the view is ") + (IsIconic(view) ? "minimised" : "maximised") + ": restore it first");
                // SWP_NOMOVE makes the two zeros for the position irrelevant. Width and height are
                // those of the whole window with its frame, which is why printSize shows the
                // client size too.
                SetWindowPos(view, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                ShowWindow(view, verb == "minimise" ? SW_MINIMIZE : verb == "maximise" ? SW_MAXIMIZE : SW_RESTORE);
            }
            printSize(view);
        } else {
            // False tells runStep that the verb is not one of these and that it should try its
            // own.
            return false;
        }
        return true;
    }

    // help ID: the context help of a control (the point at its centre); help alone: a blank area of the
    // view, a point of its client area that no child covers.
    void contextHelp(const Step& s, HWND dialog) {
        HWND view = root(s, dialog);
        POINT pt{0, 0};
        if (s.words.size() > 1) {
            RECT r;
            GetWindowRect(target(s, dialog), &r);
            // The centre in screen coordinates: a control from 100 to 180 across and 40 to 64 down
            // gives (140, 52).
            pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        } else if (!blankPoint(view, &pt)) {
            fail(s, "the view has no blank area");
        }
        // The message goes to the view even when a control was named; the point alone tells the
        // view which place is meant. It is sent, not posted, because the result says whether help
        // was found.
        LRESULT handled = SendMessageA(view, VWM_CONTEXTHELP, 0, MAKELPARAM(pt.x, pt.y));
        if (!handled) out_ << "  no help for that place\n";
    }

    // Tries a grid of points 4 pixels apart, starting one pixel inside the client area: 1, 5, 9
    // and so on. A gap narrower than that can be missed. A client area without size gives false,
    // and out is written only on success.
    static bool blankPoint(HWND view, POINT* out) {
        RECT client;
        GetClientRect(view, &client);
        std::vector<HWND> children = win32test::Children(view);
        for (int y = client.top + 1; y < client.bottom; y += 4) {
            for (int x = client.left + 1; x < client.right; x += 4) {
                POINT pt{x, y};
                // GetWindowRect gives the children in screen coordinates, so the point must be
                // converted before the comparison.
                ClientToScreen(view, &pt);
                bool covered = false;
                for (HWND c : children) {
                    RECT r;
                    // Hidden children do not count as covering a point.
                    if (IsWindowVisible(c) && GetWindowRect(c, &r) && PtInRect(&r, pt)) covered = true;
                }
                if (!covered) {
                    *out = pt;
                    return true;
                }
            }
        }
        return false;
    }

    void printSize(HWND view) {
        RECT w, c;
        GetWindowRect(view, &w);
        GetClientRect(view, &c);
        // A client rectangle starts at 0,0, so its right and bottom are already its width and
        // height.
        out_ << "  view " << (w.right - w.left) << "x" << (w.bottom - w.top) << " (client " << c.right << "x" << c.bottom
             << "), " << (IsIconic(view) ? "minimised" : IsZoomed(view) ? "maximised" : "normal") << "\n";
    }

    void runStep(const Step& s, HWND dialog) {
        // Made before anything else so that it catches the log lines of the whole step, a failing
        // one included.
        LogEcho echo(out_);
        const std::string& verb = s.words[0];
        out_ << "> ";
        // The echo goes through shownWord so that a community is masked before it reaches the
        // output.
        for (size_t i = 0; i < s.words.size(); ++i) out_ << (i ? " " : "") << shownWord(s, i);
        out_ << "\n";
        if (verb == "agent") return agentStep(s); // the agents' steps touch no view
        // The branch is empty because windowStep has already done the work. Its verbs are tried
        // before the ones below.
        if (windowStep(s, dialog)) {
        } else if (verb == "open") {
            int slot = 1, port = 0;
            slotAndPort(s, 2, slot, port);
            skgui::OpenResult r = host_.openView(word(s, 1), slot, port);
            if (r.status == skgui::OpenStatus::HostView) {
                out_ << "  host view \"" << s.words[1] << "\" opened by the host\n";
            } else if (r.status != skgui::OpenStatus::Opened) {
                fail(s, r.message);
            } else {
                // The new view becomes the target of the following steps. The view that was
                // current before is not closed here, and a host view leaves current_ as it was.
                current_ = r.view;
            }
        } else if (verb == "click") {
            expect(s, win32test::Click(target(s, dialog)));
        } else if (verb == "tool") {
            // A toolbar button by its command id, in whichever toolbar of the window holds it.
            HWND r = root(s, dialog);
            int command = number(s, 1);
            bool clicked = false;
            for (int i = 0; !clicked; ++i) {
                HWND toolbar = win32test::FindChildByClass(r, TOOLBARCLASSNAME, i);
                if (!toolbar) break;
                // A toolbar in which the click fails does not end the search, so the button may be
                // in a later toolbar.
                clicked = win32test::ClickToolbarButton(toolbar, command);
            }
            if (!clicked) fail(s, "no enabled toolbar button " + std::to_string(command));
        } else if (verb == "dblclick") {
            expect(s, win32test::DoubleClick(target(s, dialog)));
        } else if (verb == "type") {
            typeInto(s, target(s, dialog), word(s, 2));
        } else if (verb == "choose") {
            HWND list = target(s, dialog);
            const std::string& what = word(s, 2);
            // A word of digits alone is an index and other text is an item's text: choose 12 3
            // picks index 3, while -1 is looked up as text. Quotes are already gone at this point,
            // so "3" is an index as well.
            bool isIndex = !what.empty() && what.find_first_not_of("0123456789") == std::string::npos;
            // Nine digits give at most 999999999, which fits an int, so the stoi below cannot
            // overflow.
            if (isIndex && what.size() > 9) fail(s, "the list has no item " + what);
            expect(s, isIndex ? win32test::Choose(list, std::stoi(what)) : win32test::ChooseText(list, what));
        } else if (verb == "cell") {
            HWND grid = target(s, dialog);
            if (!wktest::IsGrid(grid)) fail(s, "control " + s.words[1] + " is not a grid");
            int row = number(s, 2), column = number(s, 3);
            const std::string& action = word(s, 4);
            // Word 5 is read just for edit and entry, so a click needs no further argument.
            if (action == "click") expect(s, wktest::ClickCell(grid, row, column));
            else if (action == "edit") cellEnded(s, wktest::EditCell(grid, row, column, word(s, 5)));
            else if (action == "entry") cellEnded(s, wktest::ChooseEntry(grid, row, column, word(s, 5)));
            else fail(s, "cell action must be click, edit or entry");
        } else if (verb == "menu") {
            int slot = 1, port = 0;
            slotAndPort(s, 2, slot, port);
            chooseMenu(s, word(s, 1), slot, port);
        } else if (verb == "answer") {
            std::optional<int> a = answerCode(word(s, 1));
            if (!a) fail(s, "answer must be ok, cancel, yes, no, retry, abort or ignore");
            // The answer waits for the next message box, whichever later step brings it up.
            answers_.push_back(*a);
        } else if (verb == "save") {
            savePaths_.push_back(word(s, 1));
        } else if (verb == "tick") {
            int n = s.words.size() > 1 ? number(s, 1) : 1;
            out_ << "  " << host_.tick(n) << " polls ran\n";
        } else if (verb == "print") {
            // A view without a plugin in its info is gone. It is asked here again because the view
            // may have closed while messages were pumped after an earlier step.
            if (current_ && skgui::viewInfo(current_).plugin) host_.printView(current_);
            else out_ << "  no view is open\n";
        } else if (verb == "close") {
            if (current_) skgui::closeView(current_);
            current_ = nullptr;
        } else {
            fail(s, "unknown step \"" + verb + "\"");
        }
        // A view that closed itself is not the current view any more.
        if (current_ && !skgui::viewInfo(current_).plugin) current_ = nullptr;
    }

    // The keys go where the focus is: taking the focus may have ended another control's edit, whose
    // handler put the focus elsewhere (a range message, then the focus on a third control).
    void typeInto(const Step& s, HWND control, const std::string& text) {
        expect(s, win32test::Type(control, text));
        // The focus is read after the typing, since the note is about where it ended up. When it
        // is still on the control, nothing is printed.
        HWND focus = GetFocus();
        if (focus == control) return;
        if (!focus) out_ << "  no window has the focus: the keys went nowhere\n";
        else out_ << "  the focus is on " << win32test::ClassName(focus) << " " << GetDlgCtrlID(focus) << ": the keys went there\n";
    }

    // A community is never printed, not even the one a script gives.
    static std::string shownWord(const Step& s, size_t i) {
        // Covers the third word of "agent community TEXT". A "-" is shown as it is, because it is
        // a request for the host's own community and not a community itself.
        bool secret = i == 2 && s.words.size() > 2 && s.words[0] == "agent" && s.words[1] == "community" &&
                      s.words[2] != "-";
        return secret ? "\"*****\"" : s.words[i];
    }

    // "agent ACTION ... [slot N]": the slot's simulated agent behaves as networks have it.
    void agentStep(const Step& s) {
        // word fails when the action is missing, so there are at least two words and begin() + 2
        // below is valid.
        const std::string& action = word(s, 1);
        std::vector<std::string> args(s.words.begin() + 2, s.words.end());
        int slot = 1;
        // The slot is recognised only as the last two words. "agent down slot 3" leaves no
        // arguments and slot 3, so expectArgs counts the action's own arguments alone.
        if (args.size() >= 2 && args[args.size() - 2] == "slot") {
            slot = number(s, s.words.size() - 1);
            args.resize(args.size() - 2);
        }
        auto expectArgs = [&](size_t lo, size_t hi, const char* form) {
            if (args.size() < lo || args.size() > hi) fail(s, std::string("expected \"agent ") + form + "\"");
        };
        // Handled before the slot's agent is looked up, because the setting applies to all agents
        // and needs none in the slot.
        if (action == "parts") {
            expectArgs(1, 1, "parts N");
            int rows = number(s, 2);
            if (rows < 0) fail(s, "a part holds 0 (all) or more rows");
            skmgmt::setPartRows(uint32_t(rows));
            out_ << "  every agent answers in parts of " << (rows ? std::to_string(rows) + " rows" : "all rows") << "\n";
            return;
        }
        agent::Agent* a = host_.slotAgent(slot);
        if (!a) fail(s, "the chassis has no slot " + std::to_string(slot) + " with a simulated agent");
        std::string who = "  slot " + std::to_string(slot) + "'s agent ";
        if (action == "down" || action == "up") {
            expectArgs(0, 0, "down|up [slot N]");
            a->setDown(action == "down");
            out_ << who << (action == "down" ? "answers nothing" : "answers again") << "\n";
        } else if (action == "community") {
            expectArgs(1, 1, "community \"TEXT\"|- [slot N]");
            // "-": the community the host holds for the slot again. Neither is ever printed.
            const SlotConfig* c = nullptr;
            for (const SlotConfig& sc : host_.chassis().slots)
                if (sc.slot == slot) c = &sc;
            if (args[0].empty()) fail(s, "the community is empty");
            a->setCommunity(args[0] == "-" ? c->community : args[0]);
            out_ << who << (args[0] == "-" ? "answers the host's community" : "answers another community") << "\n";
        } else if (action == "reject") {
            expectArgs(1, 2, "reject OBJECT[.INSTANCE] [ERROR] [slot N]");
            RejectedSet r;
            try {
                r = parseRejectedSet(args[0] + (args.size() > 1 ? " " + args[1] : ""));
            } catch (const std::invalid_argument& e) {
                // A parse error must become a HostError: that is the type the modal driver
                // catches, and another type would pass through the plug-in's dialog code.
                fail(s, e.what());
            }
            a->rejectSet(r.object, r.instance, r.error);
            out_ << who << "refuses a set of " << args[0] << " (" << agent::errorName(r.error) << ")\n";
        } else if (action == "accept") {
            expectArgs(0, 0, "accept [slot N]");
            a->clearFaults();
            out_ << who << "accepts every set again\n";
        } else if (action == "set") {
            agentSet(s, *a, args, who);
        } else {
            fail(s, "agent step must be down, up, community, reject, accept, set or parts");
        }
    }

    // "agent set OBJECT.INSTANCE = TYPE: VALUE [slot N]": a value changed between ticks, in the base data
    // set and in every community's data set that holds the instance. A STRING takes its one (quoted) word.
    void agentSet(const Step& s, agent::Agent& a, const std::vector<std::string>& args, const std::string& who) {
        // The four words are the target, the equals sign, the type with its colon and the value.
        // An empty string needs a pair of quotes, which count as a word.
        if (args.size() < 4 || args[1] != "=" || args[2].empty() || args[2].back() != ':')
            fail(s, "expected \"agent set OBJECT.INSTANCE = TYPE: VALUE [slot N]\"");
        // The split is at the first dot: ifDescr.1.2 is object ifDescr with instance 1.2.
        size_t dot = args[0].find('.');
        std::string object = args[0].substr(0, dot);
        agent::Oid instance;
        try {
            // A missing dot, an empty instance and a bad number all go through the same handler
            // and give one message.
            if (dot == std::string::npos) throw std::invalid_argument("no instance");
            instance = agent::oidFromText(args[0].substr(dot + 1));
            if (instance.empty()) throw std::invalid_argument("no instance");
        } catch (const std::invalid_argument&) {
            fail(s, "\"" + args[0] + "\" is not OBJECT.INSTANCE");
        }
        std::string text;
        // The remaining words are joined by single blanks, so a value with runs of blanks keeps
        // them only inside quotes.
        for (size_t i = 3; i < args.size(); ++i) text += (i > 3 ? " " : "") + args[i];
        agent::Value v;
        try {
            // A string is taken as it stands and skips parseValue; the other types are parsed from
            // the type word and the text together.
            v = args[2] == "STRING:" ? agent::Value::makeString(text) : agent::parseValue(args[2] + " " + text);
        } catch (const std::invalid_argument& e) {
            fail(s, e.what());
        }
        // An object whose type the agent does not know is not checked, and the value is set with
        // the type the script gave.
        std::optional<agent::Type> known = a.objectType(object);
        if (known && *known != v.type)
            fail(s, object + " is " + agent::typeName(*known) + ", not " + agent::typeName(v.type));
        // The empty suffix is the base data set. It is written even when it lacks the instance,
        // while a community's set is written only when it already holds the instance.
        for (const std::string& suffix : a.dataSets())
            if (suffix.empty() || a.value(object, instance, suffix)) a.setValue(object, instance, v, suffix);
        out_ << who << "holds " << args[0] << " = " << v.toText() << "\n";
    }

    void chooseMenu(const Step& s, const std::string& text, int slot, int port) {
        // A module or port entry of the slot's descriptor, else an entry a plug-in added with guiAddMenuItem.
        LoadedPlugin* owner = nullptr;
        const CV_MODULEDESC* d = host_.moduleDescriptor(slot, &owner);
        // Port 0 stands for the module itself, so "menu TEXT" without a port looks among the
        // module entries.
        DWORD scope = port ? CV_MENU_PORT : CV_MENU_MODULE;
        // The table ends at an entry with an empty text. The limit of 512 bounds the walk, and a
        // missing descriptor or menu skips it.
        for (int i = 0; d && d->menu && i < 512 && d->menu[i].text[0]; ++i) {
            const CV_MENUITEM& m = d->menu[i];
            // A text that fills its field has no terminating null, so the length is bounded by the
            // field size.
            std::string mt(m.text, strnlen(m.text, CV_MENUTEXT_MAX));
            // Scope and text must both match, since a module entry and a port entry may carry the
            // same text.
            if (m.scope != scope || mt != text) continue;
            skgui::OpenResult r = skgui::openViewRef(m.view, slot, port, owner ? owner->registered : nullptr);
            if (r.status == skgui::OpenStatus::Opened) current_ = r.view;
            else if (r.status == skgui::OpenStatus::HostView) out_ << "  host view " << host_.describeViewRef(m.view, owner) << " opened by the host\n";
            else fail(s, r.message);
            return;
        }
        // These entries are matched by text alone: slot and port play no part here. The descriptor
        // is searched first and wins when both hold the same text.
        for (const skgui::MenuEntry& e : skgui::menuEntries()) {
            if (e.text != text) continue;
            // The count taken before the call separates the host views this entry opened from
            // earlier ones. A view that a plug-in opens from its handler does not become current_
            // here.
            size_t hostViews = skgui::hostViewsOpened().size();
            skgui::chooseMenuEntry(e.handle);
            for (size_t i = hostViews; i < skgui::hostViewsOpened().size(); ++i)
                out_ << "  host view \"" << skgui::hostViewsOpened()[i].view << "\" opened by the host\n";
            return;
        }
        fail(s, "no menu entry \"" + text + "\" for slot " + std::to_string(slot) + (port ? " port " + std::to_string(port) : ""));
    }

    Host& host_;
    std::ostream& out_;
    std::string path_;
    HCV_UIVIEW current_ = nullptr;
    std::deque<int> answers_;
    std::deque<std::string> savePaths_;
    std::deque<std::vector<Step>> modals_;
    // Carries a failure out of a modal dialog to run, which throws it after the opening step has
    // returned.
    std::optional<std::string> pendingError_;
    // Starts at the number of calls already recorded, so help calls from before the script are not
    // listed.
    size_t helpPrinted_ = win32test::HelpCalls().size();
};

} // namespace

void Host::runScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw HostError(path + ": the script cannot be read");
    std::vector<Step> steps;
    int lineNo = 0;
    // The whole file is split before the first step runs, so an unterminated quote on the last
    // line stops the script before it has changed anything. Blank and comment lines are counted
    // too, which keeps the numbers in messages equal to those in the file.
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        Step s;
        s.line = lineNo;
        s.words = splitWords(path, lineNo, line);
        if (!s.words.empty()) steps.push_back(std::move(s));
    }
    out_ << "Script " << path << "\n";
    // The temporary object lives until run has returned, and run takes its hooks out before that.
    ScriptRun(*this, out_, path).run(steps);
}

} // namespace stellwark
