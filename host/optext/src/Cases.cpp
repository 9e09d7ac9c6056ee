// The case list, the hostile texts and the script of a case.
#include "Cases.h"

#include <widgetkit/driver.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/wait.h>
#include <sstream>

#include <windows.h>

namespace optext {
namespace {

// Turns targets into case list lines and back, builds the hostile texts and the script that enters
// one, and judges what came of it. Discovery writes the lines with toLine; the sweep and its
// children each read them with fromLine and number the cases from hostileTexts, so both must get
// the same texts in the same order. After a case, enteredText predicts what the place should hold
// and valueTaken compares that with what it shows. When a child ends, faultOf and lastMarkedCase
// read its status and stderr to name the fault and the case it was in.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// Hex-valid characters, so that a long text is not refused for its first character only.
std::string pattern(size_t n) {
    static const char kChars[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) s += kChars[i % 16];
    return s;
}

} // namespace

// The sweep also compares these names to group consecutive cases into one child per view, so two
// different views must not share a name.
std::string Target::viewName() const {
    return plugin + ":" + std::to_string(viewId) + " slot " + std::to_string(slot) + " port " + std::to_string(port);
}

std::string Target::place() const {
    std::string p = kind == Edit ? "edit " + std::to_string(id)
                                 : "cell " + std::to_string(id) + " " + std::to_string(row) + " " + std::to_string(column);
    if (!prelude.empty()) p += " after " + prelude;
    return opener.empty() ? p : p + " in the dialog of " + opener;
}

// Writes 15 fields in the order fromLine reads them by index; a new field has to be added in both,
// along with the count checked there. The earlier text is quoted because it may hold tabs or line
// breaks.
std::string toLine(const Target& t) {
    std::ostringstream os;
    os << t.plugin << '\t' << t.viewId << '\t' << t.slot << '\t' << t.port << '\t' << t.prelude << '\t' << t.opener << '\t' << t.ok << '\t'
       << t.apply << '\t' << (t.kind == Target::Edit ? "edit" : "cell") << '\t' << t.id << '\t' << t.row << '\t'
       << t.column << '\t' << t.limit << '\t' << t.style << '\t' << scriptWord(t.before);
    return os.str();
}

// On false, t may already be partly filled, so callers drop it.
bool fromLine(const std::string& line, Target& t) {
    std::vector<std::string> f = splitTabs(line);
    if (f.size() != 15) return false;
    // stoi and stoul throw on text that is no number or out of range; both end as a refused line.
    try {
        t.plugin = f[0];
        t.viewId = uint32_t(std::stoul(f[1]));
        t.slot = std::stoi(f[2]);
        t.port = std::stoi(f[3]);
        t.prelude = f[4];
        t.opener = f[5];
        t.ok = f[6];
        t.apply = f[7];
        t.kind = f[8] == "edit" ? Target::Edit : Target::Cell;
        t.id = std::stoi(f[9]);
        t.row = std::stoi(f[10]);
        t.column = std::stoi(f[11]);
        t.limit = std::stoi(f[12]);
        t.style = uint32_t(std::stoul(f[13]));
        // An empty text is written as two quotes, so anything shorter is malformed and would make
        // the length below wrap around.
        if (f[14].size() < 2) return false;
        t.before = unescape(f[14].substr(1, f[14].size() - 2));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// A limit of 16 gives ten texts, with lengths 16 and 17 among them; a limit of 0 or above 5000
// gives eight. Case numbers count through these lists, so the result may depend on the limit
// alone.
std::vector<HostileText> hostileTexts(int limit) {
    std::vector<HostileText> texts = {{"empty", ""}, {"one character", "7"}};
    // A limit beyond these lengths is the edit's default one, which no field means.
    if (limit > 0 && limit <= 5000) {
        texts.push_back({"the limit", pattern(size_t(limit))});
        texts.push_back({"the limit and one", pattern(size_t(limit) + 1)});
    }
    texts.push_back({"300 characters", pattern(300)});
    texts.push_back({"5000 characters", pattern(5000)});
    // The literal is split after \x01 and \x7f because a hex escape would swallow the e or f that
    // follows.
    texts.push_back({"control characters", "a\tb\rc\nd\x01" "e\x7f" "f"});
    texts.push_back({"bytes of 0x80 and above", "\xc3\xa4\x80\xfe\xff" "z"});
    texts.push_back({"printf directives", "%s%n%x%999999d"});
    texts.push_back({"MAC with garbage", "01-80-c2-00-00-10zz!"});
    return texts;
}

std::string scriptWord(const std::string& text) { return wktest::Quoted(text); }

std::string unescape(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            out += quoted[i];
            continue;
        }
        char c = quoted[++i];
        if (c == 'n') out += '\n';
        else if (c == 'r') out += '\r';
        else if (c == 't') out += '\t';
        else if (c == 'x' && i + 2 < quoted.size() && isxdigit(static_cast<unsigned char>(quoted[i + 1])) &&
                 isxdigit(static_cast<unsigned char>(quoted[i + 2]))) {
            // With i on the x, the two digits after it make one byte: \x41 becomes "A". Moving i
            // by 2 leaves it on the last digit, and the loop steps past it.
            out += static_cast<char>(std::stoi(quoted.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // Covers the escaped quote and backslash, which stand for themselves.
            out += c;
        }
    }
    return out;
}

namespace {
std::string openStep(const Target& t) {
    return "open " + t.plugin + ":" + std::to_string(t.viewId) + " slot " + std::to_string(t.slot) + " port " +
           std::to_string(t.port) + "\n";
}
} // namespace

std::string applyScript(const Target& t) { return t.apply.empty() ? "" : openStep(t) + t.apply + "\n"; }

// runCases passes false and runs applyScript separately, once it has seen that the button is
// enabled; replay scripts keep the default and hold every step.
std::string caseScript(const Target& t, const std::string& text, bool withApply) {
    std::string enter = t.kind == Target::Edit
                            ? "type " + std::to_string(t.id) + " " + scriptWord(text)
                            : "cell " + std::to_string(t.id) + " " + std::to_string(t.row) + " " +
                                  std::to_string(t.column) + " edit " + scriptWord(text);
    std::string s = openStep(t);
    if (!t.prelude.empty()) s += t.prelude + "\n";
    if (t.opener.empty()) {
        s += enter + "\n";
    } else {
        // The modal block comes before the opener, since the steps for the dialog must be known
        // before the step that opens it.
        s += "modal\n" + enter + "\n" + (t.ok.empty() ? "" : t.ok + "\n") + "end\n" + t.opener + "\n";
    }
    if (withApply && !t.apply.empty()) s += t.apply + "\n";
    return s;
}

// Dropped characters do not count towards the limit: "01-80-c2" with ES_NUMBER and limit 4 leaves
// "0180".
std::string typedText(const std::string& text, uint32_t style, int limit) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20) continue;
        if ((style & ES_NUMBER) && !isdigit(c)) continue;
        if (style & ES_UPPERCASE) ch = static_cast<char>(toupper(c));
        if (style & ES_LOWERCASE) ch = static_cast<char>(tolower(c));
        if (limit > 0 && out.size() >= size_t(limit)) break;
        out += ch;
    }
    return out;
}

std::string enteredText(const Target& t, const std::string& text) {
    if (t.kind == Target::Edit) return typedText(text, t.style, t.limit);
    return t.limit > 0 ? text.substr(0, size_t(t.limit)) : text;
}

bool valueTaken(const Target& t, const std::string& typed, const std::string& shown) {
    // Typing what the place already held cannot show a change, so it counts as taken whatever is
    // shown.
    if (typed == t.before || shown == typed) return true;
    // A field narrower than the control keeps the start of the text (a few characters of it at least, so
    // that a "0" elsewhere in the view is not taken for it).
    return shown.size() >= std::min<size_t>(typed.size(), 4) && !shown.empty() &&
           typed.compare(0, shown.size(), shown) == 0;
}

// The sanitizer's or the signal's words for a child that did not end well; "" when it did.
std::string faultOf(int status, bool timedOut, const std::string& err) {
    // Comes first because the pool kills a late child, which would otherwise be reported as a
    // plain signal.
    if (timedOut) return "no end within the time limit (a hang?)";
    // The order of the marks is their priority: a SUMMARY line wins even when a runtime error
    // stands earlier in the output. The exit status is not asked, so a report from a child that
    // went on and exited with 0 still counts.
    for (const char* mark : {"SUMMARY: ", "runtime error: ", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"}) {
        size_t at = err.find(mark);
        if (at != std::string::npos) return err.substr(at, err.find('\n', at) - at);
    }
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        // Strips trailing newlines, then keeps the last line: "a\nb\n\n" gives "b". Without any
        // newline, npos + 1 is 0 and the whole text stays.
        std::string last = err.substr(0, err.find_last_not_of('\n') + 1);
        last = last.substr(last.rfind('\n') + 1);
        return "exit " + std::to_string(WEXITSTATUS(status)) + (last.empty() ? "" : ": " + last);
    }
    return "";
}

// runCases prints the mark before it starts a case, so the last one names the case that was
// running when the child died; the sweep goes on with the next.
int lastMarkedCase(const std::string& err) {
    int last = -1;
    for (size_t at = err.find("optext: case "); at != std::string::npos; at = err.find("optext: case ", at + 1))
        last = std::atoi(err.c_str() + at + 13);
    return last;
}

} // namespace optext
