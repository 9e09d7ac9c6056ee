// Applying: additions, changes and deletions as one set per entry, the per-port modes as one set, the
// reports of what failed, Delete All, and an Apply that stops at a row without an address.
#include <string.h>

#include <algorithm>

#include <skmgmt/host.h>
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

const char kUnicast[] = "00-00-0c-11-22-33";
const char kGroup[] = "01-00-5e-00-00-01";

class Applying : public BridgeHost {
protected:
    void SetUp() override {
        BridgeHost::SetUp();
        bridge.ports = 4;
        bridge.filters = {Filter(kUnicast, "F0", 1, 2), Filter(kGroup, "80", 1)};
        // The agent does not count its entries: a count above them reads to the table's end.
        bridge.current = 100;
    }
    void Start() {
        StartAgent(bridge);
        ASSERT_NE(Open(), nullptr);
        agent->clearTranscript();
    }
    // A new row with the address committed; the editor's answer.
    int AddRow(const std::string& address) {
        EXPECT_TRUE(ClickToolbar(1005));
        return wktest::EditCell(grid, Rows() - 1, 0, address);
    }
    bool Apply() { return win32test::Click(Control(CV_IDAPPLY)); }
    std::vector<uint32_t> ActionStatuses() const {
        std::vector<uint32_t> statuses;
        for (const skmgmt::Notice& notice : skmgmt::notices())
            if (notice.message == VWM_ACTIONDONE) statuses.push_back(uint32_t(notice.lParam));
        return statuses;
    }

    Bridge bridge;
};

TEST_F(Applying, AddSendsTheNewEntryAndShowsItAsReadBack) {
    Start();
    // 1. A group address, rate limited, filtered on port 2.
    ASSERT_EQ(AddRow("01-80-c2-00-00-10"), 1);
    ASSERT_TRUE(wktest::ClickCell(grid, 3, 2));
    ASSERT_TRUE(wktest::ClickCell(grid, 3, 4));
    ASSERT_TRUE(Apply());

    // 2. One set at the entry's index: status and mask (ports 1, 3, 4 allowed; one octet for 4 ports).
    std::vector<std::string> sets = Requests("SET");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "SET ebrMultiPortStatus.1.128.194.0.0.16.0 = INTEGER: 8, "
                       "ebrMultiPortAllowedToGoTo.1.128.194.0.0.16.0 = Hex-STRING: B0 -> noError");
    // 3. Read back: the agent made the entry, the grid shows it, nothing is reported.
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(CellText(3, 0), "01-80-c2-00-00-10");
    EXPECT_EQ(CellKind(3, 0), PTC_TEXT);
    EXPECT_EQ(CellState(3, 2), 1);
    EXPECT_EQ(CellState(3, 4), 1);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(ActionStatuses(), std::vector<uint32_t>{0});
}

struct FailureCase {
    const char* name;
    const char* rejected;  // the object the agent refuses
    const char* expected;  // the one report
};

class FailedSets : public Applying, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSets, AreReportedOnceByOperationAndAddress) {
    Start();
    agent->rejectSet(GetParam().rejected, {}, agent::WrongValue);
    std::string name = GetParam().name;
    if (name.find("Add") == 0) {
        ASSERT_EQ(AddRow("01-00-5e-00-00-07"), 1);
    } else if (name.find("Modify") == 0) {
        ASSERT_TRUE(wktest::ClickCell(grid, 2, 5)); // a port of the group entry
    } else {
        ASSERT_TRUE(wktest::SelectRow(grid, 1));
        ASSERT_TRUE(ClickToolbar(1006));
    }
    ASSERT_TRUE(Apply());

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetParam().expected});
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    // The second rebuild shows the agent's table as it is, and reports nothing more.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(CellText(1, 0), kUnicast);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FailedSets,
    ::testing::Values(FailureCase{"AddStatusRefused", "ebrMultiPortStatus", "Failed to add filter for 01-00-5e-00-00-07"},
                      // The agent refuses the second value: the set as a whole failed.
                      FailureCase{"AddMaskRefused", "ebrMultiPortAllowedToGoTo",
                                  "Failed to add filter for 01-00-5e-00-00-07"},
                      FailureCase{"ModifyRefused", "ebrMultiPortStatus", "Failed to modify filter for 01-00-5e-00-00-01"},
                      FailureCase{"DeleteRefused", "ebrMultiPortStatus", "Failed to delete filter for 00-00-0c-11-22-33"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Applying, EveryFailedEntryOfOneApplyIsReportedOnceInStoreOrder) {
    Start();
    agent->rejectSet("ebrMultiPortStatus", {}, agent::WrongValue);
    ASSERT_TRUE(wktest::SelectRow(grid, 1));
    ASSERT_TRUE(ClickToolbar(1006));
    ASSERT_TRUE(wktest::ClickCell(grid, 1, 4)); // the group entry, now row 1
    ASSERT_EQ(AddRow("01-00-5e-00-00-07"), 1);
    ASSERT_TRUE(Apply());

    EXPECT_EQ(Requests("SET").size(), 3u);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Failed to delete filter for 00-00-0c-11-22-33",
                                                    "Failed to modify filter for 01-00-5e-00-00-01",
                                                    "Failed to add filter for 01-00-5e-00-00-07"}));
    EXPECT_EQ(Rows(), 3);
}

TEST_F(Applying, ModifySendsTheChangedMask) {
    Start();
    ASSERT_TRUE(wktest::ClickCell(grid, 2, 3)); // group entry, port 1: allowed -> filtered
    ASSERT_TRUE(wktest::ClickCell(grid, 2, 6)); // port 4: filtered -> allowed
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Requests("SET"), std::vector<std::string>{"SET ebrMultiPortStatus.1.0.94.0.0.1.0 = INTEGER: 1, "
                                                        "ebrMultiPortAllowedToGoTo.1.0.94.0.0.1.0 = Hex-STRING: 10 -> "
                                                        "noError"});
    EXPECT_EQ(CellState(2, 3), 1);
    EXPECT_EQ(CellState(2, 6), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Applying, DeleteRemovesTheEntryOnTheAgent) {
    Start();
    ASSERT_TRUE(wktest::SelectRow(grid, 1));
    ASSERT_TRUE(ClickToolbar(1006));
    EXPECT_EQ(Rows(), 2); // gone from the grid at once
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Requests("SET"), std::vector<std::string>{"SET ebrMultiPortStatus.0.0.12.17.34.51.0 = INTEGER: 6 -> noError"});
    EXPECT_FALSE(agent->value("ebrMultiPortAddress", {0, 0, 12, 17, 34, 51, 0}).has_value());
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(CellText(1, 0), kGroup);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Applying, ModifyOfAnAddressNoLongerCurrentComesBackFailedThoughTheSetWentThrough) {
    // The group entry's address is edited to one the data manager never read: its set creates that
    // entry on the agent, and the view is told the modification failed; the action itself succeeds.
    Start();
    SendMessageA(grid, PTM_EDITCELL, 0, PT_CELLPOS(2, 0));
    ASSERT_EQ(wktest::EditCell(grid, 2, 0, "01-00-5e-00-00-09"), 1);
    ASSERT_TRUE(Apply());
    ASSERT_EQ(Requests("SET").size(), 1u);
    EXPECT_NE(Requests("SET")[0].find("ebrMultiPortStatus.1.0.94.0.0.9.0 = INTEGER: 1"), std::string::npos);
    EXPECT_TRUE(agent->value("ebrMultiPortAddress", {1, 0, 94, 0, 0, 9, 0}).has_value());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Failed to modify filter for 01-00-5e-00-00-09"});
    EXPECT_EQ(ActionStatuses(), std::vector<uint32_t>{0});
}

TEST_F(Applying, OneApplySendsEveryEditInStoreOrder) {
    // Each successful set takes its entry off the pending list while the list is being walked.
    Start();
    ASSERT_TRUE(wktest::ClickCell(grid, 2, 4));
    ASSERT_EQ(AddRow("01-00-5e-00-00-07"), 1);
    ASSERT_TRUE(wktest::SelectRow(grid, 1));
    ASSERT_TRUE(ClickToolbar(1006));
    ASSERT_TRUE(Apply());

    std::vector<std::string> sets = Requests("SET");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].find("SET ebrMultiPortStatus.0.0.12.17.34.51.0 = INTEGER: 6 "), 0u);
    EXPECT_EQ(sets[1].find("SET ebrMultiPortStatus.1.0.94.0.0.1.0 = INTEGER: 1, "), 0u);
    EXPECT_EQ(sets[2].find("SET ebrMultiPortStatus.1.0.94.0.0.7.0 = INTEGER: 1, "), 0u);
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(CellText(1, 0), kGroup);
    EXPECT_EQ(CellText(2, 0), "01-00-5e-00-00-07");
}

TEST_F(Applying, TakesNoMoreOctetsFromTheStoreThanAnEntryHolds) {
    Start();
    // The first entry's elements as no view writes them: a 3-octet address and a 64-octet mask.
    BYTE address[2 + 3] = {3, 0, 0x00, 0x00, 0x0C};
    BYTE mask[2 + 64];
    memset(mask, 0xAB, sizeof mask);
    mask[0] = 64;
    mask[1] = 0;
    CV_ELEMENTOBJECT element = {NULL, CVT_OCTPTR, address, "00-00-0c", CVC_CHANGED, CVA_RW, CVE_VALID};
    ASSERT_EQ(panelPutArrayElement(Store(), "ebrMultiPortAddress", &element, 0), PANEL_OK);
    element.value = mask;
    element.name = "ebrMultiPortAllowedToGoTo";
    ASSERT_EQ(panelPutArrayElement(Store(), "ebrMultiPortAllowedToGoTo", &element, 0), PANEL_OK);
    // A mode change makes Apply run the action, which pulls the entry.
    ASSERT_TRUE(wktest::ClickCell(grid, 0, 3));
    ASSERT_TRUE(Apply());

    std::vector<std::string> sets = Requests("SET");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], "SET ebrMultiPortStatus.0.0.12.0.0.0.0 = INTEGER: 1, "
                       "ebrMultiPortAllowedToGoTo.0.0.12.0.0.0.0 = Hex-STRING: AB -> noError");
}

TEST_F(Applying, ModesAloneAreOneSetWithAnInstancePerPort) {
    Start();
    // Port 1 (column "BP") into manual mode, port 3 as well.
    ASSERT_TRUE(wktest::ClickCell(grid, 0, 3));
    ASSERT_TRUE(wktest::ClickCell(grid, 0, 5));
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Requests("SET"), std::vector<std::string>{"SET ebrMultiSwManualFilter.1 = INTEGER: 1, "
                                                        "ebrMultiSwManualFilter.3 = INTEGER: 1 -> noError"});
    // Then the rows of the modes are read again (n + 1 of them), and everything with the refresh.
    std::vector<std::string> gets = Requests("GET");
    EXPECT_EQ(std::count_if(gets.begin(), gets.end(),
                            [](const std::string& line) { return line.find("GET ebrMultiSwManualFilter.5 ") == 0; }),
              1);
    EXPECT_EQ(agent->value("ebrMultiSwManualFilter", {3})->integer, 1);
    EXPECT_EQ(CellState(0, 3), 0);
    EXPECT_EQ(CellState(0, 5), 0);
    EXPECT_EQ(CellState(0, 4), 1);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Applying, ThirtySixPortsWithTheirSpareElementMakeAListOfThirtySevenValues) {
    bridge.ports = 36;
    bridge.extraModeRows = 1;
    Start();
    // Every port column and the array's spare element n (which no column shows, and which holds 0 as
    // the first read leaves it) changed.
    for (int c = 3; c < 39; ++c) ASSERT_TRUE(wktest::ClickCell(grid, 0, c));
    CV_ELEMENT spare;
    ASSERT_EQ(panelGetArrayElement(Store(), "ebrMultiSwManualFilter", &spare, 36), PANEL_OK);
    panelSetArrayState(Store(), "ebrMultiSwManualFilter", CVC_CHANGED, 36);
    ASSERT_TRUE(Apply());

    std::vector<std::string> sets = Requests("SET");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(std::count(sets[0].begin(), sets[0].end(), '='), 37);
    EXPECT_NE(sets[0].find("ebrMultiSwManualFilter.1 = INTEGER: 1, "), std::string::npos);
    EXPECT_NE(sets[0].find("ebrMultiSwManualFilter.37 = INTEGER: 0 -> noError"), std::string::npos);
}

TEST_F(Applying, ReportsTheErrorTextsBeforeTheFailedEntries) {
    Start();
    agent->rejectSet("ebrMultiSwManualFilter", {}, agent::WrongValue);
    agent->rejectSet("ebrMultiPortStatus", {}, agent::WrongValue);
    ASSERT_TRUE(wktest::ClickCell(grid, 0, 4));
    ASSERT_EQ(AddRow("01-00-5e-00-00-07"), 1);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Manual filter set failed.", "Failed to add filter for 01-00-5e-00-00-07"}));
}

TEST_F(Applying, DeleteAllAskedYesPurgesTheAgentsTable) {
    Start();
    ASSERT_TRUE(win32test::Click(Control(1004)));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "This operation will delete all non-static address filters.  Are you sure you want to do this?");
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_EQ(Requests("SET"), std::vector<std::string>{"SET ebrRemoveMgmtAddress.0 = INTEGER: 2 -> noError"});
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(ActionStatuses(), std::vector<uint32_t>{0});
}

TEST_F(Applying, DeleteAllAskedNoChangesNothing) {
    Start();
    Answer({IDNO});
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_TRUE(Requests("SET").empty());
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(ActionStatuses().empty());
}

TEST_F(Applying, AFailedDeleteAllEndsTheActionWithItsFailureAndIsReportedOnce) {
    Start();
    agent->rejectSet("ebrRemoveMgmtAddress", {}, agent::WrongValue);
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "This operation will delete all non-static address filters.  Are you sure you want to do "
                              "this?",
                              "Delete all failed."}));
    EXPECT_EQ(ActionStatuses(), std::vector<uint32_t>{CVS_BADVALUE});
    EXPECT_EQ(Rows(), 3); // the table as the agent still has it
}

TEST_F(Applying, StopsAtANewRowWithoutAnAddressAndLeavesNothingForALaterApply) {
    Start();
    // 1. A valid new row, then one whose editor ends empty (refused, so it stays empty).
    ASSERT_EQ(AddRow("01-00-5e-00-00-07"), 1);
    ASSERT_TRUE(ClickToolbar(1005));
    ASSERT_EQ(wktest::CloseEditor(grid), 0);
    // 2. Apply stops: no set, no action.
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(Requests("SET").empty());
    EXPECT_TRUE(ActionStatuses().empty());
    // 3. Both new rows deleted again, then Apply: the first row's entry is not sent after all.
    for (int row : {4, 3}) {
        ASSERT_TRUE(wktest::SelectRow(grid, row));
        ASSERT_TRUE(ClickToolbar(1006));
    }
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(Requests("SET").empty());
    EXPECT_EQ(Rows(), 3);
}

} // namespace
} // namespace bridgetest
