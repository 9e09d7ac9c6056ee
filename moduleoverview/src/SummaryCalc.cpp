// Derived values of the summary views; see SummaryCalc.h.
#include "SummaryCalc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Never returns 0, so a caller can divide by the result. Samples 1000 and 1250 give 250 / 100 = 2
// whole seconds; the remainder is dropped.
uint32_t moRateSeconds(uint32_t now, uint32_t last) {
    if (now < last) return 1;
    uint32_t seconds = (now - last) / 100;
    return seconds == 0 ? 1 : seconds;
}

// Baseline 4294967291 and sample 5 give 10, the count across the wrap.
uint32_t moCounterDelta(uint32_t sample, uint32_t baseline) {
    return sample - baseline; // unsigned: modulo 2^32
}

uint32_t moPercentFiltered(uint32_t discardDelta, uint32_t inFramesDelta) {
    if (inFramesDelta == 0) return 0;
    // The product is widened first: a delta of 50,000,000 times 100 is already past 32 bits. The
    // division truncates, so 3 of 8 gives 37.
    uint64_t percent = uint64_t(discardDelta) * 100u / inFramesDelta;
    return percent > 100 ? 100 : uint32_t(percent);
}

// Each field is read as a raw counter and then overwritten with its display value, so fresh
// samples must be stored before every call; a second call on the same fields would treat rates as
// counters. With 5 seconds, inFrames going from 1000 to 1500 and 50 new discards, inFrames becomes
// 100 and inDiscards 10.
void moRateStep(MoPortTraffic& port, uint32_t seconds) {
    if (seconds == 0) seconds = 1;
    uint32_t inDelta = moCounterDelta(port.inFrames, port.inBaseline);
    // The baseline must take the raw sample here, before the next line replaces it with the rate.
    port.inBaseline = port.inFrames;
    port.inFrames = inDelta / seconds;
    uint32_t outDelta = moCounterDelta(port.outFrames, port.outBaseline);
    port.outBaseline = port.outFrames;
    port.outFrames = outDelta / seconds;
    uint32_t discardDelta = moCounterDelta(port.inDiscards, port.discardBaseline);
    port.discardBaseline = port.inDiscards;
    // The percentage uses the frame delta, not the per-second rate, because the discard delta
    // covers the whole interval too.
    port.inDiscards = moPercentFiltered(discardDelta, inDelta);
}

// The result is a position in kChoicesByIndex, so the two must change together. The list value is
// compared whole, not bit by bit: 99328 is 98304 + 1024, and its index 8 offers the entries of
// indexes 6 and 3 together, while an unlisted sum falls to 1.
uint32_t moMauCapabilityIndex(uint32_t typeList, bool oneIsNone) {
    switch (typeList) {
    case 1: return oneIsNone ? 0 : 1;
    case 32: case 256: return 2;
    case 1024: case 4096: return 3;
    case 3072: case 12288: return 4;
    case 16384: case 32768: case 131072: case 524288: return 5;
    case 98304: case 393216: return 6;
    case 99328: case 397312: return 8;
    case 35840: case 137216: return 9;
    case 101376: case 399360: return 10;
    default: return 1;
    }
}

uint32_t moMauCurrentChoice(uint32_t mauType) {
    switch (mauType) {
    case 5: case 8: return 2;
    case 10: case 12: return 3;
    case 11: case 13: return 4;
    case 15: case 17: return 5;
    case 16: case 18: return 6;
    default: return 1;
    }
}

// Reverses moMauCurrentChoice for choices 3 to 6: choice 5 gives 15 on copper or 17 on fibre, and
// both map back to 5. The range test also keeps choice - 3 inside the four-entry tables.
uint32_t moMauDefaultType(uint32_t choice, bool copper) {
    static const uint32_t kCopper[] = {10, 11, 15, 16};
    static const uint32_t kFibre[] = {12, 13, 17, 18};
    if (choice < 3 || choice > 6) return 0;
    return copper ? kCopper[choice - 3] : kFibre[choice - 3];
}

namespace {

// The drop-down lists and kChoiceNames share these strings, so an entry picked from a list
// compares equal in moMauChoiceOfName.
const char kHalf10[] = "10mbs Half-Duplex";
const char kFull10[] = "10mbs Full-Duplex";
const char kHalf100[] = "100mbs Half-Duplex";
const char kFull100[] = "100mbs Full-Duplex";

const char* const kChoices0[] = {"None", NULL};
const char* const kChoices1[] = {"Unknown", NULL};
const char* const kChoicesNone[] = {NULL};
const char* const kChoices3[] = {kHalf10, NULL};
const char* const kChoices4[] = {kHalf10, kFull10, NULL};
const char* const kChoices5[] = {kHalf100, NULL};
const char* const kChoices6[] = {kHalf100, kFull100, NULL};
const char* const kChoices7[] = {kHalf10, kHalf100, NULL};
const char* const kChoices8[] = {kHalf10, kHalf100, kFull100, NULL};
const char* const kChoices9[] = {kHalf10, kFull10, kHalf100, NULL};
const char* const kChoices10[] = {kHalf10, kFull10, kHalf100, kFull100, NULL};

// Ordered by capability index; inserting or moving an entry shifts the meaning of the codes
// moMauCapabilityIndex returns.
const char* const* const kChoicesByIndex[] = {kChoices0, kChoices1, kChoicesNone, kChoices3, kChoices4, kChoices5,
                                              kChoices6, kChoices7, kChoices8,    kChoices9, kChoices10};

const char* const kChoiceNames[] = {"None", "Unknown", "10mbs Duplex-Unknown", kHalf10, kFull10, kHalf100, kFull100};

} // namespace

// Never NULL, so a caller can loop to the end marker without a test.
const char* const* moCapabilityChoices(uint32_t capabilityIndex) {
    if (capabilityIndex >= sizeof kChoicesByIndex / sizeof kChoicesByIndex[0]) return kChoicesNone;
    return kChoicesByIndex[capabilityIndex];
}

const char* moMauChoiceName(uint32_t choice) {
    return choice < sizeof kChoiceNames / sizeof kChoiceNames[0] ? kChoiceNames[choice] : NULL;
}

// A result of 0 stands for "None" as well as for NULL or unmatched text; the caller cannot tell
// them apart.
uint32_t moMauChoiceOfName(const char* text) {
    for (uint32_t i = 0; i < sizeof kChoiceNames / sizeof kChoiceNames[0]; ++i)
        if (text && strcmp(kChoiceNames[i], text) == 0) return i;
    return 0;
}

void moCopyText(char* field, size_t size, const char* text) {
    if (!field || size == 0) return;
    // The text goes through "%s" so that a percent sign in it is not read as a format. It must not
    // overlap field.
    snprintf(field, size, "%s", text ? text : "");
}

void moSplitInfoText(const char* sysDescr, char* (*cleaner)(char*), bool swFallback, char* typeText,
                     size_t typeSize, char* revisionText, size_t revisionSize) {
    if (!sysDescr || !*sysDescr) return;
    char text[256];
    // The cleaner edits text in place, so it gets this copy and sysDescr stays as it was.
    snprintf(text, sizeof text, "%.255s", sysDescr);
    if (cleaner) cleaner(text);
    if (const char* comma = strchr(text, ',')) {
        size_t length = size_t(comma - text);
        if (typeText && typeSize) snprintf(typeText, typeSize, "%.*s", int(length), text);
    }
    // Searches the whole text, not just the part after the comma. "Unit, HW=2 SW=3" gives the type
    // "Unit" and the revision "HW=2 SW=3", running to the end of the text.
    const char* revision = strstr(text, "HW=");
    if (!revision && swFallback) revision = strstr(text, "SW");
    if (revision) moCopyText(revisionText, revisionSize, revision);
}

void moRootText(char* field, size_t size) {
    if (!field || size == 0) return;
    uint8_t octets[8] = {0};
    // A field shorter than eight bytes is not read past its end; the octets it lacks stay zero.
    memcpy(octets, field, size < sizeof octets ? size : sizeof octets);
    char text[24];
    // Always 22 characters and the NUL, so a field needs 23 bytes to show it whole. Octets 80 00
    // 00 01 02 03 04 05 give "8000/00-01-02-03-04-05".
    snprintf(text, sizeof text, "%02X%02X/%02X-%02X-%02X-%02X-%02X-%02X", octets[0], octets[1], octets[2],
             octets[3], octets[4], octets[5], octets[6], octets[7]);
    moCopyText(field, size, text);
}

uint32_t moVsdFromCommunity(const char* community) {
    const char* colon = community ? strchr(community, ':') : NULL;
    if (!colon) return 1;
    size_t length = strlen(colon);
    // The length counts from the colon, so 5 is the least at which colon[4] is a character.
    if (length < 5) return 1;
    uint32_t vsd = 0;
    // ":vsd7" has length 5 and yields "7"; ":vsd12" yields "12". A NUL in the second place ends
    // the loop after one digit.
    char digits[3] = {colon[4], length < 6 ? '\0' : colon[5], '\0'};
    for (const char* d = digits; *d; ++d) {
        if (*d < '0' || *d > '9') return 1;
        vsd = vsd * 10 + uint32_t(*d - '0');
    }
    return vsd >= 1 && vsd <= 32 ? vsd : 1;
}

bool moVsdCommunity(const char* community, uint32_t vsd, char* out, size_t size) {
    if (!out || size == 0) return false;
    const char* base = community ? community : "";
    const char* colon = strchr(base, ':');
    size_t baseLength = colon ? size_t(colon - base) : strlen(base);
    char text[64];
    // Built in a local buffer so that a refusal leaves out alone and community may point into out.
    // At most 40 characters of base, ":vsd" and ten digits fit in 64 bytes. "public:vsd3" with 12
    // becomes "public:vsd12", which needs 13 bytes.
    int written = snprintf(text, sizeof text, "%.*s:vsd%u", int(baseLength < 40 ? baseLength : 40), base, vsd);
    if (baseLength >= 40 || written < 0 || size_t(written) >= size) return false;
    memcpy(out, text, size_t(written) + 1);
    return true;
}

long long moLeadingNumber(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    // Once the value reaches eleven digits, further digits are skipped, not added. The result is
    // then no longer the number written, but still lies beyond any 32-bit range a caller checks.
    // The text must not be NULL.
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value < 10000000000LL) value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

uint32_t moJackMediaCode(uint32_t jackType) {
    switch (jackType) {
    case 4: case 6: case 7: return 3;
    case 5: return 2;
    case 8: return 4;
    case 9: return 5;
    case 10: return 12;
    default: return 0;
    }
}

void moClassifyPort(uint32_t ifType, uint32_t mediumType, uint32_t fddiMedia, uint32_t* portClass,
                    uint32_t* mediaCode) {
    switch (ifType) {
    case 6:
    case 7:
        *portClass = 2;
        switch (mediumType) {
        case 1: case 9: *mediaCode = 3; break;
        case 2: case 10: *mediaCode = 2; break;
        case 6: case 7: case 8: case 24: *mediaCode = 4; break;
        case 11: *mediaCode = 1; break;
        // Nothing is stored here, so the caller must have put a valid code in *mediaCode
        // beforehand.
        default: break;
        }
        break;
    case 15:
        *portClass = 1;
        *mediaCode = fddiMedia;
        break;
    default:
        *portClass = 5;
        *mediaCode = 7;
        break;
    }
}
