// Checks of the values an agent answered, made before a data manager takes any of them as data: the
// host decodes a value of any octet or integer kind into a field, cutting or zero-filling it, so a value
// of the wrong kind or size would otherwise read as a plausible address, mask or number.
#pragma once

#include <hostapi/hostapi.h>

// What one object of a response row must hold.
struct agentValueRule {
    enum Kind { Integer, Octets } kind;
    uint32_t minLength; // octets: the shortest and longest string taken; integers: unused
    uint32_t maxLength;
};

// The value of object (from 0) in row (from 0) of the part a handler was given, or NULL when the part has
// no such row or object or the value is in error (an error word, or syntax 0).
const CV_VALUE* AgentValue(const CV_RESPONSE* response, uint32_t row, uint32_t object);

// TRUE when the value is valid and of the rule's kind: an INTEGER, Counter32, Gauge32 or TimeTicks for
// Integer, an octet string of minLength to maxLength octets for Octets.
BOOL AgentValueFits(const CV_VALUE* value, const agentValueRule& rule);

// TRUE when every object of the row fits its rule (count rules, in the group table's order).
BOOL AgentRowFits(const CV_RESPONSE* response, uint32_t row, const agentValueRule* rules, uint32_t count);

// For the fields a group table decodes into the record at base: clears each one whose value in row of
// the part is present but does not fit its entry (an integer; for octets exactly the entry's size, or
// none; any octet string for a text), the way a value in error leaves it: zero, a text "Unknown".
// FALSE when a field was cleared.
BOOL ClearUnfitFields(const CV_RESPONSE* response, uint32_t row, const CV_GROUPDEF* table, BYTE* base);
