// The protocol description tables and the value-text rules of the Protocol Filters view.
#include "ProtocolTables.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Descriptions name the organisation to which a value is assigned and, where known, the protocol.
const char* const enetTypeTable[] = {
    " 06-00          | Xerox: XNS",
    " 06-01          | Xerox: XNS address translation (3 Mb only)",
    " 08-00          | IP protocol (ARPAnet)",
    " 08-01          | X.75 Internet",
    " 08-02          | NBS Internet",
    " 08-03          | ECMA Internet",
    " 08-04          | Chaosnet",
    " 08-05          | X.25 Level 3",
    " 08-06          | Address resolution protocol (ARPAnet)",
    " 08-07          | Xerox: XNS compatibility",
    " 08-1C          | Symbolics: private",
    " 08-88          | Xyplex",
    " 08-89          | Xyplex",
    " 08-8A          | Xyplex",
    " 09-00          | Ungermann-Bass: network debugger",
    " 0A-00          | Xerox: IEEE 802.3 PUP",
    " 0A-01          | Xerox: PUP address translation",
    " 0B-AD          | Banyan Systems: VINES",
    " 10-00          | Berkeley: trailer negotiation",
    " 10-01          | Berkeley: trailer encapsulation",
    " 10-02          | Berkeley: trailer encapsulation",
    " 10-03          | Berkeley: trailer encapsulation",
    " 10-04          | Berkeley: trailer encapsulation",
    " 10-05          | Berkeley: trailer encapsulation",
    " 10-06          | Berkeley: trailer encapsulation",
    " 10-07          | Berkeley: trailer encapsulation",
    " 10-08          | Berkeley: trailer encapsulation",
    " 10-09          | Berkeley: trailer encapsulation",
    " 10-0A          | Berkeley: trailer encapsulation",
    " 10-0B          | Berkeley: trailer encapsulation",
    " 10-0C          | Berkeley: trailer encapsulation",
    " 10-0D          | Berkeley: trailer encapsulation",
    " 10-0E          | Berkeley: trailer encapsulation",
    " 10-0F          | Berkeley: trailer encapsulation",
    " 16-00          | Valid Systems",
    " 20-16          | Reserved",
    " 20-17          | Reserved",
    " 42-42          | PCS: basic block protocol",
    " 52-08          | BBN: Simnet private",
    " 60-01          | DErovaza: maintenance dump/load",
    " 60-02          | DErovaza: maintenance remote console",
    " 60-03          | DErovaza: routing",
    " 60-04          | DErovaza: terminal server transport",
    " 60-05          | DErovaza: diagnostic protocol",
    " 60-06          | DErovaza: customer protocol",
    " 60-07          | DErovaza: cluster communications",
    " 60-10          | 3Com Corporation",
    " 60-11          | 3Com Corporation",
    " 60-12          | 3Com Corporation",
    " 60-13          | 3Com Corporation",
    " 60-14          | 3Com Corporation",
    " 70-00          | Ungermann-Bass: download",
    " 70-01          | Ungermann-Bass: NIUs",
    " 70-02          | Ungermann-Bass: diagnostic/loopback",
    " 70-03          | Ungermann-Bass: NMC to/from UB bridge",
    " 70-07          | Microware: OS/9",
    " 70-20          | LRT",
    " 70-21          | LRT",
    " 70-22          | LRT",
    " 70-23          | LRT",
    " 70-24          | LRT",
    " 70-25          | LRT",
    " 70-26          | LRT",
    " 70-27          | LRT",
    " 70-28          | LRT",
    " 70-29          | LRT",
    " 70-30          | Proteon",
    " 70-34          | Cabletron",
    " 80-03          | Cronus: VLN",
    " 80-04          | Cronus: direct",
    " 80-05          | Hewlett-Packard: probe",
    " 80-06          | Nestar",
    " 80-08          | AT&T",
    " 80-10          | Excelan",
    " 80-13          | Silicon Graphics: diagnostics",
    " 80-14          | Silicon Graphics: network games",
    " 80-15          | Silicon Graphics: reserved",
    " 80-16          | Silicon Graphics: bounce server",
    " 80-19          | Apollo Computers",
    " 80-2E          | Tymshare",
    " 80-2F          | Tiara",
    " 80-35          | Reverse ARP (Stanford University)",
    " 80-36          | Aeonic Systems",
    " 80-38          | DErovaza: LAN bridge",
    " 80-3B          | DErovaza: real-time executive",
    " 80-3C          | DErovaza: DNS naming service",
    " 80-3D          | DErovaza: Ethernet encryption",
    " 80-3F          | DErovaza: LAN traffic monitor",
    " 80-40          | DErovaza: NetBIOS emulator",
    " 80-41          | DErovaza: MS/DOS",
    " 80-42          | DErovaza: reserved",
    " 80-44          | Planning Research Corporation",
    " 80-46          | AT&T",
    " 80-47          | AT&T",
    " 80-49          | ExperData",
    " 80-5B          | Stanford University: V kernel experimental",
    " 80-5C          | Stanford University: V kernel production",
    " 80-5D          | Evans & Sutherland",
    " 80-60          | Little Machines",
    " 80-62          | Counterpoint Computers",
    " 80-65          | University of Massachusetts, Amherst",
    " 80-66          | University of Massachusetts, Amherst",
    " 80-67          | Veeco Integrated Automation",
    " 80-68          | General Dynamics",
    " 80-69          | AT&T",
    " 80-6A          | Autophon",
    " 80-6C          | ComDesign",
    " 80-6D          | Compugraphic Corporation",
    " 80-6E          | Landmark Graphics Corporation",
    " 80-6F          | Landmark Graphics Corporation",
    " 80-70          | Landmark Graphics Corporation",
    " 80-71          | Landmark Graphics Corporation",
    " 80-72          | Landmark Graphics Corporation",
    " 80-73          | Landmark Graphics Corporation",
    " 80-74          | Landmark Graphics Corporation",
    " 80-75          | Landmark Graphics Corporation",
    " 80-76          | Landmark Graphics Corporation",
    " 80-77          | Landmark Graphics Corporation",
    " 80-7A          | Matra",
    " 80-7B          | Dansk Data Elektronik",
    " 80-7C          | Merit: internodal",
    " 80-7D          | Vitalink Communications",
    " 80-7E          | Vitalink Communications",
    " 80-7F          | Vitalink Communications",
    " 80-80          | Vitalink Communications: bridge management",
    " 80-81          | Counterpoint Computers",
    " 80-82          | Counterpoint Computers",
    " 80-83          | Counterpoint Computers",
    " 80-88          | Xyplex",
    " 80-89          | Xyplex",
    " 80-8A          | Xyplex",
    " 80-9B          | Kinetics: EtherTalk (AppleTalk over Ethernet)",
    " 80-9C          | Datability",
    " 80-9D          | Datability",
    " 80-9E          | Datability",
    " 80-9F          | Spider Systems",
    " 80-A3          | Nixdorf Computers",
    " 80-A4          | Siemens Gammasonics",
    " 80-A5          | Siemens Gammasonics",
    " 80-A6          | Siemens Gammasonics",
    " 80-A7          | Siemens Gammasonics",
    " 80-A8          | Siemens Gammasonics",
    " 80-A9          | Siemens Gammasonics",
    " 80-AA          | Siemens Gammasonics",
    " 80-AB          | Siemens Gammasonics",
    " 80-AC          | Siemens Gammasonics",
    " 80-AD          | Siemens Gammasonics",
    " 80-AE          | Siemens Gammasonics",
    " 80-AF          | Siemens Gammasonics",
    " 80-B0          | Siemens Gammasonics",
    " 80-B1          | Siemens Gammasonics",
    " 80-B2          | Siemens Gammasonics",
    " 80-B3          | Siemens Gammasonics",
    " 80-C0          | DCA: data exchange cluster",
    " 80-C1          | DCA: data exchange cluster",
    " 80-C2          | DCA: data exchange cluster",
    " 80-C3          | DCA: data exchange cluster",
    " 80-C6          | Pacer Software",
    " 80-C7          | Applitek Corporation",
    " 80-C8          | Intergraph Corporation",
    " 80-C9          | Intergraph Corporation",
    " 80-CA          | Intergraph Corporation",
    " 80-CB          | Intergraph Corporation",
    " 80-CC          | Intergraph Corporation",
    " 80-CD          | Harris Corporation",
    " 80-CE          | Harris Corporation",
    " 80-CF          | Taylor Instrument",
    " 80-D0          | Taylor Instrument",
    " 80-D1          | Taylor Instrument",
    " 80-D2          | Taylor Instrument",
    " 80-D3          | Rosemount Corporation",
    " 80-D4          | Rosemount Corporation",
    " 80-D5          | IBM: SNA services over Ethernet",
    " 80-DD          | Varian Associates",
    " 80-DE          | Integrated Solutions: TRFS",
    " 80-DF          | Integrated Solutions",
    " 80-E0          | Allen-Bradley",
    " 80-E1          | Allen-Bradley",
    " 80-E2          | Allen-Bradley",
    " 80-E3          | Allen-Bradley",
    " 80-E4          | Datability",
    " 80-E5          | Datability",
    " 80-E6          | Datability",
    " 80-E7          | Datability",
    " 80-E8          | Datability",
    " 80-E9          | Datability",
    " 80-EA          | Datability",
    " 80-EB          | Datability",
    " 80-EC          | Datability",
    " 80-ED          | Datability",
    " 80-EE          | Datability",
    " 80-EF          | Datability",
    " 80-F0          | Datability",
    " 80-F2          | Retix",
    " 80-F3          | Kinetics: AppleTalk ARP (AARP)",
    " 80-F4          | Kinetics",
    " 80-F5          | Kinetics",
    " 80-F7          | Apollo Computer",
    " 80-FF          | Wellfleet Communications",
    " 81-00          | Wellfleet Communications",
    " 81-01          | Wellfleet Communications",
    " 81-02          | Wellfleet Communications",
    " 81-03          | Wellfleet Communications",
    " 81-07          | Symbolics: private",
    " 81-08          | Symbolics: private",
    " 81-09          | Symbolics: private",
    " 81-30          | Waterloo Microsystems",
    " 81-31          | VG Laboratory Systems",
    " 81-37          | Novell: IPX",
    " 81-38          | Novell",
    " 81-39          | KTI",
    " 81-3A          | KTI",
    " 81-3B          | KTI",
    " 81-3C          | KTI",
    " 81-3D          | KTI",
    " 81-4C          | SNMP",
    " 81-4F          | Technically Elite Concepts",
    " 81-7D          | Protocol Engines: XTP",
    " 81-A5          | RAD Network Devices",
    " 81-A6          | RAD Network Devices",
    " 81-A7          | RAD Network Devices",
    " 81-A8          | RAD Network Devices",
    " 81-A9          | RAD Network Devices",
    " 81-AA          | RAD Network Devices",
    " 81-AB          | RAD Network Devices",
    " 81-AC          | RAD Network Devices",
    " 81-AD          | RAD Network Devices",
    " 81-AE          | RAD Network Devices",
    " 90-00          | DErovaza: loopback (configuration test)",
    " 90-01          | 3Com: bridge XNS system management",
    " 90-02          | 3Com: bridge TCP/IP system management",
    " 90-03          | 3Com: bridge loop detection",
    " AF-AF          | Reserved",
    " FF-00          | BBN: VITAL LAN bridge cache wakeups",
    "",
};

// FormatProtocolValueText searches whole rows for a two-character value, so a description here
// must not contain two adjacent characters that read as an upper-case octet. A description with
// "802" in it, for example, would be shown for DSAP 80, which has no row of its own.
const char* const dsapTable[] = {
    " 00             | Null LSAP",
    " 02             | LLC (individual) sublayer mgmt",
    " 03             | LLC (group) sublayer mgmt",
    " 06             | TCP/IP",
    " 0E             | PROWAY network mgmt & init",
    " 42             | Bridge spanning tree",
    " 4E             | Manufacturing message service",
    " 8E             | PROWAY-LAN",
    " AA             | Sub-network access protocol",
    " FE             | ISO connectionless",
    " FF             | Global LSAP",
    "",
};

// Two sorts of row share this table: full five-octet values, and organisation rows whose last two
// octets are the letters "xx". The x must stay lower case because the lookup builds its second
// search text with that letter. An organisation row taken as it stands is not a value, since
// IsValidProtocolValue refuses "xx". The IEEE project 802 row is 70 characters long, exactly
// kProtocolTextMax; a longer row would be cut when copied.
const char* const snapTable[] = {
    " 00-00-00-00-00 | ",
    " 00-00-0C-xx-xx | Cisco",
    " 00-00-0E-xx-xx | Fujitsu",
    " 00-00-0F-xx-xx | NeXT",
    " 00-00-10-xx-xx | Hughes LAN Systems",
    " 00-00-1B-xx-xx | Novell",
    " 00-00-1D-xx-xx | Cabletron",
    " 00-00-20-xx-xx | Dataindustrier Diab",
    " 00-00-22-xx-xx | Visual Technology",
    " 00-00-2A-xx-xx | TRW",
    " 00-00-4F-xx-xx | Logicraft",
    " 00-00-5A-xx-xx | Schneider & Koch",
    " 00-00-5E-xx-xx | IANA (USC Information Sciences Institute)",
    " 00-00-65-xx-xx | Network General",
    " 00-00-69-xx-xx | Concord Communications",
    " 00-00-6B-xx-xx | MIPS",
    " 00-00-7A-xx-xx | Ardent",
    " 00-00-7B-xx-xx | Research Machines",
    " 00-00-80-xx-xx | Cray Communications",
    " 00-00-89-xx-xx | Cayman Systems",
    " 00-00-93-xx-xx | Proteon",
    " 00-00-94-xx-xx | Asante",
    " 00-00-98-xx-xx | CrossCom",
    " 00-00-9F-xx-xx | Ameristar Technology",
    " 00-00-A2-xx-xx | Wellfleet",
    " 00-00-A3-xx-xx | Network Application Technology",
    " 00-00-A4-xx-xx | Acorn",
    " 00-00-A6-xx-xx | Network General",
    " 00-00-A7-xx-xx | Network Computing Devices",
    " 00-00-A9-xx-xx | Network Systems",
    " 00-00-AA-xx-xx | Xerox",
    " 00-00-B0-xx-xx | RND",
    " 00-00-B3-xx-xx | CIMLinc",
    " 00-00-B5-xx-xx | Datability",
    " 00-00-B7-xx-xx | Dove Computer",
    " 00-00-BB-xx-xx | Tri-Data",
    " 00-00-BC-xx-xx | Allen-Bradley",
    " 00-00-C0-xx-xx | Western Digital",
    " 00-00-C5-xx-xx | Farallon Computing",
    " 00-00-C6-xx-xx | Hewlett-Packard: intelligent networks",
    " 00-00-C8-xx-xx | Altos",
    " 00-00-C9-xx-xx | Emulex",
    " 00-00-D7-xx-xx | Dartmouth College",
    " 00-00-D8-xx-xx | Novell: NE1000 and NE2000 adapters",
    " 00-00-DB-xx-xx | British Telecom",
    " 00-00-DD-xx-xx | Gould",
    " 00-00-E2-xx-xx | Acer Counterpoint",
    " 00-00-EF-xx-xx | Alantec",
    " 00-00-FD-xx-xx | High Level Hardware",
    " 00-01-02-xx-xx | BBN: internal",
    " 00-17-00-xx-xx | Kabel",
    " 00-80-19-xx-xx | Dayna Communications",
    " 00-80-2D-xx-xx | Xylogics",
    " 00-80-5C-xx-xx | Agilis",
    " 00-80-8C-xx-xx | Frontier Software Development",
    " 00-80-C2-xx-xx | IEEE project 802: for use in international standards",
    " 00-80-D3-xx-xx | Shiva",
    " 00-AA-00-xx-xx | Intel",
    " 00-DD-00-xx-xx | Ungermann-Bass",
    " 00-DD-01-xx-xx | Ungermann-Bass",
    " 02-04-06-xx-xx | BBN: internal",
    " 02-07-01-xx-xx | Racal-Interlan",
    " 02-60-86-xx-xx | Satelcom",
    " 02-60-8C-xx-xx | 3Com: IBM PC adapters",
    " 02-CF-1F-xx-xx | CMC",
    " 08-00-02-xx-xx | 3Com: bridge",
    " 08-00-03-xx-xx | ACC",
    " 08-00-05-xx-xx | Symbolics",
    " 08-00-07-xx-xx | Apple",
    " 08-00-08-xx-xx | BBN",
    " 08-00-09-xx-xx | Hewlett-Packard",
    " 08-00-0A-xx-xx | Nestar Systems",
    " 08-00-0B-xx-xx | Unisys",
    " 08-00-10-xx-xx | AT&T",
    " 08-00-11-xx-xx | Tektronix",
    " 08-00-14-xx-xx | Excelan",
    " 08-00-17-xx-xx | National Semiconductor",
    " 08-00-1A-xx-xx | Data General",
    " 08-00-1B-xx-xx | Data General",
    " 08-00-1E-xx-xx | Apollo",
    " 08-00-20-xx-xx | Sun Microsystems",
    " 08-00-22-xx-xx | NBI",
    " 08-00-25-xx-xx | Control Data",
    " 08-00-26-xx-xx | Norsk Data",
    " 08-00-27-xx-xx | PCS Computer Systems",
    " 08-00-28-xx-xx | Texas Instruments",
    " 08-00-2B-60-01 | DErovaza: maintenance dump/load",
    " 08-00-2B-60-02 | DErovaza: maintenance remote console",
    " 08-00-2B-60-03 | DErovaza: routing",
    " 08-00-2B-60-04 | DErovaza: terminal server transport",
    " 08-00-2B-60-05 | DErovaza: diagnostic protocol",
    " 08-00-2B-60-06 | DErovaza: customer protocol",
    " 08-00-2B-60-07 | DErovaza: cluster communications",
    " 08-00-2B-80-3B | DErovaza: real-time executive",
    " 08-00-2B-80-3C | DErovaza: DNS naming service",
    " 08-00-2B-80-3D | DErovaza: Ethernet encryption",
    " 08-00-2B-80-3F | DErovaza: LAN traffic monitor",
    " 08-00-2B-80-40 | DErovaza: NetBIOS emulator",
    " 08-00-2B-80-41 | DErovaza: MS/DOS",
    " 08-00-2B-90-00 | DErovaza: loopback (configuration test)",
    " 08-00-2E-xx-xx | Metaphor",
    " 08-00-2F-xx-xx | Prime Computer",
    " 08-00-36-xx-xx | Intergraph",
    " 08-00-37-xx-xx | Fujitsu-Xerox",
    " 08-00-38-xx-xx | Bull",
    " 08-00-39-xx-xx | Spider Systems",
    " 08-00-41-xx-xx | DCA Digital Communications Associates",
    " 08-00-45-xx-xx | Xylogics",
    " 08-00-46-xx-xx | Sony",
    " 08-00-47-xx-xx | Sequent",
    " 08-00-49-xx-xx | Univation",
    " 08-00-4C-xx-xx | Encore",
    " 08-00-4E-xx-xx | BICC",
    " 08-00-56-xx-xx | Stanford University",
    " 08-00-5A-xx-xx | IBM",
    " 08-00-60-xx-xx | Industrial Networking",
    " 08-00-67-xx-xx | ComDesign",
    " 08-00-68-xx-xx | Ridge",
    " 08-00-69-xx-xx | Silicon Graphics",
    " 08-00-6A-xx-xx | AT&T",
    " 08-00-6E-xx-xx | Excelan",
    " 08-00-75-xx-xx | Dansk Data Elektronik",
    " 08-00-7C-xx-xx | Vitalink",
    " 08-00-80-xx-xx | XIOS",
    " 08-00-81-xx-xx | Crosfield Electronics",
    " 08-00-86-xx-xx | Imagen/QMS",
    " 08-00-87-xx-xx | Xyplex",
    " 08-00-89-xx-xx | Kinetics",
    " 08-00-8B-xx-xx | Pyramid",
    " 08-00-8D-xx-xx | XyVision",
    " 08-00-90-xx-xx | Retix",
    "",
};

// The counts are taken here because sizeof needs the complete arrays, while the header declares
// them without a bound. The 1 subtracted stands for the empty closing row, so an array without
// that row would lose its last real entry.
const int enetTypeTableRows = int(sizeof enetTypeTable / sizeof enetTypeTable[0]) - 1;
// Twelve elements less the closing row give 11.
const int dsapTableRows = int(sizeof dsapTable / sizeof dsapTable[0]) - 1;
const int snapTableRows = int(sizeof snapTable / sizeof snapTable[0]) - 1;

// The order follows the kProtocol constants, because the name functions index this array directly
// with the kind.
const char* const protocolKindNames[4] = {"None", "ENET", "DSAP", "SNAP"};

namespace {

// Where the value field of a table row starts.
enum : int { kValueField = 1 };

// The shortest text that can hold a value of each kind, by kind.
const int kMinTextLength[4] = {0, 5, 2, 14};

// Gives 0 to 15 for a digit in either case and -1 for anything else. The terminating NUL, a hyphen
// and the "x" of an organisation row all give -1, which is what IsValidProtocolValue relies on to
// refuse them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Table rows begin with a blank, so the validator and the parser both need this before they count
// positions. The result points into the caller's text, at its NUL when there is nothing but white
// space. The cast keeps characters above 0x7F from reaching isspace as negative numbers, for which
// its behaviour is undefined.
const char* SkipWhiteSpace(const char* text) {
    while (*text && isspace(static_cast<unsigned char>(*text))) ++text;
    return text;
}

// The first row of the table that holds needle anywhere, or NULL.
const char* FindRow(const char* const* table, int rows, const char* needle) {
    // The search covers descriptions as well as value fields, and the first hit wins, so row order
    // matters if two rows could match. An empty needle would match row 0; the caller always passes
    // a formatted value. The returned pointer refers to the constant table and must not be freed
    // or written.
    for (int r = 0; r < rows; ++r)
        if (strstr(table[r], needle)) return table[r];
    return NULL;
}

// Copies at most kProtocolTextMax characters of source into text, NUL-ended.
void CopyText(char* text, const char* source) {
    // strncpy fills the unused rest with zeros, so all 70 bytes are written even for a short
    // source. Together with the terminator the target needs the full kProtocolTextSize bytes.
    strncpy(text, source, kProtocolTextMax);
    // strncpy adds no NUL when the source has 70 characters or more, which the longest SNAP row
    // does.
    text[kProtocolTextMax] = '\0';
}

} // namespace

// The one place that ties a kind to its table and count. rows is written on every path, so it must
// not be null.
const char* const* ProtocolTable(int kind, int* rows) {
    switch (kind) {
    case kProtocolEnet: *rows = enetTypeTableRows; return enetTypeTable;
    case kProtocolDsap: *rows = dsapTableRows; return dsapTable;
    case kProtocolSnap: *rows = snapTableRows; return snapTable;
    // With a count of 0, a loop bounded by it never touches the NULL table.
    // FormatProtocolValueText uses the NULL as its test for an unknown kind.
    default: *rows = 0; return NULL;
    }
}

// These lengths and kMinTextLength have to agree: n octets written as pairs joined by hyphens take
// 3n - 1 characters, so 2, 1 and 5 octets need 5, 2 and 14. A longer kind would also need a larger
// kProtocolValueMax, which sizes the buffers for parsed values.
int ProtocolValueLength(int kind) {
    switch (kind) {
    case kProtocolEnet: return 2;
    case kProtocolDsap: return 1;
    case kProtocolSnap: return 5;
    // IsValidProtocolValue takes this 0 as the sign of an unknown kind and stops before it indexes
    // kMinTextLength.
    default: return 0;
    }
}

const char* ProtocolKindText(DWORD kind) {
    return kind >= 1 && kind <= 3 ? protocolKindNames[kind] : "????";
}

const char* ProtocolKindName(DWORD kind) { return kind <= 3 ? protocolKindNames[kind] : "????"; }

// Formats the octets first, then looks for that text in the kind's table, so a lookup compares
// strings and not numbers. The result can be given back to ParseProtocolValue and yields the same
// octets, because the parser skips a leading blank and ignores a description.
void FormatProtocolValueText(int kind, const BYTE* octets, char* text) {
    // Set before the kind is checked, so the early return still leaves a valid empty string.
    // octets is not read in that case.
    text[0] = '\0';
    int rows = 0;
    const char* const* table = ProtocolTable(kind, &rows);
    if (!table) return;

    // Upper-case two-digit octets joined by "-": at most 14 characters.
    char value[16];
    // Each branch reads only as many octets as its kind has. The last branch needs no test,
    // because the table lookup above has already turned away every kind but the three.
    if (kind == kProtocolEnet)
        snprintf(value, sizeof value, "%02X-%02X", octets[0], octets[1]);
    else if (kind == kProtocolDsap)
        snprintf(value, sizeof value, "%02X", octets[0]);
    else
        snprintf(value, sizeof value, "%02X-%02X-%02X-%02X-%02X", octets[0], octets[1], octets[2], octets[3],
                 octets[4]);

    // An exact row is tried first for every kind. Octets 81 37 of an Ethernet type give "81-37",
    // which finds " 81-37          | Novell: IPX", and the whole row is copied. For SNAP this
    // order lets a full five-octet row win over its organisation's row.
    if (const char* row = FindRow(table, rows, value)) {
        CopyText(text, row);
        return;
    }
    // Only the SNAP table has organisation rows, so the other kinds go straight to the bare value.
    if (kind == kProtocolSnap) {
        // A row that covers the whole organisation: its value field then shows this value.
        char organisation[16];
        // Copies the whole array, which brings the NUL at index 14 along.
        memcpy(organisation, value, sizeof organisation);
        // Indexes 9, 10, 12 and 13 are the digits of the fourth and fifth octets; the hyphens at 8
        // and 11 stay. "08-00-07-80-9B" becomes "08-00-07-xx-xx", which finds the Apple row.
        organisation[9] = organisation[10] = organisation[12] = organisation[13] = 'x';
        if (const char* row = FindRow(table, rows, organisation)) {
            CopyText(text, row);
            // Overwrites exactly the 14 characters of the value field and adds no NUL, so the
            // leading blank and the description stay. The example above ends as " 08-00-07-80-9B |
            // Apple". Without this step the text would keep "xx" and ParseProtocolValue would
            // refuse it.
            memcpy(text + kValueField, value, 14);
            return;
        }
    }
    // Reached when no row fits, as for Ethernet type 12-34. The text then has no leading blank and
    // no bar, which is how the list file knows there is no description to print.
    CopyText(text, value);
}

// Only digits make a group: a blank or a sign, which an unsigned conversion would take, is refused.
// A group is exactly two digits: a third one ("08-0012", "420") is a number that does not fit an octet,
// not an octet followed by text to ignore.
BOOL IsValidProtocolValue(int kind, const char* text) {
    int length = ProtocolValueLength(kind);
    if (!length || !text) return FALSE;
    text = SkipWhiteSpace(text);
    if (strnlen(text, size_t(kMinTextLength[kind])) < size_t(kMinTextLength[kind])) return FALSE;
    for (int i = 0; i < length; ++i) {
        const char* group = text + 3 * i;
        if (i > 0 && group[-1] != '-') return FALSE;
        if (HexDigit(group[0]) < 0 || HexDigit(group[1]) < 0 || HexDigit(group[2]) >= 0) return FALSE;
    }
    return TRUE;
}

// Nothing is written to out until the text has passed the check, so a FALSE return leaves the
// caller's buffer as it was.
BOOL ParseProtocolValue(int kind, const char* text, BYTE* out) {
    if (!IsValidProtocolValue(kind, text)) return FALSE;
    // The validator moved only its own copy of the pointer, so the white space has to be skipped
    // again here. Otherwise the offsets below would be wrong for a table row, which starts with a
    // blank.
    text = SkipWhiteSpace(text);
    WORD length = WORD(ProtocolValueLength(kind));
    // The length goes in with memcpy in the machine's byte order, because a BYTE buffer need not
    // be aligned for a WORD.
    memcpy(out, &length, sizeof length);
    // Validation has ruled out -1, so both digits are 0 to 15 and the pair fits a byte. "81-37"
    // gives 8 << 4 | 1 = 0x81 and 3 << 4 | 7 = 0x37, stored at out[2] and out[3] behind a length
    // of 2. Bytes past the last octet keep their old contents, so readers have to go by the
    // length.
    for (int i = 0; i < length; ++i)
        out[2 + i] = BYTE(HexDigit(text[3 * i]) << 4 | HexDigit(text[3 * i + 1]));
    return TRUE;
}
