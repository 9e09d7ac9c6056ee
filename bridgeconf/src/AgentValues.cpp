#include "AgentValues.h"

const CV_VALUE* AgentValue(const CV_RESPONSE* response, uint32_t row, uint32_t object) {
    if (!response || !response->values || !response->errors || row >= response->rowCount) return NULL;
    const uint32_t objects = uint32_t(response->lastValueIndex) + 1;
    if (object >= objects) return NULL;
    const size_t index = size_t(row) * objects + object; // below rowCount x objects, which the part holds
    if (response->errors[index] != 0) return NULL;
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
