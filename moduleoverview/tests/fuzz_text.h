// Deterministic operator texts for the fuzz tests: numbers with signs and blanks, over-long runs of
// digits, empty texts, control characters, printf directives and texts of the fields' exact sizes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string.h>

#include <memory>
#include <random>
#include <string>

namespace fuzz {

class TextSource {
public:
    explicit TextSource(uint32_t seed) : m_random(seed) {}

    std::string Next() {
        switch (Below(8)) {
        case 0: return std::string();
        case 1: return Number();
        case 2: return std::string(Below(2) ? " \t" : "") + Number() + Pieces(3);
        case 3: return std::string(Sized(), char('0' + Below(10)));
        case 4: return Directives();
        case 5: return Controls();
        case 6: return std::string(Sized(), 'x');
        default: return Pieces(1 + Below(40));
        }
    }

    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(m_random); }

private:
    // The lengths around the fields' sizes (8, 12, 16, 23, 34, 255, 256) and far beyond.
    size_t Sized() {
        static const size_t kSizes[] = {1, 7, 8, 9, 11, 12, 15, 16, 22, 23, 33, 34, 254, 255, 256, 257, 1000, 4095};
        return kSizes[Below(sizeof kSizes / sizeof kSizes[0])];
    }
    std::string Number() {
        static const char* const kNumbers[] = {"0", "-0", "+7", "-1", "255", "256", "65535", "65536",
                                               "2147483647", "2147483648", "-2147483648", "-2147483649",
                                               "4294967295", "4294967296", "99999999999999999999", "1e9",
                                               "0.1", "3600", "3600.01", "0.05", "-0.29", "1.", ".5", "0x10"};
        return kNumbers[Below(sizeof kNumbers / sizeof kNumbers[0])];
    }
    std::string Directives() {
        static const char* const kDirectives[] = {"%s", "%n", "%x", "%d", "%%", "%99999d", "%.*s", "%c%c%c"};
        std::string text;
        for (uint32_t i = 1 + Below(6); i > 0; --i) text += kDirectives[Below(8)];
        return text;
    }
    std::string Controls() {
        std::string text;
        for (uint32_t i = 1 + Below(12); i > 0; --i) {
            uint32_t c = Below(4) ? 1 + Below(31) : 127 + Below(129);
            text += char(c);
            if (Below(3) == 0) text += char('0' + Below(10));
        }
        return text;
    }
    std::string Pieces(uint32_t count) {
        static const char kAlphabet[] = "0123456789 -+.,:%sxn\t\x01\x7f\xff";
        std::string text;
        for (uint32_t i = 0; i < count; ++i) text += kAlphabet[Below(sizeof kAlphabet - 1)];
        return text;
    }

    std::mt19937 m_random;
};

// The leading number of an operator's text (blanks, a sign, digits), held at 10^12 so that the
// reference itself cannot overflow.
inline long long LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value >= 1000000000000LL ? value : value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// A copy of text in a heap block of exactly its length and the NUL, so a read past it is caught.
inline std::unique_ptr<char[]> ExactCopy(const std::string& text) {
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

} // namespace fuzz
