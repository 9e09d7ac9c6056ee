// A value the agent sends with a syntax that does not fit the declared field reaches the plug-in as a value
// in error, as a management stack answers a value it cannot decode: a plug-in that reads the pointer or the
// integer word of a valid value then never sees an OID where it expects octets, or a string where it
// expects a number.
#include "typecheck.h"

#include <cstring>

#include <hostapi/cvhelpers.h>

namespace skmgmt::detail {

namespace {

constexpr uint32_t kIpAddress = 0x40, kCounter32 = 0x41, kGauge32 = 0x42, kTimeTicks = 0x43;

} // namespace

bool syntaxFitsDeclaredType(uint32_t declaredType, uint32_t syntax) {
    switch (declaredType & CVD_TYPEMASK) {
    case CVD_INTEGER:
    case CVD_ENUM:
        return syntax == CVV_INTEGER || syntax == kCounter32 || syntax == kGauge32 || syntax == kTimeTicks;
    case CVD_STRING: return syntax == CVV_OCTETS;
    // Octet fields also hold addresses and, as u32 sub-identifiers, object identifiers.
    case CVD_OCTETS: return syntax == CVV_OCTETS || syntax == kIpAddress || syntax == CVV_OID;
    default: return true; // a type the host does not decode: the plug-in reads the value itself
    }
}

void rejectUndeclaredSyntaxes(const CV_GROUPDEF* table, uint32_t objects, size_t rows, CV_VALUE* values,
                              uint32_t* errors) {
    if (!table) return;
    for (uint32_t j = 0; j < objects; ++j) {
        uint32_t type = table[j].valueType;
        for (size_t i = 0; i < rows; ++i) {
            size_t k = i * objects + j;
            if (errors[k] || syntaxFitsDeclaredType(type, values[k].syntax)) continue;
            errors[k] = kWrongSyntaxError;
            std::memset(&values[k], 0, sizeof values[k]);
        }
    }
}

} // namespace skmgmt::detail
