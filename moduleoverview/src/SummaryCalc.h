// What the summary management objects and dialogs derive from the agent's values: rates, MAU
// capability and choice codes, the information-text split, the designated-root text, and the VSD
// number carried by a community suffix. Plain functions over plain values, shared by the families.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// The rate step's interval: 1 when the up-time went back (agent restarted) or less than a second
// passed, else the whole seconds between the two samples (hundredths of a second).
uint32_t moRateSeconds(uint32_t now, uint32_t last);

// sample - baseline modulo 2^32: a Counter32 wraps, so a sample below its baseline counted past the top.
uint32_t moCounterDelta(uint32_t sample, uint32_t baseline);

// Percent of received frames filtered: 0 without received frames, at most 100; computed in 64 bits.
uint32_t moPercentFiltered(uint32_t discardDelta, uint32_t inFramesDelta);

// One port's traffic fields: the samples become per-second rates and a percentage, the baselines
// take the samples.
struct MoPortTraffic {
    uint32_t inFrames, inDiscards, outFrames;          // samples in, display values out
    uint32_t inBaseline, outBaseline, discardBaseline; // previous raw counters in, the samples out
};
void moRateStep(MoPortTraffic& port, uint32_t seconds);

// moRateStep over a port row's six traffic fields (inFrames, inDiscards, outFrames and their baselines).
template <class Row> void moRateStepRow(Row& row, uint32_t seconds) {
    MoPortTraffic t = {row.inFrames,   row.inDiscards,  row.outFrames,
                       row.inBaseline, row.outBaseline, row.discardBaseline};
    moRateStep(t, seconds);
    row.inFrames = t.inFrames;
    row.inDiscards = t.inDiscards;
    row.outFrames = t.outFrames;
    row.inBaseline = t.inBaseline;
    row.outBaseline = t.outBaseline;
    row.discardBaseline = t.discardBaseline;
}

// The time part of the rate step over a record's up-time fields: the shown up-time and the interval
// since the last sample (hundredths of a second), which "now" becomes; the interval.
template <class Record> uint32_t moStepTime(Record& r) {
    uint32_t now = r.nowUpTime;
    uint32_t seconds = moRateSeconds(now, r.lastUpTime);
    r.upTimeSeconds = now / 100;
    r.sampleInterval = seconds;
    r.lastUpTime = now;
    return seconds;
}

// dot1dBaseNumPorts bounded by a per-port table of maxPorts rows.
inline uint32_t moPortCount(uint32_t numPorts, uint32_t maxPorts) { return numPorts < maxPorts ? numPorts : maxPorts; }

// MAU capability index from ifMauTypeList (exact values only). oneIsNone: the DErovaza maps the list
// value 1 to index 0, the 520-series to the default 1.
uint32_t moMauCapabilityIndex(uint32_t typeList, bool oneIsNone);
// MAU current choice (1-6) from the RFC 2239 MAU type number.
uint32_t moMauCurrentChoice(uint32_t mauType);
// The MAU type number ifMauDefaultType gets for a choice (3-6); 0 for any other choice.
uint32_t moMauDefaultType(uint32_t choice, bool copper);

// The sub-identifiers ifMauDefaultType is set with; a stored ifMauType with fewer cannot carry a choice.
enum : uint32_t { MO_MAU_SUBIDS = 9 };

// A MAU walk's row (type list and the type's sub-identifiers, subIds of them as the agent sent them,
// 0 for a value that was no object identifier) taken into a port's row, with the capability index
// (oneIsNone as above) and the current choice derived from it.
template <class Row> void moTakeMau(Row& row, const Row& walked, bool oneIsNone, uint32_t subIds) {
    const uint32_t room = sizeof row.mauType / sizeof row.mauType[0];
    row.mauTypeList = walked.mauTypeList;
    memcpy(row.mauType, walked.mauType, sizeof row.mauType);
    row.mauTypeCount = subIds < room ? subIds : room;
    row.mauCapability = moMauCapabilityIndex(row.mauTypeList, oneIsNone);
    row.mauChoice =
        row.mauTypeCount >= MO_MAU_SUBIDS ? moMauCurrentChoice(row.mauType[MO_MAU_SUBIDS - 1]) : 1;
}

// The media code of an RFC 2239 ifJackType for the jacks 4-10 (fibre, coax, AUI, BNC and the rest);
// 0 for the others, whose codes the families give themselves.
uint32_t moJackMediaCode(uint32_t jackType);

// Port class and media code from ifType: Ethernet (6, 7) is class 2 with the code of its physical
// medium type (left as it was for a medium type without one), FDDI (15) class 1 with fddiMedia, any
// other class 5 with code 7.
void moClassifyPort(uint32_t ifType, uint32_t mediumType, uint32_t fddiMedia, uint32_t* portClass,
                    uint32_t* mediaCode);

// The drop-down entries a capability index offers, in order; NULL-ended, empty for 2 and unknown indexes.
const char* const* moCapabilityChoices(uint32_t capabilityIndex);
// The DErovaza's name of a MAU choice (index = choice); NULL outside 0-6.
const char* moMauChoiceName(uint32_t choice);
// The choice whose name is text (first equal entry), 0 when none is.
uint32_t moMauChoiceOfName(const char* text);

// Splits a sysDescr into the module-type text (before the first ",") and the revision text (from the
// first "HW=", or with swFallback from the first "SW" when there is no "HW="). The text is copied
// (at most 255 characters) and cleaned with cleaner before it is split; a part that is not found
// leaves its output as it was. Outputs are bounded by their sizes and NUL-ended.
void moSplitInfoText(const char* sysDescr, char* (*cleaner)(char*), bool swFallback, char* typeText,
                     size_t typeSize, char* revisionText, size_t revisionSize);

// "%02X%02X/%02X-%02X-%02X-%02X-%02X-%02X" of the eight designated-root octets, written into field
// (size bytes, NUL-ended) from a copy, never in place over the octets it reads.
void moRootText(char* field, size_t size);

// The spanning-tree values as the view shows them: the root's text over its octets and hundredths of
// a second as seconds, each only where its flag says the answer brought the value.
template <class Record> void moDeriveSpanningTree(Record& r, bool root, bool hello, bool maxAge, bool forwardDelay) {
    if (root) moRootText(r.designatedRoot, sizeof r.designatedRoot);
    if (hello) r.helloTime /= 100;
    if (maxAge) r.maxAge /= 100;
    if (forwardDelay) r.forwardDelay /= 100;
}

// The VSD a community selects: none or no ":" gives 1; from the ":" on, the digit at position 4 (fewer
// than 6 characters) or the two at 4 and 5; a number outside 1..32 gives 1.
uint32_t moVsdFromCommunity(const char* community);

// The community for a VSD: the text before the first ":" (all of it when there is none) with
// ":vsd%d". False when it would not fit in out (size bytes with the NUL): out is then unchanged.
bool moVsdCommunity(const char* community, uint32_t vsd, char* out, size_t size);

// The number of a text's leading decimal digits, after leading blanks and an optional sign; 0 when
// there are none. Held in 64 bits so that a long run of digits cannot overflow.
long long moLeadingNumber(const char* text);

// Copies text into a fixed field of size bytes, cut to fit, always NUL-ended.
void moCopyText(char* field, size_t size, const char* text);
