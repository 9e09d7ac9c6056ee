#include "AgentValues.h"

#include <string.h>

const CV_VALUE* AgentValue(const CV_RESPONSE* response, uint32_t row, uint32_t object) {
    if (!response || !response->values || !response->errors || row >= response->rowCount) return NULL;
    const uint32_t objects = uint32_t(response->lastValueIndex) + 1;
    if (object >= objects) return NULL;
    const size_t index = size_t(row) * objects + object; // below rowCount x objects, which the part holds
    // A value in error has syntax 0, whatever its error word says.
    if (response->errors[index] != 0 || response->values[index].syntax == 0) return NULL;
    return &response->values[index];
}

BOOL AgentValueFits(const CV_VALUE* value, const agentValueRule& rule) {
    if (!value) return FALSE;
    switch (rule.kind) {
    case agentValueRule::Integer:
        return value->syntax == CVV_INTEGER || value->syntax == 0x41 || value->syntax == 0x42 ||
               value->syntax == 0x43;
    case agentValueRule::Octets:
        return value->syntax == CVV_OCTETS && value->octets && value->length >= rule.minLength &&
               value->length <= rule.maxLength;
    }
    return FALSE;
}

BOOL AgentRowFits(const CV_RESPONSE* response, uint32_t row, const agentValueRule* rules, uint32_t count) {
    for (uint32_t j = 0; j < count; ++j)
        if (!AgentValueFits(AgentValue(response, row, j), rules[j])) return FALSE;
    return TRUE;
}

namespace {

BOOL FitsField(const CV_VALUE* value, const CV_GROUPDEF& def) {
    switch (cvGroupDefType(def)) {
    case CVD_INTEGER:
    case CVD_ENUM: return AgentValueFits(value, {agentValueRule::Integer, 0, 0});
    case CVD_OCTETS:
        return AgentValueFits(value, {agentValueRule::Octets, def.maxSize, def.maxSize}) ||
               AgentValueFits(value, {agentValueRule::Octets, 0, 0});
    case CVD_STRING: return AgentValueFits(value, {agentValueRule::Octets, 0, 0xFFFF});
    default: return TRUE;
    }
}

} // namespace

BOOL ClearUnfitFields(const CV_RESPONSE* response, uint32_t row, const CV_GROUPDEF* table, BYTE* base) {
    BOOL allFit = TRUE;
    for (uint32_t j = 0; !cvGroupDefIsEnd(table[j]); ++j) {
        const CV_GROUPDEF& def = table[j];
        // A value in error or missing was never written: only one the host took is looked at.
        const CV_VALUE* value = AgentValue(response, row, j);
        if (!value || FitsField(value, def)) continue;
        allFit = FALSE;
        BYTE* field = base + def.recordOffset;
        switch (cvGroupDefType(def)) {
        case CVD_STRING:
            if (def.maxSize) {
                strncpy(reinterpret_cast<char*>(field), "Unknown", def.maxSize);
                field[def.maxSize - 1] = '\0';
            }
            break;
        case CVD_OCTETS: memset(field, 0, def.maxSize); break;
        default: memset(field, 0, def.maxSize == 1 ? 1 : 4); break;
        }
    }
    return allFit;
}
