// The plug-in as the host program loads it, with the simulated ZOZevedov 740MX of the samples in slot 4.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture.h"

namespace kb740 {

extern const uint8_t kAddress[4];
extern const int kSlot;
extern const char kCommunity[];

// Grid columns of the 740-series summary.
enum { COL_PORT, COL_TYPE, COL_MAC, COL_FORWARDING, COL_STATE, COL_SPANNINGTREE, COL_PATHCOST, COL_RMON,
       COL_INFRAMES, COL_OUTFRAMES, COL_FILTERED };

// Item ids: the per-port table and the bridge priority.
const uint8_t kTableItem = 24;
const uint8_t kPriorityItem = 16;

// Offsets of the management record (its wire format).
const uint32_t kNumPorts = 1028;
const uint32_t kRmonFlagByte = 13263;
inline uint32_t PortField(uint32_t port, uint32_t offset) { return 1160 + port * 336 + offset; }
const uint32_t kPortClass = 300, kMediaCode = 304, kPortNumber = 296;

// A database whose chassis has the given type (3 single, 7 stack), made the host's for the test.
struct HostDatabase {
    explicit HostDatabase(uint32_t chassisType);
    ~HostDatabase();
    std::unique_ptr<CV_DATABASE> database;
    std::unique_ptr<CV_CHASSIS> chassis;
};

class Kb740Host : public SummaryHost {
protected:
    void SetUp() override;

    // Opens the summary of the type for the slot; its window, or NULL.
    HWND Open(uint32_t type = 200) { return SummaryHost::Open(type); }
    // The grid dump's lines of one row (its cells, pictures by resource name).
    std::string DumpRow(int row) const;
    size_t MarkCount() const { return Marks().size(); }
    uint8_t RecordByte(uint32_t offset) const;
    uint32_t ItemStatus(uint32_t item) const;
    void SetInteger(const char* object, uint32_t instance, int32_t value);
    // The last VWM_SETDONE / VWM_ACTIONDONE status sent to the view, -1 when none was.
    long LastDone(UINT message) const;
};

} // namespace kb740
