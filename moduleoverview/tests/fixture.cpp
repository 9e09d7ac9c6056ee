/*
 * Runs the plugin module against simulated surroundings and gives the tests readers for what it
 * did. Start resets the simulators, builds an agent from a recorded walk, ties it to a slot and
 * then loads the plugin; Open creates a view in it. The readers work on the shared view, window
 * and agent members, so Start must come before Open, and Open before a test looks at cells, marks
 * or record words. TearDown unloads the plugin before it resets the simulators again.
 */
#include "fixture.h"

#include <stdlib.h>

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <hostapi/ptgrid.h>
#include <skmgmt/host.h>

const uint8_t kAgentAddress[4] = {10, 30, 0, 3};
const int kSlot = 3;
const char kCommunity[] = "tz-secret";

std::string BinDir() {
    const char* bin = getenv("SK_BIN_DIR");
    return bin ? bin : ".";
}

std::string SourceDir() {
    const char* source = getenv("SK_SOURCE_DIR");
    return source ? source : "../..";
}

namespace {
template <class T> T ExportOf(HMODULE module, const char* name) {
    // GetProcAddress gives null for a name that is not exported, and the null passes through the
    // casts, so an entry point must be tested before it is called.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
} // namespace

LoadedPlugin::LoadedPlugin(const std::string& path) {
    module = LoadLibraryA(path.c_str());
    // The destructor still runs after a failed load, which is why it tests the members before
    // using them.
    if (!module) return;
    initialize = ExportOf<CV_DLLINITIALIZEPROC>(module, CV_EXPORT_DLLINITIALIZE);
    terminate = ExportOf<CV_DLLTERMINATEPROC>(module, CV_EXPORT_DLLTERMINATE);
    message = ExportOf<CV_DLLMESSAGEPROC>(module, CV_EXPORT_DLLMESSAGE);
    registered = skgui::registerPlugin("moduleoverview", module, &ctx, message);
    // The plugin is registered before it is initialised, and both calls get the same ctx.
    if (initialize) initialize(&ctx);
}

LoadedPlugin::~LoadedPlugin() {
    // Views go first, while the code behind them is still loaded. The module is freed last because
    // terminate is a function inside it.
    skgui::closeAllViews();
    if (registered) skgui::unregisterPlugin(registered);
    if (terminate) terminate(&ctx);
    if (module) FreeLibrary(module);
}

void SummaryHost::SetUp() { Start("slot 3", "derovaza-summary.walk", kSlot, kAgentAddress, kCommunity); }

void SummaryHost::Start(const char* agentName, const char* walk, int atSlot, const uint8_t address[4],
                        const char* community) {
    skmgmt::reset();
    skgui::resetForTests();
    win32test::Reset();
    slot = atSlot;
    agent = std::make_shared<agent::Agent>(agentName, community);
    agent->loadFile(SourceDir() + "/moduleoverview/samples/" + walk);
    skmgmt::configureSlot(atSlot, address, community);
    skmgmt::attachAgent(address, agent);
    plugin = std::make_unique<LoadedPlugin>(BinDir() + "/moduleoverview.so");
    // A failed assertion leaves just this function. Called through SetUp it keeps the test body
    // from running; called from a test body it does not stop that body.
    ASSERT_NE(plugin->module, nullptr);
}

void SummaryHost::TearDown() {
    // Unloading closes views and calls the plugin's terminate, so it has to happen while the
    // simulators are still set up.
    plugin.reset();
    win32test::Reset();
    skgui::resetForTests();
    skmgmt::reset();
}

HWND SummaryHost::Open(uint32_t type) {
    skgui::OpenResult r = skgui::openView(plugin->registered, type, slot, 0);
    // Each call replaces view and window, so the readers refer to the view opened last. When no
    // view opens, window becomes null and is returned.
    view = r.view;
    window = view ? skgui::viewInfo(view).window : nullptr;
    return window;
}

std::string SummaryHost::Text(HWND dialog, int id) { return win32test::Text(GetDlgItem(dialog, id)); }

int SummaryHost::RowCount() const { return int(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)); }

namespace {
const PT_ROW* RowOf(HWND grid, int row) {
    LRESULT data = SendMessageA(grid, LB_GETITEMDATA, WPARAM(row), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<const PT_ROW*>(data);
}
} // namespace

std::string SummaryHost::Cell(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    if (!r || column >= r->columnCount || !r->cellValues[column]) return "";
    int kind = r->cellKinds[column];
    // What cellValues points to depends on the kind, so the value is read as text for these four
    // kinds alone. Pictures, buttons and toggles give an empty string, as does a missing cell.
    if (kind == PTC_TEXT || kind == PTC_EDIT || kind == PTC_EDIT2 || kind == PTC_LIST)
        return static_cast<const char*>(r->cellValues[column]);
    return "";
}

int SummaryHost::CellState(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    // -2 stands for a cell that does not exist.
    return r && column < r->columnCount ? r->cellStates[column] : -2;
}

int SummaryHost::CellKind(int row, int column) const {
    const PT_ROW* r = RowOf(Grid(), row);
    return r && column < r->columnCount ? r->cellKinds[column] : -1;
}

std::vector<CV_ITEMREF> SummaryHost::Marks() const {
    std::vector<CV_ITEMREF> marks;
    if (!view || !view->changeList) return marks;
    // The list has no count and ends with a marker entry, which is not copied.
    for (const CV_ITEMREF* ref = view->changeList; !cvItemRefIsEnd(*ref); ++ref) marks.push_back(*ref);
    return marks;
}

bool SummaryHost::HasMark(uint8_t item, uint8_t column, uint16_t row) const {
    for (CV_ITEMREF ref : Marks())
        if (ref.item == item && ref.column == column && ref.row == row) return true;
    return false;
}

uint32_t SummaryHost::RecordWord(uint32_t offset) const {
    const uint8_t* record = static_cast<const uint8_t*>(view->dataBlock->curRecord);
    uint32_t word;
    // Copied bytewise because the offset need not be aligned for a 32-bit read. A view with a
    // current record must be open.
    memcpy(&word, record + offset, sizeof word);
    return word;
}

std::vector<std::string> SummaryHost::Errors() const { return skmgmt::logTexts(skmgmt::LogLevel::Error); }

bool SummaryHost::ErrorLogged(const std::string& text) const {
    for (const std::string& line : Errors())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void SummaryHost::AnswerBoxes(int answer) {
    // The hook holds a pointer to this fixture and must not outlive it. Every box gets the same
    // answer and its text is kept in boxes.
    win32test::SetMessageBoxHook([this, answer](const win32test::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return answer;
    });
}

bool SummaryHost::StaysSound(HWND opened, int maxRows) {
    // 1. Open, two polls and a refresh: a value of the wrong type or size is a value in error.
    if (!opened) {
        EXPECT_FALSE(Errors().empty()) << "a view that does not open says why";
        return false;
    }
    // ASSERT macros return without a value, so they need a void function around them. A failure
    // leaves the lambda, and HasFatalFailure below turns it into the result.
    [&] {
        skmgmt::tick(500);
        skmgmt::tick(500);
        ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
        skmgmt::tick(500);
        // 2. The dialog is still there, its rows inside the table.
        EXPECT_TRUE(IsWindow(window));
        EXPECT_LE(RowCount(), maxRows);
        // 3. The operator clicks every cell of the first rows and applies.
        AnswerBoxes(IDYES);
        // RowCount is read again on each pass because a click may change the rows. The 14 columns
        // match the grid of tzSummaryView.
        for (int row = 0; row < RowCount() && row < 3; ++row)
            for (int column = 0; column < 14; ++column)
                wktest::ClickCell(Grid(), row, column);
        ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
        EXPECT_TRUE(IsWindow(window));
    }();
    return !HasFatalFailure();
}

void SummaryHost::AllPortsInVsd(int vsd) {
    for (uint32_t p = 2; p <= 20; ++p)
        agent->setValue("bridgeGroupPortLocalTag", {p}, agent::Value::makeInteger(vsd));
}

void SummaryHost::SingleChassis() {
    // Static, because the simulator is given their addresses and may use them after this function
    // returns. Call it after Start, which resets the simulator.
    static CV_CHASSIS chassis;
    static CV_DATABASE database;
    chassis.type = CV_CHASSIS_SINGLE;
    database.chassis = &chassis;
    skmgmt::setDatabase(&database);
}

void SummaryHost::SetCounter(const char* object, uint32_t port, uint32_t value) {
    agent->setValue(object, {port}, agent::Value::makeUnsigned(agent::Type::Counter32, value));
}

std::vector<std::string> SummaryHost::Requests() const {
    std::vector<std::string> lines;
    for (const agent::TranscriptEntry& entry : agent->transcript()) lines.push_back(entry.toText());
    return lines;
}

std::vector<std::string> SummaryHost::Sets() const {
    std::vector<std::string> sets;
    // Reads are left out, so an empty result means that nothing was written to the agent.
    for (const agent::TranscriptEntry& entry : agent->transcript())
        if (entry.kind == agent::PduKind::Set) sets.push_back(entry.toText());
    return sets;
}
