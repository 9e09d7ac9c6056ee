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
    skgui::setDatabase(nullptr);
    skmgmt::setDatabase(nullptr);
}

void Kb740Host::SetUp() {
    skmgmt::reset();
    skgui::resetForTests();
    win32test::Reset();
    agent = std::make_shared<agent::Agent>("slot 4", kCommunity);
    agent->loadFile(SourceDir() + "/moduleoverview/samples/kb740-summary.walk");
    skmgmt::configureSlot(kSlot, kAddress, kCommunity);
    skmgmt::attachAgent(kAddress, agent);
    plugin = std::make_unique<LoadedPlugin>(BinDir() + "/moduleoverview.so");
    ASSERT_NE(plugin->module, nullptr);
}

void Kb740Host::TearDown() {
    plugin.reset();
    win32test::Reset();
    skgui::resetForTests();
    skmgmt::reset();
}

HWND Kb740Host::Open(uint32_t type) {
    skgui::OpenResult r = skgui::openView(plugin->registered, type, kSlot, 0);
    view = r.view;
    window = view ? skgui::viewInfo(view).window : nullptr;
    return window;
}

std::string Kb740Host::Text(int id) const { return win32test::Text(GetDlgItem(window, id)); }

int Kb740Host::RowCount() const { return int(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)); }

namespace {
const PT_ROW* RowOf(HWND grid, int row) {
    LRESULT data = SendMessageA(grid, LB_GETITEMDATA, WPARAM(row), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<const PT_ROW*>(data);
}
} // namespace

std::string Kb740Host::Cell(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    if (!r || column >= r->columnCount || !r->cellValues[column]) return "";
    int kind = r->cellKinds[column];
    if (kind == PTC_TEXT || kind == PTC_EDIT || kind == PTC_EDIT2 || kind == PTC_LIST)
        return static_cast<const char*>(r->cellValues[column]);
    return "";
}

int Kb740Host::CellKind(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    return r && column < r->columnCount ? r->cellKinds[column] : -1;
}

int Kb740Host::CellState(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    return r && column < r->columnCount ? r->cellStates[column] : -2;
}

std::string Kb740Host::DumpRow(int row) const {
    std::string dump = wktest::Dump(Grid());
    std::string head = "\n  row " + std::to_string(row);
    size_t at = dump.find(head + "\n");
    if (at == std::string::npos) at = dump.find(head + " ");
    if (at == std::string::npos) return "";
    size_t end = dump.find("\n  row ", at + head.size());
    return dump.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

bool Kb740Host::HasMark(uint8_t item, uint8_t column, uint16_t row) const {
    if (!view || !view->changeList) return false;
    for (const CV_ITEMREF* ref = view->changeList; !cvItemRefIsEnd(*ref); ++ref)
        if (ref->item == item && ref->column == column && ref->row == row) return true;
    return false;
}

size_t Kb740Host::MarkCount() const {
    size_t n = 0;
    if (view && view->changeList)
        for (const CV_ITEMREF* ref = view->changeList; !cvItemRefIsEnd(*ref); ++ref) ++n;
    return n;
}

uint32_t Kb740Host::RecordWord(uint32_t offset) const {
    const uint8_t* record = static_cast<const uint8_t*>(view->dataBlock->curRecord);
    uint32_t word;
    memcpy(&word, record + offset, sizeof word);
    return word;
}

uint8_t Kb740Host::RecordByte(uint32_t offset) const {
    return static_cast<const uint8_t*>(view->dataBlock->curRecord)[offset];
}

uint32_t Kb740Host::ItemStatus(uint32_t item) const { return view->dataBlock->cells[item - 1].status; }

bool Kb740Host::ErrorLogged(const std::string& text) const {
    for (const std::string& line : skmgmt::logTexts(skmgmt::LogLevel::Error))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Kb740Host::Requests() const {
    std::vector<std::string> lines;
    for (const agent::TranscriptEntry& entry : agent->transcript()) lines.push_back(entry.toText());
    return lines;
}

std::vector<std::string> Kb740Host::Sets() const {
    std::vector<std::string> sets;
    for (const std::string& line : Requests())
        if (line.rfind("SET ", 0) == 0) sets.push_back(line);
    return sets;
}

void Kb740Host::AnswerBoxes(int answer) {
    win32test::SetMessageBoxHook([this, answer](const win32test::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return answer;
    });
}

void Kb740Host::SetInteger(const char* object, uint32_t instance, int32_t value) {
    agent->setValue(object, {instance}, agent::Value::makeInteger(value));
}

void Kb740Host::SetCounter(const char* object, uint32_t port, uint32_t value) {
    agent->setValue(object, {port}, agent::Value::makeUnsigned(agent::Type::Counter32, value));
}

long Kb740Host::LastDone(UINT message) const {
    long status = -1;
    for (const skmgmt::Notice& n : skmgmt::notices())
        if (n.message == message) status = long(n.lParam);
    return status;
}

} // namespace kb740
