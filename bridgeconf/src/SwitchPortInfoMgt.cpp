// switchPortInfoMgt: reads one bridge port with waiting requests and pushes what it read into the store.
#include "SwitchPortInfoMgt.h"

#include <string.h>

#include "AgentValues.h"

namespace {

// ITEM_ numbers tie two places together: the constructor allocates a table item under one, and
// mgtInit reads the matching row into the same one. The row and column counts noted here must
// agree with the AllocTableItems calls.
enum : uint32_t {
    ITEM_COUNT = 52,
    ITEM_IFROW = 12,   // 1 row by 13 columns
    ITEM_PORTROW = 24, // 1 row by 13 columns
    ITEM_DOT3ROW = 37, // 1 row by 9 columns
    ITEM_FDDIROW = 46, // 1 row by 5 columns
    // Interface types as the standard interfaces MIB numbers them; mgtInit chooses the statistics
    // row by them.
    IFTYPE_ETHERNET = 6,
    IFTYPE_FDDI = 15,
};

// Byte offsets for the tables below. REC counts from the start of the record, the other four from
// the start of their own row structure, so a row field needs the row's place in the record added
// before it can be reached from there.
#define REC(field) uint32_t(offsetof(switchPortInfoRecord, field))
#define IFR(field) uint32_t(offsetof(portInfoIfRow, field))
#define PORTR(field) uint32_t(offsetof(portInfoPortRow, field))
#define DOT3R(field) uint32_t(offsetof(portInfoDot3Row, field))
#define FDDIR(field) uint32_t(offsetof(portInfoFddiRow, field))

// Each entry gives the field's offset, its item number, the MIB name, the kind and the size;
// CVD_END closes the table. The sizes of the two strings are those of the whole arrays, so a text
// that fills its array leaves no room for a NUL and mgtInit has to write one.
const CV_GROUPDEF portinfo_info[] = {
    {REC(sysDescr), 3, "sysDescr", CVD_STRING, 256},
    {REC(sysName), 4, "sysName", CVD_STRING, 81},
    {REC(dot1dStpTimeSinceTopologyChange), 5, "dot1dStpTimeSinceTopologyChange", CVD_INTEGER, 0},
    {REC(dot1dStpRootPort), 6, "dot1dStpRootPort", CVD_INTEGER, 0},
    {REC(ebrCurrNVForwardingDBEntries), 7, "ebrCurrNVForwardingDBEntries", CVD_INTEGER, 0},
    {REC(ebrCurrNVProtocolDBEntries), 8, "ebrCurrNVProtocolDBEntries", CVD_INTEGER, 0},
    {REC(proAdminStatusReloadTime), 9, "proAdminStatusReloadTime", CVD_INTEGER, 0},
    {REC(proAdminStatusStarts), 10, "proAdminStatusStarts", CVD_INTEGER, 0},
    {REC(proAdminStatusCrashes), 11, "proAdminStatusCrashes", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// Here the second number is the column within the row. The entries are not in column order, but
// each offset follows its column: ifInNUcastPkts is column 5 at offset 20, ifInUcastPkts column 6
// at 24. Columns 4 and 9 are not requested; reserved16 and reserved36 keep their places in the
// structure.
const CV_GROUPDEF portinfo_if[] = {
    {IFR(ifType), 1, "ifType", CVD_INTEGER, 0},
    {IFR(ifPhysAddress), 2, "ifPhysAddress", CVD_OCTETS, 6},
    {IFR(ifLastChange), 3, "ifLastChange", CVD_INTEGER, 0},
    {IFR(ifInUcastPkts), 6, "ifInUcastPkts", CVD_INTEGER, 0},
    {IFR(ifInNUcastPkts), 5, "ifInNUcastPkts", CVD_INTEGER, 0},
    {IFR(ifInDiscards), 7, "ifInDiscards", CVD_INTEGER, 0},
    {IFR(ifInErrors), 8, "ifInErrors", CVD_INTEGER, 0},
    {IFR(ifOutUcastPkts), 11, "ifOutUcastPkts", CVD_INTEGER, 0},
    {IFR(ifOutNUcastPkts), 10, "ifOutNUcastPkts", CVD_INTEGER, 0},
    {IFR(ifOutDiscards), 12, "ifOutDiscards", CVD_INTEGER, 0},
    {IFR(ifOutErrors), 13, "ifOutErrors", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// The octet sizes 8 and 2 are the lengths of the destination arrays and must change together with
// them and with the lengths in portinfo_store.
const CV_GROUPDEF portinfo_port[] = {
    {PORTR(dot1dBasePortDelayExceededDiscards), 1, "dot1dBasePortDelayExceededDiscards", CVD_INTEGER, 0},
    {PORTR(dot1dStpPortState), 4, "dot1dStpPortState", CVD_INTEGER, 0},
    {PORTR(dot1dStpPortDesignatedBridge), 2, "dot1dStpPortDesignatedBridge", CVD_OCTETS, 8},
    {PORTR(dot1dStpPortDesignatedPort), 3, "dot1dStpPortDesignatedPort", CVD_OCTETS, 2},
    {PORTR(dot1dStpPortForwardTransitions), 5, "dot1dStpPortForwardTransitions", CVD_INTEGER, 0},
    {PORTR(ebrIfPortRestarts), 8, "ebrIfPortRestarts", CVD_INTEGER, 0},
    {PORTR(ebrIfUnknownDAReceived), 9, "ebrIfUnknownDAReceived", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// Nine columns without a gap, in the order of the structure: column n lies at offset 4 * (n - 1),
// so dot3StatsFrameTooLongs, column 9, is at 32.
const CV_GROUPDEF portinfo_dot3[] = {
    {DOT3R(dot3StatsAlignmentErrors), 1, "dot3StatsAlignmentErrors", CVD_INTEGER, 0},
    {DOT3R(dot3StatsFCSErrors), 2, "dot3StatsFCSErrors", CVD_INTEGER, 0},
    {DOT3R(dot3StatsSingleCollisionFrames), 3, "dot3StatsSingleCollisionFrames", CVD_INTEGER, 0},
    {DOT3R(dot3StatsMultipleCollisionFrames), 4, "dot3StatsMultipleCollisionFrames", CVD_INTEGER, 0},
    {DOT3R(dot3StatsDeferredTransmissions), 5, "dot3StatsDeferredTransmissions", CVD_INTEGER, 0},
    {DOT3R(dot3StatsLateCollisions), 6, "dot3StatsLateCollisions", CVD_INTEGER, 0},
    {DOT3R(dot3StatsExcessiveCollisions), 7, "dot3StatsExcessiveCollisions", CVD_INTEGER, 0},
    {DOT3R(dot3StatsCarrierSenseErrors), 8, "dot3StatsCarrierSenseErrors", CVD_INTEGER, 0},
    {DOT3R(dot3StatsFrameTooLongs), 9, "dot3StatsFrameTooLongs", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// Only columns 4 and 5 are requested. They land at offsets 12 and 16, behind the three reserved
// numbers.
const CV_GROUPDEF portinfo_fddi[] = {
    {FDDIR(ebrIfFddiIpDatagramsFragmented), 4, "ebrIfFddiIpDatagramsFragmented", CVD_INTEGER, 0},
    {FDDIR(ebrIfFddiIpDontFragment), 5, "ebrIfFddiIpDontFragment", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// What each push stores: {record offset, element name, element type, octet length}.
struct portInfoStoreRow {
    // Counted from the start of the record, unlike the row offsets in the group tables. Signed, so
    // that -1 can mark the end.
    int offset; // -1 ends the table
    const char* name;
    int type;
    // Used for CVT_OCTPTR rows only, as the record holds bare octets without a count; 0 elsewhere.
    WORD length;
};

// Row start plus field offset: IF_AT(ifPhysAddress) is 380 + 4 = 384,
// PORT_AT(dot1dStpPortDesignatedPort) is 436 + 16 = 452, and
// FDDI_AT(ebrIfFddiIpDatagramsFragmented) is 520 + 12 = 532.
#define IF_AT(field) int(REC(ifRow) + IFR(field))
#define PORT_AT(field) int(REC(portRow) + PORTR(field))
#define DOT3_AT(field) int(REC(dot3Row) + DOT3R(field))
#define FDDI_AT(field) int(REC(fddiRow) + FDDIR(field))

// The names are the keys under which the store hands the values out, so renaming one breaks
// whoever looks it up. A field added to a group table reaches the store only when it gets a row
// here too.
const portInfoStoreRow portinfo_store[] = {
    {int(REC(sysDescr)), "sysDescr", CVT_STRPTR, 0},
    {int(REC(sysName)), "sysName", CVT_STRPTR, 0},
    {int(REC(dot1dStpTimeSinceTopologyChange)), "dot1dStpTimeSinceTopologyChange", CVT_UINT32, 0},
    {int(REC(dot1dStpRootPort)), "dot1dStpRootPort", CVT_UINT32, 0},
    {int(REC(ebrCurrNVForwardingDBEntries)), "ebrCurrNVForwardingDBEntries", CVT_UINT32, 0},
    {int(REC(ebrCurrNVProtocolDBEntries)), "ebrCurrNVProtocolDBEntries", CVT_UINT32, 0},
    {int(REC(proAdminStatusReloadTime)), "proAdminStatusReloadTime", CVT_UINT32, 0},
    {int(REC(proAdminStatusStarts)), "proAdminStatusStarts", CVT_UINT32, 0},
    {int(REC(proAdminStatusCrashes)), "proAdminStatusCrashes", CVT_UINT32, 0},
    {IF_AT(ifType), "ifType", CVT_UINT32, 0},
    {IF_AT(ifPhysAddress), "ifPhysAddress", CVT_OCTPTR, 6},
    {IF_AT(ifLastChange), "ifLastChange", CVT_UINT32, 0},
    {IF_AT(ifInUcastPkts), "ifInUcastPkts", CVT_UINT32, 0},
    {IF_AT(ifInNUcastPkts), "ifInNUcastPkts", CVT_UINT32, 0},
    {IF_AT(ifInDiscards), "ifInDiscards", CVT_UINT32, 0},
    {IF_AT(ifInErrors), "ifInErrors", CVT_UINT32, 0},
    {IF_AT(ifOutUcastPkts), "ifOutUcastPkts", CVT_UINT32, 0},
    {IF_AT(ifOutNUcastPkts), "ifOutNUcastPkts", CVT_UINT32, 0},
    {IF_AT(ifOutDiscards), "ifOutDiscards", CVT_UINT32, 0},
    {IF_AT(ifOutErrors), "ifOutErrors", CVT_UINT32, 0},
    {PORT_AT(dot1dBasePortDelayExceededDiscards), "dot1dBasePortDelayExceededDiscards", CVT_UINT32, 0},
    {PORT_AT(dot1dStpPortState), "dot1dStpPortState", CVT_UINT32, 0},
    {PORT_AT(dot1dStpPortDesignatedBridge), "dot1dStpPortDesignatedBridge", CVT_OCTPTR, 8},
    {PORT_AT(dot1dStpPortDesignatedPort), "dot1dStpPortDesignatedPort", CVT_OCTPTR, 2},
    {PORT_AT(dot1dStpPortForwardTransitions), "dot1dStpPortForwardTransitions", CVT_UINT32, 0},
    {PORT_AT(ebrIfPortRestarts), "ebrIfPortRestarts", CVT_UINT32, 0},
    {PORT_AT(ebrIfUnknownDAReceived), "ebrIfUnknownDAReceived", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsAlignmentErrors), "dot3StatsAlignmentErrors", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsFCSErrors), "dot3StatsFCSErrors", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsSingleCollisionFrames), "dot3StatsSingleCollisionFrames", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsMultipleCollisionFrames), "dot3StatsMultipleCollisionFrames", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsDeferredTransmissions), "dot3StatsDeferredTransmissions", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsLateCollisions), "dot3StatsLateCollisions", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsExcessiveCollisions), "dot3StatsExcessiveCollisions", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsCarrierSenseErrors), "dot3StatsCarrierSenseErrors", CVT_UINT32, 0},
    {DOT3_AT(dot3StatsFrameTooLongs), "dot3StatsFrameTooLongs", CVT_UINT32, 0},
    {FDDI_AT(ebrIfFddiIpDatagramsFragmented), "ebrIfFddiIpDatagramsFragmented", CVT_UINT32, 0},
    {FDDI_AT(ebrIfFddiIpDontFragment), "ebrIfFddiIpDontFragment", CVT_UINT32, 0},
    {-1, NULL, CVT_NONE, 0},
};
// Adding or dropping a row stops the build until this count is brought into line.
static_assert(sizeof portinfo_store / sizeof portinfo_store[0] == 39, "38 rows and the end");

const CV_ITEMREF kNoChanges[] = {{0, 0, 0}};

// The reads, by the index their handler is given: the group table and where its fields start.
enum : int { READ_INFO, READ_IF, READ_PORT, READ_DOT3, READ_FDDI };
// Lets one handler serve all five reads: the table's offsets plus this start give the place of
// each decoded field.
struct portInfoRead {
    const CV_GROUPDEF* table;
    uint32_t at; // offset of the row in the record
};
// Must stay in the order of the READ_ numbers, which index it. The first start is 0 because
// portinfo_info already counts from the start of the record.
const portInfoRead kReads[] = {
    {portinfo_info, 0},
    {portinfo_if, REC(ifRow)},
    {portinfo_port, REC(portRow)},
    {portinfo_dot3, REC(dot3Row)},
    {portinfo_fddi, REC(fddiRow)},
};

} // namespace

// m_store is a member, so its new container exists before this body runs and its handle can be put
// in the record at the end.
switchPortInfoMgt::switchPortInfoMgt(int viewId) : CDataMgt(viewId), m_valueRefused(FALSE) {
    // Cleared before the block is given its address, so the block never points at uninitialised
    // memory.
    memset(&m_record, 0, sizeof m_record);
    SetCurrentRecord(&m_record);
    AllocItemCells(ITEM_COUNT);
    AllocTableItems(ITEM_IFROW, 1, 13);
    AllocTableItems(ITEM_PORTROW, 1, 13);
    AllocTableItems(ITEM_DOT3ROW, 1, 9);
    AllocTableItems(ITEM_FDDIROW, 1, 5);
    // The store handle is written after this call, so clearing the record cannot lose it.
    ClearRecord();
    // The view's constructor attaches to the container through this handle.
    m_record.storeHandle = m_store.GetHandle();
}

// The record is a member: the block must not point at it once the object is gone.
switchPortInfoMgt::~switchPortInfoMgt() { SetCurrentRecord(NULL); }

// Reads the scalars, the interface row and the port row, then at most one statistics row, and
// publishes the result. A failed read does not stop the later ones. The return value is 0 in every
// case; success or failure reaches the view as the status given to NotifyView.
int switchPortInfoMgt::mgtInit() {
    // Shown when the read below brings no text.
    strcpy(m_record.sysDescr, "Unknown");
    strcpy(m_record.sysName, "Unknown");
    uint32_t status = 0;
    // A request the agent never answered comes back with its own status and a clear result code, so
    // the call's result counts as much as the block's.
    auto note = [this, &status](uint32_t result) {
        // The last failure wins and a later success does not erase it. When both codes are set,
        // the call's own result is kept.
        if (result || GetResultCode()) status = result ? result : GetResultCode();
    };

    // Reset before the first read, since readCB only ever sets it.
    m_valueRefused = FALSE;
    const MGT_HANDLER check = MgtHandler(&switchPortInfoMgt::readCB);
    m_record.slot = GetSlot();
    note(snmpGetW(portinfo_info, READ_INFO, check));
    // Agent text: the decoder bounds it; the push reads it as NUL-ended text.
    m_record.sysDescr[sizeof m_record.sysDescr - 1] = '\0';
    m_record.sysName[sizeof m_record.sysName - 1] = '\0';

    // The port counts from 0 and the agent's rows from 1: port 0 is row 1, port 3 is row 4.
    m_record.port = GetPort();
    const uint32_t row = m_record.port + 1;
    note(snmpGetRowsW(portinfo_if, row, 1, ITEM_IFROW, &m_record.ifRow, check, sizeof(portInfoIfRow), READ_IF));
    note(snmpGetRowsW(portinfo_port, row, 1, ITEM_PORTROW, &m_record.portRow, check, sizeof(portInfoPortRow),
                      READ_PORT));

    // This depends on the interface row having been read first. For any other type, including the
    // 0 that a refresh leaves when that read fails, neither statistics row is requested.
    if (m_record.ifRow.ifType == IFTYPE_ETHERNET)
        note(snmpGetRowsW(portinfo_dot3, row, 1, ITEM_DOT3ROW, &m_record.dot3Row, check, sizeof(portInfoDot3Row),
                          READ_DOT3));
    else if (m_record.ifRow.ifType == IFTYPE_FDDI)
        note(snmpGetRowsW(portinfo_fddi, row, 1, ITEM_FDDIROW, &m_record.fddiRow, check, sizeof(portInfoFddiRow),
                          READ_FDDI));
    // A value the agent gave of the wrong kind or size reads as one in error: the read is not whole.
    if (m_valueRefused && !status) status = CVS_PARTIAL;

    // The store is filled before the view is notified, because the view takes its values from
    // there. This happens after a failed read as well, so the store shows the present record and
    // not the previous one.
    pushToStore();
    NotifyView(status, kNoChanges);
    return 0;
}

// Everything read goes, so that a row not read this time (another interface type, a failed read) shows
// zeros rather than what an earlier read left; the store handle stays.
int switchPortInfoMgt::mgtRefresh() {
    // Clears bytes 0 to 539 and spares the handle at 540, which therefore has to remain the last
    // member. Slot and port are cleared too, but mgtInit fetches both again.
    memset(&m_record, 0, offsetof(switchPortInfoRecord, storeHandle));
    return mgtInit();
}

// Runs for each read with the READ_ index that was passed along with the request. An index outside
// the table is ignored; the return value is 0 either way.
int switchPortInfoMgt::readCB(CV_RESPONSE* response, int which) {
    if (which < READ_INFO || which > READ_FDDI) return 0;
    const portInfoRead& read = kReads[which];
    // The base is moved to the row because the table's offsets are relative to it: for READ_DOT3
    // the fields start 484 bytes into the record.
    if (!ClearUnfitFields(response, 0, read.table, reinterpret_cast<BYTE*>(&m_record) + read.at))
        m_valueRefused = TRUE;
    return 0;
}

int switchPortInfoMgt::mgtSet(CV_ITEMREF*) { return 1; }
int switchPortInfoMgt::mgtAction(int) { return 1; }
int switchPortInfoMgt::mgtFree() { return 1; }

// Rebuilds the container from nothing: the agent's address, the masked community, then the fields
// listed in portinfo_store. Both statistics rows are stored whatever the interface type; after a
// refresh the one not read holds zeros.
BOOL switchPortInfoMgt::pushToStore() {
    m_store.Clear();

    // 0.0.0.0 when the block has no agent at all.
    BYTE address[4] = {0, 0, 0, 0};
    GetAgentAddress(address);
    // An octet element carries its length in front of the octets, so the bare address is wrapped
    // first. The buffer belongs to this method, and as SetValue copies the value it can be freed
    // straight afterwards.
    BYTE* value = CDataElement::MakeOctetValue(sizeof address, address);
    m_store.SetValue("AgentIPAddress", CVT_OCTPTR, value, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    delete[] value;
    // The community is a secret and the view shows it only masked: the store holds the mask alone, one
    // asterisk per character, and no value when no community is known.
    const char* community = GetAgentCommunity();
    CString masked;
    if (community) masked = CString('*', int(strlen(community)));
    // The cast hands over the characters of the mask, not the CString object. An empty community
    // is still a value, an empty text, and differs from the NULL of an unknown one.
    m_store.SetValue("AgentCommunity", CVT_STRPTR, community ? (LPCTSTR)masked : NULL, CVC_UNMODIFIED, CVA_RO,
                     CVE_VALID);

    int result = PANEL_OK;
    const BYTE* record = reinterpret_cast<const BYTE*>(&m_record);
    for (const portInfoStoreRow* row = portinfo_store; row->offset >= 0; ++row) {
        const BYTE* field = record + row->offset;
        // Octet fields need a counted copy: the MAC address is 6 bytes at 384, wrapped with length
        // 6.
        if (row->type == CVT_OCTPTR) {
            BYTE* octets = CDataElement::MakeOctetValue(row->length, field);
            result = m_store.SetValue(row->name, row->type, octets, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
            delete[] octets;
        } else {
            // Numbers and texts are passed by their address in the record; for a text that is the
            // character array itself, which is why mgtInit ends both texts before the push.
            result = m_store.SetValue(row->name, row->type, field, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
        }
    }
    return result == PANEL_OK;
}
