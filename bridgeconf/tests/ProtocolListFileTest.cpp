// "prot_flt.lis" as the Protocol Filters view writes it, against a checked-in golden file and line by
// line for the cases that matter.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProtocolListFile.h"

namespace {

// Read in binary so that line ends are compared as stored. A file that can't be opened gives an
// empty string, which then shows up as a mismatch.
std::string Golden(const std::string& name) {
    const char* source = getenv("SK_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/bridgeconf/tests/golden/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the very end adds no empty last line, so the counts checked below are counts of
// written lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Four ports, defaults filtered on some ports, and rows with a description, without one, and empty (a row
// added and given neither a kind nor a value).
protocolListData SampleData() {
    protocolListData data;
    data.hasAgentAddress = true;
    data.agentAddress[0] = 10;
    data.agentAddress[1] = 40;
    data.agentAddress[2] = 0;
    data.agentAddress[3] = 2;
    data.currentEntries = 3;
    data.maxEntries = 256;
    data.ports = 4;
    data.defaultStates[0] = {1, 0, 0, 0};
    data.defaultStates[1] = {0, 0, 0, 0};
    data.defaultStates[2] = {0, 1, -1, 1};
    data.rows = {
        {"ENET", " 08-00          | IP protocol (ARPAnet)", 1, {0, 1, 0, 1}},
        {"DSAP", " 42             | Bridge spanning tree", 0, {0, 0, 0, 0}},
        {"SNAP", "12-34-56-78-9A", -1, {1, 1, 1, 1}},
        {"ETHERNET", "", 0, {0, 0, 0, 0}},
    };
    return data;
}

TEST(ProtocolListFile, MatchesTheGoldenFile) {
    EXPECT_EQ(FormatProtocolFilterList(SampleData()), Golden("prot_flt.lis"));
}

TEST(ProtocolListFile, NeverWritesTheCommunityAndSaysWhenTheAddressIsUnknown) {
    // The address is left unset here, which is what makes the address line read <unknown>.
    protocolListData data;
    data.ports = 2;
    std::vector<std::string> lines = Lines(FormatProtocolFilterList(data));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "!          Bridge management address:    <unknown>");
    EXPECT_EQ(lines[2], "!          Bridge management community:  <unknown>");
}

TEST(ProtocolListFile, DefaultsListPortOneByTheColumnTitledBPAndTheLastPortByItsOwn) {
    protocolListData data;
    data.ports = 3;
    data.defaultStates[0] = {1, 0, 0};
    data.defaultStates[1] = {0, 0, 1};
    std::vector<std::string> lines = Lines(FormatProtocolFilterList(data));
    // Stops the test before lines[12] is read from a shorter result.
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[8], "!----------------          ----------");
    EXPECT_EQ(lines[9], std::string("Ethernet:                 ") + " 1 " + "   " + "   ");
    // Each port has a field of three characters, blank when it isn't filtered, so port 3 stands in
    // the third field.
    EXPECT_EQ(lines[10], std::string("IEEE SAP:                 ") + "   " + "   " + " 3 ");
    // The third set of states was never filled in, and it reads the same as having no filtered
    // port.
    EXPECT_EQ(lines[11], "IEEE SNAP:                <No port filters>");
    EXPECT_EQ(lines[12], "!");
}

TEST(ProtocolListFile, ARowWithADescriptionGoesOnTwoLines) {
    protocolListData data;
    data.ports = 2;
    data.rows = {{"ENET", " 08-00          | IP protocol (ARPAnet)", 0, {1, 0}}, {"ENET", "08-06", 1, {0, 0}}};
    std::vector<std::string> lines = Lines(FormatProtocolFilterList(data));
    // Sixteen heading lines, two for the first row, one for the second, then the "!" and the
    // count: 21.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[15], "!-------------------  -----   -------");
    // The value part, a blank, 08-00 and ten blanks, then the RL field and the ports.
    EXPECT_EQ(lines[16], std::string("ENET: ") + " 08-00          " + "       " + " 1 " + "   ");
    // The description moves down from its separator on, indented by four blanks.
    EXPECT_EQ(lines[17], "    | IP protocol (ARPAnet)");
    // A value without a description is set to the right of the same 16 characters: 11 blanks and
    // the 5 of 08-06. <RL> and three blanks fill the 7 characters left blank in the first row.
    EXPECT_EQ(lines[18], std::string("ENET: ") + std::string(11, ' ') + "08-06" + "<RL>   " + "<No port filters>");
    EXPECT_EQ(lines[19], "!");
    EXPECT_EQ(lines[20], "! Number of listed filter entries: 2");
}

} // namespace
