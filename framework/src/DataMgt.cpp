// CDataMgt: construction and binding, block access, item cells, ends of host calls and reports.
#include <framework/DataMgt.h>

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "AppAccess.h"

namespace {

// Ties one C++ object to one skmgmt data block and manages the item cells the block shows. The
// constructors put the object's address in the block's user word, and FromBlock turns it back into
// the object when the host calls in. Most accessors go straight through m_dataBlock and do
// nothing, or answer 0 or NULL, when there is no block. The cells come either from AllocItemCells,
// which owns them and their element arrays, or from a caller through SetItemCells; comparing the
// block's cells pointer with m_ownCells tells which array is in use. The default operations set
// the data status first and then notify the view, with this one zero entry as the change list.
const CV_ITEMREF kEmptyChangeList[1] = {{0, 0, 0}};

// Formats the way the log sinks expect, without a bound on the caller's text.
std::string FormatReport(const char* format, const char* text, int status, int dataStatus, bool withData) {
    // The first call only measures: snprintf with a NULL buffer of size 0 returns the length
    // without the terminator. The data status is passed only when the format has a third
    // conversion for it.
    int n = withData ? snprintf(NULL, 0, format, text, status, dataStatus) : snprintf(NULL, 0, format, text, status);
    if (n < 0) return std::string();
    // One extra byte holds the terminator snprintf writes, and the resize below drops it again.
    // With text "x" and status 5 the set format gives 17 characters, so the buffer is 18 bytes and
    // the result 17.
    std::string out(size_t(n) + 1, '\0');
    if (withData)
        snprintf(&out[0], out.size(), format, text, status, dataStatus);
    else
        snprintf(&out[0], out.size(), format, text, status);
    out.resize(size_t(n));
    return out;
}

} // namespace

CDataMgt::CDataMgt(int viewId, const CV_DATACLASS* dataClass)
    : m_dataBlock(NULL), m_itemCount(0), m_recordSize(0), m_rowsByInstance(FALSE), m_handlerEveryPart(FALSE),
      m_setHandlers(), m_sequence(1), m_ownCells(NULL), m_elementCounts(NULL), m_suppliedCellCount(0) {
    if (!dataClass) dataClass = FrameworkDataClass(viewId);
    m_dataBlock = mgmtCreateData(FrameworkPluginCtx(), dataClass, uint32_t(uintptr_t(this)));
    InitDataBlock();
}

CDataMgt::CDataMgt(CV_DATABLOCK* block, int viewId, const CV_DATACLASS* dataClass)
    : m_dataBlock(block), m_itemCount(0), m_recordSize(0), m_rowsByInstance(FALSE), m_handlerEveryPart(FALSE),
      m_setHandlers(), m_sequence(1), m_ownCells(NULL), m_elementCounts(NULL), m_suppliedCellCount(0) {
    if (!dataClass) dataClass = FrameworkDataClass(viewId);
    if (m_dataBlock) mgmtAttachData(m_dataBlock, dataClass, uint32_t(uintptr_t(this)));
    InitDataBlock();
}

// The block itself is not freed here. It must still exist at this point if cells were allocated,
// because FreeOwnCells looks at the block's cells pointer and may clear it.
CDataMgt::~CDataMgt() {
    while (!m_requests.IsEmpty()) {
        CMgtRequest* request = static_cast<CMgtRequest*>(m_requests.RemoveHead());
        // The group handle is stored in the request, so it has to be freed before the request is
        // deleted.
        mgmtFreeGroup(request->m_groupDef);
        delete request;
    }
    FreeOwnCells();
}

// The user word is cast without a check, so the block must be one whose user word a constructor of
// this class has set.
CDataMgt* CDataMgt::FromBlock(CV_DATABLOCK* block) {
    return block ? reinterpret_cast<CDataMgt*>(uintptr_t(block->userWord)) : NULL;
}

// Also runs for an attached block, whose earlier hook, current record and two cleared words are
// lost; its cells, data status and options are left as they were.
void CDataMgt::InitDataBlock() {
    if (!m_dataBlock) return;
    m_dataBlock->hook = &CDataMgt::blockCallbackCB;
    m_dataBlock->cleared5C = 0;
    m_dataBlock->cleared60 = 0;
    m_dataBlock->curRecord = NULL;
}

int CV_CDECL CDataMgt::blockCallbackCB(int a, CV_DATABLOCK* block, int b) {
    CDataMgt* self = FromBlock(block);
    return self ? self->OnBlockCallback(a, b) : 0;
}

// ---------------------------------------------------------------------------------------------------
// Default operations

int CDataMgt::mgtInit() {
    // The status goes into the block before the notification, so that whoever reads the block in
    // response already finds it.
    SetDataStatus(CVK_ALLVALID);
    NotifyView(CVS_OK, kEmptyChangeList);
    return 0;
}

int CDataMgt::mgtRefresh() {
    SetDataStatus(CVK_ALLVALID);
    NotifyView(CVS_OK, kEmptyChangeList);
    return 0;
}

// These defaults answer 0 and report nothing back: an override that does real work has to call
// FinishSet or FinishAction itself.
int CDataMgt::mgtSet(CV_ITEMREF*) { return 0; }
int CDataMgt::mgtAction(int) { return 0; }
int CDataMgt::mgtFree() { return 0; }
int CDataMgt::mgtExtra(int, int) { return 0; }

int CDataMgt::InvokeGetHandler(CV_RESPONSE* response, int userValue, MGT_HANDLER handler) {
    return handler ? (this->*handler)(response, userValue) : 0;
}

int CDataMgt::InvokeSetHandler(CV_RESPONSE* response, uint32_t requestWord) {
    // The lookup gets the address of the local copy, so the handler receives the word as the
    // lookup left it while the caller's word stays unchanged.
    MGT_HANDLER handler = LookupSetHandler(&requestWord);
    return handler ? (this->*handler)(response, int(requestWord)) : 0;
}

int CDataMgt::OnBlockCallback(int, int) { return 0; }

// The log line is skipped for a NULL or empty text, but the notification is still sent when asked
// for. The finished report goes to the log as a "%s" argument, so percent signs in the text are
// not taken as conversions.
void CDataMgt::ReportGetError(uint32_t status, BOOL notify, int, const char* text) {
    if (text && *text)
        mgmtLogError("%s", FormatReport(" %s -> Status = %d, Data status = %d", text, int(status),
                                        int(GetDataStatus()), true)
                               .c_str());
    if (notify) NotifyView(status, kEmptyChangeList);
}

void CDataMgt::ReportSetError(uint32_t status, BOOL notify, int, const char* text) {
    if (text && *text)
        mgmtLogError("%s", FormatReport(" %s -> Status = %d ", text, int(status), 0, false).c_str());
    // Reports the set as final, so a caller that expects more set responses should pass notify as
    // FALSE.
    if (notify) FinishSet(status, TRUE);
}

// ---------------------------------------------------------------------------------------------------
// Block access; without a block the getters answer 0 and the setters do nothing.

uint8_t CDataMgt::GetSlot() const { return m_dataBlock ? m_dataBlock->slot : 0; }
uint8_t CDataMgt::GetPort() const { return m_dataBlock ? m_dataBlock->port : 0; }
uint8_t CDataMgt::GetTypeId() const { return m_dataBlock ? m_dataBlock->typeId : 0; }
uint8_t CDataMgt::GetHostByte() const { return m_dataBlock ? m_dataBlock->hostByte : 0; }
void CDataMgt::SetSlot(uint8_t slot) {
    if (m_dataBlock) m_dataBlock->slot = slot;
}
void* CDataMgt::GetCurrentRecord() const { return m_dataBlock ? m_dataBlock->curRecord : NULL; }
void CDataMgt::SetCurrentRecord(void* record) {
    if (m_dataBlock) m_dataBlock->curRecord = record;
}
CV_ITEMCELL* CDataMgt::GetItemCells() const { return m_dataBlock ? m_dataBlock->cells : NULL; }
// Swaps the pointer without freeing cells made by AllocItemCells; those stay allocated until the
// next successful AllocItemCells or the destructor. The supplied array stays the caller's to free.
void CDataMgt::SetItemCells(CV_ITEMCELL* cells, uint32_t count) {
    if (!m_dataBlock) return;
    m_dataBlock->cells = cells;
    m_suppliedCellCount = count;
}
// The count follows whichever array is installed: 5 after AllocItemCells(5), 3 after
// SetItemCells(p, 3), and 0 after SetItemCells(p), which turns off the upper check in GetItemCell.
uint32_t CDataMgt::GetItemCellCount() const {
    if (!m_dataBlock || !m_dataBlock->cells) return 0;
    return m_dataBlock->cells == m_ownCells ? m_itemCount : m_suppliedCellCount;
}
uint32_t CDataMgt::GetDataStatus() const { return m_dataBlock ? m_dataBlock->dataStatus : 0; }
void CDataMgt::SetDataStatus(uint32_t status) {
    if (m_dataBlock) m_dataBlock->dataStatus = status;
}
uint32_t CDataMgt::GetResultCode() const { return m_dataBlock ? m_dataBlock->result : 0; }
void CDataMgt::SetResultCode(uint32_t code) {
    if (m_dataBlock) m_dataBlock->result = code;
}
void CDataMgt::ResetStatus() {
    SetResultCode(CVS_OK);
    SetDataStatus(0);
}
void CDataMgt::SetRowLength(uint32_t length) {
    if (m_dataBlock) m_dataBlock->rowLength = length;
}
uint32_t CDataMgt::GetOptions() const { return m_dataBlock ? m_dataBlock->options : 0; }
void CDataMgt::SetOptions(uint32_t options) {
    if (m_dataBlock) m_dataBlock->options = options;
}
uint32_t CDataMgt::GetWord5C() const { return m_dataBlock ? m_dataBlock->cleared5C : 0; }
void CDataMgt::SetWord5C(uint32_t value) {
    if (m_dataBlock) m_dataBlock->cleared5C = value;
}
uint32_t CDataMgt::GetWord60() const { return m_dataBlock ? m_dataBlock->cleared60 : 0; }
void CDataMgt::SetWord60(uint32_t value) {
    if (m_dataBlock) m_dataBlock->cleared60 = value;
}
CV_AGENT* CDataMgt::GetAgent() const { return m_dataBlock ? m_dataBlock->agent : NULL; }
void CDataMgt::SetAgentAddress(const uint8_t address[4]) {
    if (m_dataBlock) memcpy(m_dataBlock->addressOverride, address, 4);
}
// Keeps the pointer and makes no copy, so the string must live as long as the block may use it.
// NULL removes the override.
void CDataMgt::SetAgentCommunity(const char* community) {
    if (m_dataBlock) m_dataBlock->communityOverride = community;
}

void CDataMgt::GetAgentAddress(uint8_t address[4]) const {
    if (!m_dataBlock) return;
    if (m_dataBlock->addressOverride[0] != 0) {
        memcpy(address, m_dataBlock->addressOverride, 4);
    } else if (m_dataBlock->agent) {
        memcpy(address, m_dataBlock->agent->address, 4);
    } else if (CV_AGENT* agent = mgmtGetAgent(m_dataBlock->slot, mgmtGetDatabase())) {
        memcpy(address, agent->address, 4);
    }
}

const char* CDataMgt::GetAgentCommunity() const {
    if (!m_dataBlock) return NULL;
    if (m_dataBlock->communityOverride) return m_dataBlock->communityOverride;
    if (m_dataBlock->agent) return m_dataBlock->agent->community;
    CV_AGENT* agent = mgmtGetAgent(m_dataBlock->slot, mgmtGetDatabase());
    return agent ? agent->community : NULL;
}

CV_DATABASE* CDataMgt::GetDatabase() const {
    if (m_dataBlock && m_dataBlock->database) return m_dataBlock->database;
    return mgmtGetDatabase();
}

BOOL CDataMgt::IsChassisType(uint32_t type) const {
    CV_DATABASE* db = GetDatabase();
    return db && db->chassis && db->chassis->type == type;
}

uint32_t CDataMgt::GetDatabaseAttribute() const {
    CV_DATABASE* db = GetDatabase();
    return db ? db->attribute : 0;
}

uint32_t CDataMgt::GetSlotSubType() const {
    CV_DATABASE* db = GetDatabase();
    CV_SLOT* slot = db ? cvChassisSlot(db->chassis, GetSlot()) : NULL;
    return slot ? slot->subType : 0;
}

// A size of 0 leaves the record's contents alone here and also makes ClearRecord skip it later.
void CDataMgt::SetRecord(void* record, uint32_t size) {
    if (record && size) memset(record, 0, size);
    SetCurrentRecord(record);
    m_recordSize = size;
}

// Items and columns are ignored, so two different references in the same row compare as 0; rows 3
// and 5 give -1.
int CDataMgt::CompareItemRefRow(CV_ITEMREF a, CV_ITEMREF b) {
    if (a.row < b.row) return -1;
    return a.row > b.row ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Ends of host calls

int CDataMgt::NotifyView(uint32_t status, const CV_ITEMREF* changes) {
    return m_dataBlock ? mgmtDataReady(m_dataBlock, status, changes ? changes : kEmptyChangeList) : 0;
}

int CDataMgt::FinishSet(uint32_t status, BOOL final) {
    return m_dataBlock ? mgmtSetDone(m_dataBlock, status, final) : 0;
}

int CDataMgt::FinishAction(uint32_t status, BOOL final) {
    return m_dataBlock ? mgmtActionDone(m_dataBlock, status, final) : 0;
}

int CDataMgt::NotifyBlock() { return m_dataBlock ? mgmtNotifyBlock(m_dataBlock) : 0; }

// ---------------------------------------------------------------------------------------------------
// Item cells

uint32_t CDataMgt::AllocItemCells(uint32_t count) {
    // The new arrays are complete before the old ones are released, so CVS_NOMEMORY leaves the
    // existing cells in use. A count of 0 just drops the own cells and leaves the block without
    // any.
    if (!m_dataBlock) return CVS_FAILED;
    CV_ITEMCELL* cells = NULL;
    uint32_t* elementCounts = NULL;
    if (count) {
        cells = new (std::nothrow) CV_ITEMCELL[count];
        // The parentheses zero the counts, which marks each cell as having no element array yet.
        elementCounts = new (std::nothrow) uint32_t[count]();
        if (!cells || !elementCounts) {
            delete[] cells;
            delete[] elementCounts;
            return CVS_NOMEMORY;
        }
        for (uint32_t i = 0; i < count; ++i) cells[i] = CV_ITEMCELL{CVI_FRESH, 0};
    }
    // Must run before the members are overwritten, because it walks the old array using the old
    // m_itemCount.
    FreeOwnCells();
    m_ownCells = cells;
    m_elementCounts = elementCounts;
    m_itemCount = count;
    m_dataBlock->cells = cells;
    return CVS_OK;
}

uint32_t CDataMgt::AllocTableItems(uint32_t item, uint32_t rows, uint32_t columns) {
    // Element arrays hang only off cells allocated here, which the destructor frees with them.
    if (!m_dataBlock || !m_ownCells || m_dataBlock->cells != m_ownCells || item < 1 || item > m_itemCount)
        return CVS_FAILED;
    uint32_t count = rows * columns;
    CV_ITEMCELL* elements = NULL;
    if (count) {
        elements = new (std::nothrow) CV_ITEMCELL[count];
        if (!elements) return CVS_NOMEMORY;
        for (uint32_t i = 0; i < count; ++i) elements[i] = CV_ITEMCELL{CVI_FRESH, 0};
    }
    CV_ITEMCELL& cell = m_ownCells[item - 1];
    // The old elements go only after the new allocation has succeeded. A cell that had none holds
    // 0, which makes this delete a no-op.
    delete[] reinterpret_cast<CV_ITEMCELL*>(uintptr_t(cell.value));
    cell.value = uint32_t(uintptr_t(elements));
    // Packs the shape as rows in the top byte, columns in the next and the element count in the
    // low 16 bits: 10 rows of 4 give 0x0A040028. With 300 rows the top byte keeps only 44, which
    // is why the full count is also stored in m_elementCounts.
    cell.status = (rows << 24) | ((columns & 0xFF) << 16) | (count & 0xFFFF);
    m_elementCounts[item - 1] = count;
    return CVS_OK;
}

// Treats a non-zero value in an own cell as an element array from AllocTableItems, so nothing else
// may be stored there. The block's pointer is cleared only if it still shows this array; a
// supplied one stays installed.
void CDataMgt::FreeOwnCells() {
    if (!m_ownCells) return;
    for (uint32_t i = 0; i < m_itemCount; ++i)
        if (m_ownCells[i].value) delete[] reinterpret_cast<CV_ITEMCELL*>(uintptr_t(m_ownCells[i].value));
    if (m_dataBlock && m_dataBlock->cells == m_ownCells) m_dataBlock->cells = NULL;
    delete[] m_ownCells;
    delete[] m_elementCounts;
    m_ownCells = NULL;
    m_elementCounts = NULL;
    m_itemCount = 0;
}

CV_ITEMCELL* CDataMgt::GetItemCell(uint32_t item) const {
    CV_ITEMCELL* cells = GetItemCells();
    if (!cells || item < 1) return NULL;
    uint32_t count = GetItemCellCount();
    if (count && item > count) return NULL;
    return &cells[item - 1];
}

// How many element cells the table item's array holds: what was allocated here, else the shape in the
// cell's status; 0 when the status carries no shape (a subclass's own zero-filled array).
uint32_t CDataMgt::ElementBound(uint32_t item, const CV_ITEMCELL* cell) const {
    // The stored count is preferred because it is not cut to the width of the status fields. The
    // item must be at least 1, which GetItemCell has already ensured for GetTableElement.
    if (m_ownCells && cell == &m_ownCells[item - 1] && m_elementCounts[item - 1]) return m_elementCounts[item - 1];
    return cvTableRows(cell->status) * cvTableColumns(cell->status);
}

CV_ITEMCELL* CDataMgt::ElementOf(const CV_ITEMCELL* cell, CV_ITEMREF ref, uint32_t rowLength, uint32_t bound) {
    if (!cell || !cell->value) return NULL;
    if (ref.row < 1 || ref.column < 1 || ref.column > rowLength) return NULL;
    // 64 bits: a long row length cannot wrap the index back into the array.
    uint64_t index = uint64_t(rowLength) * (ref.row - 1u) + (ref.column - 1u);
    if ((bound && index >= bound) || index > 0xFFFFFFFFu) return NULL;
    return reinterpret_cast<CV_ITEMCELL*>(uintptr_t(cell->value)) + index;
}

CV_ITEMCELL* CDataMgt::GetTableElement(CV_ITEMREF ref, uint32_t rowLength) const {
    CV_ITEMCELL* cell = GetItemCell(ref.item);
    return cell ? ElementOf(cell, ref, rowLength, ElementBound(ref.item, cell)) : NULL;
}

void CDataMgt::SetItemFlags(uint32_t bits, uint32_t item) {
    // Only the low byte of item counts, so 0x102 addresses item 2. CVI_HOSTBIT is masked out and
    // cannot be set through this call.
    if (CV_ITEMCELL* cell = GetItemCell(item & 0xFF)) cell->status |= bits & ~CVI_HOSTBIT;
}

void CDataMgt::ClearItemFlags(uint32_t bits, uint32_t item) {
    if (CV_ITEMCELL* cell = GetItemCell(item & 0xFF)) cell->status &= ~bits;
}

void CDataMgt::SetTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength) {
    if (CV_ITEMCELL* element = GetTableElement(ref, rowLength)) element->status |= bits;
}

void CDataMgt::ClearTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength) {
    if (CV_ITEMCELL* element = GetTableElement(ref, rowLength)) element->status &= ~bits;
}

void CDataMgt::ClearRecord() {
    // The size is the one last given to SetRecord. SetCurrentRecord changes the pointer but not
    // the size, so a record installed that way must be at least as large.
    if (m_recordSize && GetCurrentRecord()) memset(GetCurrentRecord(), 0, m_recordSize);
    if (m_itemCount) ResetItemStatus();
}

void CDataMgt::ResetItemStatus() {
    // Works on the own cells even while the block shows a supplied array, and leaves supplied
    // cells untouched.
    if (!m_ownCells) return;
    for (uint32_t i = 0; i < m_itemCount; ++i) {
        CV_ITEMCELL& cell = m_ownCells[i];
        // A plain cell's status can simply be overwritten, but a table cell's status holds its
        // shape, so there the elements are reset instead.
        if (!cell.value) {
            cell.status = CVI_FRESH;
            continue;
        }
        uint32_t count = cvTableElements(cell.status);
        // Keeps the loop inside the allocated array should the status report more elements than
        // were made.
        if (m_elementCounts[i] && count > m_elementCounts[i]) count = m_elementCounts[i];
        CV_ITEMCELL* elements = reinterpret_cast<CV_ITEMCELL*>(uintptr_t(cell.value));
        for (uint32_t e = 0; e < count; ++e) elements[e].status = CVI_FRESH;
    }
}
