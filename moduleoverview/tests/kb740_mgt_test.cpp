// The 740-series summary's management object through the stand-in host: what a read shows, which
// commands it disables, bounds on the agent's port count, failed reads, and the rates of the polls.
#include "kb740_fixture.h"
#include "hostile.h"

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <skmgmt/host.h>

namespace kb740 {
namespace {

// Collects commands in toolbar order, and the callers compare whole vectors, so an expected list
// must follow that order too. Greyed here means TBSTATE_INDETERMINATE; a button that merely lacks
// TBSTATE_ENABLED is not reported.
std::vector<int> GreyedButtons(HWND window) {
    std::vector<int> greyed;
    HWND toolbar = win32test::FindChildByClass(window, "ToolbarWindow32");
    for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(toolbar))
        if (!(b.style & TBSTYLE_SEP) && (b.state & TBSTATE_INDETERMINATE)) greyed.push_back(b.command);
    return greyed;
}

// Greyed buttons are included, so this tells which commands the toolbar has, while GreyedButtons
// tells which of them do not apply.
std::vector<int> Buttons(HWND window) {
    std::vector<int> commands;
    HWND toolbar = win32test::FindChildByClass(window, "ToolbarWindow32");
    for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(toolbar))
        if (!(b.style & TBSTYLE_SEP)) commands.push_back(b.command);
    return commands;
}

// Plain substring search, so the end of name matters: "ifType.3" would also match a line with
// ifType.35. Callers add the trailing blank where an instance has to match exactly.
bool AnyRequestNames(const std::vector<std::string>& requests, const std::string& name) {
    for (const std::string& line : requests)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

TEST_F(Kb740Host, OpeningShowsTheModuleItsSpanningTreeAndEveryPort) {
    ASSERT_NE(Open(200), nullptr);
    EXPECT_EQ(win32test::Text(window), "ZOZevedov 740MX Switch Summary - slot:3");
    EXPECT_EQ(win32test::ResourceNameOf(win32test::Icon(GetDlgItem(window, 1000))), "IC740MX");
    EXPECT_EQ(Text(1100), "lab-740mx");
    EXPECT_EQ(Text(1101), "ZOZevedov 740MX");
    EXPECT_EQ(Text(1102), "HW=C02, SW=V2.4");
    EXPECT_EQ(Text(1103), "12");
    EXPECT_EQ(Text(1104), "3");
    EXPECT_EQ(Text(1105), "10.30.0.4");
    EXPECT_EQ(Text(1108), "Disabled, 500 pkts/sec");
    EXPECT_EQ(Text(1109), "3");
    EXPECT_EQ(Text(1110), "8000/08-00-2B-40-10-00");
    EXPECT_EQ(Text(1112), "128");
    EXPECT_EQ(Text(1116), "2");
    EXPECT_EQ(Text(1117), "20");
    EXPECT_EQ(Text(1118), "15");
    EXPECT_EQ(RowCount(), 12);
    EXPECT_EQ(Cell(11, COL_PORT), "12 - ATM uplink");
    // The ids have gaps at 2006 and 2008; a button added under either of them fails this
    // comparison.
    EXPECT_EQ(Buttons(window), (std::vector<int>{2000, 2001, 2002, 2003, 2004, 2005, 2007, 2009}));
    EXPECT_EQ(RecordByte(kRmonFlagByte), 1u);
    // Opening registers one poll, the one that skmgmt::tick drives in the rate tests below.
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    // The community is in the record for the masked field, and nowhere in the clear.
    EXPECT_EQ(win32test::Dump(window).find(kCommunity), std::string::npos);
    EXPECT_EQ(skmgmt::hostLogText().find(kCommunity), std::string::npos);
}

TEST_F(Kb740Host, TheRateLimitingTextFollowsItsSwitch) {
    SetInteger("ebrRateLimitSwitch", 0, 1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(1108), "Enabled, 500 pkts/sec");
    // Neither 1 (enabled) nor the sample's disabled value: the text becomes "Unknown" and drops
    // the rate as well. The change shows after the click on 1008, which makes the view read the
    // agent again.
    SetInteger("ebrRateLimitSwitch", 0, 3);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(Text(1108), "Unknown");
}

// ---- Management port ------------------------------------------------------------------------------

struct HeardCase {
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    int32_t heard;
    const char* shown;
};

class ManagementPort : public Kb740Host, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(ManagementPort, NamesThePortOrTheOutOfBandManagement) {
    SetInteger("ebrMgmtHeardPort", 0, GetParam().heard);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(1109), GetParam().shown);
}

// The sample module has 12 ports, so 12 is the last value shown as a number and 13 the first past
// the range. Both 259 (256 + 3) and -253 (-256 + 3) have 3 as their low byte; the range check
// therefore has to see the full integer, or they would show as port 3.
const HeardCase kHeard[] = {
    {"NotHeard", 0, "<obm>"},
    {"Port3", 3, "3"},
    {"LastPort", 12, "12"},
    {"AboveThePortCount", 13, "<obm>"},
    {"BeyondItsByte", 259, "<obm>"}, // not port 3 cut to its field
    {"Negative", -253, "<obm>"},
};

INSTANTIATE_TEST_SUITE_P(Heard, ManagementPort, ::testing::ValuesIn(kHeard),
                         [](const ::testing::TestParamInfo<HeardCase>& info) { return std::string(info.param.name); });

// ---- Port class and media -------------------------------------------------------------------------

struct MediaCase {
    const char* name;
    int32_t ifType;
    int32_t medium; // -1: the agent has none
    uint32_t portClass;
    uint32_t media;
    // The resource name is '#' and 148 plus the media code: code 0 gives #148, code 4 gives #152,
    // code 7 gives #155. A new media code needs its picture at the matching number.
    const char* picture;
};

class PortMedia : public Kb740Host, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PortMedia, ComesFromTheInterfaceTypeAndTheMedium) {
    const MediaCase& c = GetParam();
    // Port 1 is grid row 0 but index 1 in the record: its block starts at 1160 + 336 = 1496, so
    // its class is the word at 1796. Ports count from 1 and rows from 0 throughout these tests.
    SetInteger("ifType", 1, c.ifType);
    // The sample's own value has to go; left in place, the case would test that medium and not its
    // absence.
    if (c.medium < 0)
        agent->eraseValue("ebrIfEthPhysicalMediumType", {1});
    else
        SetInteger("ebrIfEthPhysicalMediumType", 1, c.medium);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(RecordWord(PortField(1, kPortNumber)), 1u);
    EXPECT_EQ(RecordWord(PortField(1, kPortClass)), c.portClass);
    EXPECT_EQ(RecordWord(PortField(1, kMediaCode)), c.media);
    // The leading 1 is the column, COL_TYPE, followed by the kind of cell and its picture.
    EXPECT_NE(DumpRow(0).find(std::string("1 button ") + c.picture), std::string::npos) << DumpRow(0);
}

// Interface types 6 and 7 both give class 2 and take their media code from the medium. Types 15
// and 37 get class and media from the interface type alone, with no medium at the agent. Medium 5
// has no code of its own and stays 0.
const MediaCase kMedia[] = {
    {"TwistedPair", 6, 11, 2, 1, "#149"},
    {"ThickCoax", 6, 1, 2, 3, "#151"},
    {"ThinCoax", 7, 2, 2, 2, "#150"},
    {"Fibre", 6, 6, 2, 4, "#152"},
    {"Fibre24", 6, 24, 2, 4, "#152"},
    {"OtherMediumKeepsNone", 6, 5, 2, 0, "#148"},
    {"Fddi", 15, -1, 1, 5, "#153"},
    {"OtherInterface", 37, -1, 5, 7, "#155"},
};

INSTANTIATE_TEST_SUITE_P(Media, PortMedia, ::testing::ValuesIn(kMedia),
                         [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// ---- Commands that do not apply -------------------------------------------------------------------

struct AvailabilityCase {
    const char* name;
    uint32_t type;
    uint32_t chassis; // 0: no database
    bool rmon;
    // In toolbar order, as GreyedButtons returns them.
    std::vector<int> greyed;
    const char* slot; // the slot field as shown
};

class Availability : public Kb740Host, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(Availability, GreysTheCommandsThatDoNotApply) {
    const AvailabilityCase& c = GetParam();
    // Declared outside the if so that the database lives until the checks are done; it has to
    // exist before Open, which reads the chassis type.
    std::unique_ptr<HostDatabase> database;
    if (c.chassis) database = std::make_unique<HostDatabase>(c.chassis);
    // Without these rows the read finds no RMON: the flag byte stays 0 and command 2009 is greyed.
    if (!c.rmon)
        for (uint32_t p = 1; p <= 10; ++p) agent->eraseValue("etherStatsIndex", {p});
    ASSERT_NE(Open(c.type), nullptr);
    EXPECT_EQ(GreyedButtons(window), c.greyed);
    EXPECT_EQ(RecordByte(kRmonFlagByte), c.rmon ? 1u : 0u);
    EXPECT_EQ(Text(1104), c.slot);
}

// The type alone greys 2007 for 201, and 2004, 2005 and 2007 for 205. A single chassis greys 2004
// and leaves the slot field empty. Type 200 without a database behaves as it does in a stack.
const AvailabilityCase kAvailability[] = {
    {"Mx", 200, 0, true, {}, "3"},
    {"MxInAStack", 200, CV_CHASSIS_STACK, true, {}, "3"},
    {"Ee", 201, CV_CHASSIS_STACK, true, {2007}, "3"},
    {"Fo", 202, CV_CHASSIS_STACK, true, {}, "3"},
    {"Wanderly", 205, CV_CHASSIS_STACK, true, {2004, 2005, 2007}, "3"},
    {"SingleChassis", 203, CV_CHASSIS_SINGLE, true, {2004}, ""},
    {"NoRmon", 204, CV_CHASSIS_STACK, false, {2009}, "3"},
};

INSTANTIATE_TEST_SUITE_P(Types, Availability, ::testing::ValuesIn(kAvailability),
                         [](const ::testing::TestParamInfo<AvailabilityCase>& info) { return std::string(info.param.name); });

// ---- The agent's port count -----------------------------------------------------------------------

TEST_F(Kb740Host, APortCountAboveTheTableReadsOnlyTheTablesPorts) {
    SetInteger("dot1dBaseNumPorts", 0, 40);
    // Gives the agent interface types for the extra ports too, so that a missing request for
    // ifType.36 comes from the bound and not from a walk that ran out of rows.
    for (uint32_t p = 13; p <= 40; ++p) SetInteger("ifType", p, 6);
    ASSERT_NE(Open(), nullptr);
    // The count is shown as the agent reports it; the bound of 35 applies to the rows and the
    // requests.
    EXPECT_EQ(Text(1103), "40");
    EXPECT_EQ(RowCount(), 35);
    std::vector<std::string> requests = Requests();
    EXPECT_TRUE(AnyRequestNames(requests, "ifType.35 "));
    EXPECT_FALSE(AnyRequestNames(requests, "ifType.36 "));
    EXPECT_FALSE(AnyRequestNames(requests, "dot1dTpPortInFrames.36"));
}

TEST_F(Kb740Host, AModuleWithoutPortsReadsNoRows) {
    SetInteger("dot1dBaseNumPorts", 0, 0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(RowCount(), 0);
    std::vector<std::string> requests = Requests();
    EXPECT_FALSE(AnyRequestNames(requests, "dot1dTpPortInFrames"));
    EXPECT_FALSE(AnyRequestNames(requests, "ifType"));
    // The poll reads no rows either, and still shows the up-time and interval.
    skmgmt::tick(500);
    EXPECT_FALSE(AnyRequestNames(Requests(), "dot1dStpPortState"));
    EXPECT_EQ(Text(1128), "5");
    EXPECT_EQ(Text(1107), "0 days 12:00:15");
}

// ---- Failed reads ---------------------------------------------------------------------------------

TEST_F(Kb740Host, ASilentAgentEndsTheReadWithItsStatusAndNoPoll) {
    agent->setDown(true);
    // The result is left unchecked because the read fails here; the window is asserted further
    // down, before it is used.
    Open();
    EXPECT_TRUE(ErrorLogged(" 740SUMMARY::MgtInit - snmpGet - kb740sum_info -> Status = 95, Data status = 2"));
    EXPECT_EQ(skmgmt::pollCount(), 0u);
    // The spanning-tree group comes after the failed one, so its absence shows that the first
    // failure ends the whole read.
    EXPECT_FALSE(AnyRequestNames(Requests(), "dot1dStpPriority"));
    EXPECT_EQ(skmgmt::hostLogText().find(kCommunity), std::string::npos);
    // Once the agent answers, a refresh reads everything and registers the poll.
    agent->setDown(false);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(Text(1100), "lab-740mx");
    EXPECT_EQ(skmgmt::pollCount(), 1u);
}

TEST_F(Kb740Host, AnIncompleteSpanningTreeAnswerEndsTheRead) {
    // The first group still succeeds. One missing object fails this group with status 110, and
    // neither the port rows nor the poll follow; a port row, by contrast, may be partial, as the
    // next test shows.
    agent->eraseValue("dot1dStpRootCost", {0});
    Open();
    EXPECT_TRUE(ErrorLogged(" 740SUMMARY::MgtInit - snmpGet - kb740sum_spanning_tree -> Status = 110"));
    EXPECT_EQ(skmgmt::pollCount(), 0u);
    EXPECT_FALSE(AnyRequestNames(Requests(), "ifType"));
}

TEST_F(Kb740Host, APortWithoutSomeObjectsIsReadWithoutAFailure) {
    // Port 12 has no RMON switch: its row is partial, which is not logged.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(ErrorLogged("kb740sum_perport_info"));
    EXPECT_EQ(Cell(11, COL_PORT), "12 - ATM uplink");
}

// ---- Rates ----------------------------------------------------------------------------------------

TEST_F(Kb740Host, TwoPollsGiveTheRatesOfTheirIntervals) {
    ASSERT_NE(Open(), nullptr);
    // 1. Port 2 (row 1) starts at 200000 in, 160000 out, 1000 discards.
    EXPECT_EQ(Cell(1, COL_INFRAMES), "0");
    SetCounter("dot1dTpPortInFrames", 2, 205000);
    SetCounter("dot1dTpPortOutFrames", 2, 162500);
    SetCounter("dot1dTpPortInDiscards", 2, 2000);
    // 500 hundredths of a second make a 5-second interval: 5000 / 5 = 1000 frames in and 2500 / 5
    // = 500 out. Filtered is a percentage of the frames received: 1000 discards of 5000 give 20.
    skmgmt::tick(500);
    EXPECT_EQ(Text(1128), "5");
    EXPECT_EQ(Text(1107), "0 days 12:00:15");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "1000");
    EXPECT_EQ(Cell(1, COL_OUTFRAMES), "500");
    EXPECT_EQ(Cell(1, COL_FILTERED), "20");
    // 2. In-frames 5000 more, out-frames stood still, more discards than frames.
    SetCounter("dot1dTpPortInFrames", 2, 210000);
    SetCounter("dot1dTpPortInDiscards", 2, 12000);
    // Now 10 seconds: 5000 / 10 = 500. The 10000 discards against 5000 frames would be 200
    // percent, so the value is held at 100.
    skmgmt::tick(1000);
    EXPECT_EQ(Text(1128), "10");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "500");
    EXPECT_EQ(Cell(1, COL_OUTFRAMES), "0");
    EXPECT_EQ(Cell(1, COL_FILTERED), "100");
    // 3. Discards without received frames filter nothing.
    SetCounter("dot1dTpPortInDiscards", 2, 13000);
    // No frames came in, so the percentage has a zero divisor and must be shown as 0.
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, COL_FILTERED), "0");
}

TEST_F(Kb740Host, ACounterThePollDoesNotBringCountsAsUnchanged) {
    ASSERT_NE(Open(), nullptr);
    // Port 2 (row 1) answers no in-frames for one poll; its out-frames still count.
    agent->failInstance("dot1dTpPortInFrames", {2}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortOutFrames", 2, 160000 + 2500);
    skmgmt::tick(500);
    // The missing counter keeps its last value, 200000. Taking it as 0 would make a false jump now
    // and another when it returns.
    EXPECT_EQ(Cell(1, COL_INFRAMES), "0");
    EXPECT_EQ(Cell(1, COL_OUTFRAMES), "500");
    EXPECT_EQ(Cell(1, COL_FILTERED), "0");
    // Answered again: the rate counts from the last counter read.
    agent->clearFaults();
    // The difference runs from 200000, read two polls ago, but is divided by the latest interval
    // alone: 5000 / 5 = 1000.
    SetCounter("dot1dTpPortInFrames", 2, 200000 + 5000);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, COL_INFRAMES), "1000");
}

TEST_F(Kb740Host, AnAgentRestartGivesAOneSecondInterval) {
    ASSERT_NE(Open(), nullptr);
    // The up-time now lies far below the last sample, so the difference is negative; the interval
    // falls back to 1 and the rate is the plain difference, 300.
    agent->setValue("sysUpTime", {0}, agent::Value::makeUnsigned(agent::Type::TimeTicks, 100));
    SetCounter("dot1dTpPortInFrames", 1, 100300);
    skmgmt::tick(500);
    EXPECT_EQ(Text(1128), "1");
    EXPECT_EQ(Cell(0, COL_INFRAMES), "300");
    // Two samples within the same second: one second as well.
    SetCounter("dot1dTpPortInFrames", 1, 100400);
    // The up-time goes from 600 to 650 hundredths, both 6 whole seconds. The difference of 0 is
    // raised to 1, which also keeps it usable as a divisor: 100400 - 100300 = 100.
    skmgmt::tick(50);
    EXPECT_EQ(Text(1128), "1");
    EXPECT_EQ(Cell(0, COL_INFRAMES), "100");
}

TEST_F(Kb740Host, ARefreshKeepsOnePollSoTheRatesKeepTheirInterval) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    // The refreshes must not add polls of their own. The one that remains measures 10000 frames
    // over 5 seconds, hence 2000.
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    SetCounter("dot1dTpPortInFrames", 2, 210000);
    skmgmt::tick(500);
    EXPECT_EQ(Text(1128), "5");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "2000");
}

TEST_F(Kb740Host, APollRereadsThePortStates) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(CellState(6, COL_FORWARDING), 1);
    // Port 4 is row 3, whose COL_STATE picture is checked below; port 7 is row 6, whose forwarding
    // cell goes from 1 to 0 once the port is enabled.
    SetInteger("dot1dStpPortState", 4, 5);
    SetInteger("dot1dStpPortEnable", 7, 1);
    skmgmt::tick();
    EXPECT_NE(DumpRow(3).find("4 image #146"), std::string::npos) << DumpRow(3);
    EXPECT_EQ(CellState(6, COL_FORWARDING), 0);
}

// ---- Hostile agents -------------------------------------------------------------------------------

class Kb740HostileAgent : public Kb740Host, public ::testing::WithParamInterface<hostile::Case> {};

// The values are changed before Open so that the first read already meets them. Open may return
// NULL for some cases, which StaysSound receives as it is; 35 is the row limit that the port count
// test establishes.
TEST_P(Kb740HostileAgent, LeavesTheSummarySound) {
    hostile::Apply(*agent, GetParam());
    StaysSound(Open(), 35);
}

// The family's own cases cover the objects that the common ones leave out; With puts them after
// the common cases, and their names share one namespace with those.
INSTANTIATE_TEST_SUITE_P(
    Values, Kb740HostileAgent,
    ::testing::ValuesIn(hostile::With({
        {"HeardPortAtTheLimits",
         {{"ebrMgmtHeardPort", {0}, hostile::Int(hostile::kMin)}, {"pcomSlotNumber", {0}, hostile::Int(hostile::kMin)}}},
        {"HeardPortWrong", {{"ebrMgmtHeardPort", {0}, hostile::Octets(8)}, {"pcomSlotNumber", {0}, hostile::Octets(2)}}},
        {"RmonWrong",
         {{"etherStatsIndex", {1}, hostile::Octets(2)}, {"ebrRmonSwitch", {2}, hostile::Int(hostile::kMin)},
          {"ebrIfSpanTurnOffStatus", {2}, hostile::Gauge(hostile::kMax)}}},
        {"RateLimitAtTheLimits",
         {{"ebrRateLimit", {0}, hostile::Int(hostile::kMin)}, {"ebrRateLimitSwitch", {0}, hostile::Int(hostile::kMin)},
          {"ebrIfEthPhysicalMediumType", {2}, hostile::Int(hostile::kMin)}}},
    })),
    hostile::CaseName);

} // namespace
} // namespace kb740
