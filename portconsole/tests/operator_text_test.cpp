// The operator's texts of the Address Filters view, fuzzed with a fixed budget and a fixed seed: MAC
// address texts, the Add/Modify dialog's address reading, the KVLnet forms the add action accepts and the
// host's MAC texts it reads back. Every text lies on the heap at its exact size, so that a read past its
// end shows under ASan; every result is checked against a plain statement of the rule.
#include "test_support.h"

#include <ctype.h>

#include <memory>
#include <random>

#include "pc_filtad.h"

namespace {

using pctest::PluginTest;

constexpr uint32_t kSeed = 20270102;
constexpr int kBudget = 20000;

// A NUL-ended copy of text on the heap, exactly its length + 1 bytes.
class ExactText {
public:
    explicit ExactText(const std::string& text) : buf_(new char[text.size() + 1]) {
        memcpy(buf_.get(), text.c_str(), text.size() + 1);
    }
    const char* get() const { return buf_.get(); }

private:
    std::unique_ptr<char[]> buf_;
};

// Texts as an operator might type or paste them: valid addresses, near misses, and noise with control
// characters, printf directives, bytes above 0x7F and lengths up to 300.
class TextSource {
public:
    explicit TextSource(uint32_t seed) : rng_(seed) {}

    std::string next() {
        switch (pick(5)) {
        case 0: return mac();
        case 1: return mutate(mac());
        case 2: return kvlnet();
        case 3: return noise(pick(40));
        default: return noise(pick(301));
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Mostly what the rule admits, now and then a letter beyond f or another separator.
    char hex() { return pick(40) ? "0123456789abcdefABCDEF"[pick(22)] : "gG"[pick(2)]; }
    char separator() { return pick(30) ? "-:."[pick(3)] : "_ /"[pick(3)]; }

    std::string mac() {
        std::string s;
        for (int i = 0; i < 6; ++i) {
            s += hex();
            s += hex();
            if (i < 5) s += separator();
        }
        if (pick(3) == 0) s += pick(2) ? " trailing text" : "\t%s%n";
        return s;
    }
    std::string kvlnet() {
        std::string s(1 + pick(12), '1');
        for (char& c : s) c = (char)('0' + pick(10));
        if (pick(2)) s += '.' + std::to_string(pick(1000));
        if (pick(4) == 0) s.insert((size_t)pick((int)s.size() + 1), 1, ".a%"[pick(3)]);
        if (pick(6) == 0) s.append(20 + pick(20), '7');
        return s;
    }
    std::string mutate(std::string s) {
        switch (pick(4)) {
        case 0: s.resize((size_t)pick((int)s.size() + 1)); break;
        case 1: s[(size_t)pick((int)s.size())] = (char)(1 + pick(255)); break; // an edit control holds no NUL
        case 2: s.insert((size_t)pick((int)s.size() + 1), noise(1 + pick(5))); break;
        default: s += noise(1 + pick(300)); break;
        }
        return s;
    }
    std::string noise(int n) {
        static const char* const kPieces[] = {"%s", "%n", "%x", "%%", "%999999d", "\x01", "\x1f", "\x7f",
                                              "\xff", "\x80", "-", ":", ".", " ", "\t", "00"};
        std::string s;
        while ((int)s.size() < n) {
            if (pick(3) == 0)
                s += kPieces[pick(16)];
            else
                s += (char)(1 + pick(255));
        }
        s.resize((size_t)n);
        return s;
    }

    std::mt19937 rng_;
};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The MAC text rule, stated plainly: six pairs from position 0, the first five followed by "-", "." or
// ":", the sixth by the end or a white-space character; not the all-zero text; optionally an even first
// octet.
bool expected_mac(const std::string& text, bool evenFirst, uint8_t mac[6]) {
    if (text.size() < 17 || text == "00-00-00-00-00-00") return false;
    for (int i = 0; i < 6; ++i) {
        int hi = hex_value(text[3 * i]), lo = hex_value(text[3 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        mac[i] = (uint8_t)(hi * 16 + lo);
        if (i < 5 && strchr("-.:", text[3 * i + 2]) == nullptr) return false;
    }
    if (text.size() > 17 && !isspace((unsigned char)text[17])) return false;
    return !(evenFirst && (mac[0] & 1));
}

TEST(OperatorText, MacTextsFollowTheRuleAndRefusedOnesWriteNothing) {
    TextSource source(kSeed);
    int accepted = 0;
    for (int n = 0; n < kBudget; ++n) {
        std::string text = source.next();
        ExactText exact(text);
        for (bool evenFirst : {true, false}) {
            uint8_t want[6] = {};
            uint8_t mac[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
            bool valid = expected_mac(text, evenFirst, want);
            ASSERT_EQ(pc_parse_mac(exact.get(), evenFirst, mac), valid) << "text #" << n << " \"" << text << "\"";
            if (valid) {
                ASSERT_EQ(memcmp(mac, want, 6), 0) << text;
                ++accepted;
            } else {
                ASSERT_EQ(mac[0], 0xEE) << text;
            }
        }
    }
    EXPECT_GT(accepted, kBudget / 20) << "the source gives valid texts too";
}

// An entry on the heap at its exact size: a write past it shows under ASan.
std::unique_ptr<FILTAD_ENTRY> fresh_entry() {
    std::unique_ptr<FILTAD_ENTRY> e(new FILTAD_ENTRY);
    memset(e.get(), 0, sizeof *e);
    e->type = 9;
    return e;
}

TEST(OperatorText, DialogReadingTakesTheTextOrSaysWhyNot) {
    TextSource source(kSeed + 1);
    for (int n = 0; n < kBudget; ++n) {
        std::string text = source.next();
        ExactText exact(text);
        SCOPED_TRACE("text #" + std::to_string(n));
        for (FILTAD_ADDRKIND kind : {FILTAD_KIND_MAC, FILTAD_KIND_KVLNET, FILTAD_KIND_IP, FILTAD_KIND_NONE}) {
            auto e = fresh_entry();
            uint32_t r = filtad_read_address(e.get(), kind, exact.get());
            uint8_t want[6];
            size_t length = strlen(exact.get()); // the text as far as its first NUL
            switch (kind) {
            case FILTAD_KIND_MAC:
                ASSERT_EQ(r, expected_mac(text, true, want) ? (uint32_t)FILTAD_ACCEPTED : 0u) << text;
                ASSERT_EQ(e->type, r == FILTAD_ACCEPTED ? (uint32_t)FILTAD_MAC : 9u);
                break;
            case FILTAD_KIND_KVLNET:
                ASSERT_EQ(r, length <= 31 ? (uint32_t)FILTAD_ACCEPTED : (uint32_t)CVS_BADNAMELEN) << text;
                if (r == FILTAD_ACCEPTED) {
                    ASSERT_EQ(std::string(e->kvlnetText), std::string(exact.get()));
                }
                ASSERT_EQ(e->kvlnetText[31], '\0');
                break;
            case FILTAD_KIND_IP:
                ASSERT_EQ(r, length <= 31 ? (uint32_t)FILTAD_ACCEPTED : (uint32_t)CVS_BADNAMELEN) << text;
                if (r == FILTAD_ACCEPTED) {
                    ASSERT_EQ(std::string(e->ipText), std::string(exact.get()));
                }
                ASSERT_EQ(e->ipText[31], '\0');
                break;
            default:
                ASSERT_EQ(r, (uint32_t)CVS_BADADDRTYPE);
                break;
            }
        }
    }
}

// The KVLnet address forms: a run of digits, or digits "." digits, within 31 characters.
bool kvlnet_form(const std::string& text) {
    size_t dot = text.find('.');
    auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (text.empty() || text.size() > 31) return false;
    if (dot == std::string::npos) return digits(text);
    return digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

class ResolveFuzz : public PluginTest {};

TEST_F(ResolveFuzz, OnlyAcceptedKvlnetFormsReachTheHost) {
    TextSource source(kSeed + 2);
    for (int n = 0; n < kBudget; ++n) {
        std::string text = source.next();
        auto e = fresh_entry();
        e->type = FILTAD_KVLNET_ADDR;
        pc_copy_text(e->kvlnetText, sizeof e->kvlnetText, text.c_str());
        std::string stored = e->kvlnetText;
        host().log.clear();
        ASSERT_EQ(filtad_resolve(e.get()), (uint32_t)CVS_BADKVLNETADDR) << "the fake host knows no station";
        ASSERT_EQ(host().log.empty(), !kvlnet_form(stored)) << "text #" << n << " \"" << stored << "\"";
    }
}

// What the add action makes of the host's MAC text: six octets of one or two digits joined by ":".
bool expected_host_mac(const std::string& text, uint8_t mac[6]) {
    size_t p = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0 && (p >= text.size() || text[p++] != ':')) return false;
        size_t digits = 0;
        int value = 0;
        for (; p < text.size() && hex_value(text[p]) >= 0 && digits < 3; ++p, ++digits)
            value = value * 16 + hex_value(text[p]);
        if (digits == 0 || digits > 2) return false;
        mac[i] = (uint8_t)value;
    }
    return true;
}

TEST_F(ResolveFuzz, HostMacTextsGiveSixOctetsOrAFailure) {
    TextSource source(kSeed + 3);
    const char* const hostTexts[] = {"aa:00:04:00:0c:04", "0:a0:c9:1:2:3", "aa:00:04:00:0c", "100:0:0:0:0:1",
                                     "aa:00:04:00:0c:04:99", "0x1:2:3:4:5:6", ""};
    for (int n = 0; n < kBudget / 4; ++n) {
        std::string text = n < 7 ? hostTexts[n] : source.next().substr(0, CV_MACTEXT_SIZE - 1);
        host().kvlnetMacs = {{"1.12", text}};
        auto e = fresh_entry();
        e->type = FILTAD_KVLNET_ADDR;
        pc_copy_text(e->kvlnetText, sizeof e->kvlnetText, "1.12");
        uint8_t want[6];
        bool valid = expected_host_mac(text, want);
        ASSERT_EQ(filtad_resolve(e.get()), valid ? 0u : (uint32_t)CVS_BADKVLNETADDR) << "\"" << text << "\"";
        if (valid) {
            ASSERT_EQ(memcmp(e->mac, want, 6), 0) << text;
        }
    }
}

} // namespace
