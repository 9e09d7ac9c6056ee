// Data files: the lines snmpwalk -OsbeU prints ("name.index = TYPE: value"), comments ("#"), and the
// settings directives ("@..."). A file is parsed into a copy of the agent's state; only a file without a
// single bad line replaces the agent's state, so a broken file loads nothing.
#include <agent/agent.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace agent {

DataFileError::DataFileError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), m_file(file), m_line(line) {}

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The first character must be a letter, so a name given in numeric form, such as ".1.3.6", is
// refused.
bool isName(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// Tells whether a line continues a hex string. A blank line does not, and neither does a normal
// value line, whose "." and "=" are no hex digits.
bool isHexLine(const std::string& s) {
    std::string t = trim(s);
    if (t.empty()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ') return false;
    }
    return true;
}

// A quoted value is complete when its closing quote (not escaped) has come.
bool quoteClosed(const std::string& value) {
    // Starts at 1 because position 0 is the opening quote. A backslash skips the character after
    // it, so in "a\"b" the middle quote does not close the value.
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == '"') {
            return true;
        }
    }
    return false;
}

// Names must match in case. STRING and Hex-STRING are two notations for the same type, so an
// object may appear in both.
bool parseType(const std::string& word, Type& type) {
    static const std::pair<const char*, Type> kTypes[] = {
        {"INTEGER", Type::Integer},     {"Counter32", Type::Counter32}, {"Gauge32", Type::Gauge32},
        {"Timeticks", Type::TimeTicks}, {"STRING", Type::OctetString},  {"Hex-STRING", Type::OctetString},
        {"OID", Type::ObjectId},        {"IpAddress", Type::IpAddress},
    };
    for (auto& [name, t] : kTypes)
        if (word == name) {
            type = t;
            return true;
        }
    return false;
}

bool parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole word must be a decimal number: "12x" stops at "x" and is refused, as is a word
    // without digits.
    if (*end) return false;
    out = v;
    return true;
}

// Accepts 0 to 128, the bound for both numbers of @index.
bool parseCount(const std::string& s, uint32_t& out) {
    int64_t v;
    if (!parseInt(s, v) || v < 0 || v > 128) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

} // namespace

// Parses one file into the agent state it is given (a copy of the agent's own).
struct Loader {
    // These two refer to the copies made by loadText(), so whatever is written before an error is
    // dropped with them.
    Agent::Mib& mib;
    std::map<std::string, Agent::DataSet>& sets;
    std::string file;
    int lineNo = 0;
    std::string suffix;                       // the section being loaded
    std::set<std::pair<std::string, std::string>> seen; // "suffix", "object.instance" loaded by this file
    std::vector<std::pair<int, std::string>> needsType;  // objects a directive names: (line, object)
    std::vector<std::pair<int, std::string>> needsTable; // tables a directive names
    std::vector<std::pair<int, std::string>> needsInteger; // count objects: (line, object)
    std::vector<std::pair<int, std::pair<std::string, std::string>>> needsColumn; // (line, (table, column))

    // Marked noreturn because the callers rely on it: code after a failed test uses values that
    // were never set in that case. The line reported is the current lineNo, which check() sets
    // back to the directive at fault.
    [[noreturn]] void fail(const std::string& why) const { throw DataFileError(file, lineNo, why); }

    // Goes through the text line by line, passes directives and values on, and tests the names
    // used by directives at the end. An exception from any step ends the load.
    void load(const std::string& text) {
        sets[""]; // the base data set always exists
        std::vector<std::string> lines;
        std::istringstream in(text);
        std::string l;
        while (std::getline(in, l)) {
            // Files are read in binary mode, so the carriage return of a CRLF line end is removed
            // here.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            lineNo = static_cast<int>(i) + 1;
            std::string t = trim(lines[i]);
            if (t.empty() || t[0] == '#') continue;
            if (t[0] == '@') {
                directive(t);
                continue;
            }
            // The first " = " separates name and value; a later one belongs to the value.
            size_t eq = lines[i].find(" = ");
            if (eq == std::string::npos) fail("expected \"name.index = TYPE: value\"");
            std::string left = trim(lines[i].substr(0, eq));
            std::string right = lines[i].substr(eq + 3);
            // Values that go on over further lines: quoted strings with line breaks, long hex strings.
            if (right.compare(0, 9, "STRING: \"") == 0) {
                // Position 8 is the opening quote, which quoteClosed() expects at the front of the
                // value.
                std::string value = right.substr(8);
                size_t j = i;
                while (!quoteClosed(value)) {
                    if (++j >= lines.size()) fail("unterminated string");
                    // The raw lines are joined, so a line that starts with "#" or "@" inside an
                    // open quote is text and neither a comment nor a directive. lineNo stays at
                    // the line where the value began.
                    value += "\n" + lines[j];
                }
                right = "STRING: " + value;
                instance(left, right);
                // Skips the lines taken into the string, so they are not read again as lines of
                // their own.
                i = j;
                continue;
            }
            if (right.compare(0, 11, "Hex-STRING:") == 0) {
                while (i + 1 < lines.size() && isHexLine(lines[i + 1])) right += " " + lines[++i];
            }
            instance(left, right);
        }
        check();
    }

    void instance(const std::string& left, const std::string& right) {
        std::string name = left;
        size_t colons = name.find("::");
        // Drops a module prefix: "IF-MIB::ifDescr.3" becomes "ifDescr.3", and the first dot then
        // separates object and index.
        if (colons != std::string::npos) name = name.substr(colons + 2);
        size_t dot = name.find('.');
        if (dot == std::string::npos) fail("object \"" + name + "\" has no instance");
        std::string object = name.substr(0, dot);
        if (!isName(object)) fail("bad object name \"" + object + "\"");
        Oid index;
        try {
            index = oidFromText(name.substr(dot + 1));
        } catch (const std::invalid_argument& e) {
            fail(std::string("bad instance of ") + object + ": " + e.what());
        }
        if (index.empty()) fail("object \"" + object + "\" has no instance");
        std::string r = trim(right);
        // What a walk prints where an object or instance is missing: nothing to load.
        if (r.compare(0, 14, "No Such Object") == 0 || r.compare(0, 16, "No Such Instance") == 0 ||
            r.compare(0, 22, "No more variables left") == 0)
            return;
        Value v;
        try {
            v = parseValue(right);
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
        // The types start as a copy of the agent's, so a value must agree with earlier loads and
        // @type lines as well as with this file.
        auto known = mib.types.find(object);
        if (known != mib.types.end() && known->second != v.type)
            fail(object + " is " + typeName(known->second) + ", not " + typeName(v.type));
        // The suffix is part of the key, so the same instance may appear in two sections. Only
        // repeats within this file are refused; a value from an earlier load, or one brought in by
        // "copy", is replaced.
        if (!seen.insert({suffix, object + "." + oidToText(index)}).second)
            fail("duplicate instance " + object + "." + oidToText(index));
        mib.types[object] = v.type;
        sets[suffix].objects[object][index] = v;
    }

    void directive(const std::string& line) {
        std::vector<std::string> w = words(line);
        const std::string& d = w[0];
        // Tests a lower bound on the words, the directive itself included, before any of them is
        // used.
        auto need = [&](size_t n) {
            if (w.size() < n) fail(d + ": too few arguments");
        };
        if (d == "@community") {
            if (w.size() > 3 || (w.size() == 3 && w[2] != "copy")) fail("@community: expected SUFFIX [copy]");
            suffix = w.size() >= 2 ? w[1] : "";
            // "-" stands for the base data set, as does leaving the suffix out.
            if (suffix == "-") suffix = "";
            bool fresh = !sets.count(suffix);
            Agent::DataSet& set = sets[suffix];
            // The copy is made only when the section is new, and it takes the base data set as it
            // is at this line. Base values further down the file do not reach it, and naming the
            // section again keeps what it holds.
            if (w.size() == 3 && fresh) set = sets[""];
        } else if (d == "@type") {
            need(3);
            if (w.size() != 3) fail("@type: expected OBJECT TYPE");
            Type t;
            if (!parseType(w[2], t)) fail("@type: unknown type \"" + w[2] + "\"");
            auto known = mib.types.find(w[1]);
            if (known != mib.types.end() && known->second != t)
                fail(w[1] + " is " + typeName(known->second) + ", not " + typeName(t));
            mib.types[w[1]] = t;
        } else if (d == "@writable") {
            need(2);
            for (size_t i = 1; i < w.size(); ++i) {
                mib.writable.insert(w[i]);
                // The name is only noted here, with its line, since the value or @type that gives
                // its type may come later in the file.
                needsType.push_back({lineNo, w[i]});
            }
        } else if (d == "@table") {
            need(3);
            // Tables of earlier loads count too, because mib starts as a copy of the agent's. A
            // second file cannot extend or repeat a table.
            if (mib.tables.count(w[1])) fail("@table: " + w[1] + " is defined already");
            for (size_t i = 2; i < w.size(); ++i) {
                // A column belongs to one table, which keeps tableOf unambiguous. A name repeated
                // on the same line is caught as well, since its first mention is already entered.
                if (mib.tableOf.count(w[i])) fail("@table: " + w[i] + " is a column of " + mib.tableOf[w[i]]);
                mib.tableOf[w[i]] = w[1];
                mib.tables[w[1]].push_back(w[i]);
            }
        } else if (d == "@create") {
            if (w.size() != 2) fail("@create: expected TABLE");
            mib.creatable.insert(w[1]);
            needsTable.push_back({lineNo, w[1]});
        } else if (d == "@index") {
            uint32_t first, count;
            if (w.size() != 4 || !parseCount(w[2], first) || !parseCount(w[3], count) || count == 0)
                fail("@index: expected COLUMN FIRST COUNT");
            mib.indexColumns[w[1]] = {first, count};
            needsType.push_back({lineNo, w[1]});
        } else if (d == "@default") {
            // The value is cut from the line and not put together from the words, because
            // splitting would lose the spacing inside a quoted string.
            size_t eq = line.find(" = ");
            if (w.size() < 4 || w[2] != "=" || eq == std::string::npos) fail("@default: expected COLUMN = TYPE: VALUE");
            try {
                mib.createDefaults[w[1]] = parseValue(line.substr(eq + 3));
            } catch (const std::invalid_argument& e) {
                fail(std::string("@default: ") + e.what());
            }
        } else if (d == "@delete") {
            int64_t v;
            if (w.size() != 4 || w[2] != "=" || !parseInt(w[3], v)) fail("@delete: expected COLUMN = INTEGER");
            mib.deleteValues[w[1]] = v;
        } else if (d == "@purge") {
            int64_t v;
            if (w.size() < 5 || w[2] != "=" || !parseInt(w[3], v)) fail("@purge: expected OBJECT = INTEGER TABLE...");
            // A later @purge for the same object replaces this one, while @count and @reserved
            // rules pile up.
            mib.purges[w[1]] = {v, std::vector<std::string>(w.begin() + 4, w.end())};
            for (size_t i = 4; i < w.size(); ++i) needsTable.push_back({lineNo, w[i]});
            needsType.push_back({lineNo, w[1]});
        } else if (d == "@count") {
            countDirective(w);
        } else if (d == "@reserved") {
            int64_t v;
            if (w.size() != 5 || w[3] != "=" || !parseInt(w[4], v)) fail("@reserved: expected TABLE COLUMN = INTEGER");
            mib.reserved[w[1]].push_back({w[2], v});
            needsTable.push_back({lineNo, w[1]});
            needsColumn.push_back({lineNo, {w[1], w[2]}});
        } else if (d == "@step") {
            int64_t v;
            // The step may be negative, which makes the value fall with each advanceUpTime().
            if (w.size() != 3 || !parseInt(w[2], v)) fail("@step: expected OBJECT INTEGER");
            mib.steps[w[1]] = v;
            needsType.push_back({lineNo, w[1]});
        } else {
            fail("unknown directive " + d);
        }
    }

    // "@count OBJECT TABLE [COLUMN = N | COLUMN != N]": the rules of one object add up.
    void countDirective(const std::vector<std::string>& w) {
        Agent::Mib::CountRule rule;
        int64_t v = 0;
        if (w.size() == 3) {
            rule.table = w[2];
        } else if (w.size() == 6 && (w[4] == "=" || w[4] == "!=") && parseInt(w[5], v)) {
            rule = {w[2], w[4] == "=" ? Agent::CountMatch::Equal : Agent::CountMatch::NotEqual, w[3], v};
            needsColumn.push_back({lineNo, {w[2], w[3]}});
        } else {
            fail("@count: expected OBJECT TABLE [COLUMN = INTEGER | COLUMN != INTEGER]");
        }
        // updateCounts() writes the count at instance 0, which in a table's column would show up
        // as an extra row 0.
        if (mib.tableOf.count(w[1])) fail("@count: " + w[1] + " is a column of " + mib.tableOf[w[1]]);
        mib.counts[w[1]].push_back(rule);
        needsTable.push_back({lineNo, w[2]});
        needsInteger.push_back({lineNo, w[1]});
    }

    // Names that directives refer to must be known once the whole file is in.
    void check() {
        for (auto& [line, object] : needsInteger) {
            // fail() reports lineNo, so it is set back to the line of the directive and not left
            // at the end of the file.
            lineNo = line;
            auto type = mib.types.find(object);
            if (type == mib.types.end()) fail(object + " has no type (no value loaded and no @type)");
            if (!isIntegerType(type->second)) fail(object + " is " + typeName(type->second) + ", not a count");
        }
        for (auto& [line, tc] : needsColumn) {
            auto table = mib.tableOf.find(tc.second);
            // A table that is not defined is passed over here, so that the last loop reports it as
            // a missing @table and not as a wrong column.
            if (mib.tables.count(tc.first) && (table == mib.tableOf.end() || table->second != tc.first)) {
                lineNo = line;
                fail(tc.second + " is no column of " + tc.first);
            }
        }
        // A type known from an earlier load is enough; the object need not have a value in this
        // file.
        for (auto& [line, object] : needsType)
            if (!mib.types.count(object)) {
                lineNo = line;
                fail(object + " has no type (no value loaded and no @type)");
            }
        for (auto& [line, table] : needsTable)
            if (!mib.tables.count(table)) {
                lineNo = line;
                fail("no @table " + table);
            }
    }
};

// The work is done on copies, and the agent's state is replaced only after load() has returned, so
// an exception leaves the agent as it was. A good file adds to the existing state and does not
// clear it.
void Agent::loadText(const std::string& text, const std::string& fileName) {
    Mib mib = m_mib;
    std::map<std::string, DataSet> sets = m_dataSets;
    // The values follow the order of the Loader's fields, so a new field there needs its place
    // here too.
    Loader loader{mib, sets, fileName, 0, "", {}, {}, {}, {}, {}};
    loader.load(text);
    m_mib = std::move(mib);
    m_dataSets = std::move(sets);
    // Counts wait until the end because directives and rows may come in any order, and a rule can
    // concern data sets that this file did not touch.
    updateAllCounts();
}

void Agent::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(path, 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    loadText(text.str(), path);
}

} // namespace agent
