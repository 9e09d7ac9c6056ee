// tzSummaryMgt: the management object of the DErovaza summary view (types 208-213), with its
// management record. The record is a wire format: the host decodes responses into it by the group
// tables' offsets and fills the view description's bound controls from it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "SummaryMgt.h"

#pragma pack(push, 1)

struct TZ_VSDROW {
    char bridgeGroupName[256]; // column 1
    uint32_t bridgeGroupRqBusTag; // column 2; non-zero: the VSD has a VIrir tag
    uint8_t present;              // 1 when the walk returned this VSD
    uint8_t pad261[3];
    uint32_t portCount; // ports 2-64 in this VSD
};

struct TZ_PORTROW {
    uint32_t localTag;      // bridgeGroupPortLocalTag, column 1: the port's VSD
    uint32_t jackType;      // column 2
    uint32_t mediumType;    // ebrIfEthPhysicalMediumType, column 3
    uint32_t ifType;        // column 4
    uint8_t physAddress[6]; // column 5
    char ifDescr[255];      // column 6
    uint8_t pad277[3];
    uint32_t stpPortState;    // column 7
    uint32_t stpPortEnable;   // column 8
    uint32_t stpPathCost;     // column 9
    uint32_t spanTurnOff;     // ebrIfSpanTurnOffStatus, column 10
    uint32_t rmonSwitch;      // ebrRmonSwitch, column 11
    char label[8];
    uint32_t portClass;
    uint32_t mediaCode;
    uint32_t inFrames;        // sample, then frames received per second (column 15)
    uint32_t inDiscards;      // sample, then percent filtered (column 16)
    uint32_t outFrames;       // sample, then frames sent per second (column 17)
    uint32_t inBaseline;      // column 18
    uint32_t outBaseline;     // column 20
    uint32_t discardBaseline; // column 19
    uint32_t mauCapability;
    uint32_t mauChoice;       // 1-6; column 22 when marked
    uint32_t autoNegAdmin;    // ifMauAutoNegAdminStatus, column 23
    uint32_t mauTypeList;     // column 24
    uint32_t mauType[15];     // ifMauType sub-identifiers, column 25
    uint32_t mauTypeCount;    // sub-identifiers of the stored ifMauType (at most 15)
    char cifDescr[255];       // column 26
    uint8_t pad675;
};

enum : uint32_t { TZ_MAXVSD = 32, TZ_MAXPORTS = 64 };

struct TZ_RECORD {
    char sysName[256];
    uint32_t typeId;
    char sysDescr[255];
    char typeText[255];
    char revisionText[255];
    uint8_t pad1025[3];
    uint32_t numPorts; // dot1dBaseNumPorts as read; bound it with tzSummaryMgt::PortCount
    uint32_t slot;
    uint32_t bridgeGroupNum;
    uint32_t rqBusTagMin;
    uint32_t rqBusTagMax;
    uint32_t portsShown;
    uint32_t currentVsd;
    uint8_t vsdPresent[TZ_MAXVSD + 1];
    uint8_t ipAddress[4];
    char community[34];
    uint8_t pad1127;
    uint32_t upTimeSeconds;
    char mgmtPort[12];
    uint32_t rateLimitSwitch;
    uint32_t rateLimit;
    char designatedRoot[23];
    uint8_t pad1175;
    uint32_t rootCost;
    uint32_t priority;
    uint32_t topChanges;
    uint32_t protocolSpec;
    uint32_t modeChanges;
    uint32_t helloTime;
    uint32_t maxAge;
    uint32_t forwardDelay;
    uint32_t sampleInterval;
    TZ_VSDROW vsd[TZ_MAXVSD + 1];
    TZ_PORTROW ports[TZ_MAXPORTS + 1];
    uint8_t pad53996[8];
    uint32_t rmonFlag;
    uint8_t pad54008[12];
    uint32_t lastUpTime;
    uint32_t nowUpTime;
    uint32_t marker;
};

#pragma pack(pop)

static_assert(sizeof(TZ_VSDROW) == 268);
static_assert(offsetof(TZ_VSDROW, bridgeGroupRqBusTag) == 256);
static_assert(offsetof(TZ_VSDROW, present) == 260);
static_assert(offsetof(TZ_VSDROW, portCount) == 264);
static_assert(sizeof(TZ_PORTROW) == 676);
static_assert(offsetof(TZ_PORTROW, jackType) == 4);
static_assert(offsetof(TZ_PORTROW, mediumType) == 8);
static_assert(offsetof(TZ_PORTROW, ifType) == 12);
static_assert(offsetof(TZ_PORTROW, physAddress) == 16);
static_assert(offsetof(TZ_PORTROW, ifDescr) == 22);
static_assert(offsetof(TZ_PORTROW, stpPortState) == 280);
static_assert(offsetof(TZ_PORTROW, stpPortEnable) == 284);
static_assert(offsetof(TZ_PORTROW, stpPathCost) == 288);
static_assert(offsetof(TZ_PORTROW, spanTurnOff) == 292);
static_assert(offsetof(TZ_PORTROW, rmonSwitch) == 296);
static_assert(offsetof(TZ_PORTROW, label) == 300);
static_assert(offsetof(TZ_PORTROW, portClass) == 308);
static_assert(offsetof(TZ_PORTROW, mediaCode) == 312);
static_assert(offsetof(TZ_PORTROW, inFrames) == 316);
static_assert(offsetof(TZ_PORTROW, inDiscards) == 320);
static_assert(offsetof(TZ_PORTROW, outFrames) == 324);
static_assert(offsetof(TZ_PORTROW, inBaseline) == 328);
static_assert(offsetof(TZ_PORTROW, outBaseline) == 332);
static_assert(offsetof(TZ_PORTROW, discardBaseline) == 336);
static_assert(offsetof(TZ_PORTROW, mauCapability) == 340);
static_assert(offsetof(TZ_PORTROW, mauChoice) == 344);
static_assert(offsetof(TZ_PORTROW, autoNegAdmin) == 348);
static_assert(offsetof(TZ_PORTROW, mauTypeList) == 352);
static_assert(offsetof(TZ_PORTROW, mauType) == 356);
static_assert(offsetof(TZ_PORTROW, mauTypeCount) == 416);
static_assert(offsetof(TZ_PORTROW, cifDescr) == 420);
static_assert(sizeof(TZ_RECORD) == 54032);
static_assert(offsetof(TZ_RECORD, typeId) == 256);
static_assert(offsetof(TZ_RECORD, sysDescr) == 260);
static_assert(offsetof(TZ_RECORD, typeText) == 515);
static_assert(offsetof(TZ_RECORD, revisionText) == 770);
static_assert(offsetof(TZ_RECORD, numPorts) == 1028);
static_assert(offsetof(TZ_RECORD, slot) == 1032);
static_assert(offsetof(TZ_RECORD, bridgeGroupNum) == 1036);
static_assert(offsetof(TZ_RECORD, rqBusTagMin) == 1040);
static_assert(offsetof(TZ_RECORD, rqBusTagMax) == 1044);
static_assert(offsetof(TZ_RECORD, portsShown) == 1048);
static_assert(offsetof(TZ_RECORD, currentVsd) == 1052);
static_assert(offsetof(TZ_RECORD, vsdPresent) == 1056);
static_assert(offsetof(TZ_RECORD, ipAddress) == 1089);
static_assert(offsetof(TZ_RECORD, community) == 1093);
static_assert(offsetof(TZ_RECORD, upTimeSeconds) == 1128);
static_assert(offsetof(TZ_RECORD, mgmtPort) == 1132);
static_assert(offsetof(TZ_RECORD, rateLimitSwitch) == 1144);
static_assert(offsetof(TZ_RECORD, rateLimit) == 1148);
static_assert(offsetof(TZ_RECORD, designatedRoot) == 1152);
static_assert(offsetof(TZ_RECORD, rootCost) == 1176);
static_assert(offsetof(TZ_RECORD, priority) == 1180);
static_assert(offsetof(TZ_RECORD, topChanges) == 1184);
static_assert(offsetof(TZ_RECORD, protocolSpec) == 1188);
static_assert(offsetof(TZ_RECORD, modeChanges) == 1192);
static_assert(offsetof(TZ_RECORD, helloTime) == 1196);
static_assert(offsetof(TZ_RECORD, maxAge) == 1200);
static_assert(offsetof(TZ_RECORD, forwardDelay) == 1204);
static_assert(offsetof(TZ_RECORD, sampleInterval) == 1208);
static_assert(offsetof(TZ_RECORD, vsd) == 1212);
static_assert(offsetof(TZ_RECORD, ports) == 10056);
static_assert(offsetof(TZ_RECORD, rmonFlag) == 54004);
static_assert(offsetof(TZ_RECORD, lastUpTime) == 54020);
static_assert(offsetof(TZ_RECORD, nowUpTime) == 54024);
static_assert(offsetof(TZ_RECORD, marker) == 54028);

// Item ids of the DErovaza summary (cells 1-44; the per-port table is item 31).
enum : uint8_t {
    TZ_ITEM_SLOT = 7,
    TZ_ITEM_PRIORITY = 22,
    TZ_ITEM_VSDTABLE = 30,
    TZ_ITEM_PORTTABLE = 31,
    TZ_ITEM_CMD_SWITCHCONFIG = 32, // items 32-39: the toolbar commands
    TZ_ITEM_CMD_LANINTERCONNECT = 36,
    TZ_ITEM_CMD_STATIONCONFIG = 37,
    TZ_ITEM_CMD_FDDI = 38,
    TZ_ITEM_CMD_RMON = 39,
    TZ_ITEMCOUNT = 44,
};

// Columns of table item 31 that the view marks.
enum : uint8_t {
    TZ_COL_STPENABLE = 8,
    TZ_COL_PATHCOST = 9,
    TZ_COL_SPANTURNOFF = 10,
    TZ_COL_RMON = 11,
    TZ_COL_MAUCHOICE = 22,
    TZ_COL_NAME = 26,
};

enum : uint32_t {
    TZ_MARKER_REFRESH = 0x80000000u,
    TZ_MARKER_POLLED = 0x10000000u,
    TZ_ACTION_RESTART = 1,
    TZ_ACTION_SHOWVSD = 3,
    TZ_ITEMCELL_BYTES = 356,
};

class tzSummaryMgt : public CSummaryMgt {
public:
    explicit tzSummaryMgt(int viewId);
    ~tzSummaryMgt() override;

    int mgtInit() override;
    int mgtRefresh() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    // A failed read that tells the view puts the operator's unapplied values back first.
    void ReportGetError(uint32_t status, BOOL notify, int notRead, const char* text) override;

    TZ_RECORD* Record() { return &m_record; }
    // dot1dBaseNumPorts bounded by the record's per-port table.
    uint32_t PortCount() const;
    // The community the block now uses (the text the override points at).
    const char* Community() const { return m_community; }

    // Handlers
    int pollingCB(CV_RESPONSE* response, int value);
    int OnInfo(CV_RESPONSE* response, int value);
    int OnSpanningTree(CV_RESPONSE* response, int value);
    int OnEtherStats(CV_RESPONSE* response, int value);
    int OnVsdRows(CV_RESPONSE* response, int value);
    int OnPortInfo(CV_RESPONSE* response, int value);
    int OnJack(CV_RESPONSE* response, int value);
    int OnMau(CV_RESPONSE* response, int value);
    int OnAutoNeg(CV_RESPONSE* response, int value);
    int OnRates(CV_RESPONSE* response, int value);

private:
    uint32_t CurrentVsd() const; // the record's current VSD, 1 when it is outside 1..32
    int ModuleCheck();
    uint32_t ReadPortRow(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler, BOOL wait = TRUE);
    uint32_t ReadPortWalk(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, MGT_HANDLER handler,
                          BOOL wait = TRUE);
    uint32_t ReadPortVsds();
    uint32_t ReadCurrentPorts(BOOL waitRmon, const char* fatalText);
    void CountShownPorts();
    uint32_t ReadSamples(const char* timeFailText, const char* sampleFailText, uint32_t* sampleStatus);
    int Notify();
    void UseCommunity(const char* community);
    uint32_t SetMauDefaultType(uint32_t port);
    // Marked but unapplied values survive a read the poll started: kept before it, put back before
    // the view is told.
    void KeepMarkedValues();
    void RestoreMarkedValues();
    // The port row and field of a marked table element; false when the mark names none.
    static bool PortFieldOf(CV_ITEMREF ref, uint32_t* port, FieldPlace* place);

    TZ_RECORD m_record;
    CV_ITEMCELL m_cells[TZ_ITEMCOUNT + 1]; // 44 cells and the spare word of the 356 bytes
    CV_ITEMCELL m_vsdElements[4224 / sizeof(CV_ITEMCELL)];
    CV_ITEMCELL m_portElements[359424 / sizeof(CV_ITEMCELL)];
    TZ_PORTROW m_scratch; // one-port walks land here first
    TZ_RECORD m_keep;     // the record before a poll's reads
    BOOL m_keepActive;
};
