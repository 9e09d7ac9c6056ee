// The station-address parser of the Security Summary against a plain reference, on a fixed budget of
// generated and mutated texts (fixed seed, so a failure replays). Each text lies in a buffer of exactly
// its length and its NUL, so a read past the text is a sanitizer report.
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <memory>
#include <random>
#include <string>

#include "pc_security.h"

namespace {

constexpr unsigned kSeed = 20270102;
constexpr int kBudget = 100000;

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hexadecimal pairs, the first five each followed by "-", "." or ":", the sixth by the end or a
// white-space character; never the all-zero address.
bool reference(const std::string& t, uint8_t mac[6]) {
    if (t.size() < 17) return false;
    bool zero = true;
    for (int i = 0; i < 6; ++i) {
        int hi = hex(t[3 * i]), lo = hex(t[3 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        char after = 3 * i + 2 < (int)t.size() ? t[3 * i + 2] : '\0';
        if (i < 5 && after != '-' && after != '.' && after != ':') return false;
        if (i == 5 && after != '\0' && !isspace((unsigned char)after)) return false;
        mac[i] = (uint8_t)(hi << 4 | lo);
        zero = zero && mac[i] == 0;
    }
    return !zero;
}

std::string generate(std::mt19937& rng) {
    static const char alphabet[] = "0123456789abcdefABCDEFgG-.: \t\n\x01\x7f\xff";
    std::uniform_int_distribution<int> pick(0, (int)sizeof alphabet - 2);
    std::uniform_int_distribution<int> coin(0, 3);
    std::string t;
    if (coin(rng) != 0) {
        // A valid address in random separators and case, then a few changes.
        static const char seps[] = "-.:";
        for (int i = 0; i < 6; ++i) {
            t += "0123456789abcdefABCDEF"[rng() % 22];
            t += "0123456789abcdefABCDEF"[rng() % 22];
            if (i < 5) t += seps[rng() % 3];
        }
        int changes = coin(rng);
        for (int k = 0; k < changes; ++k) {
            switch (coin(rng)) {
            case 0: t[rng() % t.size()] = alphabet[pick(rng)]; break;
            case 1: t.resize(rng() % (t.size() + 1)); break;
            case 2: t += alphabet[pick(rng)]; break;
            default: t = std::string(17, '0'); t[2] = t[5] = t[8] = t[11] = t[14] = "-.:"[rng() % 3]; break;
            }
            if (t.empty()) break;
        }
    } else {
        int n = (int)(rng() % 25);
        for (int k = 0; k < n; ++k) t += alphabet[pick(rng)];
    }
    // The parser reads C texts: a NUL ends the text.
    return t.substr(0, strnlen(t.c_str(), t.size()));
}

TEST(StationAddressFuzz, ParserAgreesWithTheReferenceAndReadsNothingBeyondTheText) {
    std::mt19937 rng(kSeed);
    int accepted = 0;
    for (int n = 0; n < kBudget; ++n) {
        std::string text = generate(rng);
        std::unique_ptr<char[]> exact(new char[text.size() + 1]);
        memcpy(exact.get(), text.c_str(), text.size() + 1);

        uint8_t want[6] = {0}, got[6] = {0};
        bool expected = reference(text, want);
        ASSERT_EQ(sec_parse_station(exact.get(), got), expected) << "case " << n << ": \"" << text << "\"";
        ASSERT_EQ(sec_is_station_text(exact.get()) != FALSE, expected) << "case " << n;
        if (!expected) continue;
        ++accepted;
        ASSERT_EQ(memcmp(got, want, 6), 0) << "case " << n;
        // The address reads back the same from its shown form.
        char shown[18];
        pc_format_mac(shown, sizeof shown, got);
        uint8_t again[6];
        ASSERT_TRUE(sec_parse_station(shown, again)) << shown;
        ASSERT_EQ(memcmp(again, got, 6), 0) << shown;
    }
    EXPECT_GT(accepted, kBudget / 10) << "the generator must reach the accepting paths";
    EXPECT_LT(accepted, kBudget) << "and the refusing ones";
}

} // namespace
