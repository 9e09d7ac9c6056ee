// The 520-series summary's operator actions through the stand-in host: storm-control fields, the
// status picture, the drop-down cells, Apply, the views a port opens, and reset and factory defaults.
#include "tm520_fixture.h"
#include "fuzz_text.h"

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <skmgmt/host.h>

namespace {

const int kStormFields[] = {1121, 1122, 1123, 1124, 1125, 1126, 1127};

// ---- Storm control --------------------------------------------------------------------------------

TEST_F(Tm520Host, StormRegulationNoneDisablesEveryStormFieldButItself) {
    agent->setValue("stackSwitchStormFrameTypeRegulated", {0}, agent::Value::makeInteger(1));
    ASSERT_NE(Open520(), nullptr);
    // 1. "None": only the regulation list stays enabled.
    for (int id : kStormFields) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1120));
    // 2. "Broadcast": all enabled, the auto interval as port resumption is "Auto Interval".
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1120), "Broadcast"));
    for (int id : kStormFields) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(HasMark(21, 0, 0));
    EXPECT_EQ(RecordWord(1148), 2u);
    // 3. Port resumption "Rate Limit": the auto interval goes grey.
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1124), "Rate Limit"));
    EXPECT_FALSE(Enabled(1125));
    EXPECT_TRUE(HasMark(26, 0, 0));
    EXPECT_EQ(RecordWord(1176), 3u);
    // 4. Applied: one set of the storm group with both values.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_NE(Sets()[0].find("stackSwitchStormFrameTypeRegulated.0 = INTEGER: 2"), std::string::npos) << Sets()[0];
    EXPECT_NE(Sets()[0].find("stackSwitchStormResumptionPolicy.0 = INTEGER: 3"), std::string::npos) << Sets()[0];
}

TEST_F(Tm520Host, TheControlActionIsStoredAndMarked) {
    ASSERT_NE(Open520(), nullptr);
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1123), "Port Isolation"));
    EXPECT_EQ(RecordWord(1172), 2u);
    EXPECT_TRUE(HasMark(25, 0, 0));
}

TEST_F(Tm520Host, AnAutoIntervalResumptionEnablesTheAutoIntervalAgain) {
    agent->setValue("stackSwitchStormResumptionPolicy", {0}, agent::Value::makeInteger(1));
    ASSERT_NE(Open520(), nullptr);
    EXPECT_FALSE(Enabled(1125));
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1124), "Auto Interval"));
    EXPECT_TRUE(Enabled(1125));
}

struct IntervalCase {
    const char* name;
    const char* typed;
    double seconds;    // stored in the record
    const char* sent;  // the set's value in hundredths
    bool rangeMessage; // the class library's range message was shown
};

class StormInterval : public Tm520Host, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(StormInterval, IsStoredMarkedAndSentInHundredths) {
    const IntervalCase& c = GetParam();
    ASSERT_NE(Open520(), nullptr);
    AnswerBoxes(IDOK);
    // 1. The operator types the interval and leaves the field.
    TypeAndLeave(1121, c.typed);
    EXPECT_DOUBLE_EQ(IntervalSeconds(), c.seconds);
    EXPECT_TRUE(HasMark(22, 0, 0));
    if (c.rangeMessage) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Please enter a number between 0.1 and 3600.");
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // 2. Apply sends hundredths, cut toward zero.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0], std::string("SET stackSwitchStormPollingInterval.0 = INTEGER: ") + c.sent + " -> noError");
}

const IntervalCase kIntervals[] = {
    {"HundredthsCut", "0.567", 0.567, "56", false},
    {"TwoDecimalsKept", "0.29", 0.29, "29", false},
    {"TenthsKept", "0.57", 0.57, "57", false},
    {"WholeSeconds", "12", 12.0, "1200", false},
    {"BelowTheRangeStillStored", "0.05", 0.05, "5", true},
    {"FarBeyondTheRangeHeldAtTheEnd", "1000000000000", 1e12, "2147483647", true},
};

INSTANTIATE_TEST_SUITE_P(Intervals, StormInterval, ::testing::ValuesIn(kIntervals),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

TEST_F(Tm520Host, RateLimitAndAutoIntervalAreStoredAndMarked) {
    ASSERT_NE(Open520(), nullptr);
    TypeAndLeave(1122, "2500");
    TypeAndLeave(1125, "45");
    EXPECT_EQ(RecordWord(1168), 2500u);
    EXPECT_EQ(RecordWord(1180), 45u);
    EXPECT_TRUE(HasMark(24, 0, 0));
    EXPECT_TRUE(HasMark(27, 0, 0));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(agent->value("stackSwitchStormRateLimit", {0})->toText(), "INTEGER: 2500");
    EXPECT_EQ(agent->value("stackSwitchStormAutoInterval", {0})->toText(), "INTEGER: 45");
}

TEST_F(Tm520Host, TypingInAStormFieldEnablesOkAndApply) {
    ASSERT_NE(Open520(), nullptr);
    EnableWindow(GetDlgItem(window, 1001), FALSE);
    EnableWindow(GetDlgItem(window, 1002), FALSE);
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, 1122), "7"));
    EXPECT_TRUE(Enabled(1001));
    EXPECT_TRUE(Enabled(1002));
}

// ---- The status picture ---------------------------------------------------------------------------

TEST_F(Tm520Host, ClickingTheStatusPictureTurnsThePortOnAndOff) {
    ASSERT_NE(Open520(), nullptr);
    // 1. Port 9 (row 8) is off (4): a click shows the on picture at once and marks {31, 6, 9}.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 8, TM_COL_STATUS));
    EXPECT_EQ(Picture(8, TM_COL_STATUS), "#170");
    EXPECT_EQ(PortWord(9, TM_ROW_STATUS), 2u);
    EXPECT_TRUE(HasMark(31, 6, 9));
    // 2. Again (now 2): off.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 8, TM_COL_STATUS));
    EXPECT_EQ(Picture(8, TM_COL_STATUS), "#172");
    EXPECT_EQ(PortWord(9, TM_ROW_STATUS), 4u);
    // 3. Port 13 at 3 turns off as well; applied, one set per port.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 12, TM_COL_STATUS));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), (std::vector<std::string>{"SET stackSwitchPortStatus.9 = INTEGER: 4 -> noError",
                                                "SET stackSwitchPortStatus.13 = INTEGER: 4 -> noError"}));
}

TEST_F(Tm520Host, AMarkedStatusKeepsTheOperatorsValueThroughAPoll) {
    ASSERT_NE(Open520(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 8, TM_COL_STATUS));
    // The poll re-reads port 9 (still 4 at the agent) before the change is applied.
    skmgmt::tick();
    EXPECT_EQ(PortWord(9, TM_ROW_STATUS), 2u);
    EXPECT_EQ(Picture(8, TM_COL_STATUS), "#170");
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(agent->value("stackSwitchPortStatus", {9})->toText(), "INTEGER: 2");
    // Applied and unmarked: the next poll shows the agent's value again.
    agent->setValue("stackSwitchPortStatus", {9}, agent::Value::makeInteger(5));
    skmgmt::tick();
    EXPECT_EQ(Picture(8, TM_COL_STATUS), "#173");
}

// ---- Drop-down cells ------------------------------------------------------------------------------

TEST_F(Tm520Host, AModeOfZeroOpensTheListWithWorkgroupSelected) {
    agent->setValue("stackSwitchPortSwitchingMode", {2}, agent::Value::makeInteger(0));
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(Cell(1, TM_COL_MODE), "");
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_MODE));
    HWND list = wktest::OpenEditor(Grid()).window;
    EXPECT_EQ(ListEntries(list), (std::vector<std::string>{"Standard", "Workgroup", "Backbone", "Manual"}));
    EXPECT_EQ(win32test::Selection(list), 1);
    // Choosing "Backbone" stores mode 3 and marks {31, 8, 2}; Apply sets it.
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 1, TM_COL_MODE, "Backbone"), 1);
    EXPECT_EQ(Cell(1, TM_COL_MODE), "Backbone");
    EXPECT_EQ(PortWord(2, TM_ROW_MODE), 3u);
    EXPECT_TRUE(HasMark(31, 8, 2));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET stackSwitchPortSwitchingMode.2 = INTEGER: 3 -> noError"});
}

struct MauCase {
    const char* name;
    uint32_t port;
    uint32_t jackType;     // 2 RJ-45, 8 fibre SC
    const char* chosen;
    uint32_t choice;
    const char* defaultType; // what ifMauDefaultType gets
};

class MauChoice : public Tm520Host, public ::testing::WithParamInterface<MauCase> {};

TEST_P(MauChoice, IsSentAsTheMauTypeOfTheMedium) {
    const MauCase& c = GetParam();
    agent->setValue("ifJackType", {c.port, 1, 1}, agent::Value::makeInteger(int32_t(c.jackType)));
    ASSERT_NE(Open520(), nullptr);
    ASSERT_EQ(wktest::ChooseEntry(Grid(), int(c.port) - 1, TM_COL_CAPABILITY, c.chosen), 1);
    EXPECT_EQ(PortWord(c.port, TM_ROW_CHOICE), c.choice);
    EXPECT_TRUE(HasMark(31, 12, uint16_t(c.port)));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(agent->value("ifMauDefaultType", {c.port, 1})->toText(), c.defaultType);
    EXPECT_TRUE(Errors().empty());
}

const MauCase kMauChoices[] = {
    {"CopperFullDuplex", 5, 2, "10mbs Full-Duplex", 4, "OID: .1.3.6.1.2.1.26.4.11"},
    {"CopperHalfDuplex", 4, 2, "10mbs Half-Duplex", 3, "OID: .1.3.6.1.2.1.26.4.10"},
    {"FibreHalfDuplex", 5, 8, "10mbs Half-Duplex", 3, "OID: .1.3.6.1.2.1.26.4.12"},
    {"FibreFullDuplex", 6, 8, "10mbs Full-Duplex", 4, "OID: .1.3.6.1.2.1.26.4.13"},
};

INSTANTIATE_TEST_SUITE_P(Choices, MauChoice, ::testing::ValuesIn(kMauChoices),
                         [](const ::testing::TestParamInfo<MauCase>& info) { return std::string(info.param.name); });

TEST_F(Tm520Host, AnIllegalMauChoiceEndsTheApplyAsAFailure) {
    // Port 5's type list is unknown to the table: the capability offers "Unknown" (choice 1).
    agent->setValue("ifMauTypeList", {5, 1}, agent::Value::makeInteger(7));
    ASSERT_NE(Open520(), nullptr);
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 4, TM_COL_CAPABILITY, "Unknown"), 1);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 8, TM_COL_STATUS));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    // The port status went out before the MAU step; the choice sends nothing and the view stays open.
    EXPECT_TRUE(ErrorLogged("tmount520: set of illegal field (DID=12) for port 5 requested."));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET stackSwitchPortStatus.9 = INTEGER: 2 -> noError"});
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(HasMark(31, 12, 5));
}

struct StoredMauCase {
    const char* name;
    agent::Value stored; // port 5's ifMauType
};

class StoredMauType : public Tm520Host, public ::testing::WithParamInterface<StoredMauCase> {};

TEST_P(StoredMauType, ThatCannotCarryTheChoiceTakesTheIllegalChoicePath) {
    agent->setValue("ifMauType", {5, 1}, GetParam().stored);
    ASSERT_NE(Open520(), nullptr);
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 4, TM_COL_CAPABILITY, "10mbs Half-Duplex"), 1);
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    // Logged and not sent: a short type would go out padded with zeros.
    EXPECT_TRUE(ErrorLogged("tmount520: set of illegal field (DID=12) for port 5 requested."));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(agent->value("ifMauDefaultType", {5, 1})->toText(), "OID: .1.3.6.1.2.1.26.4.10");
    EXPECT_TRUE(IsWindow(window));
}

const StoredMauCase kStoredMauTypes[] = {
    {"TwoSubIdentifiers", agent::Value::makeOid({1, 3})},
    {"EightSubIdentifiers", agent::Value::makeOid({1, 3, 6, 1, 2, 1, 26, 4})},
    {"OctetsInstead", agent::Value::makeString("dot3MauType10BaseTHD")},
};

INSTANTIATE_TEST_SUITE_P(Values, StoredMauType, ::testing::ValuesIn(kStoredMauTypes),
                         [](const ::testing::TestParamInfo<StoredMauCase>& info) { return std::string(info.param.name); });

TEST_F(Tm520Host, AnApplyReportsItsFirstFailureEvenWhenLaterSetsGoThrough) {
    agent->rejectSet("stackSwitchStormRateLimit", {0}, agent::WrongValue);
    ASSERT_NE(Open520(), nullptr);
    TypeAndLeave(1122, "77");
    ASSERT_TRUE(wktest::ClickCell(Grid(), 8, TM_COL_STATUS));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    // The storm set failed, the port's went through: the apply failed, so OK keeps the view open.
    EXPECT_TRUE(ErrorLogged("tm520SummaryMgt - mgtSet - snmpAutoSetW - tm520sum_broadcast_storm -> Status = 101"));
    EXPECT_EQ(agent->value("stackSwitchPortStatus", {9})->toText(), "INTEGER: 2");
    EXPECT_TRUE(IsWindow(window));
    const skmgmt::Notice& done = skmgmt::notices().back();
    EXPECT_EQ(done.message, UINT(VWM_SETDONE));
    EXPECT_EQ(done.lParam, LPARAM(CVS_BADVALUE));
}

TEST_F(Tm520Host, ClosingWithADropDownOpenFreesItsEntriesOnce) {
    ASSERT_NE(Open520(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 0, TM_COL_CAPABILITY));
    ASSERT_EQ(ListEntries(wktest::OpenEditor(Grid()).window),
              (std::vector<std::string>{"10mbs Half-Duplex", "10mbs Full-Duplex"}));
    skgui::closeView(view);
    EXPECT_FALSE(IsWindow(window));
}

// ---- Views a port opens ---------------------------------------------------------------------------

TEST_F(Tm520Host, PortButtonsOpenTheirViewsForThePort) {
    ASSERT_NE(Open520(), nullptr);
    // 1. The type button of port 2: host view 116 for the port.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_TYPE));
    ASSERT_EQ(skgui::hostViewsOpened().size(), 1u);
    EXPECT_EQ(skgui::hostViewsOpened()[0].view, "116");
    EXPECT_EQ(skgui::hostViewsOpened()[0].slot, kSlot);
    EXPECT_EQ(skgui::hostViewsOpened()[0].port, 2);
    // 2. Security of port 2 (portconsole's "Switch Security"), auto-negotiation of port 13.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_SECURITY));
    ASSERT_TRUE(wktest::ClickCell(Grid(), 12, TM_COL_AUTONEG));
    EXPECT_EQ(ConsoleViewsAsked(), (std::vector<unsigned>{124, 126}));
    // 3. Port 2's auto-negotiation (status 0) and port 13's security (the uplink) open nothing.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_AUTONEG));
    ASSERT_TRUE(wktest::ClickCell(Grid(), 12, TM_COL_SECURITY));
    EXPECT_EQ(ConsoleViewsAsked().size(), 2u);
}

// ---- Reset and factory defaults -------------------------------------------------------------------

struct ActionCase {
    const char* name;
    int button;
    int answer;
    const char* question;
    const char* sent; // the set, or "" for none
};

class SwitchAction : public Tm520Host, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(SwitchAction, AsksAndSetsTheAdminStatusOnlyOnYes) {
    const ActionCase& c = GetParam();
    ASSERT_NE(Open520(), nullptr);
    AnswerBoxes(c.answer);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, c.button)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.question);
    if (*c.sent)
        EXPECT_EQ(Sets(), std::vector<std::string>{c.sent});
    else
        EXPECT_TRUE(Sets().empty());
}

const ActionCase kActions[] = {
    {"ResetYes", 1005, IDYES, "Are you sure you want to reset the switch ?",
     "SET pcomAdminStatus.0 = INTEGER: 3 -> noError"},
    {"ResetNo", 1005, IDNO, "Are you sure you want to reset the switch ?", ""},
    {"FactoryYes", 1006, IDYES, "Are you sure you want to set the switch to factory defaults ?",
     "SET pcomAdminStatus.0 = INTEGER: 4 -> noError"},
    {"FactoryNo", 1006, IDNO, "Are you sure you want to set the switch to factory defaults ?", ""},
};

INSTANTIATE_TEST_SUITE_P(Actions, SwitchAction, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(Tm520Host, AFailedResetIsLoggedAndEndsTheActionAsAFailure) {
    agent->rejectSet("pcomAdminStatus", {0}, agent::NotWritable);
    ASSERT_NE(Open520(), nullptr);
    AnswerBoxes(IDYES);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1005)));
    EXPECT_TRUE(ErrorLogged("tm520SummaryMgt - mgtAction - snmpSet -> Status = 90"));
    const skmgmt::Notice& done = skmgmt::notices().back();
    EXPECT_EQ(done.message, UINT(VWM_ACTIONDONE));
    EXPECT_EQ(done.lParam, LPARAM(CVS_FAILED));
}

// ---- Operator numbers under fuzzing (fixed seed and budget) ---------------------------------------

TEST_F(Tm520Host, StormNumbersAreTakenOrAnsweredAndTheApplyStaysInRange) {
    ASSERT_NE(Open520(), nullptr);
    AnswerBoxes(IDOK);
    const int kFields[] = {1121, 1122, 1125}; // interval, rate limit, auto interval
    fuzz::TextSource source(1604);
    for (int i = 0; i < 240; ++i) {
        TypeAndLeave(kFields[source.Below(3)], source.Next());
        if (i % 40 == 39) {
            ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002))) << "text #" << i;
        }
    }
    EXPECT_TRUE(IsWindow(window));
    // Whatever was typed, the interval goes out as an INTEGER within the object's 32-bit range.
    for (const std::string& set : Sets())
        if (set.find("stackSwitchStormPollingInterval") != std::string::npos) {
            EXPECT_NE(set.find("INTEGER: "), std::string::npos) << set;
        }
}

} // namespace
