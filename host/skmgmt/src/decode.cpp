// Decoders: response values into the current record, a caller's row and the item cells, by the group
// table's offsets and maximum sizes. Every write is bounded by its field's maximum size (and by the
// record's size where skmgmt allocated the record), so nothing an agent sends reaches past a field.
#include "state.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace skmgmt::detail {

namespace {

constexpr size_t kUnknown = SIZE_MAX;

bool isIntegerSyntax(uint32_t syntax) { return syntax == CVV_INTEGER || (syntax >= 0x41 && syntax <= 0x43); }
bool isOctetSyntax(uint32_t syntax) { return syntax == CVV_OCTETS || syntax == 0x40; }

// Writes one value into its field; answers whether the item now holds a valid value.
bool writeField(uint8_t* field, size_t room, const CV_GROUPDEF& def, const CV_VALUE& v, uint32_t error) {
    if (error) return false;
    uint32_t max = def.maxSize;
    switch (cvGroupDefType(def)) {
    case CVD_INTEGER:
    case CVD_ENUM: {
        if (!isIntegerSyntax(v.syntax)) return false;
        size_t width = max == 1 ? 1 : 4;
        if (room < width) return false;
        if (width == 1) {
            field[0] = static_cast<uint8_t>(v.intValue);
        } else {
            int32_t value = v.intValue;
            std::memcpy(field, &value, 4);
        }
        return true;
    }
    case CVD_STRING: {
        if (!isOctetSyntax(v.syntax) || (v.length && !v.octets)) return false;
        size_t cap = std::min<size_t>(max, room);
        if (cap == 0) return true;
        size_t n = std::min<size_t>(v.length, cap - 1);
        if (n) std::memcpy(field, v.octets, n);
        field[n] = 0;
        return true;
    }
    case CVD_OCTETS: {
        size_t cap = std::min<size_t>(max, room);
        if (isOctetSyntax(v.syntax)) {
            if (v.length && !v.octets) return false;
            size_t n = std::min<size_t>(v.length, cap);
            if (n) std::memcpy(field, v.octets, n);
            std::memset(field + n, 0, cap - n);
            return true;
        }
        if (v.syntax == CVV_OID) {
            // Sub-identifiers as u32, as many as the field holds.
            size_t words = std::min<size_t>(v.length, cap / 4);
            std::memcpy(field, v.oid, words * 4);
            std::memset(field + words * 4, 0, cap - words * 4);
            return true;
        }
        return false;
    }
    default: return false;
    }
}

size_t roomAt(size_t size, uint32_t offset) {
    if (size == kUnknown) return kUnknown;
    return offset < size ? size - offset : 0;
}

// The bytes of the block's current record and the number of its cells, where skmgmt allocated them.
size_t recordSize(const Block* b, const void* record) {
    return record && record == b->current.ptr ? b->current.bytes : kUnknown;
}

size_t cellCount(const Block* b, const CV_ITEMCELL* cells) {
    return cells && cells == b->cells.ptr ? b->cells.bytes / sizeof(CV_ITEMCELL) : kUnknown;
}

CV_ITEMCELL* itemCell(const Block* b, const CV_DATABLOCK* block, uint32_t item) {
    if (!block->cells || item == 0 || item > cellCount(b, block->cells)) return nullptr;
    return &block->cells[item - 1];
}

// Marks one row's elements of a table item: 0 for a valid value, CVI_UNAVAILABLE otherwise.
void markElements(const Block* b, const CV_DATABLOCK* block, const Response& r, const CV_GROUPDEF* table,
                  uint32_t tableItem, uint32_t rowNo, const std::vector<bool>& valid) {
    CV_ITEMCELL* cell = itemCell(b, block, tableItem);
    if (!cell || !cell->value || rowNo == 0) return;
    auto* elements = reinterpret_cast<CV_ITEMCELL*>(static_cast<uintptr_t>(cell->value));
    uint32_t count = cvTableElements(cell->status);
    uint32_t rowLength = block->rowLength ? block->rowLength : cvTableColumns(cell->status);
    if (!rowLength) rowLength = r.objects;
    for (uint32_t j = 0; j < r.objects && !cvGroupDefIsEnd(table[j]); ++j) {
        uint32_t column = table[j].itemId ? table[j].itemId : j + 1;
        if (column > rowLength) continue;
        uint64_t index = uint64_t(rowNo - 1) * rowLength + (column - 1);
        if (index < count) elements[index].status = valid[j] ? 0u : uint32_t(CVI_UNAVAILABLE);
    }
}

std::vector<bool> decodeRow(const Response& r, size_t row, uint8_t* dest, size_t size, const CV_GROUPDEF* table) {
    std::vector<bool> valid(r.objects, false);
    for (uint32_t j = 0; j < r.objects && !cvGroupDefIsEnd(table[j]); ++j) {
        size_t k = row * r.objects + j;
        valid[j] = writeField(dest + table[j].recordOffset, roomAt(size, table[j].recordOffset), table[j],
                              r.values[k], r.errors[k]);
    }
    return valid;
}

} // namespace

Response* responseOf(const CV_RESPONSE* response) {
    auto it = state().liveResponses.find(response);
    return it == state().liveResponses.end() ? nullptr : it->second;
}

} // namespace skmgmt::detail

using namespace skmgmt::detail;

extern "C" {

CV_HOSTAPI int CV_STDCALL mgmtDecodeScalars(CV_DATABLOCK* block, CV_RESPONSE* response) {
    Block* b = blockOf(block);
    Response* r = responseOf(response);
    if (!b || !r || !response->groupDef || !block->curRecord) return CVS_FAILED;
    response->decodeStatus = CVS_OK;
    if (r->rows == 0) return CVS_OK;
    std::vector<bool> valid = decodeRow(*r, 0, static_cast<uint8_t*>(block->curRecord),
                                        recordSize(b, block->curRecord), response->groupDef);
    for (uint32_t j = 0; j < r->objects && !cvGroupDefIsEnd(response->groupDef[j]); ++j)
        if (CV_ITEMCELL* cell = itemCell(b, block, response->groupDef[j].itemId))
            cell->status = valid[j] ? 0u : uint32_t(CVI_UNAVAILABLE);
    return CVS_OK;
}

CV_HOSTAPI int CV_STDCALL mgmtDecodeTable(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t tableItem, int flag) {
    (void)flag;
    Block* b = blockOf(block);
    Response* r = responseOf(response);
    if (!b || !r || !response->groupDef || !itemCell(b, block, tableItem)) return CVS_FAILED;
    response->decodeStatus = CVS_OK;
    // Without an element array (a scalar item) there is nothing to decode into.
    for (uint32_t i = 0; i < r->found; ++i) {
        std::vector<bool> valid(r->objects);
        for (uint32_t j = 0; j < r->objects; ++j) valid[j] = r->errors[i * r->objects + j] == 0;
        markElements(b, block, *r, response->groupDef, tableItem, response->firstRow + i, valid);
    }
    return CVS_OK;
}

CV_HOSTAPI int CV_STDCALL mgmtDecodeRow(CV_DATABLOCK* block, CV_RESPONSE* response) {
    Block* b = blockOf(block);
    Response* r = responseOf(response);
    if (!b || !r) return CVS_FAILED;
    if (!response->groupDef || !response->rowDestination || r->objects == 0) {
        response->decodeStatus = CVS_FAILED;
        return CVS_FAILED;
    }
    // The cursor must point at the start of a row of this response's values.
    uintptr_t base = reinterpret_cast<uintptr_t>(r->values.data());
    uintptr_t cursor = response->valueCursor ? reinterpret_cast<uintptr_t>(response->valueCursor) : base;
    if (cursor < base || (cursor - base) % sizeof(CV_VALUE) != 0 || ((cursor - base) / sizeof(CV_VALUE)) % r->objects) {
        response->decodeStatus = CVS_FAILED;
        return CVS_FAILED;
    }
    size_t row = (cursor - base) / sizeof(CV_VALUE) / r->objects;
    if (row >= r->found) return 1; // no row left
    std::vector<bool> valid =
        decodeRow(*r, row, static_cast<uint8_t*>(response->rowDestination), SIZE_MAX, response->groupDef);
    markElements(b, block, *r, response->groupDef, response->tableItem, response->decodeRow, valid);
    response->valueCursor = r->values.data() + (row + 1) * r->objects;
    response->errorCursor = r->errors.data() + (row + 1) * r->objects;
    response->decodeStatus = CVS_OK;
    return CVS_OK;
}

} // extern "C"
