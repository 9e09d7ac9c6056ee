// protocolFilterMgt: reads, pushes, pulls and applies the protocol filters of a DErovaza bridge.
#include "ProtocolFilterMgt.h"

#include "AgentValues.h"
#include "FilterMgtCommon.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

enum : uint32_t {
    ITEM_COUNT = 14,
    ITEM_PERPORT = 10, // a table of kMaxPorts rows by 1 column
    ITEM_ENTRIES = 12, // a table of 4 rows by 3 columns
    STATUS_DELETE = 2, // the status that removes an entry
    RESULT_FAILED = 3,
};

const CV_GROUPDEF protflt_info[] = {
    {0, 1, "sysDescr", CVD_STRING, 256},
    {256, 2, "sysName", CVD_STRING, 81},
    {344, 4, "dot1dBaseNumPorts", CVD_INTEGER, 0},
    {352, 6, "ebrCurrNVProtocolDBEntries", CVD_INTEGER, 0},
    {356, 7, "ebrMaxNVProtocolDBEntries", CVD_INTEGER, 0},
    {360, 8, "ebrRateLimitSwitch", CVD_INTEGER, 0},
    {364, 9, "ebrRateLimit", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF protflt_curr[] = {
    {352, 6, "ebrCurrNVProtocolDBEntries", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF protflt_perport[] = {
    {0, 1, "ebrMultiSwProtoEnetOther", CVD_INTEGER, 0},
    {4, 2, "ebrMultiSwProtoSapOther", CVD_INTEGER, 0},
    {8, 3, "ebrMultiSwProtoSnapOther", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF protflt_enet[] = {
    {0, 1, "ebrMultiEnetProtoType", CVD_OCTETS, 2},
    {5, 10, "ebrMultiEnetAllowedToGoTo", CVD_OCTETS, 32},
    {40, 3, "ebrMultiEnetStatus", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF protflt_sap[] = {
    {0, 1, "ebrMultiSapValue", CVD_OCTETS, 1},
    {5, 10, "ebrMultiSapAllowedToGoTo", CVD_OCTETS, 32},
    {40, 3, "ebrMultiSapStatus", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF protflt_snap[] = {
    {0, 1, "ebrMultiSnapValue", CVD_OCTETS, 5},
    {5, 10, "ebrMultiSnapAllowedToGoTo", CVD_OCTETS, 32},
    {40, 3, "ebrMultiSnapStatus", CVD_INTEGER, 0},
    {0, 0, NULL, CVD_END, 0},
};

const CV_ITEMREF kNoChanges[] = {{0, 0, 0}};

const char kTypeArray[] = "ProtocolType";
const char kValueArray[] = "ebrMultiProtoType";
const char kPortMaskArray[] = "ebrMultiAllowedToGoTo";
const char kStatusArray[] = "ebrMultiStatus";
// The three per-port defaults, in the order they are applied.
const char* const kDefaultArrays[3] = {"ebrMultiSwProtoEnetOther", "ebrMultiSwProtoSapOther",
                                       "ebrMultiSwProtoSnapOther"};

// The walk's group table by kind.
const CV_GROUPDEF* WalkTable(DWORD kind) {
    switch (kind) {
    case 1: return protflt_enet;
    case 2: return protflt_sap;
    case 3: return protflt_snap;
    default: return NULL;
    }
}

// The table index of an entry: its value octets, then 0.
void EntryInstance(const BYTE* value, WORD length, CV_INSTANCE* instance) {
    memset(instance, 0, sizeof *instance);
    instance->count = uint16_t(length + 1);
    for (WORD i = 0; i < length; ++i) instance->subIds[i] = value[i];
}

} // namespace

protocolFilterEntry::protocolFilterEntry()
    : m_status(0), m_kind(0), m_operation(0), m_result(RESULT_FAILED) {
    memset(m_value, 0, sizeof m_value);
    memset(m_allowedPorts, 0, sizeof m_allowedPorts);
}

// ---------------------------------------------------------------------------------------------------
// The kind tables

const char* protocolFilterMgt::statusObjectName(DWORD kind) {
    static const char* const names[] = {NULL, "ebrMultiEnetStatus", "ebrMultiSapStatus", "ebrMultiSnapStatus"};
    return kind <= 3 ? names[kind] : NULL;
}

const char* protocolFilterMgt::allowedObjectName(DWORD kind) {
    static const char* const names[] = {NULL, "ebrMultiEnetAllowedToGoTo", "ebrMultiSapAllowedToGoTo",
                                        "ebrMultiSnapAllowedToGoTo"};
    return kind <= 3 ? names[kind] : NULL;
}

WORD protocolFilterMgt::valueLength(DWORD kind) {
    static const WORD lengths[] = {0, 2, 1, 5};
    return kind <= 3 ? lengths[kind] : 0;
}

// ---------------------------------------------------------------------------------------------------
// Construction

protocolFilterMgt::protocolFilterMgt(int viewId)
    : CDataMgt(viewId), m_portValues(NULL), m_currentEntry(NULL), m_manualFilterFailed(FALSE),
      m_deleteAllFailed(FALSE), m_rowsLeft(0), m_maskLength(0), m_walkKind(0), m_walkAfter(FALSE),
      m_rowRefused(FALSE) {
    memset(&m_record, 0, sizeof m_record);
    memset(&m_walkRow, 0, sizeof m_walkRow);
    SetCurrentRecord(&m_record);
    AllocItemCells(ITEM_COUNT);
    AllocTableItems(ITEM_ENTRIES, 4, 3);
    AllocTableItems(ITEM_PERPORT, kMaxPorts, 1);
    ClearRecord();
    // The handlers check the values of what they take, so each sees every part of an answer.
    SetHandlerEveryPart(TRUE);
    // The view's constructor attaches to the container through this handle.
    m_record.storeHandle = m_store.GetHandle();
}

// The record is a member: the block must not point at it once the object is gone.
protocolFilterMgt::~protocolFilterMgt() {
    releaseLists();
    SetCurrentRecord(NULL);
}

// ---------------------------------------------------------------------------------------------------
// Reading

int protocolFilterMgt::mgtInit() {
    strcpy(m_record.sysDescr, "Unknown");
    strcpy(m_record.sysName, "Unknown");
    m_record.slot = GetSlot();
    delete[] m_portValues;
    m_portValues = NULL;
    m_record.dot1dBaseNumPorts = 0;
    m_record.ebrCurrNVProtocolDBEntries = 0;
    m_record.ebrMaxNVProtocolDBEntries = 0;
    m_record.ebrRateLimit = 0;
    m_record.ebrRateLimitSwitch = 2;
    m_currentEntry = NULL;
    uint32_t status = 0;

    m_rowRefused = FALSE;
    uint32_t result = snmpGetW(protflt_info, 0, MgtHandler(&protocolFilterMgt::infoCB));
    if (result || GetResultCode()) status = result ? result : GetResultCode();

    DWORD ports = m_record.dot1dBaseNumPorts;
    if (ports == 0 || ports > kMaxPorts) {
        SetDataStatus(0);
        ReportGetError(CVS_NODATA, TRUE, 0, "DeRovaza mgtInit: Bad Interface count");
        return int(CVS_NODATA);
    }

    m_portValues = new portRow[ports + 1]();
    result = snmpGetRowsW(protflt_perport, 0, ports, ITEM_PERPORT, m_portValues,
                          MgtHandler(&protocolFilterMgt::perPortCB), sizeof(portRow));
    if (result || GetResultCode()) status = result ? result : GetResultCode();
    m_maskLength = WORD((ports + 7) / 8);

    DWORD current = m_record.ebrCurrNVProtocolDBEntries;
    if (current > 0 && current <= m_record.ebrMaxNVProtocolDBEntries) {
        // No cap of our own: each table ends at its end or at a row that does not come after the last,
        // and the walk at the agent's count, so what is kept is what the agent really returned.
        m_rowsLeft = current;
        m_walkKind = 1;
        m_walkAfter = FALSE;
        walkTables();
    }
    // What the agent answered of the wrong kind or size was left out: the read is not whole.
    if (m_rowRefused && !status) status = CVS_PARTIAL;

    pushToStore();
    NotifyView(status, kNoChanges);
    return 0;
}

// One row a request: the Ethernet-type table, then the DSAP table, then the SNAP table. Each reply's
// handler says where the next step starts; the steps are issued here one after the other rather than
// from inside the replies, so that a long table does not nest requests.
void protocolFilterMgt::walkTables() {
    while (m_walkKind) {
        const DWORD kind = m_walkKind;
        CV_INSTANCE start;
        const CV_INSTANCE* from = NULL;
        if (m_walkAfter) {
            const protocolFilterEntry* last = static_cast<const protocolFilterEntry*>(m_currentEntries.GetTail());
            EntryInstance(last->m_value, valueLength(kind), &start);
            from = &start;
        }
        static const MGT_HANDLER handlers[] = {NULL, MgtHandler(&protocolFilterMgt::enetWalkCB),
                                               MgtHandler(&protocolFilterMgt::sapWalkCB),
                                               MgtHandler(&protocolFilterMgt::snapWalkCB)};
        memset(&m_walkRow, 0, sizeof m_walkRow);
        // A step whose handler never runs would leave the walk where it is: it ends here.
        m_walkKind = 0;
        uint32_t result = snmpGetTbl(WalkTable(kind), from, 1, ITEM_ENTRIES, &m_walkRow, handlers[kind],
                                     sizeof(walkRow));
        if (result) {
            ReportGetError(result, FALSE, 0, NULL);
            m_walkKind = 0;
        }
    }
}

// A per-port value of the wrong kind reads as not read (0). The rows are by number from row 1: row r of
// the table is element r - 1.
int protocolFilterMgt::perPortCB(CV_RESPONSE* response, int) {
    const DWORD elements = m_record.dot1dBaseNumPorts + 1; // ports are 1 to 36 here
    if (!m_portValues || !response || response->firstRow == 0) return 0;
    for (uint32_t i = 0; i < response->rowCount; ++i) {
        const uint32_t element = uint32_t(response->firstRow) - 1 + i;
        if (element >= elements) break;
        if (!ClearUnfitFields(response, i, protflt_perport, reinterpret_cast<BYTE*>(&m_portValues[element])))
            m_rowRefused = TRUE;
    }
    return 0;
}

// A text or count of the wrong kind or size reads as not read ("Unknown", 0).
int protocolFilterMgt::infoCB(CV_RESPONSE* response, int) {
    if (!ClearUnfitFields(response, 0, protflt_info, reinterpret_cast<BYTE*>(&m_record))) m_rowRefused = TRUE;
    return 0;
}

int protocolFilterMgt::enetWalkCB(CV_RESPONSE* response, int) { return walkStep(response, 1); }
int protocolFilterMgt::sapWalkCB(CV_RESPONSE* response, int) { return walkStep(response, 2); }
int protocolFilterMgt::snapWalkCB(CV_RESPONSE* response, int) { return walkStep(response, 3); }

int protocolFilterMgt::walkStep(const CV_RESPONSE* response, DWORD kind) {
    const WORD length = valueLength(kind);
    // Rows come in ascending index order; one that does not lies after nothing already read in this
    // table, and starting again after it would read the same row for ever: the table ends there too.
    BOOL gotRow = (GetDataStatus() & CVR_SOMEVALID) != 0;
    // So does a row in error: a value of the kind's exact length, a mask covering the bridge's ports
    // and no longer than the wire's, the status; anything else decoded to no entry to go on from.
    const agentValueRule rules[] = {
        {agentValueRule::Octets, length, length},
        {agentValueRule::Octets, m_maskLength, kMaskOctets},
        {agentValueRule::Integer, 0, 0},
    };
    if (gotRow && !AgentRowFits(response, 0, rules, 3)) {
        gotRow = FALSE;
        m_rowRefused = TRUE;
    }
    if (gotRow && m_walkAfter && !m_currentEntries.IsEmpty()) {
        const protocolFilterEntry* last = static_cast<const protocolFilterEntry*>(m_currentEntries.GetTail());
        if (last->m_kind == kind && memcmp(m_walkRow.value, last->m_value, length) <= 0) gotRow = FALSE;
    }
    if (!gotRow) {
        // This table is over: the next one from its start, after SNAP the walk is over.
        m_walkKind = kind < 3 ? kind + 1 : 0;
        m_walkAfter = FALSE;
        return 0;
    }

    protocolFilterEntry* entry = new protocolFilterEntry;
    entry->m_kind = kind;
    entry->m_result = 0;
    memcpy(entry->m_value, m_walkRow.value, length);
    memcpy(entry->m_allowedPorts, m_walkRow.allowedPorts, std::min<size_t>(m_maskLength, kMaskOctets));
    entry->m_status = m_walkRow.status;
    m_currentEntries.AddTail(entry);

    // The three tables together gave ebrCurrNVProtocolDBEntries entries.
    if (--m_rowsLeft == 0) {
        m_walkKind = 0;
        return 0;
    }
    m_walkKind = kind;
    m_walkAfter = TRUE;
    return 0;
}

int protocolFilterMgt::mgtRefresh() {
    mgtFree();
    mgtInit();
    return 0;
}

int protocolFilterMgt::mgtFree() {
    releaseLists();
    return 0;
}

int protocolFilterMgt::mgtSet(CV_ITEMREF*) { return 0; }

int protocolFilterMgt::releaseLists() {
    while (!m_currentEntries.IsEmpty()) delete m_currentEntries.RemoveHead();
    while (!m_pendingEntries.IsEmpty()) delete m_pendingEntries.RemoveHead();
    m_currentEntry = NULL;
    delete[] m_portValues;
    m_portValues = NULL;
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// The store

void protocolFilterMgt::pushToStore() {
    m_store.Clear();

    PushBridgeScalars(*this, m_store,
                      {m_record.sysName, m_record.sysDescr, &m_record.dot1dBaseNumPorts, "ebrMaxNVProtocolDBEntries",
                       &m_record.ebrMaxNVProtocolDBEntries, &m_record.ebrRateLimitSwitch, &m_record.ebrRateLimit,
                       "ebrCurrNVProtocolDBEntries", &m_record.ebrCurrNVProtocolDBEntries});

    const DWORD ports = m_record.dot1dBaseNumPorts;
    for (const char* name : kDefaultArrays) m_store.DefineArray(name, int(ports));
    if (m_portValues)
        for (DWORD i = 0; i <= ports; ++i) {
            const portRow& row = m_portValues[i];
            m_store.SetArrayValue(kDefaultArrays[0], CVT_UINT32, &row.enetOther, CVC_UNMODIFIED, CVA_RW, CVE_VALID,
                                  int(i));
            m_store.SetArrayValue(kDefaultArrays[1], CVT_UINT32, &row.sapOther, CVC_UNMODIFIED, CVA_RW, CVE_VALID,
                                  int(i));
            m_store.SetArrayValue(kDefaultArrays[2], CVT_UINT32, &row.snapOther, CVC_UNMODIFIED, CVA_RW, CVE_VALID,
                                  int(i));
        }

    m_store.DefineArray(kTypeArray, -1);
    m_store.DefineArray(kValueArray, -1);
    m_store.DefineArray(kPortMaskArray, -1);
    m_store.DefineArray(kStatusArray, -1);

    int index = 0;
    for (POSITION pos = m_currentEntries.GetHeadPosition(); pos; ++index) {
        const protocolFilterEntry* entry = static_cast<const protocolFilterEntry*>(m_currentEntries.GetNext(pos));
        m_store.SetArrayValue(kTypeArray, CVT_UINT32, &entry->m_kind, CVC_UNMODIFIED, CVA_RW, CVE_VALID, index);
        SetOctetElement(m_store, kValueArray, entry->m_value, valueLength(entry->m_kind), CVA_RW, CVE_VALID, index);
        SetOctetElement(m_store, kPortMaskArray, entry->m_allowedPorts, m_maskLength, CVA_RW, CVE_VALID, index);
        m_store.SetArrayValue(kStatusArray, CVT_UINT32, &entry->m_status, CVC_UNMODIFIED, CVA_RW, CVE_VALID, index);
    }

    PushFailureTexts(m_store, &m_manualFilterFailed, &m_deleteAllFailed);

    // What is still pending failed: the view reports each by the operation its change state names.
    m_currentEntry = NULL;
    while (!m_pendingEntries.IsEmpty()) {
        protocolFilterEntry* entry = static_cast<protocolFilterEntry*>(m_pendingEntries.RemoveHead());
        m_store.SetArrayValue(kTypeArray, CVT_UINT32, &entry->m_kind, CVC_UNMODIFIED, CVA_RW, CVE_FAILED, index);
        SetOctetElement(m_store, kValueArray, entry->m_value, valueLength(entry->m_kind), CVA_RW, CVE_FAILED, index);
        m_store.SetArrayState(kTypeArray, int(entry->m_operation), index);
        m_store.SetArrayState(kValueArray, int(entry->m_operation), index);
        ++index;
        delete entry;
    }
}

// An edit whose elements are not all there is not applied: without its value there is no entry to
// address, and without its status and mask nothing sound to send.
void protocolFilterMgt::pullEdits() {
    CV_POSITION pos = m_store.GetFirstPosition();
    while (pos) {
        CString name;
        CDataElement* element = NULL;
        int index = -1, index2 = -1;
        m_store.GetNextElement(&pos, name, &element, &index, &index2);
        if (!element || name != kTypeArray || element->GetChangeState() == CVC_UNMODIFIED) continue;

        protocolFilterEntry* entry = new protocolFilterEntry;
        entry->m_operation = DWORD(element->GetChangeState());
        entry->m_kind = element->HasValue() ? element->GetUInt32() : 0;

        CDataElement value, status, ports;
        if (m_store.GetArrayElement(kValueArray, value, index) == PANEL_OK &&
            m_store.GetArrayElement(kStatusArray, status, index) == PANEL_OK &&
            m_store.GetArrayElement(kPortMaskArray, ports, index) == PANEL_OK) {
            CopyOctets(entry->m_value, valueLength(entry->m_kind), value);
            entry->m_status = status.HasValue() ? status.GetUInt32() : 0;
            CopyOctets(entry->m_allowedPorts, std::min<size_t>(m_maskLength, kMaskOctets), ports);
            m_store.SetArrayState(kTypeArray, CVC_UNMODIFIED, index);
            m_store.SetArrayState(kValueArray, CVC_UNMODIFIED, index);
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

int protocolFilterMgt::mgtAction(int code) {
    pullEdits();
    if (code == 2) {
        int result = deleteAll();
        mgtRefresh();
        return result;
    }
    if (code == 3) {
        applyPending();
        applyDefaults();
        // The current entries are not read again: the set replies brought them up to date.
        snmpGetW(protflt_curr);
    }
    pushToStore();
    return NotifyView(0, kNoChanges);
}

int protocolFilterMgt::deleteAll() {
    return SetRemoveAll(*this, "ebrRemoveMgmtProto", MgtHandler(&protocolFilterMgt::deleteAllCB));
}

// A failed delete-all ends the action with its status, so that the view's action is not taken for a
// success; the failure text follows with the next push.
int protocolFilterMgt::deleteAllCB(CV_RESPONSE* response, int) {
    if (FilterSetSucceeded(response)) {
        FinishAction(CVS_OK, TRUE);
        return 0;
    }
    m_deleteAllFailed = TRUE;
    logSetFailure(response, "Delete_All protocol filters failed.");
    uint32_t status = response->status ? response->status : GetResultCode();
    FinishAction(status ? status : CVS_FAILED, TRUE);
    return 0;
}

// The status logged is the reply's, else the block's result code; with neither there is nothing to log.
void protocolFilterMgt::logSetFailure(const CV_RESPONSE* response, const char* text) {
    uint32_t status = response && response->status ? response->status : GetResultCode();
    if (status) ReportSetError(status, FALSE, 0, text);
}

void protocolFilterMgt::applyPending() {
    // The set handlers take the entry under way off the list (or delete it), so the walk steps on first.
    POSITION pos = m_pendingEntries.GetHeadPosition();
    while (pos) {
        protocolFilterEntry* entry = static_cast<protocolFilterEntry*>(m_pendingEntries.GetNext(pos));
        m_currentEntry = entry;
        // An entry of no known kind names no table: it stays pending and is reported as failed.
        if (!statusObjectName(entry->m_kind)) continue;
        switch (entry->m_operation) {
        case CVC_NEW: addEntry(entry); break;
        case CVC_DELETED: deleteEntry(entry); break;
        case CVC_CHANGED: modifyEntry(entry); break;
        default: break;
        }
    }
    m_currentEntry = NULL;
}

void protocolFilterMgt::setEntry(protocolFilterEntry* entry, DWORD status, BOOL withMask, MGT_HANDLER handler) {
    const char* names[] = {statusObjectName(entry->m_kind), withMask ? allowedObjectName(entry->m_kind) : NULL, NULL};
    CV_VALUE values[2];
    memset(values, 0, sizeof values);
    values[0].intValue = int32_t(status);
    values[1].length = m_maskLength;
    values[1].octets = entry->m_allowedPorts;
    CV_VARLIST list = {names, values};
    CV_INSTANCE instance;
    EntryInstance(entry->m_value, valueLength(entry->m_kind), &instance);
    uint32_t result = snmpSet(&list, handler, &instance, CVQ_BYINSTANCE, 0);
    if (result) ReportSetError(result, FALSE, 0, NULL);
}

void protocolFilterMgt::addEntry(protocolFilterEntry* entry) {
    setEntry(entry, entry->m_status, TRUE, MgtHandler(&protocolFilterMgt::addCB));
}

void protocolFilterMgt::modifyEntry(protocolFilterEntry* entry) {
    setEntry(entry, entry->m_status, TRUE, MgtHandler(&protocolFilterMgt::modifyCB));
}

void protocolFilterMgt::deleteEntry(protocolFilterEntry* entry) {
    setEntry(entry, STATUS_DELETE, FALSE, MgtHandler(&protocolFilterMgt::deleteCB));
}

// The current entry of the same kind and value: values of different kinds may share their first octets
// (Ethernet type 08-00, DSAP 08), and only an entry of the applied one's table is the one the set reached.
protocolFilterEntry* protocolFilterMgt::findCurrentEntry(const protocolFilterEntry* applied) const {
    for (POSITION pos = m_currentEntries.GetHeadPosition(); pos;) {
        protocolFilterEntry* entry = static_cast<protocolFilterEntry*>(m_currentEntries.GetNext(pos));
        if (entry->m_kind == applied->m_kind &&
            memcmp(entry->m_value, applied->m_value, valueLength(entry->m_kind)) == 0)
            return entry;
    }
    return NULL;
}

int protocolFilterMgt::addCB(CV_RESPONSE* response, int) {
    protocolFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        logSetFailure(response, "Add protocol filter failed.");
        return 0;
    }
    entry->m_result = 0;
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    m_currentEntries.AddTail(entry);
    return 0;
}

// A modify of an entry that is no longer current stays pending, and so comes back as failed.
int protocolFilterMgt::modifyCB(CV_RESPONSE* response, int) {
    protocolFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        logSetFailure(response, "Modify protocol filter failed.");
        return 0;
    }
    protocolFilterEntry* old = findCurrentEntry(entry);
    if (!old) return 0;
    entry->m_result = 0;
    m_currentEntries.SetAt(m_currentEntries.Find(old), entry);
    delete old;
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    return 0;
}

int protocolFilterMgt::deleteCB(CV_RESPONSE* response, int) {
    protocolFilterEntry* entry = m_currentEntry;
    if (!entry) return 0;
    if (!FilterSetSucceeded(response)) {
        entry->m_result = RESULT_FAILED;
        logSetFailure(response, "Delete protocol filter failed.");
        return 0;
    }
    protocolFilterEntry* old = findCurrentEntry(entry);
    if (!old) return 0;
    m_currentEntries.RemoveAt(m_currentEntries.Find(old));
    delete old;
    if (POSITION pos = m_pendingEntries.Find(entry)) m_pendingEntries.RemoveAt(pos);
    delete entry;
    m_currentEntry = NULL;
    return 0;
}

// Every changed default of the three arrays, Ethernet first, goes out in one set with one instance per
// value; the list is as long as what it holds (up to three values per port).
void protocolFilterMgt::applyDefaults() {
    std::vector<perPortChange> changes;
    for (const char* name : kDefaultArrays) {
        CV_POSITION pos = m_store.GetFirstPosition();
        while (pos) {
            CDataElement* element = NULL;
            int index = -1, index2 = -1;
            if (m_store.FindNextElement(&pos, name, &element, &index, &index2) != PANEL_OK) break;
            if (!element || element->GetChangeState() == CVC_UNMODIFIED) continue;
            changes.push_back({name, index, element->HasValue() ? element->GetUInt32() : 0});
            m_store.SetArrayState(name, CVC_UNMODIFIED, index);
        }
    }
    if (changes.empty()) return;
    SetEachInstance(*this, changes, MgtHandler(&protocolFilterMgt::defaultsCB));
}

int protocolFilterMgt::defaultsCB(CV_RESPONSE* response, int) {
    if (!FilterSetSucceeded(response)) {
        m_manualFilterFailed = TRUE;
        logSetFailure(response, "Modify filter defaults failed.");
    }
    if (m_portValues)
        snmpGetRowsW(protflt_perport, 0, m_record.dot1dBaseNumPorts + 1, ITEM_PERPORT, m_portValues, NULL,
                     sizeof(portRow));
    return 0;
}
