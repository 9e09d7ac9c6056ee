/*
 * Adapts the shared plug-in fixture to slot 4 and its own sample walk, and adds helpers for grid
 * rows, record bytes, item states and completion notices. The helpers read the view that Open has
 * set, so a test opens it first. A HostDatabase, where a test needs one, has to be in place before
 * that and outlive the use of the view.
 */
#include "kb740_fixture.h"

#include <string.h>

#include <win32_test.h>

#include <hostapi/ptgrid.h>
#include <skmgmt/host.h>
#include <widgetkit/driver.h>

namespace kb740 {

const uint8_t kAddress[4] = {10, 30, 0, 4};
const int kSlot = 4;
const char kCommunity[] = "kb-secret";

HostDatabase::HostDatabase(uint32_t chassisType) : database(new CV_DATABASE()), chassis(new CV_CHASSIS()) {
    chassis->type = chassisType;
    database->chassis = chassis.get();
    skmgmt::setDatabase(database.get());
    skgui::setDatabase(database.get());
}

HostDatabase::~HostDatabase() {
    // Both layers hold raw pointers to the database, so they are cleared here, before the members
    // free it.
    skgui::setDatabase(nullptr);
    skmgmt::setDatabase(nullptr);
}

// The unqualified names find this namespace's constants, which hide the global ones for slot 3.
void Kb740Host::SetUp() { Start("slot 4", "kb740-summary.walk", kSlot, kAddress, kCommunity); }

std::string Kb740Host::DumpRow(int row) const {
    std::string dump = wktest::Dump(Grid());
    std::string head = "\n  row " + std::to_string(row);
    size_t at = dump.find(head + "\n");
    // The character after the number has to be a newline or a space, so that row 1 doesn't match
    // "row 10".
    if (at == std::string::npos) at = dump.find(head + " ");
    if (at == std::string::npos) return "";
    size_t end = dump.find("\n  row ", at + head.size());
    // The text starts after the leading newline and stops before the next row; the last row runs
    // to the end of the dump.
    return dump.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

uint8_t Kb740Host::RecordByte(uint32_t offset) const {
    return static_cast<const uint8_t*>(view->dataBlock->curRecord)[offset];
}

// Item ids count from 1 and cells from 0, so the table's item 24 is cells[23]. An id of 0 is not
// allowed.
uint32_t Kb740Host::ItemStatus(uint32_t item) const { return view->dataBlock->cells[item - 1].status; }

void Kb740Host::SetInteger(const char* object, uint32_t instance, int32_t value) {
    agent->setValue(object, {instance}, agent::Value::makeInteger(value));
}

long Kb740Host::LastDone(UINT message) const {
    long status = -1;
    // The loop runs through all notices without stopping, so a later match replaces an earlier
    // one.
    for (const skmgmt::Notice& n : skmgmt::notices())
        if (n.message == message) status = long(n.lParam);
    return status;
}

} // namespace kb740
