#include "Mutator.h"

#include <cctype>
#include <map>
#include <sstream>
#include <tuple>

namespace hostile {

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t mix(uint64_t seed, const std::string& text) {
    uint64_t h = 0xCBF29CE484222325ull ^ seed;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return Rng(h).next();
}

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool isHexLine(const std::string& s) {
    std::string t = trim(s);
    if (t.empty()) return false;
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ') return false;
    return true;
}

bool quoteClosed(const std::string& value) {
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '\\') ++i;
        else if (value[i] == '"') return true;
    }
    return false;
}

// One instance line (with the lines its value goes on over).
struct Entry {
    size_t file = 0;
    size_t first = 0, end = 0; // lines [first, end)
    std::string section;
    std::string object, index, type, value;
};

enum class Family { Integer, Unsigned, Ticks, Octets, Oid, Address };

Family familyOf(const std::string& type) {
    if (type == "INTEGER") return Family::Integer;
    if (type == "Counter32" || type == "Gauge32") return Family::Unsigned;
    if (type == "Timeticks") return Family::Ticks;
    if (type == "OID") return Family::Oid;
    if (type == "IpAddress") return Family::Address;
    return Family::Octets;
}

const char* const kTypes[] = {"INTEGER", "Counter32", "Gauge32", "Timeticks", "STRING", "Hex-STRING", "OID", "IpAddress"};

std::string hexBytes(Rng& r, size_t n) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        uint32_t b = r.below(4) == 0 ? (r.below(2) ? 0x00 : 0xFF) : r.below(256);
        if (i) out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// "TYPE: value" of a hostile value of the type.
std::string hostileValue(Rng& r, const std::string& type) {
    switch (familyOf(type)) {
    case Family::Integer: {
        static const char* const k[] = {"-2147483648", "2147483647", "0", "-1", "1", "2", "3", "65", "255", "256",
                                        "65535", "65536", "-65536"};
        return type + ": " + k[r.below(sizeof k / sizeof *k)];
    }
    case Family::Unsigned:
    case Family::Ticks: {
        static const char* const k[] = {"0", "1", "2147483647", "2147483648", "4294967295", "4294967294", "65536"};
        return type + ": " + k[r.below(sizeof k / sizeof *k)];
    }
    case Family::Oid: {
        switch (r.below(5)) {
        case 0: return "OID: .0.0";
        case 1: return "OID: .1.3.6.1.4.1.4294967295.2147483648";
        case 2: {
            std::string o = "OID: ";
            size_t n = 60 + r.below(80);
            for (size_t i = 0; i < n; ++i) o += "." + std::to_string(i < 2 ? 1 : r.below(5) == 0 ? 4294967295u : r.below(300));
            return o;
        }
        case 3: return "OID: .1.3";
        default: return "OID: .1.3.6.1.2.1.1.1.0";
        }
    }
    case Family::Address: {
        static const char* const k[] = {"0.0.0.0", "255.255.255.255", "127.0.0.1", "1.2.3.4"};
        return std::string("IpAddress: ") + k[r.below(4)];
    }
    case Family::Octets: break;
    }
    static const size_t kLengths[] = {0, 1, 2, 5, 7, 9, 17, 64, 255, 256, 300, 1024};
    size_t n = kLengths[r.below(sizeof kLengths / sizeof *kLengths)];
    if (n == 0) return "\"\"";
    switch (r.below(4)) {
    case 0: return "Hex-STRING: " + hexBytes(r, n);
    case 1: {
        static const char* const k[] = {"%s%s%s%s%n%n", "%x%x%x%p%p", "%99999999d%s", "%n%n%n%n%n%n%n%n", "%-2147483648s%",
                                        "%.*s%*d %ls %c", "100%", "\\\\", "a\\\"b"};
        return std::string("STRING: \"") + k[r.below(sizeof k / sizeof *k)] + "\"";
    }
    default: {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += char('A' + (i % 26));
        if (r.below(3) == 0) s[n / 2] = '%', s[n - 1] = 's';
        return "STRING: " + s;
    }
    }
}

// A value that a plain agent of the type might send: half of them hostile.
std::string plausibleValue(Rng& r, const std::string& type) {
    if (r.below(2)) return hostileValue(r, type);
    switch (familyOf(type)) {
    case Family::Integer: return type + ": " + std::to_string(r.below(8));
    case Family::Unsigned:
    case Family::Ticks: return type + ": " + std::to_string(r.below(100000));
    case Family::Oid: return "OID: .1.3.6.1.4.1." + std::to_string(r.below(20000));
    case Family::Address: return "IpAddress: 127.0.0." + std::to_string(r.below(255));
    case Family::Octets: break;
    }
    return type == "Hex-STRING" ? "Hex-STRING: " + hexBytes(r, 6) : "STRING: text" + std::to_string(r.below(100));
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

std::string oddIndex(Rng& r, const std::string& index) {
    static const char* const kSub[] = {"0", "65", "4294967295", "2147483647", "2147483648", "256", "1"};
    std::vector<std::string> subs = split(index, '.');
    switch (r.below(5)) {
    case 0: subs.back() = kSub[r.below(7)]; break;
    case 1: subs = {kSub[r.below(4)]}; break;
    case 2: subs.push_back(kSub[r.below(3)]); break;
    case 3:
        if (subs.size() > 1) subs.pop_back();
        else subs.back() = "4294967295";
        break;
    default: subs.front() = kSub[r.below(7)]; break;
    }
    std::string out;
    for (const std::string& s : subs) out += (out.empty() ? "" : ".") + s;
    return out;
}

} // namespace

MutatedData mutate(const std::vector<DataFile>& files, uint64_t seed, const std::set<std::string>& spared) {
    // The run's intensity: some runs change little, some much.
    uint32_t level = 1 + Rng(seed).below(3);

    std::vector<std::vector<std::string>> lines(files.size());
    std::vector<Entry> entries;
    std::vector<std::vector<std::string>> directiveObjects(files.size());
    std::vector<std::string> order;               // objects by first appearance
    std::map<std::string, std::string> typeOf;    // the object's type word
    std::set<std::tuple<size_t, std::string, std::string, std::string>> taken; // file, section, object, index
    for (size_t f = 0; f < files.size(); ++f) {
        std::istringstream in(files[f].text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines[f].push_back(l);
        }
        directiveObjects[f].assign(lines[f].size(), "");
        std::string section;
        for (size_t i = 0; i < lines[f].size(); ++i) {
            std::string t = trim(lines[f][i]);
            if (t.empty() || t[0] == '#') continue;
            if (t[0] == '@') {
                std::vector<std::string> w;
                std::istringstream ws(t);
                for (std::string x; ws >> x;) w.push_back(x);
                if (w[0] == "@community") section = w.size() > 1 && w[1] != "-" ? w[1] : "";
                std::string named;
                for (size_t k = 1; k < w.size(); ++k) named += w[k] + " ";
                directiveObjects[f][i] = named;
                continue;
            }
            size_t eq = t.find(" = ");
            if (eq == std::string::npos) continue;
            std::string lhs = t.substr(0, eq), rhs = t.substr(eq + 3);
            size_t colons = lhs.find("::");
            if (colons != std::string::npos) lhs = lhs.substr(colons + 2);
            size_t dot = lhs.find('.');
            if (dot == std::string::npos) continue;
            Entry e;
            e.file = f;
            e.first = i;
            e.end = i + 1;
            e.section = section;
            e.object = lhs.substr(0, dot);
            e.index = lhs.substr(dot + 1);
            if (rhs == "\"\"") {
                e.type = "STRING";
            } else {
                size_t c = rhs.find(": ");
                if (c == std::string::npos) continue; // "No Such Instance" and the like
                e.type = rhs.substr(0, c);
                if (e.type.rfind("Wrong Type", 0) == 0) continue;
                e.value = rhs.substr(c + 2);
            }
            if (e.type == "STRING" && !e.value.empty() && e.value[0] == '"') {
                std::string acc = e.value;
                while (!quoteClosed(acc) && e.end < lines[f].size()) acc += "\n" + lines[f][e.end++];
            } else if (e.type == "Hex-STRING") {
                while (e.end < lines[f].size() && isHexLine(lines[f][e.end]) && lines[f][e.end].find(" = ") == std::string::npos)
                    ++e.end;
            }
            i = e.end - 1;
            if (!typeOf.count(e.object)) {
                order.push_back(e.object);
                typeOf[e.object] = e.type;
            }
            taken.insert({f, e.section, e.object, e.index});
            entries.push_back(e);
        }
    }

    // Per object: its decisions, from its own generator.
    struct Plan {
        bool spared = true;
        std::string newType; // "" = kept
        bool dropAll = false;
        uint32_t extras = 0;
        uint64_t seed = 0;
    };
    std::map<std::string, Plan> plans;
    for (const std::string& o : order) {
        Plan p;
        p.seed = mix(seed, o);
        p.spared = spared.count(o) != 0;
        Rng r(p.seed);
        if (r.chance(70 * level)) {
            std::string now = typeOf[o];
            std::string t;
            do t = kTypes[r.below(8)];
            while (familyOf(t) == familyOf(now));
            p.newType = t;
        }
        p.dropAll = r.chance(8 * level);
        if (r.chance(70 * level)) p.extras = 1 + r.below(3);
        plans[o] = p;
    }

    MutatedData out;
    out.files.resize(files.size());
    out.lineObjects.resize(files.size());
    size_t next = 0;
    std::map<std::string, uint32_t> extrasDone;
    for (size_t f = 0; f < files.size(); ++f) {
        out.files[f].name = files[f].name;
        std::string& text = out.files[f].text;
        auto& owners = out.lineObjects[f];
        auto emit = [&](const std::string& line, const std::string& object) {
            text += line;
            text += '\n';
            owners.push_back(object);
        };
        for (size_t i = 0; i < lines[f].size();) {
            if (next < entries.size() && entries[next].file == f && entries[next].first == i) {
                const Entry& e = entries[next++];
                Plan& p = plans[e.object];
                std::string original;
                for (size_t k = e.first; k < e.end; ++k) original += (k > e.first ? "\n" : "") + lines[f][k];
                i = e.end;
                if (p.spared) {
                    for (size_t k = e.first; k < e.end; ++k) emit(lines[f][k], e.object);
                    continue;
                }
                Rng r(mix(p.seed, e.section + "/" + e.index));
                std::string name = e.object + "." + e.index + " = ";
                int at = int(owners.size()) + 1;
                if (p.dropAll || r.chance(30 * level)) {
                    out.mutations.push_back({f, at, e.object, "missing", original, ""});
                } else if (!p.newType.empty()) {
                    std::string line = name + plausibleValue(r, p.newType);
                    emit(line, e.object);
                    out.mutations.push_back({f, at, e.object, "type", original, line});
                } else if (r.chance(110 * level)) {
                    std::string line = name + hostileValue(r, e.type);
                    emit(line, e.object);
                    out.mutations.push_back({f, at, e.object, "value", original, line});
                } else {
                    for (size_t k = e.first; k < e.end; ++k) emit(lines[f][k], e.object);
                }
                // Extra rows at odd indexes, after the object's first instance in each file.
                if (p.extras && !p.dropAll && extrasDone[e.object + "/" + std::to_string(f)]++ == 0) {
                    std::string type = p.newType.empty() ? e.type : p.newType;
                    for (uint32_t x = 0; x < p.extras; ++x) {
                        std::string index = oddIndex(r, e.index);
                        if (!taken.insert({f, e.section, e.object, index}).second) continue;
                        std::string line = e.object + "." + index + " = " + plausibleValue(r, type);
                        out.mutations.push_back({f, int(owners.size()) + 1, e.object, "extra", "", line});
                        emit(line, e.object);
                    }
                }
                continue;
            }
            emit(lines[f][i], directiveObjects[f][i]);
            ++i;
        }
    }
    return out;
}

} // namespace hostile
