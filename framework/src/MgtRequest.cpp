// The request members of CDataMgt: gets, table reads and walks, polls, sets, response decoding, set
// handlers by sequence number and the set-list builders.
#include <framework/DataMgt.h>

#include <string.h>

#include <memory>

#include "AppAccess.h"

CMgtRequest::CMgtRequest()
    : m_userValue(0), m_owner(NULL), m_handler(NULL), m_groupDef(NULL), m_groupTable(NULL), m_isTable(FALSE),
      m_byRow(FALSE), m_tableItem(0), m_dest(NULL), m_rowSize(0), m_destStart(NULL), m_everyPart(FALSE),
      m_toTheEnd(FALSE) {}

CMgtRequest::~CMgtRequest() {}

namespace {

// The row number itself travels in the pointer argument: row 3 becomes the pointer value 3, which
// must not be dereferenced.
const void* RowNumberInstance(uint32_t row) { return reinterpret_cast<const void*>(uintptr_t(row)); }

// Set word of the automatic and group sets: the item, and 0x08 when the flag is 0.
uint32_t AutoSetWord(uint32_t item, int flag) {
    // The item is cut to 8 bits so that the top byte stays free for the handler number that
    // RegisterSetHandler puts there. Item 5 gives 0x00050000.
    uint32_t word = (item & 0xFF) << 16;
    if (flag == 0) word |= CVQ_NOTFIRST;
    return word;
}

// The change entries that pass keep(), copied into a zero-ended list of their own.
template <class Keep> std::unique_ptr<CV_ITEMREF[]> FilterChanges(const CV_ITEMREF* changes, Keep keep,
                                                                   uint16_t* kept) {
    uint16_t total = CDataMgt::CountEntries(changes);
    // The extra, zeroed entry is the end mark, so the copy is terminated even when every entry
    // passes. A NULL change list counts as empty and yields just that mark.
    std::unique_ptr<CV_ITEMREF[]> out(new CV_ITEMREF[total + 1u]());
    uint16_t n = 0;
    for (uint16_t i = 0; i < total; ++i)
        if (keep(changes[i])) out[n++] = changes[i];
    *kept = n;
    return out;
}

// Releases a builder's arrays when the set has been issued or abandoned.
struct VarListHolder {
    // Both pointers start as NULL so that the destructor has nothing to free when no builder has
    // filled the list.
    CV_VARLIST list = {NULL, NULL};
    ~VarListHolder() { CDataMgt::FreeVarList(&list); }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Gets

uint32_t CDataMgt::IssueGet(IssueMode mode, const CV_GROUPDEF* table, uint32_t kind, const void* instance,
                            uint32_t count, BOOL isTable, uint32_t tableItem, void* dest, uint32_t rowSize,
                            MGT_HANDLER handler, int userValue) {
    CMgtRequest* request = new CMgtRequest;
    ResetStatus();
    HCV_GROUP group = NULL;
    // A group the host refused still goes out: the host answers the request with its error.
    int error = mgmtDefineGroup(&group, table, kind, FrameworkPluginCtx());
    if (error) SetResultCode(uint32_t(error));

    request->m_userValue = userValue;
    request->m_owner = this;
    request->m_handler = handler;
    request->m_groupDef = group;
    request->m_groupTable = table;
    request->m_everyPart = m_handlerEveryPart;
    if (isTable) {
        request->m_isTable = TRUE;
        request->m_byRow = kind == CVG_ROWS;
        request->m_tableItem = tableItem;
        request->m_dest = static_cast<uint8_t*>(dest);
        request->m_destStart = request->m_dest;
        request->m_rowSize = rowSize;
        request->m_toTheEnd = count == 0;
    }
    if (mode == ISSUE_POLL) m_requests.AddTail(request);

    switch (mode) {
    case ISSUE_WAIT:
        return uint32_t(ireqw(m_dataBlock, group, &CDataMgt::getResponseCB, request, instance, count));
    case ISSUE_POLL:
        return uint32_t(ireq_poll(m_dataBlock, group, &CDataMgt::getResponseCB, request, instance, count));
    case ISSUE_ASYNC:
        break;
    }
    return uint32_t(ireq(m_dataBlock, group, &CDataMgt::getResponseCB, request, instance, count));
}

// A scalar read has no instance, a count of 1 and no destination, so its answer goes through
// mgmtDecodeScalars.
uint32_t CDataMgt::snmpGet(const CV_GROUPDEF* table, int userValue, MGT_HANDLER handler) {
    return IssueGet(ISSUE_ASYNC, table, CVG_SCALAR, NULL, 1, FALSE, 0, NULL, 0, handler, userValue);
}

uint32_t CDataMgt::snmpGetW(const CV_GROUPDEF* table, int userValue, MGT_HANDLER handler) {
    return IssueGet(ISSUE_WAIT, table, CVG_SCALAR, NULL, 1, FALSE, 0, NULL, 0, handler, userValue);
}

// With a destination, rows are stored there one after another, rowSize bytes apart, and a rowSize
// of 0 means the size GroupRowSize computes. With a NULL dest the rows go to the table item
// through mgmtDecodeTable. The destination must stay valid until the last part has been answered.
uint32_t CDataMgt::snmpGetRows(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                               void* dest, MGT_HANDLER handler, uint32_t rowSize, int userValue) {
    return IssueGet(ISSUE_ASYNC, table, CVG_ROWS, RowNumberInstance(firstRow), count, TRUE, tableItem, dest,
                    rowSize, handler, userValue);
}

uint32_t CDataMgt::snmpGetRowsW(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                                void* dest, MGT_HANDLER handler, uint32_t rowSize, int userValue) {
    return IssueGet(ISSUE_WAIT, table, CVG_ROWS, RowNumberInstance(firstRow), count, TRUE, tableItem, dest,
                    rowSize, handler, userValue);
}

// A walk starts from an instance instead of a row number. The destination and row size work as in
// snmpGetRows.
uint32_t CDataMgt::snmpGetTbl(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count,
                              uint32_t tableItem, void* dest, MGT_HANDLER handler, uint32_t rowSize,
                              int userValue) {
    return IssueGet(ISSUE_ASYNC, table, CVG_WALK, start, count, TRUE, tableItem, dest, rowSize, handler,
                    userValue);
}

uint32_t CDataMgt::snmpGetTblW(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count,
                               uint32_t tableItem, void* dest, MGT_HANDLER handler, uint32_t rowSize,
                               int userValue) {
    return IssueGet(ISSUE_WAIT, table, CVG_WALK, start, count, TRUE, tableItem, dest, rowSize, handler,
                    userValue);
}

// The request stays in m_requests after an answer, so the same context and handler serve every
// repetition.
uint32_t CDataMgt::snmpPoll(const CV_GROUPDEF* table, MGT_HANDLER handler, int userValue) {
    return IssueGet(ISSUE_POLL, table, CVG_SCALAR, NULL, 1, FALSE, 0, NULL, 0, handler, userValue);
}

// Takes no row size: the 0 passed on makes rows in dest lie GroupRowSize(table) bytes apart, so
// the record layout must match that sum.
uint32_t CDataMgt::snmpPollRows(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                                void* dest, MGT_HANDLER handler, int userValue) {
    return IssueGet(ISSUE_POLL, table, CVG_ROWS, RowNumberInstance(firstRow), count, TRUE, tableItem, dest, 0,
                    handler, userValue);
}

// The walk poll decodes into the table item's elements, so it takes no destination.
uint32_t CDataMgt::snmpPollTbl(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count,
                               uint32_t tableItem, int, MGT_HANDLER handler, int userValue) {
    return IssueGet(ISSUE_POLL, table, CVG_WALK, start, count, TRUE, tableItem, NULL, 0, handler, userValue);
}

// Compares pointers and does not look into the request. The cast merely fits the element type of
// the list.
BOOL CDataMgt::IsPersistent(const CMgtRequest* request) const {
    return m_requests.Find(const_cast<CMgtRequest*>(request)) != NULL;
}

// The group handle is stored in the request, so it has to be freed first. Not for polls, whose
// request is still in m_requests.
void CDataMgt::ReleaseRequest(CMgtRequest* request) {
    mgmtFreeGroup(request->m_groupDef);
    delete request;
}

int CV_CDECL CDataMgt::getResponseCB(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    CMgtRequest* request = static_cast<CMgtRequest*>(user);
    CDataMgt* owner = request->m_owner;
    BOOL decode = TRUE;
    const uint32_t kind = response->flags & CVR_KINDMASK;

    // Status 95 ends the request whatever the last-part bit says, with nothing merged or decoded.
    if (response->status != CVS_NODATA) {
        if (response->flags & CVR_KEEPSTATUS) {
            block->dataStatus |= kind;
            block->result = response->status;
        } else {
            uint32_t result = block->result;
            if (result == CVS_OK)
                result = response->status ? CVS_PARTIAL : CVS_OK;
            else if (result != CVS_PARTIAL)
                result = response->status ? response->status : CVS_PARTIAL;
            block->result = result;
            if (block->dataStatus == CVK_ALLVALID && (kind == CVK_NONEVALID || kind == CVK_SOMEVALID))
                block->dataStatus = CVK_SOMEVALID;
            else if (block->dataStatus == CVK_NONEVALID && (kind == CVK_ALLVALID || kind == CVK_SOMEVALID))
                block->dataStatus = CVK_SOMEVALID;
        }
        if (kind == CVK_NONEVALID) {
            if (block->result == CVS_OK) block->result = CVS_NOVALUES;
            decode = FALSE;
        } else if (kind == CVK_SOMEVALID) {
            block->result = CVS_PARTIAL;
        }

        const BOOL rowsToDest = request->m_isTable && request->m_dest;
        uint32_t rowSize = 0;
        if (rowsToDest) rowSize = request->m_rowSize ? request->m_rowSize : GroupRowSize(request->m_groupTable);
        response->groupDef = request->m_groupTable;

        if (decode) {
            if (rowsToDest) {
                uint8_t* cursor = request->m_dest;
                uint32_t before = rowSize ? uint32_t((request->m_dest - request->m_destStart) / rowSize) : 0;
                uint32_t status =
                    owner->DecodeRows(response, request->m_tableItem, &cursor, rowSize, request->m_byRow,
                                      owner->RowsLeft(request, rowSize), before);
                if (status) block->result = status;
                if (!(response->flags & CVR_LASTPART)) request->m_dest = cursor;
            } else {
                int status = request->m_isTable
                                 ? mgmtDecodeTable(block, response, request->m_tableItem, 1)
                                 : mgmtDecodeScalars(block, response);
                if (status) block->result = uint32_t(status);
            }
        }

        if (!(response->flags & CVR_LASTPART)) {
            // Rows of a part without valid values keep their places in the destination.
            if (!decode && rowsToDest) {
                uint32_t left = owner->RowsLeft(request, rowSize);
                request->m_dest += size_t(response->rowCount < left ? response->rowCount : left) * rowSize;
            }
            if (request->m_everyPart && request->m_handler)
                return owner->InvokeGetHandler(response, request->m_userValue, request->m_handler);
            return 0;
        }
    }

    int result = 0;
    if (request->m_handler) result = owner->InvokeGetHandler(response, request->m_userValue, request->m_handler);
    // Polls stay in the owner's list until it dies, and each repetition writes the same rows again;
    // option 0x08 hands the context to the block.
    if (owner->IsPersistent(request))
        request->m_dest = request->m_destStart;
    else if (!(block->options & CV_OPT_KEEPREQUEST))
        owner->ReleaseRequest(request);
    return result;
}

// A read to the end of the table holds at most the rows of its table item's shape: an agent with more
// rows cannot write past the destination. A read of a count gets the rows it asked for.
uint32_t CDataMgt::RowsLeft(const CMgtRequest* request, uint32_t rowSize) const {
    if (!request->m_toTheEnd) return 0xFFFFFFFFu;
    const CV_ITEMCELL* cell = GetItemCell(request->m_tableItem);
    uint32_t rows = cell ? cvTableRows(cell->status) : 0;
    if (rows == 0 || rowSize == 0) return 0xFFFFFFFFu;
    uint64_t written = uint64_t(request->m_dest - request->m_destStart) / rowSize;
    return written < rows ? uint32_t(rows - written) : 0;
}

uint32_t CDataMgt::DecodeRows(CV_RESPONSE* response, uint32_t tableItem, uint8_t** cursor, uint32_t rowSize,
                              BOOL byRow, uint32_t maxRows, uint32_t rowsBefore) {
    response->valueCursor = response->values;
    response->errorCursor = response->errors;
    response->tableItem = uint16_t(tableItem);
    if (m_itemCount) {
        if (CV_ITEMCELL* cell = GetItemCell(tableItem)) SetRowLength(cvTableColumns(cell->status));
    }
    uint8_t* position = *cursor;
    for (uint32_t i = 0; i < response->rowCount && i < maxRows; ++i) {
        response->rowDestination = position;
        response->decodeRow =
            uint16_t(byRow && m_rowsByInstance ? response->firstRow + i : rowsBefore + i + 1);
        if (mgmtDecodeRow(m_dataBlock, response) == 1) break;
        position += rowSize;
    }
    *cursor = position;
    return response->decodeStatus;
}

// ---------------------------------------------------------------------------------------------------
// Set answers and handlers

int CV_CDECL CDataMgt::setResponseCB(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord) {
    // Unlike a get, a set answer is not merged: the result is overwritten by each answer, while
    // the kind bits accumulate. A table set with several rows therefore ends with the result of
    // the row answered last.
    const uint32_t kind = response->flags & CVR_KINDMASK;
    block->dataStatus |= kind;
    block->result = response->status;
    if (response->status == CVS_OK) {
        // A status of CVS_OK is lowered when the flags report no valid values or only some. Other
        // statuses pass through unchanged.
        if (!(response->flags & CVR_SOMEVALID))
            block->result = CVS_NOVALUES;
        else if (kind == CVK_SOMEVALID)
            block->result = CVS_PARTIAL;
    }
    // The block's status is written before this lookup, so it is kept even when the block no
    // longer has an object, as after mgtFreeCB.
    CDataMgt* owner = FromBlock(block);
    return owner ? owner->InvokeSetHandler(response, requestWord) : 0;
}

// Stores the handler in the slot m_sequence and writes that number into the top byte of the word:
// with sequence 3, 0x00050000 becomes 0x03050000. Without a handler the word is unchanged, and the
// top byte that the callers here leave at 0 means no handler.
void CDataMgt::RegisterSetHandler(uint32_t* word, MGT_HANDLER handler) {
    if (!handler) return;
    m_setHandlers[m_sequence] = handler;
    *word = (*word & 0x00FFFFFFu) | (m_sequence << 24);
    // Runs from 1 to 255 and then back to 1, skipping 0 because that marks a word without handler.
    // After 255 further registrations a slot is overwritten, so a set still unanswered by then
    // would find the newer handler.
    m_sequence = m_sequence >= 255 ? 1 : m_sequence + 1;
}

MGT_HANDLER CDataMgt::LookupSetHandler(uint32_t* word) const {
    // The sequence has to be read before the word is reduced to its item. The slot is not cleared,
    // because the rows of one table set share a word and each answer looks up the same handler.
    uint32_t sequence = cvSetWordSequence(*word);
    *word = cvSetWordItem(*word);
    return sequence ? m_setHandlers[sequence] : NULL;
}

// ---------------------------------------------------------------------------------------------------
// Sets

uint32_t CDataMgt::SendSet(BOOL wait, const CV_VARLIST* list, uint32_t word, const void* instance) {
    // Both ways answer through setResponseCB. The word comes back to it and is the sole link to
    // the handler and item.
    if (wait) return uint32_t(set_reqw(m_dataBlock, list, &CDataMgt::setResponseCB, word, instance));
    return uint32_t(set_req(m_dataBlock, list, &CDataMgt::setResponseCB, word, instance));
}

// Sends a list the caller has built and still owns. The word holds the low bits in bits 0 to 15,
// the item in bits 16 to 23 and the handler number above them.
uint32_t CDataMgt::snmpSet(const CV_VARLIST* list, MGT_HANDLER handler, const void* instance, uint32_t lowBits,
                           uint32_t item) {
    uint32_t word = ((item & 0xFF) << 16) | (lowBits & 0xFFFF);
    // Must precede SendSet, which takes the word by value: a handler number added later would not
    // reach the answer.
    RegisterSetHandler(&word, handler);
    ResetStatus();
    return SendSet(FALSE, list, word, instance);
}

uint32_t CDataMgt::snmpSetW(const CV_VARLIST* list, MGT_HANDLER handler, const void* instance, uint32_t lowBits,
                            uint32_t item) {
    uint32_t word = ((item & 0xFF) << 16) | (lowBits & 0xFFFF);
    RegisterSetHandler(&word, handler);
    ResetStatus();
    return SendSet(TRUE, list, word, instance);
}

// Sends the changed scalars, meaning marks with row 0, in a single set. When no mark qualifies, or
// none matches a sendable object of the table, nothing is sent and 0 is returned, so 0 alone does
// not prove that a set went out.
uint32_t CDataMgt::AutoSet(BOOL wait, const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record,
                           int flag, MGT_HANDLER handler, uint32_t item) {
    uint32_t word = AutoSetWord(item, flag);
    RegisterSetHandler(&word, handler);
    ResetStatus();
    uint16_t kept = 0;
    std::unique_ptr<CV_ITEMREF[]> scalars = FilterChanges(changes, [](CV_ITEMREF r) { return r.row == 0; }, &kept);
    if (!kept) return 0;
    VarListHolder vars;
    if (!BuildVarList(table, scalars.get(), record, &vars.list)) return 0;
    return SendSet(wait, &vars.list, word, NULL);
}

uint32_t CDataMgt::snmpAutoSet(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record, int flag,
                               MGT_HANDLER handler, uint32_t item) {
    return AutoSet(FALSE, table, changes, record, flag, handler, item);
}

uint32_t CDataMgt::snmpAutoSetW(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record,
                                int flag, MGT_HANDLER handler, uint32_t item) {
    return AutoSet(TRUE, table, changes, record, flag, handler, item);
}

// Sends the whole group from the record without looking at change marks. The instance is a pointer
// to an instance or a row number in pointer form, and instanceIsRecord selects the bit that tells
// the host which.
uint32_t CDataMgt::SetGroup(BOOL wait, const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                            const void* instance, int flag, MGT_HANDLER handler, uint32_t item) {
    uint32_t word = AutoSetWord(item, flag);
    RegisterSetHandler(&word, handler);
    word |= instanceIsRecord ? CVQ_BYINSTANCE : CVQ_BYNUMBER;
    ResetStatus();
    VarListHolder vars;
    if (!BuildGroupVarList(table, record, &vars.list)) return 0;
    uint32_t result = SendSet(wait, &vars.list, word, instance);
    // A refused set is also recorded as the result code here, which AutoSet leaves to its caller.
    if (result) SetResultCode(result);
    return result;
}

uint32_t CDataMgt::snmpSetGroup(const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                                const void* instance, int flag, MGT_HANDLER handler, uint32_t item) {
    return SetGroup(FALSE, table, record, instanceIsRecord, instance, flag, handler, item);
}

uint32_t CDataMgt::snmpSetGroupW(const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                                 const void* instance, int flag, MGT_HANDLER handler, uint32_t item) {
    return SetGroup(TRUE, table, record, instanceIsRecord, instance, flag, handler, item);
}

uint32_t CDataMgt::AutoSetTable(BOOL wait, BOOL byInstance, const CV_GROUPDEF* table, const CV_ITEMREF* changes,
                                uint32_t tableItem, const void* rowsBase, uint32_t rowSize,
                                const CV_INSTANCE* instanceBase, int flag, MGT_HANDLER handler,
                                uint32_t item) {
    uint32_t word = AutoSetWord(item, flag);
    RegisterSetHandler(&word, handler);
    word |= byInstance ? CVQ_BYINSTANCE : CVQ_BYNUMBER;
    if (!rowSize) rowSize = GroupRowSize(table);
    ResetStatus();

    uint16_t kept = 0;
    std::unique_ptr<CV_ITEMREF[]> rows =
        FilterChanges(changes, [tableItem](CV_ITEMREF r) { return r.item == tableItem; }, &kept);
    if (!kept) return 0;
    SortByRow(rows.get());

    const uint8_t* base = static_cast<const uint8_t*>(rowsBase);
    std::unique_ptr<CV_ITEMREF[]> run(new CV_ITEMREF[kept + 1u]);
    // A waiting set's answer is in the result code; a later row that goes through must not hide an
    // earlier row's failure.
    uint32_t firstFailure = 0;
    for (uint16_t first = 0; first < kept;) {
        const uint16_t row = rows[first].row;
        uint16_t end = first;
        while (end < kept && rows[end].row == row) ++end;
        // Rows are 1-based; a mark on row 0 names no row record.
        if (row != 0) {
            uint16_t n = 0;
            for (uint16_t i = first; i < end; ++i) run[n++] = rows[i];
            run[n] = CV_ITEMREF{0, 0, 0};
            VarListHolder vars;
            // A row whose marks name none of the group's objects sends nothing; the later rows still go.
            if (BuildVarList(table, run.get(), base + (row - 1u) * rowSize, &vars.list)) {
                const void* instance = byInstance ? static_cast<const void*>(instanceBase + row)
                                                  : RowNumberInstance(row);
                uint32_t result = SendSet(wait, &vars.list, word, instance);
                if (result) {
                    SetResultCode(result);
                    return result;
                }
                if (wait && !firstFailure) firstFailure = GetResultCode();
            }
        }
        first = end;
    }
    if (firstFailure) SetResultCode(firstFailure);
    return 0;
}

// Addresses rows by number, so no instance array is needed.
uint32_t CDataMgt::snmpAutoSetCompactTbl(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                                         const void* rowsBase, uint32_t rowSize, int flag, MGT_HANDLER handler,
                                         uint32_t item) {
    return AutoSetTable(FALSE, FALSE, table, changes, tableItem, rowsBase, rowSize, NULL, flag, handler, item);
}

uint32_t CDataMgt::snmpAutoSetCompactTblW(const CV_GROUPDEF* table, const CV_ITEMREF* changes,
                                          uint32_t tableItem, const void* rowsBase, uint32_t rowSize, int flag,
                                          MGT_HANDLER handler, uint32_t item) {
    return AutoSetTable(TRUE, FALSE, table, changes, tableItem, rowsBase, rowSize, NULL, flag, handler, item);
}

// Addresses rows by instance: instanceBase must reach up to the highest marked row.
uint32_t CDataMgt::snmpAutoSetTbl(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                                  const void* rowsBase, uint32_t rowSize, const CV_INSTANCE* instanceBase,
                                  int flag, MGT_HANDLER handler, uint32_t item) {
    return AutoSetTable(FALSE, TRUE, table, changes, tableItem, rowsBase, rowSize, instanceBase, flag, handler,
                        item);
}

uint32_t CDataMgt::snmpAutoSetTblW(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                                   const void* rowsBase, uint32_t rowSize, const CV_INSTANCE* instanceBase,
                                   int flag, MGT_HANDLER handler, uint32_t item) {
    return AutoSetTable(TRUE, TRUE, table, changes, tableItem, rowsBase, rowSize, instanceBase, flag, handler,
                        item);
}

// ---------------------------------------------------------------------------------------------------
// Forwarders

int CDataMgt::Ireq(HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance, uint32_t count) {
    // The forwarders use the caller's own callback and context. They create no CMgtRequest and do
    // not reset the status, so getResponseCB fits here only with a CMgtRequest as user.
    return ireq(m_dataBlock, group, proc, user, instance, count);
}
int CDataMgt::Ireqw(HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance, uint32_t count) {
    return ireqw(m_dataBlock, group, proc, user, instance, count);
}
int CDataMgt::SetReq(const CV_VARLIST* list, CV_SETRESPONSEPROC proc, uint32_t word, const void* instance) {
    return set_req(m_dataBlock, list, proc, word, instance);
}
int CDataMgt::SetReqw(const CV_VARLIST* list, CV_SETRESPONSEPROC proc, uint32_t word, const void* instance) {
    return set_reqw(m_dataBlock, list, proc, word, instance);
}
int CDataMgt::DecodeScalars(CV_RESPONSE* response) { return mgmtDecodeScalars(m_dataBlock, response); }
int CDataMgt::DecodeTable(CV_RESPONSE* response, uint32_t tableItem, int flag) {
    return mgmtDecodeTable(m_dataBlock, response, tableItem, flag);
}

// ---------------------------------------------------------------------------------------------------
// Set lists

namespace {

// Fills one value from the record for an integer or string entry; other types send nothing.
bool FillValue(const CV_GROUPDEF& def, const uint8_t* record, CV_VALUE* value) {
    // The record must follow the layout the definition describes, as the field is found purely by
    // its offset.
    const uint8_t* field = record + def.recordOffset;
    switch (cvGroupDefType(def)) {
    case CVD_INTEGER:
    case CVD_ENUM:
        value->syntax = CVV_INTEGER;
        // Copied bytewise because the field may not be aligned for an integer within the record.
        memcpy(&value->intValue, field, sizeof value->intValue);
        return true;
    case CVD_STRING: {
        // The field may be full without a NUL: its length never runs past the field.
        size_t length = strnlen(reinterpret_cast<const char*>(field), def.maxSize);
        value->syntax = CVV_OCTETS;
        // The length field has 16 bits. Without the limit a length of 0x10000 would be cut to 0.
        value->length = uint16_t(length > 0xFFFF ? 0xFFFF : length);
        // Points into the record instead of copying, so the record must outlive the use of the
        // list.
        value->octets = field;
        return true;
    }
    default:
        return false;
    }
}

// Allocates a list with room for capacity variables and the closing NULL name.
void AllocVarList(CV_VARLIST* list, uint32_t capacity) {
    // Held by a smart pointer until the second allocation has succeeded, so an exception there
    // does not leak the names. Arrays already in the list are not freed, so it must come in empty.
    std::unique_ptr<const char*[]> names(new const char*[capacity + 1]());
    list->values = new CV_VALUE[capacity + 1]();
    list->names = names.release();
}

} // namespace

// Builds the variables for the marked objects and returns how many there are. The arrays are
// allocated even when that is 0, so the caller must pass the list to FreeVarList in either case.
uint32_t CDataMgt::BuildVarList(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record,
                                CV_VARLIST* list) {
    if (!list) return CVS_NOSETLIST;
    const uint32_t capacity = CountEntries(changes);
    AllocVarList(list, capacity);
    const uint8_t* rec = static_cast<const uint8_t*>(record);
    uint32_t n = 0;
    for (uint32_t c = 0; c < capacity && n < capacity; ++c) {
        // A table mark names its object by column, a scalar mark by item; either is compared with
        // itemId. A key of 0 names no object.
        const uint32_t key = changes[c].row ? changes[c].column : changes[c].item;
        if (key == 0) continue;
        // The search goes on after a match, so one mark can add several definitions with the same
        // itemId. The test against capacity keeps that within the arrays.
        for (const CV_GROUPDEF* def = table; !cvGroupDefIsEnd(*def) && n < capacity; ++def) {
            if (def->itemId != key) continue;
            // n advances only when a value was filled, so names and values stay paired and without
            // gaps, and a skipped slot is used by the next object.
            if (FillValue(*def, rec, &list->values[n])) list->names[n++] = def->objectName;
        }
    }
    list->names[n] = NULL;
    return n;
}

// Takes the objects in table order. Entries of other types are left out, so the count returned can
// be below the size of the table.
uint32_t CDataMgt::BuildGroupVarList(const CV_GROUPDEF* table, const void* record, CV_VARLIST* list) {
    if (!list) return CVS_NOSETLIST;
    const uint32_t capacity = cvGroupDefCount(table);
    AllocVarList(list, capacity);
    const uint8_t* rec = static_cast<const uint8_t*>(record);
    uint32_t n = 0;
    for (uint32_t i = 0; i < capacity; ++i)
        if (FillValue(table[i], rec, &list->values[n])) list->names[n++] = table[i].objectName;
    list->names[n] = NULL;
    return n;
}

// Frees the two arrays but not the names or octets they point to, which belong to the table and
// the record. Clearing the pointers makes a second call harmless.
void CDataMgt::FreeVarList(CV_VARLIST* list) {
    if (!list) return;
    delete[] list->names;
    delete[] list->values;
    list->names = NULL;
    list->values = NULL;
}

// A NULL list counts as empty. The limit of 0xFFFF keeps the 16-bit counter from wrapping to 0 and
// counting on without end.
uint16_t CDataMgt::CountEntries(const uint32_t* list) {
    uint16_t n = 0;
    if (list)
        while (list[n] != 0 && n < 0xFFFF) ++n;
    return n;
}

uint16_t CDataMgt::CountEntries(const CV_ITEMREF* list) {
    uint16_t n = 0;
    if (list)
        while (!cvItemRefIsEnd(list[n]) && n < 0xFFFF) ++n;
    return n;
}

// Stable insertion sort by ascending row; change lists are short.
uint16_t CDataMgt::SortByRow(CV_ITEMREF* list) {
    uint16_t n = CountEntries(list);
    for (uint16_t i = 1; i < n; ++i) {
        CV_ITEMREF entry = list[i];
        uint16_t j = i;
        // The strict comparison keeps marks of the same row in their original order.
        for (; j > 0 && list[j - 1].row > entry.row; --j) list[j] = list[j - 1];
        list[j] = entry;
    }
    return n;
}

// Adds up the field sizes without any padding: fields of 4, 16 and 4 bytes give 24. A record type
// with gaps between its fields needs an explicit row size instead. A NULL table gives 0.
uint32_t CDataMgt::GroupRowSize(const CV_GROUPDEF* table) {
    uint32_t size = 0;
    if (table)
        for (const CV_GROUPDEF* def = table; !cvGroupDefIsEnd(*def); ++def) size += def->maxSize;
    return size;
}
