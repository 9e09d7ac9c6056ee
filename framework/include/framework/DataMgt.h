// CDataMgt: the plug-in side of one view's data block, and CMgtRequest, the context of one get or poll.
//
// The constructor has skmgmt create the block with the framework's data class and this object as the
// block's user word, so the host's data callbacks (init, refresh, set, action, free) reach the virtual
// mgt* operations. The framework's free callback deletes the object.
#pragma once

#include <afx.h>

#include <hostapi/hostapi.h>

class CDataMgt;

// A response handler: a member function of a CDataMgt subclass taking (response, value), where value is
// the request's user value (gets) or the item id carried in the request word (sets). Make one with
// MgtHandler(&MyMgt::OnInfo); the framework calls it on the object that issued the request.
typedef int (CDataMgt::*MGT_HANDLER)(CV_RESPONSE* response, int value);

template <class T> inline MGT_HANDLER MgtHandler(int (T::*handler)(CV_RESPONSE*, int)) {
    return static_cast<MGT_HANDLER>(handler);
}

// Context of one get or repeating get; freed after the last response part, or kept in the owner's
// request list (polls) until the owner dies.
class CMgtRequest : public CObject {
public:
    CMgtRequest();
    ~CMgtRequest() override;

    int m_userValue;
    CDataMgt* m_owner;
    MGT_HANDLER m_handler;
    HCV_GROUP m_groupDef;
    const CV_GROUPDEF* m_groupTable;
    BOOL m_isTable;
    BOOL m_byRow;
    uint32_t m_tableItem;
    uint8_t* m_dest;
    uint32_t m_rowSize;
    uint8_t* m_destStart; // where a poll's rows start again on each repetition
    BOOL m_everyPart;     // the handler sees every part of the answer, not only the last
    BOOL m_toTheEnd;      // a table read of count 0: as many rows as the agent has
};

class CDataMgt : public CObject {
public:
    // Creates the view's block through mgmtCreateData; dataClass NULL means the application's
    // GetDataClass (viewId). When the host gives no block, GetDataBlock answers NULL and the object
    // touches no block (the application then discards it).
    CDataMgt(int viewId, const CV_DATACLASS* dataClass = NULL);
    // Binds an existing block with mgmtAttachData.
    CDataMgt(CV_DATABLOCK* block, int viewId, const CV_DATACLASS* dataClass = NULL);
    ~CDataMgt() override;

    // The data object behind a block of this framework (its user word), or NULL.
    static CDataMgt* FromBlock(CV_DATABLOCK* block);

    // Host data callbacks
    virtual int mgtInit();
    virtual int mgtRefresh();
    virtual int mgtSet(CV_ITEMREF* changes);
    virtual int mgtAction(int code);
    virtual int mgtFree();
    virtual int mgtExtra(int a, int b);
    // Both call the handler on this object; subclasses may override them to dispatch differently.
    virtual int InvokeGetHandler(CV_RESPONSE* response, int userValue, MGT_HANDLER handler);
    virtual int InvokeSetHandler(CV_RESPONSE* response, uint32_t requestWord);
    virtual int OnBlockCallback(int a, int b);
    virtual void ReportGetError(uint32_t status, BOOL notify, int notRead, const char* text);
    virtual void ReportSetError(uint32_t status, BOOL notify, int notRead, const char* text);

    // Block access
    CV_DATABLOCK* GetDataBlock() const { return m_dataBlock; }
    uint8_t GetSlot() const;
    uint8_t GetPort() const;
    uint8_t GetTypeId() const;
    uint8_t GetHostByte() const;
    void SetSlot(uint8_t slot);
    void* GetCurrentRecord() const;
    void SetCurrentRecord(void* record);
    CV_ITEMCELL* GetItemCells() const;
    // count, when given, bounds the item-cell accessors for a cell array the subclass supplies.
    void SetItemCells(CV_ITEMCELL* cells, uint32_t count = 0);
    uint32_t GetItemCellCount() const; // 0 = not known
    uint32_t GetDataStatus() const;
    void SetDataStatus(uint32_t status);
    uint32_t GetResultCode() const;
    void SetResultCode(uint32_t code);
    void ResetStatus();
    void SetRowLength(uint32_t length);
    void SetRowsByInstance(BOOL byInstance) { m_rowsByInstance = byInstance; }
    // Requests issued while this is TRUE call their handler for every part of an answer split into
    // parts (the last one carries CVR_LASTPART), so a handler that reads the rows itself sees them all.
    void SetHandlerEveryPart(BOOL everyPart) { m_handlerEveryPart = everyPart; }
    uint32_t GetOptions() const;
    void SetOptions(uint32_t options);
    uint32_t GetWord5C() const;
    void SetWord5C(uint32_t value);
    uint32_t GetWord60() const;
    void SetWord60(uint32_t value);
    CV_AGENT* GetAgent() const;
    void SetAgentAddress(const uint8_t address[4]);
    void SetAgentCommunity(const char* community);
    void GetAgentAddress(uint8_t address[4]) const;
    const char* GetAgentCommunity() const;
    // The block's database, else the host's; NULL when there is none.
    CV_DATABASE* GetDatabase() const;
    BOOL IsChassisType(uint32_t type) const;
    uint32_t GetDatabaseAttribute() const;
    uint32_t GetSlotSubType() const;
    // Zeroes size bytes of record and makes it the current record.
    void SetRecord(void* record, uint32_t size);
    // Orders two references by row: -1, 0 or 1.
    static int CompareItemRefRow(CV_ITEMREF a, CV_ITEMREF b);

    // Ends of host calls
    int NotifyView(uint32_t status, const CV_ITEMREF* changes);
    int FinishSet(uint32_t status, BOOL final);
    int FinishAction(uint32_t status, BOOL final);
    int NotifyBlock();

    // Item cells (item id n is cell n-1)
    uint32_t AllocItemCells(uint32_t count);
    uint32_t AllocTableItems(uint32_t item, uint32_t rows, uint32_t columns);
    CV_ITEMCELL* GetItemCell(uint32_t item) const;
    CV_ITEMCELL* GetTableElement(CV_ITEMREF ref, uint32_t rowLength) const;
    // Element (row-1) x rowLength + (column-1) of a table cell's array, or NULL when the row or column
    // is outside the row length or the element beyond bound (0 = no bound known).
    static CV_ITEMCELL* ElementOf(const CV_ITEMCELL* cell, CV_ITEMREF ref, uint32_t rowLength, uint32_t bound);
    void SetItemFlags(uint32_t bits, uint32_t item);
    void ClearItemFlags(uint32_t bits, uint32_t item);
    void SetTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength);
    void ClearTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength);
    void ClearRecord();
    void ResetItemStatus();

    // Requests. Results: 0 = issued (or nothing to send), else the host's error. For the waiting forms
    // a zero result with a non-zero GetResultCode is a failure of the request.
    uint32_t snmpGet(const CV_GROUPDEF* table, int userValue = 0, MGT_HANDLER handler = NULL);
    uint32_t snmpGetW(const CV_GROUPDEF* table, int userValue = 0, MGT_HANDLER handler = NULL);
    uint32_t snmpGetRows(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                         void* dest, MGT_HANDLER handler = NULL, uint32_t rowSize = 0, int userValue = 0);
    uint32_t snmpGetRowsW(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                          void* dest, MGT_HANDLER handler = NULL, uint32_t rowSize = 0, int userValue = 0);
    uint32_t snmpGetTbl(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count, uint32_t tableItem,
                        void* dest, MGT_HANDLER handler = NULL, uint32_t rowSize = 0, int userValue = 0);
    uint32_t snmpGetTblW(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count, uint32_t tableItem,
                         void* dest, MGT_HANDLER handler = NULL, uint32_t rowSize = 0, int userValue = 0);
    uint32_t snmpPoll(const CV_GROUPDEF* table, MGT_HANDLER handler = NULL, int userValue = 0);
    uint32_t snmpPollRows(const CV_GROUPDEF* table, uint32_t firstRow, uint32_t count, uint32_t tableItem,
                          void* dest, MGT_HANDLER handler = NULL, int userValue = 0);
    uint32_t snmpPollTbl(const CV_GROUPDEF* table, const CV_INSTANCE* start, uint32_t count, uint32_t tableItem,
                         int notRead, MGT_HANDLER handler = NULL, int userValue = 0);

    uint32_t snmpSet(const CV_VARLIST* list, MGT_HANDLER handler, const void* instance, uint32_t lowBits,
                     uint32_t item);
    uint32_t snmpSetW(const CV_VARLIST* list, MGT_HANDLER handler, const void* instance, uint32_t lowBits,
                      uint32_t item);
    uint32_t snmpAutoSet(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record, int flag,
                         MGT_HANDLER handler, uint32_t item);
    uint32_t snmpAutoSetW(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record, int flag,
                          MGT_HANDLER handler, uint32_t item);
    uint32_t snmpSetGroup(const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                          const void* instance, int flag, MGT_HANDLER handler, uint32_t item);
    uint32_t snmpSetGroupW(const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                           const void* instance, int flag, MGT_HANDLER handler, uint32_t item);
    uint32_t snmpAutoSetCompactTbl(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                                   const void* rowsBase, uint32_t rowSize, int flag, MGT_HANDLER handler,
                                   uint32_t item);
    uint32_t snmpAutoSetCompactTblW(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                                    const void* rowsBase, uint32_t rowSize, int flag, MGT_HANDLER handler,
                                    uint32_t item);
    uint32_t snmpAutoSetTbl(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                            const void* rowsBase, uint32_t rowSize, const CV_INSTANCE* instanceBase, int flag,
                            MGT_HANDLER handler, uint32_t item);
    uint32_t snmpAutoSetTblW(const CV_GROUPDEF* table, const CV_ITEMREF* changes, uint32_t tableItem,
                             const void* rowsBase, uint32_t rowSize, const CV_INSTANCE* instanceBase, int flag,
                             MGT_HANDLER handler, uint32_t item);

    // Plain forwarders with the block as first argument.
    int Ireq(HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance, uint32_t count);
    int Ireqw(HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance, uint32_t count);
    int SetReq(const CV_VARLIST* list, CV_SETRESPONSEPROC proc, uint32_t word, const void* instance);
    int SetReqw(const CV_VARLIST* list, CV_SETRESPONSEPROC proc, uint32_t word, const void* instance);
    int DecodeScalars(CV_RESPONSE* response);
    int DecodeTable(CV_RESPONSE* response, uint32_t tableItem, int flag);

    // Host callbacks of the requests (cdecl).
    static int CV_CDECL getResponseCB(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
    static int CV_CDECL setResponseCB(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
    static int CV_CDECL blockCallbackCB(int a, CV_DATABLOCK* block, int b);

    // Set handlers by sequence number (bits 24-31 of the request word).
    void RegisterSetHandler(uint32_t* word, MGT_HANDLER handler);
    MGT_HANDLER LookupSetHandler(uint32_t* word) const;

    // Decodes the part's rows (at most maxRows of them) into *cursor, row size apart, and advances
    // *cursor past them; rowsBefore rows of earlier parts are there already, so the elements marked
    // are the rows' places in the whole answer.
    uint32_t DecodeRows(CV_RESPONSE* response, uint32_t tableItem, uint8_t** cursor, uint32_t rowSize,
                        BOOL byRow, uint32_t maxRows = 0xFFFFFFFFu, uint32_t rowsBefore = 0);
    // The rows the request's destination still has room for: for a read to the end of the table, by
    // its table item's shape (all when the item carries none); a read of a count gets that count.
    uint32_t RowsLeft(const CMgtRequest* request, uint32_t rowSize) const;

    // Set lists: both arrays are allocated here; release them with FreeVarList.
    uint32_t BuildVarList(const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record,
                          CV_VARLIST* list);
    uint32_t BuildGroupVarList(const CV_GROUPDEF* table, const void* record, CV_VARLIST* list);
    static void FreeVarList(CV_VARLIST* list);
    static uint16_t CountEntries(const uint32_t* list);
    static uint16_t CountEntries(const CV_ITEMREF* list);
    static uint16_t SortByRow(CV_ITEMREF* list);
    // Sum of the maximum sizes of the table's entries: the default row size.
    static uint32_t GroupRowSize(const CV_GROUPDEF* table);

protected:
    void InitDataBlock();

    CV_DATABLOCK* m_dataBlock;
    uint32_t m_itemCount;
    uint32_t m_recordSize;
    BOOL m_rowsByInstance;
    BOOL m_handlerEveryPart;
    CPtrList m_requests; // CMgtRequest* of the polls
    MGT_HANDLER m_setHandlers[256]; // by sequence number; [0] unused
    uint32_t m_sequence;

private:
    enum IssueMode { ISSUE_ASYNC, ISSUE_WAIT, ISSUE_POLL };
    uint32_t IssueGet(IssueMode mode, const CV_GROUPDEF* table, uint32_t kind, const void* instance,
                      uint32_t count, BOOL isTable, uint32_t tableItem, void* dest, uint32_t rowSize,
                      MGT_HANDLER handler, int userValue);
    uint32_t SendSet(BOOL wait, const CV_VARLIST* list, uint32_t word, const void* instance);
    uint32_t AutoSet(BOOL wait, const CV_GROUPDEF* table, const CV_ITEMREF* changes, const void* record,
                     int flag, MGT_HANDLER handler, uint32_t item);
    uint32_t SetGroup(BOOL wait, const CV_GROUPDEF* table, const void* record, BOOL instanceIsRecord,
                      const void* instance, int flag, MGT_HANDLER handler, uint32_t item);
    uint32_t AutoSetTable(BOOL wait, BOOL byInstance, const CV_GROUPDEF* table, const CV_ITEMREF* changes,
                          uint32_t tableItem, const void* rowsBase, uint32_t rowSize,
                          const CV_INSTANCE* instanceBase, int flag, MGT_HANDLER handler, uint32_t item);
    void ReleaseRequest(CMgtRequest* request);
    BOOL IsPersistent(const CMgtRequest* request) const;
    void FreeOwnCells();
    uint32_t ElementBound(uint32_t item, const CV_ITEMCELL* cell) const;

    CV_ITEMCELL* m_ownCells;      // the array AllocItemCells made (m_itemCount cells)
    uint32_t* m_elementCounts;    // per own cell: element cells AllocTableItems made, 0 = none
    uint32_t m_suppliedCellCount; // count given with SetItemCells
};
