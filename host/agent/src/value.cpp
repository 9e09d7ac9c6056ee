// Values in the text that snmpwalk prints (-OsbeU), and the small names of types, errors and PDUs.
#include <agent/agent.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace agent {

// The returned pointers are string literals, so a caller may keep them without freeing them.
// parseValue compares its input with its own copies of these words, so a spelling changed here has
// to change there too. The switch has no default, which lets a compiler warn about an enumerator
// without a case; "?" covers a number outside the enumeration.
const char* typeName(Type type) {
    switch (type) {
    case Type::Null: return "NULL";
    case Type::Integer: return "INTEGER";
    case Type::Counter32: return "Counter32";
    case Type::Gauge32: return "Gauge32";
    case Type::TimeTicks: return "Timeticks";
    case Type::OctetString: return "STRING";
    case Type::ObjectId: return "OID";
    case Type::IpAddress: return "IpAddress";
    }
    return "?";
}

bool isIntegerType(Type type) {
    return type == Type::Integer || type == Type::Counter32 || type == Type::Gauge32 || type == Type::TimeTicks;
}

Value Value::makeInteger(int32_t v) {
    Value r;
    r.type = Type::Integer;
    r.integer = v;
    return r;
}

// The type is stored unchecked, so the caller passes Counter32, Gauge32 or TimeTicks. With
// OctetString, say, toText would print the empty octets and v would be lost from the text.
Value Value::makeUnsigned(Type type, uint32_t v) {
    Value r;
    r.type = type;
    r.integer = v;
    return r;
}

// Text and binary data share Type::OctetString. Whether the input said STRING or Hex-STRING is not
// remembered; toText decides again from the bytes.
Value Value::makeOctets(const std::vector<uint8_t>& bytes) {
    Value r;
    r.type = Type::OctetString;
    r.octets = bytes;
    return r;
}

Value Value::makeString(const std::string& text) { return makeOctets(std::vector<uint8_t>(text.begin(), text.end())); }

Value Value::makeOid(const Oid& oid) {
    Value r;
    r.type = Type::ObjectId;
    r.oid = oid;
    return r;
}

Value Value::makeIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    Value r;
    r.type = Type::IpAddress;
    r.octets = {a, b, c, d};
    return r;
}

// Compares the fields that the type does not use as well. That works because each factory fills
// just the field of its own type; one that left something in another field would make
// equal-looking values differ. The type counts too: an INTEGER 6 is not equal to a Gauge32 6.
bool Value::operator==(const Value& other) const {
    return type == other.type && integer == other.integer && octets == other.octets && oid == other.oid;
}

// Writes no leading dot, so {1, 3, 6} becomes "1.3.6" and an empty Oid becomes "". toText puts the
// dot in front itself.
std::string oidToText(const Oid& oid) {
    std::string s;
    for (size_t i = 0; i < oid.size(); ++i) {
        if (i) s += '.';
        s += std::to_string(oid[i]);
    }
    return s;
}

namespace {

bool parseU32(const std::string& text, uint32_t& out) {
    // strtoull would skip leading blanks and accept a sign, and it negates after a minus:
    // "-18446744073709551615" would come back as 1. Asking for a digit first shuts that out, and
    // the empty string with it.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure of this number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno || *end || v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// The b < e tests keep both loops inside the string, so a text of blanks gives "". The casts
// matter because isspace is undefined for a negative char.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Being noreturn, it lets callers go on after a failed check as if the check had held; oidFromText
// uses v right after it. The loader tests look for phrases such as "bad INTEGER" in the final
// error, so the wording is relied on.
[[noreturn]] void fail(const std::string& why) { throw std::invalid_argument(why); }

// The symbolic starts that snmpwalk -Os prints for object-identifier values.
struct OidLabel {
    const char* label;
    const char* numeric;
};
// Looked up by the complete first component, so the order is free, but a label must stay unique:
// the search does not stop at a match, and a later duplicate would win.
const OidLabel kOidLabels[] = {
    {"iso", "1"},
    {"org", "1.3"},
    {"dod", "1.3.6"},
    {"internet", "1.3.6.1"},
    {"mgmt", "1.3.6.1.2"},
    {"mib-2", "1.3.6.1.2.1"},
    {"enterprises", "1.3.6.1.4.1"},
    {"zeroDotZero", "0.0"},
    {"snmpMIB", "1.3.6.1.6.3.1"},
};

// MAU types (dot3MauType...) as the MAU MIB names them: 1.3.6.1.2.1.26.4.n.
const char* const kMauTypes[] = {
    nullptr,        "AUI",        "10Base5",    "Foirl",      "10Base2",    "10BaseT",     "10BaseFP",
    "10BaseFB",     "10BaseFL",   "10Broad36",  "10BaseTHD",  "10BaseTFD",  "10BaseFLHD",  "10BaseFLFD",
    "100BaseT4",    "100BaseTXHD", "100BaseTXFD", "100BaseFXHD", "100BaseFXFD", "100BaseT2HD", "100BaseT2FD",
    "1000BaseXHD",  "1000BaseXFD", "1000BaseLXHD", "1000BaseLXFD", "1000BaseSXHD", "1000BaseSXFD",
    "1000BaseCXHD", "1000BaseCXFD", "1000BaseTHD", "1000BaseTFD",
};

// Accepts a numeric identifier, or a label with an optional numeric tail, after dropping a module
// prefix up to "::". For example "SNMPv2-SMI::mib-2.17" loses its prefix, splits into "mib-2" and
// "17", and becomes 1.3.6.1.2.1.17.
Oid parseOidValue(std::string text) {
    size_t colons = text.find("::");
    if (colons != std::string::npos) text = text.substr(colons + 2);
    if (text.empty()) fail("empty object identifier");
    if (text[0] == '.') return oidFromText(text);
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return oidFromText(text);
    size_t dot = text.find('.');
    std::string label = text.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : text.substr(dot + 1);
    Oid base;
    bool known = false;
    for (const OidLabel& l : kOidLabels)
        if (label == l.label) {
            base = oidFromText(l.numeric);
            known = true;
        }
    // A shorter label simply compares unequal here, so substr(11) below is in range.
    // "dot3MauType100BaseTXFD" leaves "100BaseTXFD", found at index 16, which gives
    // 1.3.6.1.2.1.26.4.16.
    if (!known && label.compare(0, 11, "dot3MauType") == 0) {
        std::string mau = label.substr(11);
        // Starts at 1 because slot 0 is a null pointer, which must not be compared with a string.
        // The index is the last sub-identifier, so entries cannot be reordered or removed.
        for (uint32_t n = 1; n < sizeof kMauTypes / sizeof kMauTypes[0]; ++n)
            if (mau == kMauTypes[n]) {
                base = {1, 3, 6, 1, 2, 1, 26, 4, n};
                known = true;
            }
    }
    if (!known) fail("unknown object identifier label \"" + label + "\"");
    if (!rest.empty()) {
        Oid tail = oidFromText(rest);
        base.insert(base.end(), tail.begin(), tail.end());
    }
    return base;
}

// The caller has checked that text[0] is the quote. Line breaks inside the quotes are kept as they
// are, so a value may span several lines.
std::string parseQuoted(const std::string& text) {
    // text starts with a quote; net-snmp escapes only the quote and the backslash.
    std::string out;
    size_t i = 1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // A backslash hands over the next character unchanged, so an escaped quote does not end
        // the string: "a\"b" yields a"b.
        if (c == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (c == '"') {
            break;
        } else {
            out += c;
        }
    }
    // The loop leaves i on the closing quote when it finds one, and at the end of the text
    // otherwise. Blanks after the quote are accepted; anything else is refused.
    if (i >= text.size()) fail("unterminated string");
    if (!trim(text.substr(i + 1)).empty()) fail("text after the closing quote");
    return out;
}

// Octets are two hex digits set apart by white space. A line break counts as white space, so a
// dump wrapped over several lines reads as one value, and blank input gives no octets.
std::vector<uint8_t> parseHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // Both digits must be there and a blank or the end must follow, so "F" and "F000" are both
        // refused. After this check strtoul cannot fail.
        if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            (i + 2 < text.size() && !std::isspace(static_cast<unsigned char>(text[i + 2]))))
            fail("bad hex octet near \"" + text.substr(i, 3) + "\"");
        bytes.push_back(static_cast<uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

} // namespace

// One leading dot is optional, and "" or "." gives an empty Oid. A doubled or trailing dot leaves
// an empty part, which parseU32 refuses: "1." reads 1 and then fails on "".
Oid oidFromText(const std::string& text) {
    Oid oid;
    std::string s = text;
    if (!s.empty() && s[0] == '.') s = s.substr(1);
    if (s.empty()) return oid;
    size_t start = 0;
    while (true) {
        size_t dot = s.find('.', start);
        std::string part = s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        uint32_t v;
        if (!parseU32(part, v)) fail("bad sub-identifier \"" + part + "\"");
        oid.push_back(v);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return oid;
}

// Works in a fixed order: strip the type note, catch the bare "", split at the first colon, then
// parse by keyword. Malformed input leaves through fail as std::invalid_argument, so a returned
// Value has been read completely.
Value parseValue(const std::string& input) {
    std::string text = input;
    // net-snmp's note when the agent's type differs from the MIB's: the value after it is what came.
    if (text.compare(0, 11, "Wrong Type ") == 0) {
        size_t close = text.find("): ");
        if (close == std::string::npos) fail("malformed \"Wrong Type\" value");
        text = text.substr(close + 3);
    }
    // net-snmp prints an empty octet string without a display hint as a bare "" (no type before it).
    if (trim(text) == "\"\"") return Value::makeString("");
    // Splitting at the first colon leaves later colons in the value. The bare "" had to be caught
    // before this, as it has no colon and would be refused.
    size_t colon = text.find(':');
    if (colon == std::string::npos) fail("no \"TYPE:\" before the value");
    std::string keyword = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    // Removes just the one separating space. An unquoted STRING is taken as it stands, so further
    // blanks belong to its value.
    if (!rest.empty() && rest[0] == ' ') rest = rest.substr(1);
    Value v;
    if (keyword == "INTEGER") {
        std::string t = trim(rest);
        // "up(1)": the number is the one in parentheses.
        size_t open = t.find('(');
        // In "up(1)" the parenthesis is at 2 and the length is 5, so one character from position 3
        // is taken: "1". Empty parentheses leave an empty text, which the check below refuses.
        if (open != std::string::npos && !t.empty() && t.back() == ')') t = t.substr(open + 1, t.size() - open - 2);
        errno = 0;
        char* end = nullptr;
        long long n = std::strtoll(t.c_str(), &end, 10);
        if (t.empty() || errno || *end || n < INT32_MIN || n > INT32_MAX) fail("bad INTEGER \"" + trim(rest) + "\"");
        v = Value::makeInteger(static_cast<int32_t>(n));
    } else if (keyword == "Counter32" || keyword == "Gauge32" || keyword == "Timeticks") {
        std::string t = trim(rest);
        // The raw count in parentheses is what is read; the formatted time after it is ignored.
        // "(4711) 0:00:47.11" closes at 5 and yields "4711". A plain number without parentheses is
        // accepted as well.
        if (keyword == "Timeticks" && !t.empty() && t[0] == '(') {
            size_t close = t.find(')');
            if (close == std::string::npos) fail("bad Timeticks \"" + t + "\"");
            t = t.substr(1, close - 1);
        }
        uint32_t n;
        if (!parseU32(t, n)) fail("bad " + keyword + " \"" + trim(rest) + "\"");
        v = Value::makeUnsigned(keyword == "Counter32" ? Type::Counter32
                                : keyword == "Gauge32" ? Type::Gauge32
                                                       : Type::TimeTicks,
                                n);
    } else if (keyword == "STRING") {
        if (!rest.empty() && rest[0] == '"')
            v = Value::makeString(parseQuoted(rest));
        else
            v = Value::makeString(rest);
    } else if (keyword == "Hex-STRING") {
        v = Value::makeOctets(parseHex(rest));
    } else if (keyword == "OID") {
        v = Value::makeOid(parseOidValue(trim(rest)));
    } else if (keyword == "IpAddress") {
        unsigned a, b, c, d;
        char extra;
        std::string t = trim(rest);
        // The final %c is there to catch trailing text: with something after the fourth number
        // sscanf returns 5, with too few numbers less than 4.
        if (std::sscanf(t.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) != 4 || a > 255 || b > 255 ||
            c > 255 || d > 255)
            fail("bad IpAddress \"" + t + "\"");
        v = Value::makeIpAddress(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d));
    } else {
        fail("unsupported type \"" + keyword + "\"");
    }
    return v;
}

// Writes the form parseValue reads, so a value can go out and come back. NULL is an exception: it
// has no colon and is refused there.
std::string Value::toText() const {
    char buf[64];
    switch (type) {
    case Type::Null: return "NULL";
    case Type::Integer: return "INTEGER: " + std::to_string(integer);
    case Type::Counter32: return "Counter32: " + std::to_string(integer);
    case Type::Gauge32: return "Gauge32: " + std::to_string(integer);
    case Type::TimeTicks: {
        uint32_t t = static_cast<uint32_t>(integer);
        // The count is in hundredths of a second, 8640000 to a day. For 8640100, days is 1 and
        // rest is 100, which prints "1 day, 0:00:01.00".
        uint32_t days = t / 8640000, rest = t % 8640000;
        std::string s = "Timeticks: (" + std::to_string(t) + ") ";
        if (days) s += std::to_string(days) + (days == 1 ? " day, " : " days, ");
        std::snprintf(buf, sizeof buf, "%u:%02u:%02u.%02u", rest / 360000, rest / 6000 % 60, rest / 100 % 60,
                      rest % 100);
        return s + buf;
    }
    case Type::OctetString: {
        bool printable = true;
        // One byte outside 0x20 to 0x7E turns the whole value to hex, and a line break is such a
        // byte. An empty value stays printable and prints as STRING: "".
        for (uint8_t c : octets)
            if (c < 0x20 || c > 0x7E) printable = false;
        if (printable) {
            std::string s = "STRING: \"";
            for (uint8_t c : octets) {
                if (c == '"' || c == '\\') s += '\\';
                s += static_cast<char>(c);
            }
            return s + "\"";
        }
        std::string s = "Hex-STRING:";
        for (uint8_t c : octets) {
            std::snprintf(buf, sizeof buf, " %02X", c);
            s += buf;
        }
        return s;
    }
    case Type::ObjectId: return "OID: ." + oidToText(oid);
    case Type::IpAddress:
        if (octets.size() == 4) {
            std::snprintf(buf, sizeof buf, "IpAddress: %u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
            return buf;
        }
        return "IpAddress: ?";
    }
    return "?";
}

// Takes a plain number, so a code outside the list is allowed and is named "error".
const char* errorName(uint32_t error) {
    switch (error) {
    case NoError: return "noError";
    case TooBig: return "tooBig";
    case NoSuchName: return "noSuchName";
    case BadValue: return "badValue";
    case ReadOnly: return "readOnly";
    case GenErr: return "genErr";
    case NoAccess: return "noAccess";
    case WrongType: return "wrongType";
    case WrongLength: return "wrongLength";
    case WrongEncoding: return "wrongEncoding";
    case WrongValue: return "wrongValue";
    case NoCreation: return "noCreation";
    case InconsistentValue: return "inconsistentValue";
    case ResourceUnavailable: return "resourceUnavailable";
    case CommitFailed: return "commitFailed";
    case UndoFailed: return "undoFailed";
    case AuthorizationError: return "authorizationError";
    case NotWritable: return "notWritable";
    case InconsistentName: return "inconsistentName";
    case NoSuchObject: return "noSuchObject";
    case NoSuchInstance: return "noSuchInstance";
    case EndOfMibView: return "endOfMibView";
    }
    return "error";
}

// Inverts errorName by trying the codes in two ranges. Both ranges have to stay without gaps: a
// number without a case is named "error", and that word would then be accepted as a code. A new
// code needs a case above and a place inside one of the ranges.
std::optional<uint32_t> errorCode(const std::string& name) {
    for (uint32_t e = NoError; e <= InconsistentName; ++e)
        if (name == errorName(e)) return e;
    for (uint32_t e = NoSuchObject; e <= EndOfMibView; ++e)
        if (name == errorName(e)) return e;
    return std::nullopt;
}

// The agent tests expect these words at the start of transcript lines, so a new spelling breaks
// them.
const char* pduKindName(PduKind kind) {
    switch (kind) {
    case PduKind::Get: return "GET";
    case PduKind::GetNext: return "GETNEXT";
    case PduKind::Set: return "SET";
    case PduKind::GetBulk: return "GETBULK";
    }
    return "?";
}

} // namespace agent
