// CSummaryMgt: the request helpers and poll rules the summary management objects share.
#include "SummaryMgt.h"

#include <string.h>

#include <hostapi/cvhelpers.h>

#include "SummaryCalc.h"

namespace {
const CV_ITEMREF kNoChanges[] = {{0, 0, 0}};
} // namespace

// The flag starts clear so that the first PollOnce call registers the poll.
CSummaryMgt::CSummaryMgt(int viewId) : CDataMgt(viewId), m_pollRegistered(FALSE) {
    memset(m_community, 0, sizeof m_community);
}

// Derived destructors have already run, so a record or cells held as their members no longer
// exist. Both bindings are dropped before the CDataMgt destructor runs.
CSummaryMgt::~CSummaryMgt() {
    SetCurrentRecord(NULL);
    SetItemCells(NULL);
}

int CSummaryMgt::mgtRefresh() { return mgtInit(); }

// Does nothing: the set helpers pass it as the handler and take their outcome from the return
// value of snmpSet.
int CSummaryMgt::OnSetDone(CV_RESPONSE*, int) { return 0; }

void CSummaryMgt::BindRecord(void* record, CV_ITEMCELL* cells, uint32_t count) {
    SetCurrentRecord(record);
    SetItemCells(cells, count);
}

void CSummaryMgt::SetTableShape(CV_ITEMCELL* cells, uint32_t item, uint32_t rows, uint32_t columns,
                                CV_ITEMCELL* elements) {
    // Items count from 1, cells from 0, so item must not be 0.
    cells[item - 1].status = cvTableStatus(rows, columns);
    cells[item - 1].value = uint32_t(uintptr_t(elements));
}

// Status and result code are set ahead of the notice, so a view that reads them while handling it
// finds the new values.
int CSummaryMgt::NotifyRead() {
    SetDataStatus(1);
    SetResultCode(0);
    return NotifyView(0, kNoChanges);
}

// Only a successful registration sets the flag, so a failed one is tried again on the next call.
// There is one flag per object: after a success, a call with another table or handler does
// nothing.
void CSummaryMgt::PollOnce(const CV_GROUPDEF* table, MGT_HANDLER handler) {
    if (!m_pollRegistered && snmpPoll(table, handler, 0) == 0) m_pollRegistered = TRUE;
}

// The record field is filled from m_community, not from the argument, so it shows the text as cut
// to the member's size, the same text the agent calls use.
void CSummaryMgt::UseCommunity(const char* community, char* recordField, size_t fieldSize) {
    moCopyText(m_community, sizeof m_community, community);
    SetAgentCommunity(m_community);
    moCopyText(recordField, fieldSize, m_community);
}

// *first must start at 0. Statuses 0, 5 and 2 in turn report two errors and leave 5.
void CSummaryMgt::NoteSetFailure(uint32_t* first, uint32_t status, const char* text) {
    if (!status) return;
    ReportSetError(status, 0, 0, text);
    if (!*first) *first = status;
}

uint32_t CSummaryMgt::SetInteger(const char* name, int32_t value) {
    // The names run parallel to the cells and end with NULL.
    const char* names[] = {name, NULL};
    CV_VALUE cell;
    memset(&cell, 0, sizeof cell);
    cell.syntax = CVV_INTEGER;
    cell.intValue = value;
    CV_VARLIST list = {names, &cell};
    return StatusOf(snmpSet(&list, MgtHandler(&CSummaryMgt::OnSetDone), NULL, 0, 0));
}

// mauType must hold at least MO_MAU_SUBIDS numbers, since that many are copied whatever the stored
// count was. For port 7 the instance is 7.1.
uint32_t CSummaryMgt::SendMauDefaultType(uint32_t port, const uint32_t* mauType) {
    const char* names[] = {"ifMauDefaultType", NULL};
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.syntax = CVV_OID;
    value.length = MO_MAU_SUBIDS;
    memcpy(value.oid, mauType, MO_MAU_SUBIDS * sizeof(uint32_t));
    CV_VARLIST list = {names, &value};
    CV_INSTANCE instance;
    memset(&instance, 0, sizeof instance);
    instance.count = 2;
    instance.subIds[0] = port;
    instance.subIds[1] = 1;
    return StatusOf(snmpSet(&list, MgtHandler(&CSummaryMgt::OnSetDone), &instance, CVQ_BYINSTANCE, 0));
}

// Asks for the one row that follows the start instance. Port 4 starts at 4.0 for depth 2 and at
// 4.1.0 for depth 3, so 4.1 or 4.1.1 can be the answer. If the port has no such row, a walk runs
// on to a later port, which is why the answer needs RowOfPort.
uint32_t CSummaryMgt::WalkAfterPort(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, uint32_t tableItem,
                                    void* scratch, uint32_t rowSize, MGT_HANDLER handler, BOOL wait) {
    CV_INSTANCE start;
    memset(&start, 0, sizeof start);
    start.count = uint16_t(depth);
    start.subIds[0] = port;
    start.subIds[1] = depth == 3 ? 1 : 0;
    // Cleared so that a value the agent does not send reads as zero, not as a leftover of the
    // previous walk. scratch must have room for rowSize bytes.
    memset(scratch, 0, rowSize);
    return wait ? snmpGetTblW(group, &start, 1, tableItem, scratch, handler, rowSize, int(port))
                : snmpGetTbl(group, &start, 1, tableItem, scratch, handler, rowSize, int(port));
}

const CV_ITEMREF* CSummaryMgt::ViewChanges() const {
    CV_DATABLOCK* block = GetDataBlock();
    if (!block || !block->view) return NULL;
    return block->view->changeList;
}

// Without a marked change, keep is left untouched and FALSE tells the caller not to use it.
BOOL CSummaryMgt::KeepIfMarked(void* keep, const void* record, size_t size) const {
    const CV_ITEMREF* changes = ViewChanges();
    if (!changes || cvItemRefIsEnd(changes[0])) return FALSE;
    memcpy(keep, record, size);
    return TRUE;
}

// The first definition with the item wins. Item 0 never matches, even where a definition carries
// 0, and place is unchanged when the result is false.
bool CSummaryMgt::FindField(const CV_GROUPDEF* const* tables, uint32_t item, FieldPlace* place) {
    for (; *tables; ++tables)
        for (const CV_GROUPDEF* def = *tables; !cvGroupDefIsEnd(*def); ++def)
            if (item != 0 && def->itemId == item) {
                uint32_t type = cvGroupDefType(*def);
                place->offset = def->recordOffset;
                // Only text and octet fields take their size from the definition; other types
                // count as 4 bytes.
                place->size = (type == CVD_STRING || type == CVD_OCTETS) ? def->maxSize : 4;
                return true;
            }
    return false;
}

namespace {
// Values in the response: one per object in every row, one row at least.
uint64_t ValueCount(const CV_RESPONSE* response) {
    // A response with row count 0 still counts as one row. Three rows with last index 4 hold 15
    // values, indexes 0 to 14.
    uint64_t rows = response->rowCount ? response->rowCount : 1;
    return rows * (uint64_t(response->lastValueIndex) + 1);
}
} // namespace

// The bound is tested before errors[index] is read. The values array is not tested here, so
// callers that read a value check it themselves.
bool CSummaryMgt::ValueValid(const CV_RESPONSE* response, uint32_t index) {
    return response->errors && index < ValueCount(response) && response->errors[index] == 0;
}

bool CSummaryMgt::OctetsOfLength(const CV_RESPONSE* response, uint32_t index, uint32_t length) {
    if (!ValueValid(response, index) || !response->values) return false;
    const CV_VALUE& value = response->values[index];
    return (value.syntax == CVV_OCTETS || value.syntax == 0x40) && value.length == length && value.octets;
}

// Syntaxes 0x41 to 0x43 are read as unsigned: a stored -1 counts as 4294967295 there but stays -1
// for CVV_INTEGER. The 64-bit number holds both.
bool CSummaryMgt::IntegerIn(const CV_RESPONSE* response, uint32_t index, int64_t low, int64_t high) {
    if (!ValueValid(response, index) || !response->values) return false;
    const CV_VALUE& value = response->values[index];
    int64_t number;
    if (value.syntax == CVV_INTEGER)
        number = value.intValue;
    else if (value.syntax >= 0x41 && value.syntax <= 0x43)
        number = uint32_t(value.intValue);
    else
        return false;
    return number >= low && number <= high;
}

// Clears the address only when a value arrived without error but is not six octets long; after an
// error the earlier address stays.
void CSummaryMgt::ClearIfNotAddress(const CV_RESPONSE* response, uint32_t index, uint8_t* address) {
    if (ValueValid(response, index) && !OctetsOfLength(response, index, 6)) memset(address, 0, 6);
}

// The field must already hold the decoded octets, since moRootText reads them from there, and a
// second call would format the text itself. A valid value of another length empties the field; a
// failed one leaves it alone.
void CSummaryMgt::DeriveRootText(const CV_RESPONSE* response, uint32_t index, char* field, size_t size) {
    if (OctetsOfLength(response, index, 8))
        moRootText(field, size);
    else if (ValueValid(response, index))
        memset(field, 0, size);
}

// The count suits moTakeMau as subIds: 0, like any count below MO_MAU_SUBIDS, makes it fall back
// to choice 1.
uint32_t CSummaryMgt::OidLength(const CV_RESPONSE* response, uint32_t index) {
    if (!ValueValid(response, index) || !response->values) return 0;
    const CV_VALUE& value = response->values[index];
    return value.syntax == CVV_OID ? value.length : 0;
}

// Guards against a walk that ran past the port: asked for port 4 and answered with 5.1, it is
// false. Only the first row and its first value are checked.
bool CSummaryMgt::RowOfPort(const CV_RESPONSE* response, uint32_t port) {
    return response->status == 0 && response->rowCount > 0 && response->instances &&
           response->instances[0].count >= 1 && response->instances[0].subIds[0] == port &&
           ValueValid(response, 0);
}
