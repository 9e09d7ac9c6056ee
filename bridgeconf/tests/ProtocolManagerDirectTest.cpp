// The Protocol Filters data manager on the framework's scriptable fake host, for answers the stand-in
// host never gives: an agent that claims more entries than it returns, one that answers the same row
// again, and a block without any agent record.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <map>
#include <string>

#include "ProtocolFilterMgt.h"
#include "fake/FakeHost.h"

namespace {

const CV_GROUPDEF* TableOf(HCV_GROUP group) {
    for (const fake::GroupDef& def : fake::host().groups)
        if (def.group == group) return def.table;
    return NULL;
}

const char* FirstObject(const fake::GetCall& call) {
    const CV_GROUPDEF* table = TableOf(call.group);
    return table ? table[0].objectName : "";
}

class ProtocolManagerOnFakeHost : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // A bridge of 4 ports counting `claimed` entries; the table of rowObject answers a row a step, made
        // by rowValue(step) in the value's last two octets, the other tables answer no row.
        fake::host().onGet = [this](const fake::GetCall& call) {
            uint32_t flags = CVR_SOMEVALID;
            const char* object = FirstObject(call);
            if (strcmp(object, "sysDescr") == 0) {
                protocolFilterRecord* record = static_cast<protocolFilterRecord*>(call.block->curRecord);
                record->dot1dBaseNumPorts = 4;
                record->ebrCurrNVProtocolDBEntries = claimed;
                record->ebrMaxNVProtocolDBEntries = claimed;
            }
            call.block->dataStatus = flags & CVR_KINDMASK; // the part's kind, as the host sets it
            fake::Part part(0, flags | CVR_LASTPART, 1, 1);
            BYTE octets[5] = {0, 0, 0, 0, 0}, mask[1] = {0xF0};
            if (strcmp(object, rowObject) == 0) {
                // The row as the host decodes it into the request's destination, and the values it
                // came from: the value octets, a mask for the 4 ports, the status.
                uint16_t value = rowValue(steps[object]++);
                BYTE* row = static_cast<CMgtRequest*>(call.user)->m_dest;
                row[rowOctets - 2] = octets[rowOctets - 2] = BYTE(value >> 8);
                row[rowOctets - 1] = octets[rowOctets - 1] = BYTE(value);
                part.values.assign(3, CV_VALUE{});
                part.errors.assign(3, 0);
                part.values[0].syntax = part.values[1].syntax = CVV_OCTETS;
                part.values[0].length = uint16_t(rowOctets);
                part.values[0].octets = octets;
                part.values[1].length = 1;
                part.values[1].octets = mask;
                part.values[2].syntax = CVV_INTEGER;
                part.values[2].intValue = 1;
                part.response.values = part.values.data();
                part.response.errors = part.errors.data();
                part.response.lastValueIndex = 2;
            } else if (strstr(object, "Value") || strstr(object, "ProtoType")) {
                ++steps[object];
                part.response.flags = CVK_NONEVALID | CVR_LASTPART;
                call.block->dataStatus = CVK_NONEVALID;
            }
            call.Deliver(part);
        };
    }
    void TearDown() override { fake::Reset(); }

    static int Entries(const protocolFilterMgt& manager) {
        const protocolFilterRecord* record = static_cast<const protocolFilterRecord*>(manager.GetCurrentRecord());
        int n = 0;
        CV_ELEMENT element;
        while (panelGetArrayElement(record->storeHandle, "ProtocolType", &element, n) == PANEL_OK) ++n;
        return n;
    }

    uint32_t claimed = 3;
    const char* rowObject = "ebrMultiSnapValue";
    int rowOctets = 5;
    std::function<uint16_t(int)> rowValue = [](int step) { return uint16_t(step); };
    std::map<std::string, int> steps;
};

TEST_F(ProtocolManagerOnFakeHost, ReadsEveryEntryTheAgentCountsBeyond4096) {
    claimed = 4100;
    protocolFilterMgt manager(201);
    ASSERT_EQ(manager.mgtInit(), 0);
    EXPECT_EQ(steps["ebrMultiEnetProtoType"], 1);
    EXPECT_EQ(steps["ebrMultiSapValue"], 1);
    EXPECT_EQ(steps["ebrMultiSnapValue"], 4100);
    EXPECT_EQ(Entries(manager), 4100);
}

TEST_F(ProtocolManagerOnFakeHost, KeepsWhatTheAgentReturnsWhenItClaimsMore) {
    claimed = 100000;
    // 4100 ascending rows, then one that does not come after the last: the table's end.
    rowValue = [](int step) { return uint16_t(step < 4100 ? step + 1 : 0); };
    protocolFilterMgt manager(201);
    ASSERT_EQ(manager.mgtInit(), 0);
    EXPECT_EQ(steps["ebrMultiSnapValue"], 4101);
    EXPECT_EQ(Entries(manager), 4100);
}

TEST_F(ProtocolManagerOnFakeHost, ARowAnsweredAgainEndsItsTableInsteadOfReadingItForEver) {
    claimed = 10;
    rowObject = "ebrMultiEnetProtoType";
    rowOctets = 2;
    rowValue = [](int) { return uint16_t(0x0806); };
    protocolFilterMgt manager(201);
    ASSERT_EQ(manager.mgtInit(), 0);
    EXPECT_EQ(steps["ebrMultiEnetProtoType"], 2);
    EXPECT_EQ(steps["ebrMultiSapValue"], 1); // then the DSAP and SNAP tables from their starts
    EXPECT_EQ(steps["ebrMultiSnapValue"], 1);
    EXPECT_EQ(Entries(manager), 1);
}

TEST_F(ProtocolManagerOnFakeHost, TheCommunityIsNeverStored) {
    CV_AGENT agent{};
    const uint8_t address[4] = {10, 1, 2, 3};
    memcpy(agent.address, address, 4);
    agent.community = "private-community";
    fake::host().slotAgent = &agent;
    protocolFilterMgt manager(201);
    ASSERT_EQ(manager.mgtInit(), 0);
    const protocolFilterRecord* record = static_cast<const protocolFilterRecord*>(manager.GetCurrentRecord());
    CV_ELEMENT element;
    ASSERT_EQ(panelGetElement(record->storeHandle, "AgentIPAddress", &element), PANEL_OK);
    const BYTE expected[6] = {4, 0, 10, 1, 2, 3};
    EXPECT_EQ(memcmp(element.value, expected, sizeof expected), 0);
    ASSERT_EQ(panelGetElement(record->storeHandle, "AgentCommunity", &element), PANEL_OK);
    EXPECT_EQ(element.value, nullptr);
}

} // namespace
