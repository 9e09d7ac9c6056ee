// tm520SummaryMgt: the management object of the Tessamux 520 stack switch's summary view (type 206),
// with its management record. Beyond the shared frame it reads and sets broadcast-storm control, reads
// port presence, status and shut-down reason, MAU and jack data per present port, and sets a port's MAU
// default type. The record is a wire format: the host decodes responses into it by the group tables'
// offsets and fills the view description's bound controls from it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "SummaryMgt.h"

#pragma pack(push, 1)

struct TM520_PORTROW {
    uint32_t jackType;           // ifJackType, column 1
    uint32_t mauTypeList;        // ifMauTypeList, column 2
    uint32_t mauType[15];        // ifMauType sub-identifiers, column 3
    uint32_t autoNegAdmin;       // ifMauAutoNegAdminStatus, column 4
    uint32_t present;            // stackSwitchPortPresent, column 5 (1 = present)
    uint32_t portStatus;         // stackSwitchPortStatus, column 6
    uint32_t shutDownReason;     // stackSwitchPortShutDownReason, column 7
    uint32_t switchingMode;      // stackSwitchPortSwitchingMode, column 8
    uint32_t stormControlStatus; // stackSwitchStormPortControlStatus, column 9
    uint8_t pad92[256];
    uint32_t mauCapability; // MAU capability index
    uint32_t mauChoice;     // MAU current choice (1-6); column 12 when marked
    uint32_t portNumber;
    uint8_t pad360[4];
    uint32_t mediaCode;
    uint8_t pad368[4];
    uint32_t inFrames;        // sample, then frames received per second (column 17)
    uint32_t inDiscards;      // sample, then percent filtered (column 18)
    uint32_t outFrames;       // sample, then frames sent per second (column 19)
    uint32_t inBaseline;
    uint32_t outBaseline;
    uint32_t discardBaseline;
    uint32_t mauTypeCount; // sub-identifiers of the stored ifMauType (at most 15)
    uint8_t pad400[4];
};

enum : uint32_t { TM520_MAXPORTS = 35 };

struct TM520_RECORD {
    char sysName[256];
    uint32_t typeId;
    char sysDescr[255];
    char typeText[255];
    char revisionText[255];
    uint8_t pad1025[3];
    uint32_t numPorts; // dot1dBaseNumPorts as read; bound it with tm520SummaryMgt::PortCount
    uint32_t slot;     // pcomSlotNumber
    uint8_t ipAddress[4];
    char community[34];
    uint8_t pad1074[2];
    uint32_t upTimeSeconds;
    char mgmtPort[12];
    uint8_t pad1092[56];
    uint32_t stormFrameType;   // stackSwitchStormFrameTypeRegulated, item 21
    uint32_t stormPollTicks;   // stackSwitchStormPollingInterval (hundredths of a second), item 22
    uint8_t pad1156[4];
    double stormPollSeconds;   // the same in seconds; the view shows and edits this one
    uint32_t stormRateLimit;   // item 24
    uint32_t stormAction;      // stackSwitchStormControlAction, item 25
    uint32_t stormResumption;  // stackSwitchStormResumptionPolicy, item 26
    uint32_t stormAutoInterval; // item 27
    uint32_t stormFramesLost;  // item 28
    uint32_t stormActionsInitiated; // item 29
    uint32_t sampleInterval;   // seconds, item 30
    TM520_PORTROW ports[TM520_MAXPORTS + 1]; // row p for port p; row 0 not used
    uint8_t pad15740[20];
    uint32_t lastUpTime; // ticks
    uint32_t nowUpTime;  // ticks, the time sample
};

#pragma pack(pop)

static_assert(sizeof(TM520_PORTROW) == 404);
static_assert(offsetof(TM520_PORTROW, mauTypeList) == 4);
static_assert(offsetof(TM520_PORTROW, mauType) == 8);
static_assert(offsetof(TM520_PORTROW, autoNegAdmin) == 68);
static_assert(offsetof(TM520_PORTROW, present) == 72);
static_assert(offsetof(TM520_PORTROW, portStatus) == 76);
static_assert(offsetof(TM520_PORTROW, shutDownReason) == 80);
static_assert(offsetof(TM520_PORTROW, switchingMode) == 84);
static_assert(offsetof(TM520_PORTROW, stormControlStatus) == 88);
static_assert(offsetof(TM520_PORTROW, mauCapability) == 348);
static_assert(offsetof(TM520_PORTROW, mauChoice) == 352);
static_assert(offsetof(TM520_PORTROW, portNumber) == 356);
static_assert(offsetof(TM520_PORTROW, mediaCode) == 364);
static_assert(offsetof(TM520_PORTROW, inFrames) == 372);
static_assert(offsetof(TM520_PORTROW, inDiscards) == 376);
static_assert(offsetof(TM520_PORTROW, outFrames) == 380);
static_assert(offsetof(TM520_PORTROW, inBaseline) == 384);
static_assert(offsetof(TM520_PORTROW, outBaseline) == 388);
static_assert(offsetof(TM520_PORTROW, discardBaseline) == 392);
static_assert(offsetof(TM520_PORTROW, mauTypeCount) == 396);
static_assert(sizeof(TM520_RECORD) == 15768);
static_assert(offsetof(TM520_RECORD, typeId) == 256);
static_assert(offsetof(TM520_RECORD, sysDescr) == 260);
static_assert(offsetof(TM520_RECORD, typeText) == 515);
static_assert(offsetof(TM520_RECORD, revisionText) == 770);
static_assert(offsetof(TM520_RECORD, numPorts) == 1028);
static_assert(offsetof(TM520_RECORD, slot) == 1032);
static_assert(offsetof(TM520_RECORD, ipAddress) == 1036);
static_assert(offsetof(TM520_RECORD, community) == 1040);
static_assert(offsetof(TM520_RECORD, upTimeSeconds) == 1076);
static_assert(offsetof(TM520_RECORD, mgmtPort) == 1080);
static_assert(offsetof(TM520_RECORD, stormFrameType) == 1148);
static_assert(offsetof(TM520_RECORD, stormPollTicks) == 1152);
static_assert(offsetof(TM520_RECORD, stormPollSeconds) == 1160);
static_assert(offsetof(TM520_RECORD, stormRateLimit) == 1168);
static_assert(offsetof(TM520_RECORD, stormAction) == 1172);
static_assert(offsetof(TM520_RECORD, stormResumption) == 1176);
static_assert(offsetof(TM520_RECORD, stormAutoInterval) == 1180);
static_assert(offsetof(TM520_RECORD, stormFramesLost) == 1184);
static_assert(offsetof(TM520_RECORD, stormActionsInitiated) == 1188);
static_assert(offsetof(TM520_RECORD, sampleInterval) == 1192);
static_assert(offsetof(TM520_RECORD, ports) == 1196);
static_assert(offsetof(TM520_RECORD, lastUpTime) == 15760);
static_assert(offsetof(TM520_RECORD, nowUpTime) == 15764);

// Item ids of the 520-series summary (cells 1-44; the per-port table is item 31).
enum : uint8_t {
    TM520_ITEM_SLOT = 7,
    TM520_ITEM_STORMFRAMETYPE = 21,
    TM520_ITEM_STORMINTERVAL = 22,
    TM520_ITEM_STORMRATELIMIT = 24,
    TM520_ITEM_STORMACTION = 25,
    TM520_ITEM_STORMRESUMPTION = 26,
    TM520_ITEM_STORMAUTOINTERVAL = 27,
    TM520_ITEM_PORTTABLE = 31,
    TM520_ITEM_CMD_ADDRESSFILTERS = 34, // items 34-39: the toolbar commands
    TM520_ITEM_CMD_FORWARDINGDB = 35,
    TM520_ITEM_CMD_LANINTERCONNECT = 36,
    TM520_ITEM_CMD_STATIONCONFIG = 37,
    TM520_ITEM_CMD_PORTSECURITY = 39,
    TM520_ITEMCOUNT = 44,
};

// Columns of table item 31 that the view marks, and the row length of its element addressing.
enum : uint8_t {
    TM520_COL_PORTSTATUS = 6,
    TM520_COL_SWITCHINGMODE = 8,
    TM520_COL_MAUCHOICE = 12,
    TM520_COL_AUTONEG = 24,
    TM520_ROWLENGTH = 31,
};

enum : uint32_t {
    TM520_ACTION_RESET = 32,
    TM520_ACTION_FACTORY = 33,
    TM520_ITEMCELL_BYTES = 352,
    TM520_ELEMENT_BYTES = 158400,
};

class tm520SummaryMgt : public CSummaryMgt {
public:
    explicit tm520SummaryMgt(int viewId);
    ~tm520SummaryMgt() override;

    int mgtInit() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;

    TM520_RECORD* Record() { return &m_record; }
    // dot1dBaseNumPorts bounded by the record's per-port table.
    uint32_t PortCount() const;

    // Handlers
    int pollingCB(CV_RESPONSE* response, int value);
    int OnInfo(CV_RESPONSE* response, int value);
    int OnMau(CV_RESPONSE* response, int value);
    int OnJack(CV_RESPONSE* response, int value);
    int OnAutoNeg(CV_RESPONSE* response, int value);
    int OnRates(CV_RESPONSE* response, int value);

private:
    uint32_t ReadPortRows(const CV_GROUPDEF* group, uint32_t port);
    uint32_t ReadPortWalk(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, MGT_HANDLER handler, BOOL wait);
    uint32_t ReadSample(MGT_HANDLER handler);
    void MarkPortUnavailable(uint32_t port);
    static void ApplyShutDownReason(TM520_PORTROW& row);
    uint32_t SetMauDefaultType(uint32_t port);
    uint32_t SetAdminStatus(int value);
    // Marked port settings the poll's re-read would overwrite before they are applied.
    void KeepMarkedPortValues();
    void RestoreMarkedPortValues();

    TM520_RECORD m_record;
    CV_ITEMCELL m_cells[TM520_ITEMCOUNT];
    CV_ITEMCELL m_portElements[TM520_ELEMENT_BYTES / sizeof(CV_ITEMCELL)];
    TM520_PORTROW m_scratch; // one-port walks land here first
    TM520_PORTROW m_keep[TM520_MAXPORTS + 1];
};
