// CSummaryMgt: what the four summary management objects share on top of CDataMgt -- the statuses of
// waiting requests, the one poll per object, the community override, the apply's first failure, the
// plain sets, the one-row walks after a port, and the marks the view holds across a poll. The record,
// its group tables and every log text stay with the family.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <framework/DataMgt.h>

class CSummaryMgt : public CDataMgt {
public:
    explicit CSummaryMgt(int viewId);
    // Unbinds the family's record and cells, which die with the object.
    ~CSummaryMgt() override;

    // A refresh reads everything again.
    int mgtRefresh() override;

    // The end of every set and action request: nothing more to do.
    int OnSetDone(CV_RESPONSE* response, int value);

protected:
    // Where a marked item lives: its offset (in the record, or in a port row for table columns) and size.
    struct FieldPlace {
        uint32_t offset;
        uint32_t size;
    };

    // A request's status: the error, else the waiting request's result code.
    uint32_t StatusOf(uint32_t issued) const { return issued ? issued : GetResultCode(); }

    // The family's record and its cells (count of them) become the block's.
    void BindRecord(void* record, CV_ITEMCELL* cells, uint32_t count);
    // The table item's cell carries its shape and its elements, so the host and the framework reach
    // elements only inside the array.
    static void SetTableShape(CV_ITEMCELL* cells, uint32_t item, uint32_t rows, uint32_t columns,
                              CV_ITEMCELL* elements);

    // Data status 1, result 0, and the view told without a change list.
    int NotifyRead();
    // Registers the repeating get of table once for the object's life: a second poll would sample
    // again within the same moment and show rates near 0.
    void PollOnce(const CV_GROUPDEF* table, MGT_HANDLER handler);
    // The block's community is a text of this object's own, so the override stays valid; the
    // record's field (fieldSize bytes) shows it.
    void UseCommunity(const char* community, char* recordField, size_t fieldSize);

    // The apply reports its first failure: status (0 = none) is logged with text and kept in *first
    // when it is the first.
    void NoteSetFailure(uint32_t* first, uint32_t status, const char* text);
    // Sets one integer object without instance; the request's status.
    uint32_t SetInteger(const char* name, int32_t value);
    // Sets ifMauDefaultType of port (instance {port, 1}) to the nine sub-identifiers of mauType.
    uint32_t SendMauDefaultType(uint32_t port, const uint32_t* mauType);
    // One row after the instance {port, 0} (depth 2) or {port, 1, 0} (depth 3) into scratch (rowSize
    // bytes, zeroed first); the handler takes it only when it belongs to the port. The result.
    uint32_t WalkAfterPort(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, uint32_t tableItem,
                           void* scratch, uint32_t rowSize, MGT_HANDLER handler, BOOL wait);

    // The view's marks, NULL without a view.
    const CV_ITEMREF* ViewChanges() const;
    // With marks in the view, a copy of the record (size bytes) goes into keep: TRUE. Else FALSE.
    BOOL KeepIfMarked(void* keep, const void* record, size_t size) const;
    // The entry of item (not 0) in the NULL-ended tables: its offset, and its size (strings and
    // octets their maximum, others 4).
    static bool FindField(const CV_GROUPDEF* const* tables, uint32_t item, FieldPlace* place);

    // The response carries a value at index (within its rows' values) without error.
    static bool ValueValid(const CV_RESPONSE* response, uint32_t index);
    // The value at index is an octet string of exactly length bytes, without error. A value of
    // another size counts as a value in error: the decoder wrote it cut or padded.
    static bool OctetsOfLength(const CV_RESPONSE* response, uint32_t index, uint32_t length);
    // The value at index is an integer (INTEGER, Counter32, Gauge32, TimeTicks) within [low, high].
    static bool IntegerIn(const CV_RESPONSE* response, uint32_t index, int64_t low, int64_t high);
    // A six-octet address field whose value was not six octets is cleared, as a value not read.
    static void ClearIfNotAddress(const CV_RESPONSE* response, uint32_t index, uint8_t* address);
    // The designated-root text over its eight octets when the answer brought eight, an empty text when
    // it brought another size; otherwise (no value) the field is left as it was.
    static void DeriveRootText(const CV_RESPONSE* response, uint32_t index, char* field, size_t size);
    // The sub-identifier count of the object identifier at index; 0 for a value in error or of
    // another syntax.
    static uint32_t OidLength(const CV_RESPONSE* response, uint32_t index);
    // The walk's row belongs to the port asked for: its instance starts with the port number. A walk
    // after a port without the entry answers the next port's row, which must not land in this port.
    static bool RowOfPort(const CV_RESPONSE* response, uint32_t port);

    // Before the rate step over a sample answer (in-frames, out-frames, discards per row, in that
    // order) into ports[1..maxPort]: a counter the answer did not bring still holds the last display
    // value, not a sample, so it takes its baseline and counts as unchanged (rate 0, baseline kept).
    template <class Row>
    static void KeepUnansweredCounters(const CV_RESPONSE* response, Row* ports, uint32_t maxPort) {
        const uint32_t objects = 3;
        if (uint32_t(response->lastValueIndex) + 1 != objects) return; // not the sample's shape
        for (uint32_t i = 0; response->errors && response->instances && i < response->rowCount; ++i) {
            const CV_INSTANCE& instance = response->instances[i];
            uint32_t port = instance.count > 0 ? instance.subIds[0] : 0;
            if (port < 1 || port > maxPort) continue;
            KeepUnansweredCounters(response->errors + i * objects, ports[port]);
        }
    }
    // The same for one row, errors its three flags.
    template <class Row> static void KeepUnansweredCounters(const uint32_t* errors, Row& row) {
        if (errors[0]) row.inFrames = row.inBaseline;
        if (errors[1]) row.outFrames = row.outBaseline;
        if (errors[2]) row.inDiscards = row.discardBaseline;
    }

    char m_community[34]; // what the block's community override points at
    BOOL m_pollRegistered;
};
