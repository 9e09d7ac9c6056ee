// addressFilterMgt: the data manager of view 200, Address Filters. It reads a DErovaza bridge's static
// address-filter table, looks up the learned port of each unicast address, and copies everything into
// its panel store container after every read; at Apply it reads the view's edits back from the store and
// sends them as SNMP sets.
#pragma once

#include <stddef.h>

#include <framework/DataMgt.h>

#include "DataContainer.h"

// Bridge ports a DErovaza module may have, and the octets of a port mask on the wire.
enum : uint32_t { kMaxBridgePorts = 36, kPortMaskOctets = 32 };

// The current record the data block shares with the view; the offsets are the group tables' and the
// view's (slot at 348, the store handle at 428).
struct addressFilterRecord {
    char sysDescr[256];
    char sysName[81];
    BYTE reserved337[7];
    DWORD dot1dBaseNumPorts;
    DWORD slot;
    DWORD ebrCurrNVForwardingDBEntries;
    DWORD ebrMaxNVForwardingDBEntries;
    DWORD ebrRateLimitSwitch; // 2 = rate limiting disabled
    DWORD ebrRateLimit;       // frames per second
    BYTE reserved368[60];
    HCV_CONTAINER storeHandle;
};
static_assert(offsetof(addressFilterRecord, sysName) == 256);
static_assert(offsetof(addressFilterRecord, dot1dBaseNumPorts) == 344);
static_assert(offsetof(addressFilterRecord, slot) == 348);
static_assert(offsetof(addressFilterRecord, ebrCurrNVForwardingDBEntries) == 352);
static_assert(offsetof(addressFilterRecord, ebrMaxNVForwardingDBEntries) == 356);
static_assert(offsetof(addressFilterRecord, ebrRateLimitSwitch) == 360);
static_assert(offsetof(addressFilterRecord, ebrRateLimit) == 364);
static_assert(offsetof(addressFilterRecord, storeHandle) == 428);

// One filter entry: a MAC address, the ports its frames may go to, and its status.
class addressFilterEntry : public CObject {
public:
    addressFilterEntry();

    BYTE m_address[6];
    BYTE m_allowedPorts[kPortMaskOctets]; // most significant bit of octet 0 = bridge port 1
    DWORD m_status;                       // ebrMultiPortStatus (8 = rate limited)
    BOOL m_isOrdinary;                    // FALSE for a reserved group address
    DWORD m_result;                       // 0 read or applied, 3 the apply failed
    DWORD m_operation;                    // the change state pulled from the store (CVC_)
    DWORD m_learnedPort;                  // dot1dTpFdbPort of a unicast address, 0 when none was found
};

class addressFilterMgt : public CDataMgt {
public:
    explicit addressFilterMgt(int viewId);
    ~addressFilterMgt() override;

    int mgtInit() override;
    int mgtRefresh() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    int mgtFree() override;

    static BOOL isOrdinaryAddress(const BYTE address[6]);
    // The instance that a walk of the forwarding table starts after to find address: the address read
    // as a 48-bit number, minus 1 (the first octet takes no borrow: 0 becomes 4294967295).
    static void lookupInstance(const BYTE address[6], CV_INSTANCE* instance);

private:
    // The walk rows and the lookup row as the group tables lay them out.
    struct walkRow {
        BYTE address[6];
        BYTE allowedPorts[kPortMaskOctets];
        BYTE reserved38[2];
        DWORD status;
    };
    struct fdbRow {
        BYTE wanted[6]; // written here: the address looked for
        BYTE address[6];
        DWORD port;
    };
    static_assert(sizeof(walkRow) == 44 && offsetof(walkRow, status) == 40);
    static_assert(sizeof(fdbRow) == 16 && offsetof(fdbRow, port) == 12);

    void pushToStore();
    void pullEdits();
    void applyPending();
    void addEntry(addressFilterEntry* entry);
    void modifyEntry(addressFilterEntry* entry);
    void deleteEntry(addressFilterEntry* entry);
    int deleteAll();
    void applyManualFilter();
    int releaseLists();
    addressFilterEntry* findCurrentEntry(const BYTE address[6]) const;
    void walkFilterTable();
    uint32_t readWalkStep(const CV_INSTANCE* start);
    void setEntry(addressFilterEntry* entry, MGT_HANDLER handler);

    int infoCB(CV_RESPONSE* response, int value);
    int perPortCB(CV_RESPONSE* response, int value);
    int walkCB(CV_RESPONSE* response, int value);
    int endWalkStep();
    int fdbCB(CV_RESPONSE* response, int value);
    int addCB(CV_RESPONSE* response, int value);
    int modifyCB(CV_RESPONSE* response, int value);
    int deleteCB(CV_RESPONSE* response, int value);
    int deleteAllCB(CV_RESPONSE* response, int value);
    int manualFilterCB(CV_RESPONSE* response, int value);

    addressFilterRecord m_record;
    DWORD* m_portValues; // n + 1 values of ebrMultiSwManualFilter (rows 1 to n + 1), NULL when not read
    CObList m_currentEntries;  // addressFilterEntry*: what the agent reported
    CObList m_pendingEntries;  // addressFilterEntry*: the edits of one Apply
    addressFilterEntry* m_currentEntry; // the entry whose set is under way
    walkRow m_walkRows[4];
    fdbRow m_fdbRow;
    DWORD m_rowsLeft;
    BOOL m_walkGoesOn; // the last step took rows and did not end the walk: the next starts after them
    BOOL m_stepEnded;  // a part of the step under way ended the walk: its later parts are not taken
    BOOL m_rowRefused; // a scalar, walk or lookup row held a value of the wrong kind or size
    CDataContainer m_store;
    BOOL m_manualFilterFailed;
    BOOL m_deleteAllFailed;
    WORD m_maskLength; // ceil(n / 8): the octets of every port mask sent or stored
};
