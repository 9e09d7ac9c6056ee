// How the view shows values: the statistics list's formats, the module description and revision, the
// port's states, and the texts for values that are not available.
#include <win32_test.h>

#include "PortInfoHost.h"

namespace portinfotest {
namespace {

// One agent value of the Ethernet port (row 2) and the list's text for it.
struct ListCase {
    const char* name;
    const char* object;
    const char* agentValue;
    const char* shown;
};

// PortInfoHost is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class PortInfoListFormat : public PortInfoHost, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PortInfoListFormat, ShowsTheValueInItsRowsFormat) {
    const ListCase& c = GetParam();
    // Set before Open, so that the view already finds the value when it first reads the agent.
    Set(c.object, 2, c.agentValue);
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_EQ(ListValue(c.object), c.shown);
}

const ListCase kListCases[] = {
    {"TimeOfOneDay", "ifLastChange", "Timeticks: 8640000", "24:00:00.00"},
    {"TimeOfOneSecond", "ifLastChange", "Timeticks: 100", "00:00:01.00"},
    {"TimeUnderOneSecond", "ifLastChange", "Timeticks: 99", "00:00:00.99"},
    {"LargestTime", "ifLastChange", "Timeticks: 4294967295", "11930:27:52.95"},
    {"LargestCounterIsUnsigned", "ifInUcastPkts", "Counter32: 4294967295", "4294967295"},
    {"ZeroCounter", "ifOutErrors", "Counter32: 0", "0"},
    {"DesignatedBridge", "dot1dStpPortDesignatedBridge", "Hex-STRING: 80 00 00 00 0c 01 02 03",
     "8000/00-00-0c-01-02-03"},
    // An identifier of another length is a value in error, not a part of one.
    {"ShortDesignatedBridgeIsInError", "dot1dStpPortDesignatedBridge", "Hex-STRING: 80 00",
     "0000/00-00-00-00-00-00"},
    {"LongDesignatedBridgeIsInError", "dot1dStpPortDesignatedBridge", "Hex-STRING: 01 02 03 04 05 06 07 08 09",
     "0000/00-00-00-00-00-00"},
    {"DesignatedPort", "dot1dStpPortDesignatedPort", "Hex-STRING: 80 1F", "801f"},
    {"Ethernet", "dot3StatsFrameTooLongs", "Counter32: 3000000000", "3000000000"},
};
INSTANTIATE_TEST_SUITE_P(Values, PortInfoListFormat, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(PortInfoHost, ListsHeadingsAsTheirLabelsAndValuesBetweenTabs) {
    ASSERT_NE(Open(kFddi), nullptr);
    std::vector<std::string> lines = Lines();
    // 25 lines are there for a port without statistics of its own type; FDDI adds the last four,
    // among them the heading at 26.
    ASSERT_EQ(lines.size(), 25u + 4u);
    EXPECT_EQ(lines[0], "Switch Information");
    // A value line is a tab, the label, a tab, the value, a tab and the object's name; a heading
    // has no tab.
    EXPECT_EQ(lines[1], "\tTime Since Topology Change\t24:00:00.00\tdot1dStpTimeSinceTopologyChange");
    EXPECT_EQ(lines[7], "\tCrashes\t1\tproAdminStatusCrashes");
    EXPECT_EQ(lines[8], ""); // host string 15: the host has none in these tests
    EXPECT_EQ(lines[9], "Port Statistics");
    EXPECT_EQ(lines[26], "FDDI Statistics");
    EXPECT_EQ(lines[27], "\tIP Datagrams Fragmented\t240\tebrIfFddiIpDatagramsFragmented");
    // One stop for each of the three tabs in a value line.
    EXPECT_EQ(win32test::TabStops(GetDlgItem(window, 1030)), (std::vector<int>{8, 132, 200}));
}

// The module description up to its first comma and the revision after it.
struct DescriptionCase {
    const char* name;
    const char* sysDescr;
    const char* type;     // 1015
    const char* revision; // 1035
};

class PortInfoDescription : public PortInfoHost, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(PortInfoDescription, SplitsTypeAndRevisionAtTheFirstComma) {
    const DescriptionCase& c = GetParam();
    // The quotes keep an empty description a valid STRING value. The instance is 0 because
    // sysDescr is a scalar.
    Set("sysDescr", 0, std::string("STRING: \"") + c.sysDescr + "\"");
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_EQ(Text(1015), c.type);
    EXPECT_EQ(Text(1035), c.revision);
}

// The revision is not just the rest after the comma: it starts at "HW=", or at "SW=" when there is
// no "HW=", and is empty without either. So "release " is dropped, and in "SW=V2.0 HW=A1" the
// software part in front is lost. Without a comma the whole text is the type.
const DescriptionCase kDescriptionCases[] = {
    {"HardwareAndSoftware", "Bridge, HW=A1 SW=V2.0", "Bridge", "HW=A1 SW=V2.0"},
    {"SoftwareOnly", "Bridge, release SW=V2.0", "Bridge", "SW=V2.0"},
    {"HardwareAfterSoftware", "Bridge, SW=V2.0 HW=A1", "Bridge", "HW=A1"},
    {"NoRevisionAfterTheComma", "Bridge, rev 3", "Bridge", ""},
    {"NoComma", "Bridge HW=A1 SW=V2.0", "Bridge HW=A1 SW=V2.0", ""},
    {"SecondCommaKept", "Bridge, HW=A1, SW=V2.0", "Bridge", "HW=A1, SW=V2.0"},
    {"Empty", "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Descriptions, PortInfoDescription, ::testing::ValuesIn(kDescriptionCases),
                         [](const ::testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

TEST_F(PortInfoHost, AVeryLongDescriptionIsCutAtItsField) {
    // The 300 characters before the comma overfill the field, which keeps 255, so the comma and
    // the revision behind it are cut off as well.
    Set("sysDescr", 0, "STRING: " + std::string(300, 'D') + ", HW=A1");
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_EQ(Text(1015), std::string(255, 'D'));
    EXPECT_EQ(Text(1035), "");
}

// The spanning-tree state by its host string.
struct StateCase {
    const char* name;
    int state;
    const char* shown;
};

class PortInfoState : public PortInfoHost, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PortInfoState, ShowsTheStatesHostString) {
    Set("dot1dStpPortState", 2, "INTEGER: " + std::to_string(GetParam().state));
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_EQ(Text(1033), GetParam().shown);
}

// 0 and 7 lie just outside the named states 1 to 6 and must fall back to "Unknown".
const StateCase kStateCases[] = {
    {"Disabled", 1, "Disabled"},   {"Blocking", 2, "Blocking"}, {"Listening", 3, "Listening"},
    {"Learning", 4, "Learning"},   {"Forwarding", 5, "Forwarding"}, {"Broken", 6, "Broken"},
    {"Zero", 0, "Unknown"},        {"Seven", 7, "Unknown"},
};
INSTANTIATE_TEST_SUITE_P(States, PortInfoState, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(PortInfoHost, PortZeroIsTheBridgePortAndOthersShowTheirNumber) {
    ASSERT_NE(Open(kEthernetBP), nullptr);
    // "BP" stands in place of the number 0; the SONET path port below shows its plain number.
    EXPECT_EQ(Text(1036), "BP");
    Close();
    ASSERT_NE(Open(kSonetPath), nullptr);
    EXPECT_EQ(Text(1036), "4");
    EXPECT_EQ(Text(1037), "SONET Path");
}

// An emptied container: every field shows its text for a value that is not available.
TEST_F(PortInfoHost, AnEmptyStoreShowsEveryValueAsNotAvailable) {
    // Opened with full data first, so a field that keeps its old text instead of being refreshed
    // fails the checks below.
    ASSERT_NE(Open(kEthernet), nullptr);
    panelClear(Store());
    // The container was emptied directly, so the view has to be told before it reads the values
    // again.
    SendMessageA(window, VWM_DATACHANGED, 0, 0);

    EXPECT_EQ(Text(1014), "");
    EXPECT_EQ(Text(1015), "");
    EXPECT_EQ(Text(1035), "");
    // The port number is still shown with the container empty, so it does not depend on the stored
    // values.
    EXPECT_EQ(Text(1036), "1");
    // The replacement differs by field: some show "NA", others "<unknown>", and the description
    // fields above stay blank.
    EXPECT_EQ(Text(1037), "NA");
    EXPECT_EQ(Text(1039), "<unknown>");
    EXPECT_EQ(Text(1040), "<unknown>");
    EXPECT_EQ(Text(1033), "NA");
    EXPECT_EQ(Text(1041), "<unknown>");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 25u); // no statistics row of any type
    for (const std::string& line : lines) {
        // Blank lines have no tab either and are passed over too.
        if (line.find('\t') == std::string::npos) continue; // a heading
        // The tabs on both sides tie the match to the value column, so "NA" inside a label or an
        // object name does not count.
        EXPECT_NE(line.find("\tNA\t"), std::string::npos) << line;
    }
}

} // namespace
} // namespace portinfotest
