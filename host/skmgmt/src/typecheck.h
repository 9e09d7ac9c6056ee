// The declared-type check of get responses: see typecheck.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include <hostapi/cvtypes.h>

namespace skmgmt::detail {

// The error word of a value whose syntax does not fit the type its group declares (SNMP wrongType).
constexpr uint32_t kWrongSyntaxError = 7;

// Whether a value of this ASN.1 syntax can be decoded into a field of the declared CVD_ type.
bool syntaxFitsDeclaredType(uint32_t declaredType, uint32_t syntax);

// Marks in error every valid value of rows x objects whose syntax does not fit its object's declared type
// (table entry j for column j): error word kWrongSyntaxError, syntax 0, no pointer. No table: nothing to do.
void rejectUndeclaredSyntaxes(const CV_GROUPDEF* table, uint32_t objects, size_t rows, CV_VALUE* values,
                              uint32_t* errors);

} // namespace skmgmt::detail
