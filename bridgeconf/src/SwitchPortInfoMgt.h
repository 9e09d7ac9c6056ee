// switchPortInfoMgt: the data manager of view 202, Switch Port Information. It reads one port of a
// DErovaza bridge -- the bridge's system and counter scalars, the port's interface row, its bridge and
// spanning-tree row and, by interface type, its Ethernet or FDDI statistics row -- and copies everything
// into its panel store container under the MIB object names. It sends no sets and runs no actions.
#pragma once

#include <stddef.h>

#include <framework/DataMgt.h>

#include "DataContainer.h"

// The rows as the group tables lay them out; every number is an unsigned 32-bit value.
struct portInfoIfRow {
    DWORD ifType;
    BYTE ifPhysAddress[6];
    BYTE reserved10[2];
    DWORD ifLastChange;
    DWORD reserved16;
    DWORD ifInNUcastPkts;
    DWORD ifInUcastPkts;
    DWORD ifInDiscards;
    DWORD ifInErrors;
    DWORD reserved36;
    DWORD ifOutNUcastPkts;
    DWORD ifOutUcastPkts;
    DWORD ifOutDiscards;
    DWORD ifOutErrors;
};
static_assert(sizeof(portInfoIfRow) == 56);
static_assert(offsetof(portInfoIfRow, ifPhysAddress) == 4 && offsetof(portInfoIfRow, ifLastChange) == 12);
static_assert(offsetof(portInfoIfRow, ifInNUcastPkts) == 20 && offsetof(portInfoIfRow, ifInErrors) == 32);
static_assert(offsetof(portInfoIfRow, ifOutNUcastPkts) == 40 && offsetof(portInfoIfRow, ifOutErrors) == 52);

struct portInfoPortRow {
    DWORD dot1dBasePortDelayExceededDiscards;
    DWORD dot1dStpPortState;
    BYTE dot1dStpPortDesignatedBridge[8]; // priority, then the bridge's MAC address
    BYTE dot1dStpPortDesignatedPort[2];
    BYTE reserved18[2];
    DWORD dot1dStpPortForwardTransitions;
    DWORD ebrIfPortRestarts;
    DWORD ebrIfUnknownDAReceived;
    BYTE reserved32[16];
};
static_assert(sizeof(portInfoPortRow) == 48);
static_assert(offsetof(portInfoPortRow, dot1dStpPortDesignatedBridge) == 8);
static_assert(offsetof(portInfoPortRow, dot1dStpPortDesignatedPort) == 16);
static_assert(offsetof(portInfoPortRow, dot1dStpPortForwardTransitions) == 20);
static_assert(offsetof(portInfoPortRow, ebrIfUnknownDAReceived) == 28);

struct portInfoDot3Row {
    DWORD dot3StatsAlignmentErrors;
    DWORD dot3StatsFCSErrors;
    DWORD dot3StatsSingleCollisionFrames;
    DWORD dot3StatsMultipleCollisionFrames;
    DWORD dot3StatsDeferredTransmissions;
    DWORD dot3StatsLateCollisions;
    DWORD dot3StatsExcessiveCollisions;
    DWORD dot3StatsCarrierSenseErrors;
    DWORD dot3StatsFrameTooLongs;
};
static_assert(sizeof(portInfoDot3Row) == 36);

struct portInfoFddiRow {
    DWORD reserved0[3];
    DWORD ebrIfFddiIpDatagramsFragmented;
    DWORD ebrIfFddiIpDontFragment;
};
static_assert(sizeof(portInfoFddiRow) == 20 && offsetof(portInfoFddiRow, ebrIfFddiIpDatagramsFragmented) == 12);

// The current record the data block shares with the view; the offsets are the group tables' and the
// store table's, and the view reads the store handle at 540.
struct switchPortInfoRecord {
    DWORD slot;
    DWORD port; // the block's port: 0 is the bridge's first port ("BP"), read as row 1
    char sysDescr[256];
    char sysName[81];
    BYTE reserved345[3];
    DWORD dot1dStpTimeSinceTopologyChange;
    DWORD dot1dStpRootPort;
    DWORD reserved356;
    DWORD ebrCurrNVForwardingDBEntries;
    DWORD ebrCurrNVProtocolDBEntries;
    DWORD proAdminStatusReloadTime;
    DWORD proAdminStatusStarts;
    DWORD proAdminStatusCrashes;
    portInfoIfRow ifRow;
    portInfoPortRow portRow;
    portInfoDot3Row dot3Row;
    portInfoFddiRow fddiRow;
    HCV_CONTAINER storeHandle;
};
static_assert(sizeof(switchPortInfoRecord) == 544);
static_assert(offsetof(switchPortInfoRecord, sysDescr) == 8 && offsetof(switchPortInfoRecord, sysName) == 264);
static_assert(offsetof(switchPortInfoRecord, dot1dStpTimeSinceTopologyChange) == 348);
static_assert(offsetof(switchPortInfoRecord, dot1dStpRootPort) == 352);
static_assert(offsetof(switchPortInfoRecord, ebrCurrNVForwardingDBEntries) == 360);
static_assert(offsetof(switchPortInfoRecord, proAdminStatusCrashes) == 376);
static_assert(offsetof(switchPortInfoRecord, ifRow) == 380 && offsetof(switchPortInfoRecord, portRow) == 436);
static_assert(offsetof(switchPortInfoRecord, dot3Row) == 484 && offsetof(switchPortInfoRecord, fddiRow) == 520);
static_assert(offsetof(switchPortInfoRecord, storeHandle) == 540);

class switchPortInfoMgt : public CDataMgt {
public:
    explicit switchPortInfoMgt(int viewId);
    ~switchPortInfoMgt() override;

    int mgtInit() override;
    int mgtRefresh() override;
    // The view is read-only: nothing to set, no action.
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    int mgtFree() override;

    BOOL pushToStore();

private:
    // Clears what the host decoded from a value of the wrong kind or size (which = the read's index in
    // the reads table), so that it reads as a field in error: zero.
    int readCB(CV_RESPONSE* response, int which);

    switchPortInfoRecord m_record;
    CDataContainer m_store;
    BOOL m_valueRefused; // a value of the wrong kind or size was cleared in this read
};
