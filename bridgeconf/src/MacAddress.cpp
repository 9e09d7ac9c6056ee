/*
 * Converts between six octets and lower-case text such as "00-1a-2b-3c-4d-5e"; parsing also takes
 * upper-case digits.
 */
#include "MacAddress.h"

#include <stdio.h>
#include <string.h>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void FormatMacAddress(const BYTE octets[6], char* text) {
    snprintf(text, kMacTextSize, "%02x-%02x-%02x-%02x-%02x-%02x", octets[0], octets[1], octets[2], octets[3],
             octets[4], octets[5]);
}

// Only digits make a group: a blank or a sign, which an unsigned conversion would take, is refused.
BOOL ParseMacAddress(const char* text, BYTE octets[6]) {
    // The bounded length check keeps the scan within kMacTextSize characters.
    if (!text || strnlen(text, kMacTextSize) != size_t(kMacTextLength)) return FALSE;
    BYTE parsed[6];
    for (int i = 0; i < 6; ++i) {
        const char* group = text + 3 * i;
        // Groups start every third character, so the one before each later group must be a dash.
        if (i > 0 && group[-1] != '-') return FALSE;
        int high = HexDigit(group[0]), low = HexDigit(group[1]);
        if (high < 0 || low < 0) return FALSE;
        parsed[i] = BYTE(high << 4 | low);
    }
    // Copied only after all six groups passed; NULL octets just checks the text.
    if (octets) memcpy(octets, parsed, sizeof parsed);
    return TRUE;
}
