// plexaSummaryMgt: the management object of the ZODODuzoror summary view (type 207), with its
// management record. The switch has up to 36 ports (slot.port) and up to 28 port groups, kept as ports
// 37-64; ports form learning domains, learning domains form logical-bridge domains, and the agent
// answers for one logical-bridge domain at a time under the community suffix ":LBD" and its digit.
// The record is a wire format: the host decodes responses into it by the group tables' offsets and
// fills the view description's bound controls from it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "SummaryMgt.h"

enum : uint32_t {
    PLEXA_MAXDOMAINS = 8, // learning domains and logical-bridge domains, each 1-8
    PLEXA_MAXPORTS = 64,  // ports 1-36 and port groups 37-64
    PLEXA_PHYSPORTS = 36,
    PLEXA_FIRSTGROUP = 37,
};

#pragma pack(push, 1)

struct PLEXA_LDROW {
    char membership[255];            // learningDomainMembership, column 1
    uint8_t portMap[PLEXA_MAXPORTS]; // byte p-1 = 1 when port p is in the learning domain
    uint8_t pad319;
    uint32_t holder;                 // the logical-bridge domain that holds this learning domain
    char polledMembership[255];      // as the poll read it, column 4
    uint8_t pad579;
};

struct PLEXA_LBROW {
    char membership[255];              // plexaLBDomainMembership, column 1
    uint8_t ldMap[PLEXA_MAXDOMAINS];   // byte d-1 = 1 when learning domain d belongs here
    uint8_t pad263[57];
    uint8_t portMap[PLEXA_MAXPORTS + 1]; // index p (1-64) = 1 when port p is in the domain; 0 unused
    char polledMembership[255];        // as the poll read it, column 4
};

struct PLEXA_PORTROW {
    char groupMembership[256];  // portGroupMembership (group rows 37-64), column 1
    uint32_t ifType;            // column 2
    uint8_t physAddress[6];     // column 3
    char ifDescr[255];          // column 4
    uint8_t pad521[3];
    uint32_t stpPortState;      // column 5
    uint32_t stpPortEnable;     // column 6 (forwarding)
    uint32_t stpPathCost;       // column 7
    uint32_t pad536;
    uint32_t stpEnable;         // plexaStpPortSpanningTreeEnable, column 9
    uint32_t cutThroughIn;      // column 10
    uint32_t cutThroughOut;     // column 11
    char label[8];
    uint32_t portNumber;        // 1-64
    uint32_t portClass;         // 3 = port group
    uint32_t mediaCode;
    uint32_t inFrames;          // sample, then frames received per second (column 16)
    uint32_t inDiscards;        // sample, then percent filtered (column 17)
    uint32_t outFrames;         // sample, then frames sent per second (column 18)
    uint32_t inBaseline;        // column 19
    uint32_t outBaseline;       // column 21
    uint32_t discardBaseline;   // column 20
    uint8_t groupInUse;         // 1 = the group has members
    uint8_t pad597[3];
    uint32_t excluded;          // 1 when the port is not shown for the current domain
    uint32_t groupPortType;     // portGroupPortType, column 24
    uint32_t absent;            // 1 when the port does not exist or the group is empty
};

struct PLEXA_RECORD {
    char sysName[256];
    uint32_t typeId;
    uint8_t pad260[255];
    char sysDescr[255];
    uint8_t pad770[258];
    uint32_t numPorts;      // dot1dBaseNumPorts as read; bound it with plexaSummaryMgt::PortCount
    uint32_t portsShown;    // ports of the current logical-bridge domain
    uint32_t currentDomain; // 1-8, written by the view before action 1
    uint8_t domainFlags[PLEXA_MAXDOMAINS + 1]; // index b: 1 when domain b has member ports
    uint8_t ipAddress[4];
    char community[34];
    uint8_t pad1087;
    uint32_t upTimeSeconds;
    char mgmtPort[12];
    char designatedRoot[23]; // octets as read, then their text
    uint8_t pad1127;
    uint32_t rootCost;
    uint32_t priority;
    uint32_t topChanges;
    uint32_t protocolSpec;
    uint32_t pad1144;
    uint32_t helloTime;
    uint32_t maxAge;
    uint32_t forwardDelay;
    uint32_t sampleInterval;
    PLEXA_LDROW ld[PLEXA_MAXDOMAINS + 1];
    PLEXA_LBROW lb[PLEXA_MAXDOMAINS + 1];
    PLEXA_PORTROW ports[PLEXA_MAXPORTS + 1];
    uint8_t pad51924[16];
    uint32_t heardPort; // ebrMgmtHeardPort
    uint32_t lastUpTime;
    uint32_t nowUpTime;
    uint8_t groupMap[PLEXA_PHYSPORTS]; // byte p-1: the group (37-64) port p belongs to, 0 = none
    uint32_t marker;
};

#pragma pack(pop)

static_assert(sizeof(PLEXA_LDROW) == 580);
static_assert(offsetof(PLEXA_LDROW, portMap) == 255);
static_assert(offsetof(PLEXA_LDROW, holder) == 320);
static_assert(offsetof(PLEXA_LDROW, polledMembership) == 324);
static_assert(sizeof(PLEXA_LBROW) == 640);
static_assert(offsetof(PLEXA_LBROW, ldMap) == 255);
static_assert(offsetof(PLEXA_LBROW, portMap) == 320);
static_assert(offsetof(PLEXA_LBROW, polledMembership) == 385);
static_assert(sizeof(PLEXA_PORTROW) == 612);
static_assert(offsetof(PLEXA_PORTROW, ifType) == 256);
static_assert(offsetof(PLEXA_PORTROW, physAddress) == 260);
static_assert(offsetof(PLEXA_PORTROW, ifDescr) == 266);
static_assert(offsetof(PLEXA_PORTROW, stpPortState) == 524);
static_assert(offsetof(PLEXA_PORTROW, stpPortEnable) == 528);
static_assert(offsetof(PLEXA_PORTROW, stpPathCost) == 532);
static_assert(offsetof(PLEXA_PORTROW, stpEnable) == 540);
static_assert(offsetof(PLEXA_PORTROW, cutThroughIn) == 544);
static_assert(offsetof(PLEXA_PORTROW, cutThroughOut) == 548);
static_assert(offsetof(PLEXA_PORTROW, label) == 552);
static_assert(offsetof(PLEXA_PORTROW, portNumber) == 560);
static_assert(offsetof(PLEXA_PORTROW, portClass) == 564);
static_assert(offsetof(PLEXA_PORTROW, mediaCode) == 568);
static_assert(offsetof(PLEXA_PORTROW, inFrames) == 572);
static_assert(offsetof(PLEXA_PORTROW, inDiscards) == 576);
static_assert(offsetof(PLEXA_PORTROW, outFrames) == 580);
static_assert(offsetof(PLEXA_PORTROW, inBaseline) == 584);
static_assert(offsetof(PLEXA_PORTROW, outBaseline) == 588);
static_assert(offsetof(PLEXA_PORTROW, discardBaseline) == 592);
static_assert(offsetof(PLEXA_PORTROW, groupInUse) == 596);
static_assert(offsetof(PLEXA_PORTROW, excluded) == 600);
static_assert(offsetof(PLEXA_PORTROW, groupPortType) == 604);
static_assert(offsetof(PLEXA_PORTROW, absent) == 608);
static_assert(sizeof(PLEXA_RECORD) == 51992);
static_assert(offsetof(PLEXA_RECORD, typeId) == 256);
static_assert(offsetof(PLEXA_RECORD, sysDescr) == 515);
static_assert(offsetof(PLEXA_RECORD, numPorts) == 1028);
static_assert(offsetof(PLEXA_RECORD, portsShown) == 1032);
static_assert(offsetof(PLEXA_RECORD, currentDomain) == 1036);
static_assert(offsetof(PLEXA_RECORD, domainFlags) == 1040);
static_assert(offsetof(PLEXA_RECORD, ipAddress) == 1049);
static_assert(offsetof(PLEXA_RECORD, community) == 1053);
static_assert(offsetof(PLEXA_RECORD, upTimeSeconds) == 1088);
static_assert(offsetof(PLEXA_RECORD, mgmtPort) == 1092);
static_assert(offsetof(PLEXA_RECORD, designatedRoot) == 1104);
static_assert(offsetof(PLEXA_RECORD, rootCost) == 1128);
static_assert(offsetof(PLEXA_RECORD, priority) == 1132);
static_assert(offsetof(PLEXA_RECORD, topChanges) == 1136);
static_assert(offsetof(PLEXA_RECORD, protocolSpec) == 1140);
static_assert(offsetof(PLEXA_RECORD, helloTime) == 1148);
static_assert(offsetof(PLEXA_RECORD, maxAge) == 1152);
static_assert(offsetof(PLEXA_RECORD, forwardDelay) == 1156);
static_assert(offsetof(PLEXA_RECORD, sampleInterval) == 1160);
static_assert(offsetof(PLEXA_RECORD, ld) == 1164);
static_assert(offsetof(PLEXA_RECORD, lb) == 6384);
static_assert(offsetof(PLEXA_RECORD, ports) == 12144);
static_assert(offsetof(PLEXA_RECORD, heardPort) == 51940);
static_assert(offsetof(PLEXA_RECORD, lastUpTime) == 51944);
static_assert(offsetof(PLEXA_RECORD, nowUpTime) == 51948);
static_assert(offsetof(PLEXA_RECORD, groupMap) == 51952);
static_assert(offsetof(PLEXA_RECORD, marker) == 51988);

// Item ids of the ZODODuzoror summary (cells 1-38).
enum : uint8_t {
    PLEXA_ITEM_PRIORITY = 16,
    PLEXA_ITEM_LDTABLE = 24,
    PLEXA_ITEM_LBTABLE = 25,
    PLEXA_ITEM_PORTTABLE = 26,
    PLEXA_ITEM_CMD_FIRST = 27, // items 27-31: the toolbar commands 2000, 2003, 2006, 2008, 2011
    PLEXA_ITEMCOUNT = 38,
};

// Columns of table item 26 (the per-port rows are 25 items long).
enum : uint8_t {
    PLEXA_COL_STPENABLE = 6, // forwarding
    PLEXA_COL_PATHCOST = 7,
    PLEXA_COL_SPANNINGTREE = 9,
    PLEXA_COL_CUTIN = 10,
    PLEXA_COL_CUTOUT = 11,
    PLEXA_COL_INRATE = 16,
    PLEXA_COL_FILTERED = 17,
    PLEXA_COL_OUTRATE = 18,
    PLEXA_COL_INBASELINE = 19,
    PLEXA_ROWLENGTH = 25,
};

enum : uint32_t {
    PLEXA_MARKER_POLLED = 0x10000000u,
    PLEXA_ACTION_SHOWDOMAIN = 1,
    PLEXA_ITEMCELL_BYTES = 304,
};

// Parses a membership list ("(1,3-5)") into map (size bytes; entry k-1 for number k): every listed
// number and range gets value. Only values 0, 1 and 37-64 are taken (others: result 0, nothing done).
// With clear the map is zeroed first. Numbers beyond the map are ignored. 1 when the list's ")" was
// reached, else 0.
int plexaParseMembership(const char* text, uint8_t* map, size_t size, uint32_t value, bool clear);

// The logical-bridge domain a community selects: the digit after ":LBD"; 1 without the suffix or for a
// digit outside 1-8.
uint32_t plexaDomainFromCommunity(const char* community);

// The community for a domain: the text before ":LBD" (all of it without one) followed by ":LBD%d".
// False when it would not fit in out (size bytes with the NUL): out is then unchanged.
bool plexaDomainCommunity(const char* community, uint32_t domain, char* out, size_t size);

class plexaSummaryMgt : public CSummaryMgt {
public:
    explicit plexaSummaryMgt(int viewId);
    ~plexaSummaryMgt() override;

    int mgtInit() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;

    PLEXA_RECORD* Record() { return &m_record; }
    // dot1dBaseNumPorts bounded by the record's per-port table.
    uint32_t PortCount() const;
    // The community the block now uses (the text the override points at, else the slot's).
    const char* Community() const { return GetAgentCommunity(); }

    // Handlers
    int MgtPoll(CV_RESPONSE* response, int value);
    int OnGroupRows(CV_RESPONSE* response, int value);
    int OnMembership(CV_RESPONSE* response, int value);
    int OnSpanningTree(CV_RESPONSE* response, int value);
    int OnPortInfo(CV_RESPONSE* response, int value);
    int OnPortRates(CV_RESPONSE* response, int value);

private:
    uint32_t CurrentDomain() const; // the record's current domain, 1 when it is outside 1-8
    uint32_t ReadPortRow(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler);
    uint32_t ReadDomainRows(const CV_GROUPDEF* group, uint32_t tableItem, void* dest, MGT_HANDLER handler,
                            uint32_t rowSize);
    void ReadSampleInterval();
    void ReadPortSamples(const char* failText);
    void ApplyDomainView();
    int Notify();
    void UseCommunity(const char* community);
    // Marked but unapplied values survive a poll's reads: kept before them, put back before the view
    // is told.
    void KeepMarkedValues();
    void RestoreMarkedValues();
    // The change entries of the per-port table whose column names an object of the per-port group and
    // whose row is a port of the table.
    static uint32_t PortChanges(const CV_ITEMREF* changes, CV_ITEMREF* out, uint32_t room);

    PLEXA_RECORD m_record;
    CV_ITEMCELL m_cells[PLEXA_ITEMCOUNT];
    CV_ITEMCELL m_ldElements[1152 / sizeof(CV_ITEMCELL)];
    CV_ITEMCELL m_lbElements[1152 / sizeof(CV_ITEMCELL)];
    CV_ITEMCELL m_portElements[325000 / sizeof(CV_ITEMCELL)];
    PLEXA_RECORD m_keep;  // the record before a poll's reads
    uint32_t m_seconds;   // the interval the per-port rate step divides by
    BOOL m_keepActive;
};
