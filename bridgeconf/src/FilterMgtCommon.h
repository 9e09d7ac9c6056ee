// What the Address Filters and Protocol Filters data managers share: the set-answer check, the store's
// octet elements, the bridge scalars and failure texts of every push, and the sets with one instance per
// value. The tables, walks and entries are each manager's own.
#pragma once

#include <stddef.h>

#include <vector>

#include <framework/DataMgt.h>

#include "DataContainer.h"

// A set answer succeeded when the agent took it whole: no error for the request, none for its first
// value, and valid values in the reply. A set refused at a later variable carries no error for the first
// one, so the request's status is read as well.
BOOL FilterSetSucceeded(const CV_RESPONSE* response);

// Stores an octet string of length bytes; the store copies the value, so the block goes at once.
void SetOctetElement(CDataContainer& store, const char* array, const BYTE* bytes, WORD length, int access,
                     int status, int index);

// At most room octets of an element's value; the rest of the field stays as it was (zero).
void CopyOctets(BYTE* field, size_t room, const CDataElement& element);

// The scalars every push starts with: the bridge's identification, port count, rate limit and the two
// entry counts under the names of the manager's table, the agent address (0.0.0.0 when the block has no
// agent record at all) and the community without its text.
struct bridgeScalars {
    const char* sysName;
    const char* sysDescr;
    const DWORD* ports;
    const char* maxEntriesName;
    const DWORD* maxEntries;
    const DWORD* rateLimitSwitch;
    const DWORD* rateLimit;
    const char* currentEntriesName;
    const DWORD* currentEntries;
};
void PushBridgeScalars(const CDataMgt& mgt, CDataContainer& store, const bridgeScalars& scalars);

// "error0", "error1", ... for the failed per-port set and the failed delete-all; each flag is cleared
// once its text is pushed.
void PushFailureTexts(CDataContainer& store, BOOL* manualFilterFailed, BOOL* deleteAllFailed);

// One changed per-port element: its array, store index (instance index + 1) and value.
struct perPortChange {
    const char* name;
    int index;
    DWORD value;
};
// One set of every change, one value and one instance per change: the list is as long as what it holds.
void SetEachInstance(CDataMgt& mgt, const std::vector<perPortChange>& changes, MGT_HANDLER handler);

// The remove-all object set to 2, waiting for its answer.
int SetRemoveAll(CDataMgt& mgt, const char* object, MGT_HANDLER handler);
