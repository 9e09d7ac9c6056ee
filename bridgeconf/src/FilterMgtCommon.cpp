// The set check, store elements, pushes and per-instance sets both filter data managers share.
#include "FilterMgtCommon.h"

#include <string.h>

#include <algorithm>

// The pointer tests come first, so an answer without an error array counts as failed instead of
// being read.
BOOL FilterSetSucceeded(const CV_RESPONSE* response) {
    return response && response->status == CVS_OK && response->errors && response->errors[0] == 0 &&
           (response->flags & CVR_SOMEVALID);
}

void SetOctetElement(CDataContainer& store, const char* array, const BYTE* bytes, WORD length, int access,
                     int status, int index) {
    BYTE* value = CDataElement::MakeOctetValue(length, bytes);
    store.SetArrayValue(array, CVT_OCTPTR, value, CVC_UNMODIFIED, access, status, index);
    delete[] value;
}

void CopyOctets(BYTE* field, size_t room, const CDataElement& element) {
    const BYTE* octets = element.GetOctets();
    // A longer value is cut to the field: with room 6, an element of 8 octets gives its first 6.
    size_t length = std::min<size_t>(element.GetOctetLength(), room);
    if (octets && length) memcpy(field, octets, length);
}

void PushBridgeScalars(const CDataMgt& mgt, CDataContainer& store, const bridgeScalars& scalars) {
    store.SetValue("sysName", CVT_STRPTR, scalars.sysName, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue("sysDescr", CVT_STRPTR, scalars.sysDescr, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue("dot1dBaseNumPorts", CVT_UINT32, scalars.ports, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue(scalars.maxEntriesName, CVT_UINT32, scalars.maxEntries, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue("ebrRateLimitSwitch", CVT_UINT32, scalars.rateLimitSwitch, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue("ebrRateLimit", CVT_UINT32, scalars.rateLimit, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue(scalars.currentEntriesName, CVT_UINT32, scalars.currentEntries, CVC_UNMODIFIED, CVA_RO,
                   CVE_VALID);
    // Zeroed beforehand because the outcome of GetAgentAddress is not tested here.
    BYTE address[4] = {0, 0, 0, 0};
    mgt.GetAgentAddress(address);
    BYTE* value = CDataElement::MakeOctetValue(sizeof address, address);
    store.SetValue("AgentIPAddress", CVT_OCTPTR, value, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    delete[] value;
    // The community is a secret: the element stands for it without its text, which nothing here reads.
    store.SetValue("AgentCommunity", CVT_STRPTR, NULL, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
}

// Both texts draw on one counter, so the numbers have no gap: if only the delete-all failed, its
// text is "error0". CFilterView::ReportErrorTexts stops at the first missing number, so a gap
// would hide later texts.
void PushFailureTexts(CDataContainer& store, BOOL* manualFilterFailed, BOOL* deleteAllFailed) {
    int report = 0;
    CString name;
    if (*manualFilterFailed) {
        name.Format("error%d", report++);
        store.SetValue(name, CVT_STRPTR, "Manual filter set failed.", CVC_UNMODIFIED, CVA_RW, CVE_FAILED);
        *manualFilterFailed = FALSE;
    }
    if (*deleteAllFailed) {
        name.Format("error%d", report++);
        store.SetValue(name, CVT_STRPTR, "Delete all failed.", CVC_UNMODIFIED, CVA_RW, CVE_FAILED);
        *deleteAllFailed = FALSE;
    }
}

void SetEachInstance(CDataMgt& mgt, const std::vector<perPortChange>& changes, MGT_HANDLER handler) {
    // One entry more than there are changes: the last stays NULL and ends the name list.
    std::vector<const char*> names(changes.size() + 1, NULL);
    std::vector<CV_VALUE> values(changes.size());
    std::vector<CV_INSTANCE> instances(changes.size());
    for (size_t i = 0; i < changes.size(); ++i) {
        names[i] = changes[i].name;
        // Clears the fields that are not set below.
        memset(&values[i], 0, sizeof values[i]);
        values[i].intValue = int32_t(changes[i].value);
        memset(&instances[i], 0, sizeof instances[i]);
        instances[i].count = 1;
        // Store indexes start at 0 and instances at 1: index 4 sets instance 5.
        instances[i].subIds[0] = uint32_t(changes[i].index + 1);
    }
    // The list points into the vectors, which got their full size above and must not grow from
    // here on.
    CV_VARLIST list = {names.data(), values.data()};
    uint32_t result = mgt.snmpSet(&list, handler, instances.data(), CVQ_BYINSTANCE | CVQ_PERVARIABLE, 0);
    // This covers only a set that snmpSet itself turns down; the agent's answer goes to handler.
    if (result) mgt.ReportSetError(result, FALSE, 0, NULL);
}

// Hands the result of snmpSetW back to the caller, unlike SetEachInstance, which reports a failure
// itself. The object is named without an instance, hence the NULL.
int SetRemoveAll(CDataMgt& mgt, const char* object, MGT_HANDLER handler) {
    const char* names[] = {object, NULL};
    CV_VALUE values[1];
    memset(values, 0, sizeof values);
    values[0].intValue = 2;
    CV_VARLIST list = {names, values};
    return int(mgt.snmpSetW(&list, handler, NULL, 0, 0));
}
