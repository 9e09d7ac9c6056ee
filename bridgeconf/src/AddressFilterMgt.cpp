// addressFilterMgt: reads, pushes, pulls and applies the static address filters of a DErovaza bridge.
#include "AddressFilterMgt.h"

#include "AgentValues.h"
#include "FilterMgtCommon.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

enum : uint32_t {
    ITEM_COUNT = 13,
    ITEM_PERPORT = 10, // a table of kMaxBridgePorts rows by 1 column
    ITEM_ENTRIES = 11, // a table of 4 rows by 7 columns
    // Sizes the item table, the request and the loop over the reply alike, so a change here must
    // also fit m_walkRows, which receives the rows.
    WALK_ROWS = 4,
    STATUS_DELETE = 6, // ebrMultiPortStatus that removes an entry
    // The starting result of a new entry; it becomes 0 once the entry was read from the bridge or
    // its set succeeded.
    RESULT_FAILED = 3,
};

// The first number of a row is the byte offset of the value in the current record, so these rows
// must follow the layout of m_record. sysDescr takes bytes 0 to 255, sysName 256 to 336, and
// dot1dBaseNumPorts starts at 344. Moving a field without changing its offset would make a read
// overwrite its neighbours.
const CV_GROUPDEF addrflt_info[] = {
    {0, 1, "sysDescr", CVD_STRING, 256},
    {256, 2, "sysName", CVD_STRING, 81},
    {344, 4, "dot1dBaseNumPorts", CVD_INTEGER, 0},
    {352, 6, "ebrCurrNVForwardingDBEntries", CVD_INTEGER, 0},
    {356, 7, "ebrMaxNVForwardingDBEntries", CVD_INTEGER, 0},
    {360, 8, "ebrRateLimitSwitch", CVD_INTEGER, 0},
    {364, 9, "ebrRateLimit", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// Reads the entry count alone, into the same offset 352 as above, so the other fields of the
// record keep their values.
const CV_GROUPDEF addrflt_curr[] = {
    {352, 6, "ebrCurrNVForwardingDBEntries", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF addrflt_perport[] = {
    {0, 1, "ebrMultiSwManualFilter", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// Offsets within one walkRow: the address fills bytes 0 to 5, the port mask 6 to 37, and the
// status starts at 40, the next multiple of four.
const CV_GROUPDEF addrflt_entries[] = {
    {0, 1, "ebrMultiPortAddress", CVD_OCTETS, 6},
    {6, 2, "ebrMultiPortAllowedToGoTo", CVD_OCTETS, 32},
    {40, 3, "ebrMultiPortStatus", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// The offsets start at 6 because the first six bytes of fdbRow hold the wanted address, which the
// read must leave alone for fdbCB to compare with.
const CV_GROUPDEF addrflt_fdb[] = {
    {6, 2, "dot1dTpFdbAddress", CVD_OCTETS, 6},
    {12, 3, "dot1dTpFdbPort", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

// What a lookup row must hold to be taken: an address of exactly six octets and an integer.
const agentValueRule kFdbRules[] = {
    {agentValueRule::Octets, 6, 6},
    {agentValueRule::Integer, 0, 0},
};
// A bridge port number; anything else the agent gives is no port.
enum : int32_t { kMaxLearnedPort = 65535 };

// The 17 reserved group addresses, in the order they are compared.
const BYTE kReservedAddresses[17][6] = {
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x00}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x01},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x02}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x03},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x04}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x05},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x06}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x07},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x08}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x09},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0A}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0B},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0C}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0D},
    {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0E}, {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0F},
    {0x09, 0x00, 0x2B, 0x01, 0x00, 0x01},
};

const CV_ITEMREF kNoChanges[] = {{0, 0, 0}};

// The address, status, port mask and learned port arrays share one index: element 3 of each
// describes the same entry. The manual filter array is indexed separately, by the rows of the
// per-port table.
const char kAddressArray[] = "ebrMultiPortAddress";
const char kStatusArray[] = "ebrMultiPortStatus";
const char kPortMaskArray[] = "ebrMultiPortAllowedToGoTo";
const char kLearnedPortArray[] = "dot1dTpFdbPort";
const char kManualFilterArray[] = "ebrMultiSwManualFilter";

// The lowest bit of the first octet marks a group address: 01-80-C2-00-00-00 has it,
// 00-80-C2-00-00-00 does not. Each reserved address has the bit set, so callers need to search the
// reserved list for group addresses only.
BOOL IsGroupAddress(const BYTE address[6]) { return (address[0] & 0x01) != 0; }

// The table index of an entry: its six address octets, then 0.
void EntryInstance(const BYTE address[6], CV_INSTANCE* instance) {
    memset(instance, 0, sizeof *instance);
    // Seven parts although six are filled in: the last keeps the 0 from the memset.
    // 00-10-A0-00-00-05 becomes 0.16.160.0.0.5.0.
    instance->count = 7;
    for (int i = 0; i < 6; ++i) instance->subIds[i] = address[i];
}

} // namespace

// An entry counts as ordinary until a group address is checked against the reserved list; walkCB
// leaves the value as it is for individual addresses.
addressFilterEntry::addressFilterEntry()
    : m_status(0), m_isOrdinary(TRUE), m_result(RESULT_FAILED), m_operation(0), m_learnedPort(0) {
    memset(m_address, 0, sizeof m_address);
    memset(m_allowedPorts, 0, sizeof m_allowedPorts);
}

// ---------------------------------------------------------------------------------------------------
// Construction

addressFilterMgt::addressFilterMgt(int viewId)
    : CDataMgt(viewId), m_portValues(NULL), m_currentEntry(NULL), m_rowsLeft(0), m_walkGoesOn(FALSE),
      m_stepEnded(FALSE), m_rowRefused(FALSE), m_manualFilterFailed(FALSE),
      m_deleteAllFailed(FALSE), m_maskLength(0) {
    memset(&m_record, 0, sizeof m_record);
    memset(m_walkRows, 0, sizeof m_walkRows);
    memset(&m_fdbRow, 0, sizeof m_fdbRow);
    SetCurrentRecord(&m_record);
    AllocItemCells(ITEM_COUNT);
    AllocTableItems(ITEM_PERPORT, kMaxBridgePorts, 1);
    AllocTableItems(ITEM_ENTRIES, WALK_ROWS, 7);
    ClearRecord();
    // The handlers check the values of what they take, so each sees every part of an answer.
    SetHandlerEveryPart(TRUE);
    // The view's constructor attaches to the container through this handle.
    m_record.storeHandle = m_store.GetHandle();
}

// The record is a member: the block must not point at it once the object is gone.
addressFilterMgt::~addressFilterMgt() {
    releaseLists();
    SetCurrentRecord(NULL);
}

// ---------------------------------------------------------------------------------------------------
// Reading

int addressFilterMgt::mgtInit() {
    strcpy(m_record.sysDescr, "Unknown");
    strcpy(m_record.sysName, "Unknown");
    m_record.slot = GetSlot();
    delete[] m_portValues;
    m_portValues = NULL;
    m_record.dot1dBaseNumPorts = 0;
    m_record.ebrCurrNVForwardingDBEntries = 0;
    m_record.ebrMaxNVForwardingDBEntries = 0;
    m_record.ebrRateLimit = 0;
    m_record.ebrRateLimitSwitch = 2;
    m_currentEntry = NULL;
    uint32_t status = 0;

    m_rowRefused = FALSE;
    uint32_t result = snmpGetW(addrflt_info, 0, MgtHandler(&addressFilterMgt::infoCB));
    if (result || GetResultCode()) status = result ? result : GetResultCode();

    DWORD ports = m_record.dot1dBaseNumPorts;
    if (ports == 0 || ports > kMaxBridgePorts) {
        SetDataStatus(0);
        ReportGetError(CVS_NODATA, TRUE, 0, "DeRovaza mgtInit: Bad Interface count");
        return int(CVS_NODATA);
    }
    m_maskLength = WORD((ports + 7) / 8);

    m_portValues = new DWORD[ports + 1]();
    result = snmpGetRowsW(addrflt_perport, 0, ports, ITEM_PERPORT, m_portValues,
                          MgtHandler(&addressFilterMgt::perPortCB), sizeof(DWORD));
    if (result || GetResultCode()) status = result ? result : GetResultCode();

    DWORD current = m_record.ebrCurrNVForwardingDBEntries;
    if (current > 0 && current <= m_record.ebrMaxNVForwardingDBEntries) {
        // No cap of our own: the walk ends at the agent's count, at the table's end or at a row that
        // does not come after the last, so what is kept is what the agent really returned.
        m_rowsLeft = current;
        result = readWalkStep(NULL);
        if (result) status = result;
        walkFilterTable();
    }
    // What the agent answered of the wrong kind or size was left out: the read is not whole.
    if (m_rowRefused && !status) status = CVS_PARTIAL;

    pushToStore();
    NotifyView(status, kNoChanges);
    return 0;
}

// One step of the filter-table walk: up to four rows after start (NULL: from the table's start).
// Its failures have no visible effect: the walk simply ends.
uint32_t addressFilterMgt::readWalkStep(const CV_INSTANCE* start) {
    m_walkGoesOn = FALSE;
    m_stepEnded = FALSE;
    memset(m_walkRows, 0, sizeof m_walkRows);
    uint32_t result = snmpGetTbl(addrflt_entries, start, WALK_ROWS, ITEM_ENTRIES, m_walkRows,
                                 MgtHandler(&addressFilterMgt::walkCB), sizeof(walkRow));
    if (result) ReportGetError(result, FALSE, 0, NULL);
    return result;
}

// The further steps, each after the last address read. They are issued here, one after the other,
// rather than from inside the reply of the step before, so that a long table does not nest requests.
void addressFilterMgt::walkFilterTable() {
    // With 10 entries to read, the first step takes 4, and this loop issues two more, for 4 and 2.
    // On the tenth row walkCB returns without raising the flag.
    while (m_walkGoesOn && !m_currentEntries.IsEmpty()) {
        // walkCB appends in strictly ascending order, so the tail holds the highest address read
        // so far and is the right place to go on from.
        const addressFilterEntry* last = static_cast<const addressFilterEntry*>(m_currentEntries.GetTail());
        CV_INSTANCE start;
        EntryInstance(last->m_address, &start);
        readWalkStep(&start);
    }
}

// A per-port value of the wrong kind reads as not read (0). The rows are by number from row 1: row r of
// the table is element r - 1.
int addressFilterMgt::perPortCB(CV_RESPONSE* response, int) {
    const DWORD elements = m_record.dot1dBaseNumPorts + 1; // ports are 1 to 36 here
    if (!m_portValues || !response || response->firstRow == 0) return 0;
    for (uint32_t i = 0; i < response->rowCount; ++i) {
        const uint32_t element = uint32_t(response->firstRow) - 1 + i;
        if (element >= elements) break;
        if (!ClearUnfitFields(response, i, addrflt_perport, reinterpret_cast<BYTE*>(&m_portValues[element])))
            m_rowRefused = TRUE;
    }
    return 0;
}

// A text or count of the wrong kind or size reads as not read ("Unknown", 0).
int addressFilterMgt::infoCB(CV_RESPONSE* response, int) {
    if (!ClearUnfitFields(response, 0, addrflt_info, reinterpret_cast<BYTE*>(&m_record))) m_rowRefused = TRUE;
    return 0;
}

// Runs for every part of a step's answer (the manager's requests hand each part to their handler): the
// part's rows are the step's rows from its first row on, and they land there in m_walkRows.
int addressFilterMgt::walkCB(CV_RESPONSE* response, int) {
    if (m_stepEnded) return 0; // an earlier part ended the walk
    if (!(response->flags & CVR_SOMEVALID)) return endWalkStep(); // no row came: the walk is over

    // An address of exactly six octets, a mask covering the bridge's ports and no longer than the wire's,
    // the status.
    const agentValueRule rules[] = {
        {agentValueRule::Octets, 6, 6},
        {agentValueRule::Octets, m_maskLength, kPortMaskOctets},
        {agentValueRule::Integer, 0, 0},
    };
    const uint32_t first = response->firstRow > 1 ? uint32_t(response->firstRow) - 1 : 0;
    for (uint32_t i = 0; i < response->rowCount && first < WALK_ROWS - i && m_rowsLeft > 0; ++i) {
        const walkRow& row = m_walkRows[first + i];
        // A row whose values are of the wrong kind or size is a row in error, not an entry: what it
        // decoded to is no address to go on from, so the walk ends before it.
        if (!AgentRowFits(response, i, rules, 3)) {
            m_rowRefused = TRUE;
            return endWalkStep();
        }
        // Rows come in ascending index order; one that does not lies after nothing already read, and
        // starting again after it would read the same rows for ever.
        if (!m_currentEntries.IsEmpty()) {
            const addressFilterEntry* last = static_cast<const addressFilterEntry*>(m_currentEntries.GetTail());
            if (memcmp(row.address, last->m_address, 6) <= 0) return endWalkStep();
        }
        addressFilterEntry* entry = new addressFilterEntry;
        memcpy(entry->m_address, row.address, 6);
        memcpy(entry->m_allowedPorts, row.allowedPorts, kPortMaskOctets);
        entry->m_status = row.status;
        entry->m_result = 0;
        m_currentEntries.AddTail(entry);
        // The next step starts after it (a reply that claims data but holds no row has nothing to go on from).
        m_walkGoesOn = TRUE;

        if (IsGroupAddress(entry->m_address)) {
            entry->m_isOrdinary = isOrdinaryAddress(entry->m_address);
            entry->m_learnedPort = 0;
        } else {
            memset(&m_fdbRow, 0, sizeof m_fdbRow);
            memcpy(m_fdbRow.wanted, entry->m_address, 6);
            CV_INSTANCE instance;
            lookupInstance(entry->m_address, &instance);
            uint32_t result = snmpGetTbl(addrflt_fdb, &instance, 1, ITEM_ENTRIES, &m_fdbRow,
                                         MgtHandler(&addressFilterMgt::fdbCB), sizeof(fdbRow));
            if (result) ReportGetError(result, FALSE, 0, NULL);
        }

        if (m_rowsLeft <= 1) return endWalkStep(); // exactly ebrCurrNVForwardingDBEntries entries read
        --m_rowsLeft;
    }
    return 0;
}

// The walk ends with this step: no further step, and no later part of its answer is taken.
int addressFilterMgt::endWalkStep() {
    m_walkGoesOn = FALSE;
    m_stepEnded = TRUE;
    return 0;
}

int addressFilterMgt::fdbCB(CV_RESPONSE* response, int) {
    if (!(response->flags & CVR_SOMEVALID)) return 0;
    // An address or port of the wrong kind or size, or a port no bridge has, names no learned port.
    if (!AgentRowFits(response, 0, kFdbRules, 2) || int32_t(m_fdbRow.port) < 0 ||
        int32_t(m_fdbRow.port) > kMaxLearnedPort) {
        m_rowRefused = TRUE;
        return 0;
    }
    if (memcmp(m_fdbRow.address, m_fdbRow.wanted, 6) != 0) return 0;
    if (addressFilterEntry* entry = findCurrentEntry(m_fdbRow.wanted)) entry->m_learnedPort = m_fdbRow.port;
    return 0;
}

BOOL addressFilterMgt::isOrdinaryAddress(const BYTE address[6]) {
    // Whole addresses are compared, not a prefix: 01-80-C2-00-00-0F is reserved, 01-80-C2-00-00-10
    // is ordinary.
    for (const BYTE* reserved : kReservedAddresses)
        if (memcmp(address, reserved, 6) == 0) return FALSE;
    return TRUE;
}

// Forms the index just before the address, since a table read returns rows after its start; the
// wanted row, if present, then comes first. It subtracts one with a borrow: trailing zero octets
// become 255 and the octet before them drops by one. 00-10-A0-00-00-05 gives 00-10-A0-00-00-04,
// and 00-10-A0-00-00-00 gives 00-10-9F-FF-FF-FF.
void addressFilterMgt::lookupInstance(const BYTE address[6], CV_INSTANCE* instance) {
    memset(instance, 0, sizeof *instance);
    // Six parts without the closing 0 of EntryInstance, as this table is indexed by the address
    // alone.
    instance->count = 6;
    for (int i = 0; i < 6; ++i) instance->subIds[i] = address[i];
    int i = 5;
    while (i > 0 && instance->subIds[i] == 0) instance->subIds[i--] = 255;
    --instance->subIds[i];
}

// Searches the current entries, not the pending ones. The list still owns the entry returned; NULL
// means that the address is not current.
addressFilterEntry* addressFilterMgt::findCurrentEntry(const BYTE address[6]) const {
    for (POSITION pos = m_currentEntries.GetHeadPosition(); pos;) {
        addressFilterEntry* entry = static_cast<addressFilterEntry*>(m_currentEntries.GetNext(pos));
        if (memcmp(entry->m_address, address, 6) == 0) return entry;
    }
    return NULL;
}

int addressFilterMgt::mgtRefresh() {
    // The lists must be empty before mgtInit reads again: walkCB would compare the first new row
    // with the old tail and end the walk at once.
    mgtFree();
    mgtInit();
    return 0;
}

int addressFilterMgt::mgtFree() {
    releaseLists();
    return 0;
}

// Edits do not come this way; they are taken from the store in mgtAction.
int addressFilterMgt::mgtSet(CV_ITEMREF*) { return 1; }

// Both lists own their entries, so an entry may be in only one of them at a time, or it would be
// deleted twice. The set handlers keep to this by moving entries from one to the other.
int addressFilterMgt::releaseLists() {
    while (!m_currentEntries.IsEmpty()) delete m_currentEntries.RemoveHead();
    while (!m_pendingEntries.IsEmpty()) delete m_pendingEntries.RemoveHead();
    m_currentEntry = NULL;
    delete[] m_portValues;
    m_portValues = NULL;
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// The store

void addressFilterMgt::pushToStore() {
    // Clearing also drops edits still in the store, which is why mgtAction pulls them before
    // anything is pushed.
    m_store.Clear();

    PushBridgeScalars(*this, m_store,
                      {m_record.sysName, m_record.sysDescr, &m_record.dot1dBaseNumPorts, "ebrMaxNVForwardingDBEntries",
                       &m_record.ebrMaxNVForwardingDBEntries, &m_record.ebrRateLimitSwitch, &m_record.ebrRateLimit,
                       "ebrCurrNVForwardingDBEntries", &m_record.ebrCurrNVForwardingDBEntries});

    DWORD ports = m_record.dot1dBaseNumPorts;
    m_store.DefineArray(kManualFilterArray, int(ports));
    if (m_portValues)
        for (DWORD i = 0; i <= ports; ++i)
            m_store.SetArrayValue(kManualFilterArray, CVT_UINT32, &m_portValues[i], CVC_UNMODIFIED, CVA_RW, CVE_VALID,
                                  int(i));

    m_store.DefineArray(kAddressArray, -1);
    m_store.DefineArray(kLearnedPortArray, -1);
    m_store.DefineArray(kStatusArray, -1);
    m_store.DefineArray(kPortMaskArray, -1);

    // Failed entries go on counting where the current ones end: with 5 current entries at 0 to 4,
    // the first failed one is put at 5.
    int index = 0;
    for (POSITION pos = m_currentEntries.GetHeadPosition(); pos; ++index) {
        const addressFilterEntry* entry = static_cast<const addressFilterEntry*>(m_currentEntries.GetNext(pos));
        int access = entry->m_isOrdinary ? CVA_RW : CVA_RO;
        SetOctetElement(m_store, kAddressArray, entry->m_address, 6, access, CVE_VALID, index);
        // Just the octets that cover the bridge's ports are pushed, although the entry holds a
        // mask of full length.
        SetOctetElement(m_store, kPortMaskArray, entry->m_allowedPorts, m_maskLength, access, CVE_VALID, index);
        m_store.SetArrayValue(kStatusArray, CVT_UINT32, &entry->m_status, CVC_UNMODIFIED, access,
                              entry->m_isOrdinary ? CVE_VALID : CVE_DISABLED, index);
        m_store.SetArrayValue(kLearnedPortArray, CVT_UINT32, &entry->m_learnedPort, CVC_UNMODIFIED, CVA_RO, CVE_VALID,
                              index);
    }

    PushFailureTexts(m_store, &m_manualFilterFailed, &m_deleteAllFailed);

    // What is still pending failed: the view reports each by the operation its change state names.
    m_currentEntry = NULL;
    // This empties the pending list and deletes its entries, so each failure is pushed once. Only
    // the address array gets an element for them, without a status or port mask.
    while (!m_pendingEntries.IsEmpty()) {
        addressFilterEntry* entry = static_cast<addressFilterEntry*>(m_pendingEntries.RemoveHead());
        SetOctetElement(m_store, kAddressArray, entry->m_address, 6, CVA_RW, CVE_FAILED, index);
        m_store.SetArrayState(kAddressArray, int(entry->m_operation), index);
        ++index;
        delete entry;
    }
}

void addressFilterMgt::pullEdits() {
    CV_POSITION pos = m_store.GetFirstPosition();
    while (pos) {
        CString name;
        CDataElement* element = NULL;
        int index = -1, index2 = -1;
        m_store.GetNextElement(&pos, name, &element, &index, &index2);
        // The change state of the address element alone decides, so an edit of just the mask or
        // status must mark the address as changed too, or it is passed over here.
        if (!element || name != kAddressArray || element->GetChangeState() == CVC_UNMODIFIED) continue;

        // The edit goes into a new entry, and the current one stays as it was read until the
        // bridge has accepted the set.
        addressFilterEntry* entry = new addressFilterEntry;
        entry->m_operation = DWORD(element->GetChangeState());
        CopyOctets(entry->m_address, sizeof entry->m_address, *element);

        CDataElement status, ports;
        if (m_store.GetArrayElement(kStatusArray, status, index) == PANEL_OK &&
            m_store.GetArrayElement(kPortMaskArray, ports, index) == PANEL_OK) {
            entry->m_status = status.GetUInt32();
            // Limited by both the bridge's mask length and the field's size; octets beyond that
            // keep the zeros of the constructor.
            CopyOctets(entry->m_allowedPorts, std::min<size_t>(m_maskLength, kPortMaskOctets), ports);
            // The operation was saved above, so the states can be reset, which keeps a second pull
            // from taking the same edit again.
            m_store.SetArrayState(kAddressArray, CVC_UNMODIFIED, index);
            m_store.SetArrayState(kStatusArray, CVC_UNMODIFIED, index);
            m_store.SetArrayState(kPortMaskArray, CVC_UNMODIFIED, index);
            m_pendingEntries.AddTail(entry);
        } else {
            delete entry;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Actions

int addressFilterMgt::mgtAction(int code) {
    // Done for each code, since later steps rebuild the store. Edits pulled before a delete-all
    // are not sent: mgtRefresh frees them with the pending list.
    pullEdits();
    int result = 0;
    if (code == 2) {
        result = deleteAll();
    } else if (code == 3) {
        applyPending();
        applyManualFilter();
        // The sets may have changed the number of entries, so it is read again for the push that
        // follows.
        snmpGetW(addrflt_curr);
        pushToStore();
        result = NotifyView(0, kNoChanges);
    }
    // Runs after the push and the notification above, because failed entries are gone from the
    // pending list by then and a new read cannot bring them back.
    mgtRefresh();
    return result;
}

int addressFilterMgt::deleteAll() {
    return SetRemoveAll(*this, "ebrRemoveMgmtAddress", MgtHandler(&addressFilterMgt::deleteAllCB));
}

// A failed delete-all ends the action with its status, so that the view's action is not taken for a
// success; the failure text follows with the next push.
int addressFilterMgt::deleteAllCB(CV_RESPONSE* response, int) {
    if (FilterSetSucceeded(response)) {
        FinishAction(CVS_OK, TRUE);
    } else {
        m_deleteAllFailed = TRUE;
        // A failed set may still carry status 0, which would end the action as a success;
        // CVS_FAILED replaces it.
        FinishAction(response->status ? response->status : CVS_FAILED, TRUE);
    }
    return 0;
}

void addressFilterMgt::applyPending() {
    // The set handlers take the entry under way off the list (or delete it), so the walk steps on first.
    POSITION pos = m_pendingEntries.GetHeadPosition();
    while (pos) {
        addressFilterEntry* entry = static_cast<addressFilterEntry*>(m_pendingEntries.GetNext(pos));
        // The set handlers receive no entry, so this member tells them which one the reply is
        // about. It has to be set before the request goes out.
        m_currentEntry = entry;
        switch (entry->m_operation) {
        case CVC_NEW: addEntry(entry); break;
        case CVC_DELETED: deleteEntry(entry); break;
        case CVC_CHANGED: modifyEntry(entry); break;
        // An entry with another operation is not sent and stays pending, so the next push shows it
        // as failed.
        default: break;
        }
    }
    // A handler that ran after this point would find NULL and return without touching an entry.
    m_currentEntry = NULL;
}

void addressFilterMgt::setEntry(addressFilterEntry* entry, MGT_HANDLER handler) {
    // Names and values are matched by position, and the NULL ends the list: status first, then the
    // port mask.
    const char* names[] = {kStatusArray, kPortMaskArray, NULL};
    CV_VALUE values[2];
    memset(values, 0, sizeof values);
    values[0].intValue = int32_t(entry->m_status);
    values[1].length = m_maskLength;
    // Points into the entry itself, so the entry has to live until the request has been made.
    values[1].octets = entry->m_allowedPorts;
    CV_VARLIST list = {names, values};
    CV_INSTANCE instance;
    EntryInstance(entry->m_address, &instance);
    uint32_t result = snmpSet(&list, handler, &instance, CVQ_BYINSTANCE, 0);
    // An entry whose request could not be made is still pending and is shown as failed by the next
    // push.
    if (result) ReportSetError(result, FALSE, 0, NULL);
}

// Adding and modifying send the same request; they differ in what the handler does with the lists
// afterwards.
void addressFilterMgt::addEntry(addressFilterEntry* entry) { setEntry(entry, MgtHandler(&addressFilterMgt::addCB)); }

void addressFilterMgt::modifyEntry(addressFilterEntry* entry) {
    setEntry(entry, MgtHandler(&addressFilterMgt::modifyCB));
}

void addressFilterMgt::deleteEntry(addressFilterEntry* entry) {
    const char* names[] = {kStatusArray, NULL};
    CV_VALUE values[1];
    memset(values, 0, sizeof values);
    values[0].intValue = STATUS_DELETE;
    CV_VARLIST list = {names, values};
    CV_INSTANCE instance;
    EntryInstance(entry->m_address, &instance);
    uint32_t result = snmpSet(&list, MgtHandler(&addressFilterMgt::deleteCB), &instance, CVQ_BYINSTANCE, 0);
    if (result) ReportSetError(result, FALSE, 0, NULL);
}

int addressFilterMgt::addCB(CV_RESPONSE* response, int) {
    addressFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        return 0;
    }
    entry->m_result = 0;
    entry->m_isOrdinary = IsGroupAddress(entry->m_address) ? isOrdinaryAddress(entry->m_address) : TRUE;
    // Taken off the pending list before it joins the current one, so pushToStore does not report
    // it as failed and it has a single owner.
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    m_currentEntries.AddTail(entry);
    return 0;
}

// A modify of an address that is no longer current stays pending, and so comes back as failed.
int addressFilterMgt::modifyCB(CV_RESPONSE* response, int) {
    addressFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        return 0;
    }
    addressFilterEntry* old = findCurrentEntry(entry->m_address);
    if (!old) return 0;
    entry->m_result = 0;
    entry->m_isOrdinary = IsGroupAddress(entry->m_address) ? isOrdinaryAddress(entry->m_address) : TRUE;
    // The new entry takes the position of the old one, so its index in the store does not change.
    // The old entry is deleted only after the list has stopped pointing at it.
    m_currentEntries.SetAt(m_currentEntries.Find(old), entry);
    delete old;
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    return 0;
}

int addressFilterMgt::deleteCB(CV_RESPONSE* response, int) {
    addressFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        return 0;
    }
    addressFilterEntry* old = findCurrentEntry(entry->m_address);
    // Deleting an address that is not current leaves the entry pending, so it is shown as failed
    // even though the set succeeded.
    if (!old) return 0;
    m_currentEntries.RemoveAt(m_currentEntries.Find(old));
    delete old;
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    delete entry;
    // The entry has just been deleted, so the member must not go on pointing at it. applyPending
    // has already stepped past its list position.
    m_currentEntry = NULL;
    return 0;
}

void addressFilterMgt::applyManualFilter() {
    std::vector<perPortChange> changes;
    CV_POSITION pos = m_store.GetFirstPosition();
    while (pos) {
        CDataElement* element = NULL;
        int index = -1, index2 = -1;
        if (m_store.FindNextElement(&pos, kManualFilterArray, &element, &index, &index2) != PANEL_OK) break;
        if (!element || element->GetChangeState() == CVC_UNMODIFIED) continue;
        // Value and array index are kept together, as the index later selects the instance to set.
        changes.push_back({kManualFilterArray, index, element->GetUInt32()});
        m_store.SetArrayState(kManualFilterArray, CVC_UNMODIFIED, index);
    }
    // Without changes no request is sent, and the handler with its new read of the ports does not
    // run.
    if (changes.empty()) return;

    // One value and one instance per changed element.
    SetEachInstance(*this, changes, MgtHandler(&addressFilterMgt::manualFilterCB));
}

int addressFilterMgt::manualFilterCB(CV_RESPONSE* response, int) {
    if (!FilterSetSucceeded(response)) m_manualFilterFailed = TRUE;
    // The port values are read again after success and failure alike, so the following push shows
    // what the bridge holds and not what was asked for.
    if (m_portValues)
        snmpGetRowsW(addrflt_perport, 0, m_record.dot1dBaseNumPorts + 1, ITEM_PERPORT, m_portValues, NULL,
                     sizeof(DWORD));
    return 0;
}
