// Packing and unpacking of the small host encodings: item references, table item-cell statuses,
// element numbers, the set request word and view references.
#pragma once

#include <string.h>

#include <hostapi/cvtypes.h>

inline CV_ITEMREF cvMakeItemRef(uint8_t item, uint8_t column = 0, uint16_t row = 0) {
    CV_ITEMREF ref;
    ref.item = item;
    ref.column = column;
    ref.row = row;
    return ref;
}

// The reference as the u32 it is in memory (item in the low byte).
inline uint32_t cvItemRefToU32(CV_ITEMREF ref) {
    uint32_t word;
    memcpy(&word, &ref, sizeof word);
    return word;
}

inline CV_ITEMREF cvItemRefFromU32(uint32_t word) {
    CV_ITEMREF ref;
    memcpy(&ref, &word, sizeof ref);
    return ref;
}

inline bool cvItemRefIsEnd(CV_ITEMREF ref) { return cvItemRefToU32(ref) == 0; }

inline bool operator==(CV_ITEMREF a, CV_ITEMREF b) { return cvItemRefToU32(a) == cvItemRefToU32(b); }
inline bool operator!=(CV_ITEMREF a, CV_ITEMREF b) { return !(a == b); }

// Table item-cell status: rows << 24 | columns << 16 | (rows * columns) in the low 16 bits.
inline uint32_t cvTableStatus(uint32_t rows, uint32_t columns) {
    return ((rows & 0xFF) << 24) | ((columns & 0xFF) << 16) | ((rows * columns) & 0xFFFF);
}
inline uint32_t cvTableRows(uint32_t status) { return status >> 24; }
inline uint32_t cvTableColumns(uint32_t status) { return (status >> 16) & 0xFF; }
inline uint32_t cvTableElements(uint32_t status) { return status & 0xFFFF; }

// Element number of row r, column c (both from 1) in a table of `columns` columns.
inline uint32_t cvElementNumber(uint32_t row, uint32_t column, uint32_t columns) {
    return (row - 1) * columns + (column - 1);
}

// Set request word: bits 0-7 the instance mode (CVQ_), 16-23 an item id, 24-31 a sequence number.
inline uint32_t cvSetWord(uint32_t mode, uint8_t itemId = 0, uint8_t sequence = 0) {
    return (mode & 0xFFFF) | (uint32_t(itemId) << 16) | (uint32_t(sequence) << 24);
}
inline uint32_t cvSetWordMode(uint32_t word) { return word & CVQ_MODEMASK; }
inline uint8_t cvSetWordItem(uint32_t word) { return uint8_t(word >> 16); }
inline uint8_t cvSetWordSequence(uint32_t word) { return uint8_t(word >> 24); }

// A view reference below 0x10000 is a view number; anything else points to a view name.
inline bool cvViewRefIsNumber(CV_VIEWREF ref) { return uintptr_t(ref) < 0x10000; }
inline CV_VIEWREF cvViewRefFromNumber(uint32_t id) { return reinterpret_cast<CV_VIEWREF>(uintptr_t(id & 0xFFFF)); }
inline uint32_t cvViewRefNumber(CV_VIEWREF ref) { return uint32_t(uintptr_t(ref)); }
inline const char* cvViewRefName(CV_VIEWREF ref) {
    return cvViewRefIsNumber(ref) ? nullptr : static_cast<const char*>(ref);
}

// Group tables end at the first entry whose value type is CVD_END, whatever its other fields hold.
inline bool cvGroupDefIsEnd(const CV_GROUPDEF& def) { return def.valueType == CVD_END; }
inline uint32_t cvGroupDefType(const CV_GROUPDEF& def) { return def.valueType & CVD_TYPEMASK; }
inline uint32_t cvGroupDefCount(const CV_GROUPDEF* table) {
    uint32_t n = 0;
    while (!cvGroupDefIsEnd(table[n])) ++n;
    return n;
}

// The slot record of slot n (1-based), or NULL outside the chassis.
inline CV_SLOT* cvChassisSlot(CV_CHASSIS* chassis, uint32_t n) {
    if (!chassis || n < 1 || n > CV_MAXSLOTS) return nullptr;
    return &chassis->slots[n - 1];
}
