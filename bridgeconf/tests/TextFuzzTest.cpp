// The operator-text parsers (address texts, protocol value texts) and the value-text formatter, fed a
// fixed budget of generated and mutated inputs from a fixed seed. Every input sits in a buffer of
// exactly its size, so a read past its end is an address-sanitizer report; each answer is checked
// against what the text says.
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MacAddress.h"
#include "ProtocolTables.h"

namespace {

enum : int { kInputs = 40000, kMaxLength = 600 };

const char* const kSeeds[] = {
    "01-80-c2-00-00-10", "00-00-0C-11-22-33", " 08-00          | IP protocol (ARPAnet)", "81-4c", "42",
    "\t 00-00-0C-12-34", " 00-00-0C-xx-xx | Cisco", "08-0012", "420", "%s%n%x%p", "", "-", "--",
};
// Bytes the mutations favour: separators, digits, white space, control characters, printf
// directives and bytes above 0x7F.
const char kFavoured[] = "-0123456789abcdefABCDEFxX \t\r\n\x01\x7f\x80\xff%n|:";

class Inputs {
public:
    explicit Inputs(uint32_t seed) : random_(seed) {}

    std::string Next() {
        switch (Below(4)) {
        case 0: return RandomBytes(Below(kMaxLength + 1));
        case 1: return RandomBytes(Below(24));
        default: return Mutated(kSeeds[Below(sizeof kSeeds / sizeof kSeeds[0])]);
        }
    }
    uint32_t Below(uint32_t n) { return n ? uint32_t(random_() % n) : 0; }

private:
    char Byte() {
        if (Below(2)) return kFavoured[Below(sizeof kFavoured - 1)];
        return char(1 + Below(255)); // no NUL inside: the text ends at its buffer's end
    }
    std::string RandomBytes(uint32_t length) {
        std::string text;
        for (uint32_t i = 0; i < length; ++i) text += Byte();
        return text;
    }
    std::string Mutated(std::string text) {
        for (uint32_t n = 1 + Below(4); n > 0; --n) {
            uint32_t at = Below(uint32_t(text.size()) + 1);
            switch (Below(5)) {
            case 0: text.insert(at, 1, Byte()); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            case 2: if (at < text.size()) text[at] = Byte(); break;
            case 3: text.resize(at); break;
            default: text += RandomBytes(Below(kMaxLength)); break;
            }
        }
        return text.substr(0, kMaxLength);
    }
    std::mt19937 random_;
};

// A heap copy of exactly length + 1 bytes.
std::unique_ptr<char[]> Exact(const std::string& text) {
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What the text says: six two-digit groups joined by "-", nothing else.
bool IsAddressText(const std::string& t) {
    if (t.size() != 17) return false;
    for (size_t i = 0; i < 17; ++i)
        if (i % 3 == 2 ? t[i] != '-' : HexValue(t[i]) < 0) return false;
    return true;
}

// The octets a protocol value text names, or false: after leading white space, groups of exactly two
// digits joined by "-", and no digit right after the last one.
bool ProtocolOctets(int kind, const std::string& t, std::vector<int>* octets) {
    const int lengths[4] = {0, 2, 1, 5};
    if (kind < 1 || kind > 3) return false;
    size_t at = 0;
    while (at < t.size() && isspace(static_cast<unsigned char>(t[at]))) ++at;
    octets->clear();
    for (int i = 0; i < lengths[kind]; ++i, at += 3) {
        if (i > 0 && (at - 1 >= t.size() || t[at - 1] != '-')) return false;
        if (at + 1 >= t.size() + 0 || HexValue(t[at]) < 0 || HexValue(t[at + 1]) < 0) return false;
        if (at + 2 < t.size() && HexValue(t[at + 2]) >= 0) return false;
        octets->push_back(HexValue(t[at]) << 4 | HexValue(t[at + 1]));
    }
    return true;
}

TEST(TextFuzz, AddressTextsAreTakenOnlyWhenWellFormed) {
    Inputs inputs(0x6272u);
    int takenCount = 0;
    for (int n = 0; n < kInputs; ++n) {
        const std::string text = inputs.Next();
        std::unique_ptr<char[]> exact = Exact(text);
        BYTE octets[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        const bool taken = ParseMacAddress(exact.get(), octets) != FALSE;
        ASSERT_EQ(taken, IsAddressText(text)) << "input " << n << ": \"" << text << "\"";
        if (!taken) continue;
        ++takenCount;
        std::unique_ptr<char[]> formatted(new char[kMacTextSize]);
        FormatMacAddress(octets, formatted.get());
        for (size_t i = 0; i < 17; ++i)
            ASSERT_EQ(formatted[i], char(tolower(static_cast<unsigned char>(text[i])))) << "input " << n;
        ASSERT_EQ(formatted[17], '\0');
    }
    EXPECT_GT(takenCount, 20); // the mutations reach the accepted texts too
}

TEST(TextFuzz, ProtocolValueTextsAreCheckedAndParsedAlike) {
    Inputs inputs(0x7072u);
    int validCount = 0;
    for (int n = 0; n < kInputs; ++n) {
        const std::string text = inputs.Next();
        std::unique_ptr<char[]> exact = Exact(text);
        for (int kind = -1; kind <= 4; ++kind) {
            std::vector<int> expected;
            const bool valid = ProtocolOctets(kind, text, &expected);
            ASSERT_EQ(IsValidProtocolValue(kind, exact.get()) != FALSE, valid)
                << "input " << n << " kind " << kind << ": \"" << text << "\"";
            std::unique_ptr<BYTE[]> out(new BYTE[2 + kProtocolValueMax]);
            memset(out.get(), 0xEE, 2 + kProtocolValueMax);
            ASSERT_EQ(ParseProtocolValue(kind, exact.get(), out.get()) != FALSE, valid) << "input " << n;
            if (!valid) continue;
            ++validCount;
            WORD length = 0;
            memcpy(&length, out.get(), sizeof length);
            ASSERT_EQ(length, expected.size());
            for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(out[2 + i], expected[i]) << "input " << n;
        }
    }
    EXPECT_GT(validCount, 100);
}

// The formatter reads agent octets: whatever they hold, the text is bounded and NUL-ended.
TEST(TextFuzz, ValueTextsOfAnyOctetsStayInTheirField) {
    Inputs inputs(0x7674u);
    for (int n = 0; n < kInputs / 4; ++n) {
        const int kind = int(inputs.Below(6)) - 1;
        std::unique_ptr<BYTE[]> octets(new BYTE[kProtocolValueMax]);
        for (int i = 0; i < kProtocolValueMax; ++i) octets[i] = BYTE(inputs.Below(256));
        std::unique_ptr<char[]> text(new char[kProtocolTextSize]);
        FormatProtocolValueText(kind, octets.get(), text.get());
        ASSERT_LE(strnlen(text.get(), kProtocolTextSize), size_t(kProtocolTextMax)) << "case " << n;
        ASSERT_EQ(text[0] == '\0', kind < 1 || kind > 3) << "case " << n;
    }
}

} // namespace
