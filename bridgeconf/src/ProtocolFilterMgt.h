// protocolFilterMgt: the data manager of view 201, Protocol Filters. It reads a DErovaza bridge's three
// protocol-filter tables (Ethernet type, 802.2 DSAP, SNAP identifier) and the per-port defaults for
// protocols no entry names, and copies everything into its panel store container after every read; at
// Apply it reads the view's edits back from the store and sends them as SNMP sets.
#pragma once

#include <stddef.h>

#include <framework/DataMgt.h>

#include "DataContainer.h"

// The current record the data block shares with the view; the offsets are the group tables' and the
// view's (slot at 348, the store handle at 428).
struct protocolFilterRecord {
    char sysDescr[256];
    char sysName[81];
    BYTE reserved337[7];
    DWORD dot1dBaseNumPorts;
    DWORD slot;
    DWORD ebrCurrNVProtocolDBEntries; // entries in the three tables together
    DWORD ebrMaxNVProtocolDBEntries;
    DWORD ebrRateLimitSwitch; // 2 = rate limiting disabled
    DWORD ebrRateLimit;       // frames per second
    BYTE reserved368[60];
    HCV_CONTAINER storeHandle;
};
static_assert(offsetof(protocolFilterRecord, sysName) == 256);
static_assert(offsetof(protocolFilterRecord, dot1dBaseNumPorts) == 344);
static_assert(offsetof(protocolFilterRecord, slot) == 348);
static_assert(offsetof(protocolFilterRecord, ebrCurrNVProtocolDBEntries) == 352);
static_assert(offsetof(protocolFilterRecord, ebrMaxNVProtocolDBEntries) == 356);
static_assert(offsetof(protocolFilterRecord, ebrRateLimitSwitch) == 360);
static_assert(offsetof(protocolFilterRecord, ebrRateLimit) == 364);
static_assert(offsetof(protocolFilterRecord, storeHandle) == 428);

// One protocol filter entry: a protocol value of one kind, the ports its frames may go to, its status.
class protocolFilterEntry : public CObject {
public:
    protocolFilterEntry();

    BYTE m_value[5];         // the first valueLength (m_kind) octets are used
    BYTE m_allowedPorts[32]; // most significant bit of octet 0 = bridge port 1
    DWORD m_status;          // the table's status object (6 rate limited, 1 not; 2 deletes)
    DWORD m_kind;            // 1 Ethernet type, 2 DSAP, 3 SNAP
    DWORD m_operation;       // the change state pulled from the store (CVC_)
    DWORD m_result;          // 0 read or applied, 3 the apply failed
};

class protocolFilterMgt : public CDataMgt {
public:
    enum : uint32_t {
        kMaxPorts = 36,        // bridge ports a DErovaza module may have
        kMaskOctets = 32,      // octets of a port mask on the wire
    };

    explicit protocolFilterMgt(int viewId);
    ~protocolFilterMgt() override;

    int mgtInit() override;
    int mgtRefresh() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    int mgtFree() override;

    // The kind tables: NULL and 0 for a kind outside 1 to 3.
    static const char* statusObjectName(DWORD kind);
    static const char* allowedObjectName(DWORD kind);
    static WORD valueLength(DWORD kind);

private:
    // The walk row and the per-port row as the group tables lay them out.
    struct walkRow {
        BYTE value[5];
        BYTE allowedPorts[kMaskOctets];
        BYTE reserved37[3];
        DWORD status;
    };
    struct portRow {
        DWORD enetOther;
        DWORD sapOther;
        DWORD snapOther;
    };
    static_assert(sizeof(walkRow) == 44 && offsetof(walkRow, allowedPorts) == 5 && offsetof(walkRow, status) == 40);
    static_assert(sizeof(portRow) == 12);

    void pushToStore();
    void pullEdits();
    void applyPending();
    void addEntry(protocolFilterEntry* entry);
    void modifyEntry(protocolFilterEntry* entry);
    void deleteEntry(protocolFilterEntry* entry);
    int deleteAll();
    void applyDefaults();
    int releaseLists();
    void walkTables();
    void setEntry(protocolFilterEntry* entry, DWORD status, BOOL withMask, MGT_HANDLER handler);
    protocolFilterEntry* findCurrentEntry(const protocolFilterEntry* applied) const;
    void logSetFailure(const CV_RESPONSE* response, const char* text);

    int infoCB(CV_RESPONSE* response, int value);
    int perPortCB(CV_RESPONSE* response, int value);
    int walkStep(const CV_RESPONSE* response, DWORD kind);
    int enetWalkCB(CV_RESPONSE* response, int value);
    int sapWalkCB(CV_RESPONSE* response, int value);
    int snapWalkCB(CV_RESPONSE* response, int value);
    int addCB(CV_RESPONSE* response, int value);
    int modifyCB(CV_RESPONSE* response, int value);
    int deleteCB(CV_RESPONSE* response, int value);
    int deleteAllCB(CV_RESPONSE* response, int value);
    int defaultsCB(CV_RESPONSE* response, int value);

    protocolFilterRecord m_record;
    portRow* m_portValues;     // n + 1 rows of the three defaults (table rows 1 to n + 1), NULL when not read
    CObList m_currentEntries;  // protocolFilterEntry*: what the agent reported
    CObList m_pendingEntries;  // protocolFilterEntry*: the edits of one Apply
    CDataContainer m_store;
    walkRow m_walkRow;
    protocolFilterEntry* m_currentEntry; // the entry whose set is under way
    BOOL m_manualFilterFailed;           // the per-port defaults set failed
    BOOL m_deleteAllFailed;
    DWORD m_rowsLeft;
    WORD m_maskLength; // ceil(n / 8): the octets of every port mask sent or stored
    DWORD m_walkKind;  // the table the next walk step reads (1 to 3), 0 when the walk is over
    BOOL m_walkAfter;  // the next step starts after the last entry of that table, else at its start
    BOOL m_rowRefused; // a scalar or walk row held a value of the wrong kind or size
};
