// Start-up and shut-down: the registration call sequence, the group definitions, the "&RMON Ports" entry
// and the use count.
#include "test_support.h"

#include "pc_autoneg.h"
#include "pc_filtad.h"

namespace {

using pctest::PluginTest;
using Log = std::vector<std::string>;

// Each module type takes two calls in a row, the type and then its procedures, and both carry the
// same rec number. The log is compared line by line, so the order counts: 228 comes before 225.
// Type 225 is registered with 0x842 where the others have 0xA42.
const Log kRegistration = {
    "mgmtRegisterModuleType 220 deRovaza740EA TZ740EA 1.3.6.1.4.1.36.2.15.11.12.1 13 33 1 rec=0",
    "mgmtRegisterModuleProcs 220 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=0",
    "mgmtRegisterModuleType 221 deRovaza740EF TZ740EF 1.3.6.1.4.1.36.2.15.11.13.1 13 34 1 rec=1",
    "mgmtRegisterModuleProcs 221 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=1",
    "mgmtRegisterModuleType 222 deRovaza740EX TZ740EX 1.3.6.1.4.1.36.2.15.11.14.1 14 35 2 rec=2",
    "mgmtRegisterModuleProcs 222 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=2",
    "mgmtRegisterModuleType 223 deRovaza740EE TZ740EE 1.3.6.1.4.1.36.2.15.11.15.1 25 55 1 rec=3",
    "mgmtRegisterModuleProcs 223 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=3",
    "mgmtRegisterModuleType 224 deRovaza740FF TZ740FF 1.3.6.1.4.1.36.2.15.11.16.1 13 34 2 rec=4",
    "mgmtRegisterModuleProcs 224 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=4",
    "mgmtRegisterModuleType 228 deRovaza740FEMX TZ740FEMX 1.3.6.1.4.1.36.2.15.11.26.1 13 26 1 rec=5",
    "mgmtRegisterModuleProcs 228 0xA42 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=5",
    "mgmtRegisterModuleType 225 deRovaza740XX TZ740XX 1.3.6.1.4.1.36.2.15.11.17.1 4 15 4 rec=6",
    "mgmtRegisterModuleProcs 225 0x842 0 0 poll=tz_panel_poll read=tz_panel_read 0 0 rec=6",
};

// The data managers' groups, defined before the front panel's: security, address filters, auto negotiate.
const Log kManagerGroups = {
    "mgmtDefineNameGroup dot1dBaseNumPorts,sysName,sysDescr,pcomSlotNumber,sysUpTime,"
    "stackSwitchSecurityViolationsDetected,stackSwitchSecurityLogMaxEntries kind=0",
    "mgmtDefineNameGroup stackSwitchPortPresent,stackSwitchSecurityPortIndex,stackSwitchSecurityPortMode,"
    "stackSwitchSecurityPortViolationsDetected,stackSwitchSecurityPortViolationResponse,"
    "stackSwitchSecurityPortMaxAuthAddr,stackSwitchSecurityPortMaxAutoAuthAddr,"
    "stackSwitchSecurityPortCurrAuthAddr,stackSwitchSecurityPortPurgeAuthAddr kind=1",
    "mgmtDefineNameGroup stackSwitchSecurityAuthAddress kind=2",
    "mgmtDefineNameGroup stackSwitchSecurityLogIndex,stackSwitchSecurityLogPort,stackSwitchSecurityLogAddress,"
    "stackSwitchSecurityLogResetNumber,stackSwitchSecurityLogTime kind=2",
    "mgmtDefineNameGroup dot1dBaseNumPorts,sysName,sysDescr,stackSwitchAddrFdbStaticEntries,"
    "stackSwitchAddrFdbMaxStaticEntries,stackSwitchAddrFdbNVStaticEntries,stackSwitchAddrFdbMaxNVStaticEntries kind=0",
    "mgmtDefineNameGroup stackSwitchPortPresent kind=1",
    "mgmtDefineNameGroup dot1dStaticAddress,dot1dStaticAllowedToGo,dot1dStaticStatus kind=2",
    "mgmtDefineNameGroup dot1dBaseNumPorts,sysName,sysDescr kind=0",
    "mgmtDefineNameGroup ifMauAutoNegAdminStatus,ifMauAutoNegRemoteSignaling,ifMauAutoNegConfig,"
    "ifMauAutoNegCapability,ifMauAutoNegCapAdvertised,ifMauAutoNegCapReceived,ifMauType kind=2",
};

// These are the groups that the last DllTerminate frees, in this same order, so a later start
// within one load has to define them again.
const Log kPanelGroups = {
    "mgmtDefineGroup pcomLedIndex,pcomLedDescr,pcomLedProgram kind=2",
    "mgmtDefineGroup ifType kind=2",
    "mgmtDefineGroup ePORTPMDType kind=2",
    "mgmtDefineGroup ifJackType kind=2",
    "mgmtDefineGroup kvlAtmPortConnector kind=2",
};
// The text equals the first line of kPanelGroups but stands for a second table, gm_led_gr. It is
// kept apart because that table survives DllTerminate and is therefore defined on the first start
// only.
const std::string kGmGroup = "mgmtDefineGroup pcomLedIndex,pcomLedDescr,pcomLedProgram kind=2";
// The lookup is the last host call of a start that finds no facility; with one, the open and the
// menu entry follow it.
const std::string kFind = "mgmtFindComponent \"RMON Ports\" cb=320 zeroed=1";

// Joins the parts in the order given, so that the whole recorded log can be compared at once. An
// extra, missing or misplaced call then fails the test.
Log concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class Lifecycle : public PluginTest {};

// The data managers' groups must come before the front panel's, and the facility is looked up
// last. The start also gives the module type table to the host through ctx and keeps the database
// pointer in pc_database.
TEST_F(Lifecycle, FirstInitializeRegistersDefinesAndLooksUpRmon) {
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    EXPECT_EQ(host().log, concat({kRegistration, kManagerGroups, kPanelGroups, {kGmGroup, kFind}}));
    EXPECT_EQ(data.ctx.moduleTypes, pc_module_types);
    EXPECT_EQ(pc_database, &data.db);
}

TEST_F(Lifecycle, RmonEntryPresentWhenTheHostHasTheFacility) {
    // A result of 1 makes the lookup succeed. It has to be set before DllInitialize, which asks
    // during the call.
    host().findComponentResult = 1;
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    Log tail(host().log.end() - 3, host().log.end());
    EXPECT_EQ(tail, (Log{kFind, "mgmtOpenComponent byte8=0x42", "guiAddMenuItem 100 \"&RMON Ports\""}));
    EXPECT_EQ(pc_rmon_component, host().openComponentResult);
    EXPECT_EQ(pc_rmon_menu, host().addMenuItemResult);
}

TEST_F(Lifecycle, RmonEntryAbsentWithoutTheFacility) {
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    EXPECT_EQ(host().log.back(), kFind);
    EXPECT_EQ(pc_rmon_menu, nullptr);
    host().log.clear();
    DllTerminate(&data.ctx);
    EXPECT_EQ(host().log.size(), 5u) << "the five group frees and no entry or facility to release";
    for (const std::string& line : host().log) EXPECT_EQ(line.rfind("mgmtFreeGroup ", 0), 0u) << line;
}

// The groups are freed first, then the menu entry is removed, and the component is closed after
// it. The pointers and handles are cleared as well. Neither the GM table nor the data managers'
// groups are among the frees.
TEST_F(Lifecycle, LastTerminateFreesTheFrontPanelGroupsAndRemovesTheEntry) {
    host().findComponentResult = 1;
    DllInitialize(&data.ctx);
    host().log.clear();
    DllTerminate(&data.ctx);
    EXPECT_EQ(host().log, (Log{"mgmtFreeGroup pcomLedIndex", "mgmtFreeGroup ifType", "mgmtFreeGroup ePORTPMDType",
                               "mgmtFreeGroup ifJackType", "mgmtFreeGroup kvlAtmPortConnector",
                               "guiRemoveMenuItem 0x7700", "mgmtCloseComponent 0x5150"}));
    EXPECT_EQ(tz_led_gr, nullptr);
    EXPECT_EQ(tz_atm_pmd_gr, nullptr);
    EXPECT_NE(gm_led_gr, nullptr) << "the GM LED table stays defined";
    EXPECT_EQ(pc_rmon_menu, nullptr);
    EXPECT_EQ(pc_rmon_component, nullptr);
}

// The use count goes 1, 2, 1, 0 here, and only the step to 0 releases anything. A release at the
// first DllTerminate would take the menu entry from the user who is still counted.
TEST_F(Lifecycle, TwoInitializesNeedTwoTerminates) {
    host().findComponentResult = 1;
    DllInitialize(&data.ctx);
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    host().log.clear();
    DllTerminate(&data.ctx);
    EXPECT_TRUE(host().log.empty()) << "the menu entry stays";
    DllTerminate(&data.ctx);
    EXPECT_EQ(host().log.back(), "mgmtCloseComponent 0x5150");
}

// The count must stop at 0. If the two extra calls took it to -2, the next DllInitialize would
// bring it to -1 and not be seen as a first start, so the menu entry would be missing.
TEST_F(Lifecycle, TerminateAtCountZeroDoesNothing) {
    host().findComponentResult = 1;
    DllTerminate(&data.ctx);
    DllTerminate(&data.ctx);
    EXPECT_TRUE(host().log.empty());
    EXPECT_EQ(pc_use_count, 0);
    // The next start is a first start again.
    DllInitialize(&data.ctx);
    EXPECT_EQ(host().log.back(), "guiAddMenuItem 100 \"&RMON Ports\"");
}

// The first round opens the component and adds the entry, the second finds no facility. If the
// first DllTerminate left the old handles in place, the second would release them again.
TEST_F(Lifecycle, ReleasedHandlesAreNotReleasedTwice) {
    host().findComponentResult = 1;
    DllInitialize(&data.ctx);
    DllTerminate(&data.ctx);
    host().findComponentResult = 0;
    DllInitialize(&data.ctx);
    host().log.clear();
    DllTerminate(&data.ctx);
    for (const std::string& line : host().log) {
        EXPECT_EQ(line.find("guiRemoveMenuItem"), std::string::npos);
        EXPECT_EQ(line.find("mgmtCloseComponent"), std::string::npos);
    }
}

// Module types, data manager groups and the GM table are set up once per load and do not follow
// the use count. The facility lookup is repeated.
TEST_F(Lifecycle, SecondStartWithinOneLoadRedefinesTheReleasedGroupsOnly) {
    DllInitialize(&data.ctx);
    DllTerminate(&data.ctx);
    host().log.clear();
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    EXPECT_EQ(host().log, concat({kPanelGroups, {kFind}})) << "no second registration, no second GM table";
    EXPECT_NE(tz_led_gr, nullptr);
    EXPECT_NE(tz_iftype_gr, nullptr);
}

TEST_F(Lifecycle, FailedGroupDefinitionIsPrintedAndTheOthersAreDefined) {
    // The host fails a definition by the first object of the group. pcomLedIndex begins both the
    // TZ and the GM LED table, so three names give four messages, in the order of definition.
    host().failingGroups = {"ifType", "ifJackType", "pcomLedIndex"};
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    EXPECT_EQ(host().printed, (Log{"ERROR: Failed to define TZ led table!\n", "ERROR: Failed to define TZ ifType table!\n",
                                   "ERROR: Failed to define TZ Ethernet PMD group!\n",
                                   "ERROR: Failed to define GM led table!\n"}));
    EXPECT_EQ(tz_led_gr, nullptr);
    EXPECT_EQ(tz_iftype_gr, nullptr);
    EXPECT_EQ(tz_eth_pmd_gr, nullptr);
    EXPECT_NE(tz_fddi_pmd_gr, nullptr);
    EXPECT_NE(tz_atm_pmd_gr, nullptr);
}

// A failure ends the later groups of the same data manager but not the work of the others: address
// filters stop at group b, yet auto negotiate still defines its group a. DllInitialize returns 1
// all the same.
TEST_F(Lifecycle, FailedManagerGroupIsLoggedAndStopsThatManagersLaterGroups) {
    host().failingGroups = {"stackSwitchPortPresent", "ifMauAutoNegAdminStatus"};
    EXPECT_EQ(DllInitialize(&data.ctx), 1);
    // The security port group starts with the same object, so it fails too.
    EXPECT_EQ(host().logged, (Log{"error: KB740: Failed MIB group definition - hub_kb740_gr_stack740_portsecinfo",
                                  "error: Failed group definition - hub_stack740_gr_filtad_b",
                                  "error: Failed group definition - hub_stack520_gr_autoneg_b"}));
    EXPECT_NE(hub_stack740_gr_filtad_a, nullptr);
    EXPECT_EQ(hub_stack740_gr_filtad_b, nullptr);
    EXPECT_EQ(hub_stack740_gr_filtad_c, nullptr) << "not defined after the failure";
    EXPECT_NE(hub_stack520_gr_autoneg_a, nullptr);
    EXPECT_EQ(hub_stack520_gr_autoneg_b, nullptr);
    EXPECT_NE(tz_led_gr, nullptr) << "start-up goes on";
}

TEST_F(Lifecycle, EntryPointKeepsTheModuleHandleAtProcessAttach) {
    HINSTANCE self = reinterpret_cast<HINSTANCE>(0x08040000);
    EXPECT_TRUE(pc_entry(self, DLL_PROCESS_ATTACH));
    EXPECT_EQ(pc_module, self);
    // The later calls pass a different handle, so a wrong overwrite of pc_module would show.
    // Reason 2 is DLL_THREAD_ATTACH.
    EXPECT_TRUE(pc_entry(reinterpret_cast<HINSTANCE>(0x1), DLL_PROCESS_DETACH));
    EXPECT_TRUE(pc_entry(reinterpret_cast<HINSTANCE>(0x1), 2));
    EXPECT_EQ(pc_module, self);
}

} // namespace
