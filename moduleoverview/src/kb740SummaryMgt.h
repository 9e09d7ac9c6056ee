// kb740SummaryMgt: the management object of the 740-series summary view (types 200-205), with its
// management record. The record is a wire format: the host decodes responses into it by the group
// tables' offsets and fills the view description's bound controls from it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "SummaryCalc.h"
#include "SummaryMgt.h"

#pragma pack(push, 1)

struct KB740_PORTROW {
    uint32_t mediumType;    // ebrIfEthPhysicalMediumType, column 1
    uint32_t ifType;        // column 2
    uint8_t physAddress[6]; // column 3
    char ifDescr[255];      // column 4
    uint8_t pad269[3];
    uint32_t stpPortState;  // column 5
    uint32_t stpPortEnable; // column 6
    uint32_t stpPathCost;   // column 7
    uint8_t pad284[4];
    uint32_t spanTurnOff; // ebrIfSpanTurnOffStatus, column 9
    uint32_t rmonSwitch;  // ebrRmonSwitch, column 10
    uint32_t portNumber;
    uint32_t portClass;
    uint32_t mediaCode;
    uint8_t pad308[4];
    uint32_t inFrames;   // sample, then frames received per second (column 15)
    uint32_t inDiscards; // sample, then percent filtered (column 16)
    uint32_t outFrames;  // sample, then frames sent per second (column 17)
    uint32_t inBaseline;
    uint32_t outBaseline;
    uint32_t discardBaseline;
};

enum : uint32_t { KB740_MAXPORTS = 35 };

struct KB740_RECORD {
    char sysName[256];
    uint32_t typeId;
    char sysDescr[255];
    char typeText[255];
    char revisionText[255];
    uint8_t pad1025[3];
    uint32_t numPorts; // dot1dBaseNumPorts as read; bound it with kb740PortCount
    uint32_t slotNumber; // pcomSlotNumber
    uint8_t ipAddress[4];
    char community[34];
    uint8_t pad1074[2];
    uint32_t upTimeSeconds;
    char mgmtPort[12];
    uint32_t rateLimitSwitch;
    uint32_t rateLimit;
    char designatedRoot[23]; // the octets as read, then their text
    uint8_t pad1123;
    uint32_t rootCost;
    uint32_t priority;
    uint32_t topChanges;
    uint32_t protocolSpec;
    uint32_t modeChanges;
    uint32_t helloTime;   // seconds after the derivation
    uint32_t maxAge;      // seconds
    uint32_t forwardDelay; // seconds
    uint32_t sampleInterval;
    KB740_PORTROW ports[KB740_MAXPORTS + 1]; // row p for port p; row 0 not used
    uint8_t pad13256[7];
    uint8_t rmonFlag; // 1 when the module answers etherStatsIndex
    uint8_t pad13264[12];
    uint8_t mgmtHeardPort; // ebrMgmtHeardPort
    uint8_t pad13277[3];
    uint32_t lastUpTime; // ticks: the information group's, then the previous sample's
    uint32_t nowUpTime;  // ticks of the time sample
    uint8_t pad13288[4];
};

#pragma pack(pop)

static_assert(sizeof(KB740_PORTROW) == 336);
static_assert(offsetof(KB740_PORTROW, ifType) == 4);
static_assert(offsetof(KB740_PORTROW, physAddress) == 8);
static_assert(offsetof(KB740_PORTROW, ifDescr) == 14);
static_assert(offsetof(KB740_PORTROW, stpPortState) == 272);
static_assert(offsetof(KB740_PORTROW, stpPortEnable) == 276);
static_assert(offsetof(KB740_PORTROW, stpPathCost) == 280);
static_assert(offsetof(KB740_PORTROW, spanTurnOff) == 288);
static_assert(offsetof(KB740_PORTROW, rmonSwitch) == 292);
static_assert(offsetof(KB740_PORTROW, portNumber) == 296);
static_assert(offsetof(KB740_PORTROW, portClass) == 300);
static_assert(offsetof(KB740_PORTROW, mediaCode) == 304);
static_assert(offsetof(KB740_PORTROW, inFrames) == 312);
static_assert(offsetof(KB740_PORTROW, inDiscards) == 316);
static_assert(offsetof(KB740_PORTROW, outFrames) == 320);
static_assert(offsetof(KB740_PORTROW, inBaseline) == 324);
static_assert(offsetof(KB740_PORTROW, outBaseline) == 328);
static_assert(offsetof(KB740_PORTROW, discardBaseline) == 332);
static_assert(sizeof(KB740_RECORD) == 13292);
static_assert(offsetof(KB740_RECORD, typeId) == 256);
static_assert(offsetof(KB740_RECORD, sysDescr) == 260);
static_assert(offsetof(KB740_RECORD, typeText) == 515);
static_assert(offsetof(KB740_RECORD, revisionText) == 770);
static_assert(offsetof(KB740_RECORD, numPorts) == 1028);
static_assert(offsetof(KB740_RECORD, slotNumber) == 1032);
static_assert(offsetof(KB740_RECORD, ipAddress) == 1036);
static_assert(offsetof(KB740_RECORD, community) == 1040);
static_assert(offsetof(KB740_RECORD, upTimeSeconds) == 1076);
static_assert(offsetof(KB740_RECORD, mgmtPort) == 1080);
static_assert(offsetof(KB740_RECORD, rateLimitSwitch) == 1092);
static_assert(offsetof(KB740_RECORD, rateLimit) == 1096);
static_assert(offsetof(KB740_RECORD, designatedRoot) == 1100);
static_assert(offsetof(KB740_RECORD, rootCost) == 1124);
static_assert(offsetof(KB740_RECORD, priority) == 1128);
static_assert(offsetof(KB740_RECORD, topChanges) == 1132);
static_assert(offsetof(KB740_RECORD, protocolSpec) == 1136);
static_assert(offsetof(KB740_RECORD, modeChanges) == 1140);
static_assert(offsetof(KB740_RECORD, helloTime) == 1144);
static_assert(offsetof(KB740_RECORD, maxAge) == 1148);
static_assert(offsetof(KB740_RECORD, forwardDelay) == 1152);
static_assert(offsetof(KB740_RECORD, sampleInterval) == 1156);
static_assert(offsetof(KB740_RECORD, ports) == 1160);
static_assert(offsetof(KB740_RECORD, rmonFlag) == 13263);
static_assert(offsetof(KB740_RECORD, mgmtHeardPort) == 13276);
static_assert(offsetof(KB740_RECORD, lastUpTime) == 13280);
static_assert(offsetof(KB740_RECORD, nowUpTime) == 13284);

// Item ids of the 740-series summary (cells 1-40; the per-port table is item 24).
enum : uint8_t {
    KB_ITEM_SLOT = 7,
    KB_ITEM_PRIORITY = 16,
    KB_ITEM_PORTTABLE = 24,
    KB_ITEM_CMD_SWITCHCONFIG = 27, // items 27-32: the toolbar commands 2000-2005
    KB_ITEM_CMD_LANINTERCONNECT = 31,
    KB_ITEM_CMD_STATIONCONFIG = 32,
    KB_ITEM_CMD_FDDI = 33, // command 2007
    KB_ITEM_CMD_RMON = 34, // command 2009
    KB_ITEMCOUNT = 40,
};

// Columns of table item 24 that the view marks.
enum : uint8_t {
    KB_COL_STPENABLE = 6,
    KB_COL_PATHCOST = 7,
    KB_COL_SPANTURNOFF = 9,
    KB_COL_RMON = 10,
};

enum : uint32_t {
    KB_ACTION_RESET = 25,
    KB_ACTION_FACTORY = 26,
    KB_ROWLENGTH = 24, // element addressing of table item 24
    KB_ITEMCELL_BYTES = 320,
    KB_ELEMENT_BYTES = 120960,
};

// dot1dBaseNumPorts bounded by the record's per-port table.
inline uint32_t kb740PortCount(const KB740_RECORD& record) {
    return moPortCount(record.numPorts, KB740_MAXPORTS);
}

class kb740SummaryMgt : public CSummaryMgt {
public:
    explicit kb740SummaryMgt(int viewId);
    ~kb740SummaryMgt() override;

    int mgtInit() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;

    KB740_RECORD* Record() { return &m_record; }
    uint32_t PortCount() const { return kb740PortCount(m_record); }

    // Handlers
    int pollingCB(CV_RESPONSE* response, int value);
    int OnEtherStats(CV_RESPONSE* response, int value);
    int OnInfo(CV_RESPONSE* response, int value);
    int OnSpanningTree(CV_RESPONSE* response, int value);
    int OnPortInfo(CV_RESPONSE* response, int value);
    int OnRates(CV_RESPONSE* response, int value);

private:
    uint32_t ReadAllPorts(const CV_GROUPDEF* group, MGT_HANDLER handler);
    uint32_t ReadPort(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler);
    uint32_t ReadSamples();
    void DeriveSpanningTree();
    void SetItemAvailability();

    KB740_RECORD m_record;
    CV_ITEMCELL m_cells[KB_ITEMCOUNT];
    CV_ITEMCELL m_portElements[KB_ELEMENT_BYTES / sizeof(CV_ITEMCELL)];
};
