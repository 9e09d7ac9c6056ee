// The protocol kinds of the Protocol Filters view (Ethernet type, 802.2 DSAP, SNAP identifier), their
// built-in description tables, and the rules that turn a stored value into a text and a text back into a
// value. The tables are constant for the life of the plug-in.
#pragma once

#include <windows.h>

enum : int {
    kProtocolNone = 0,
    kProtocolEnet = 1,
    kProtocolDsap = 2,
    kProtocolSnap = 3,
};

enum : int {
    kProtocolValueMax = 5,   // octets of the longest value (SNAP)
    kProtocolTextMax = 70,   // characters of a value text (a whole table row at most)
    kProtocolTextSize = 71,
};

// Rows " <value padded to 15>| <description>", ascending by value, each array ended by one empty row
// that the count leaves out.
extern const char* const enetTypeTable[];
extern const char* const dsapTable[];
extern const char* const snapTable[];
extern const int enetTypeTableRows; // 234
extern const int dsapTableRows;     // 11
extern const int snapTableRows;     // 131

// "None", "ENET", "DSAP", "SNAP", by kind.
extern const char* const protocolKindNames[4];

// The kind's table and its row count; NULL and 0 for a kind outside 1 to 3.
const char* const* ProtocolTable(int kind, int* rows);

// Octets of a value of the kind: 2, 1 or 5; 0 for any other kind.
int ProtocolValueLength(int kind);

// "ENET", "DSAP", "SNAP" for a stored "ProtocolType" of 1 to 3, else "????".
const char* ProtocolKindText(DWORD kind);

// The kind's name for reports: protocolKindNames[kind], "????" above 3.
const char* ProtocolKindName(DWORD kind);

// The value text of a stored entry into text (kProtocolTextSize bytes): the first table row that holds
// the formatted value; for SNAP, else the row of its organisation with the value in its value field;
// else the formatted value itself. octets holds ProtocolValueLength(kind) bytes (all 0xFF when the value
// is absent). An empty text for a kind outside 1 to 3.
void FormatProtocolValueText(int kind, const BYTE* octets, char* text);

// TRUE when text (leading white space skipped) begins with a value of the kind: groups of exactly two
// hexadecimal digits joined by "-". Whatever follows the last group, unless a further digit, is ignored,
// so a whole table row passes.
BOOL IsValidProtocolValue(int kind, const char* text);

// Parses a value text into out in the octet-string element form: a 16-bit length, then the octets
// (2 + kProtocolValueMax bytes). FALSE for kind 0 and for a text IsValidProtocolValue refuses.
BOOL ParseProtocolValue(int kind, const char* text, BYTE* out);
