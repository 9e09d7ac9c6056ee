// The data manager on the framework's scriptable fake host, for answers the stand-in host never gives:
// a walk reply that claims valid data but holds no row, and a block without any agent record.
#include <gtest/gtest.h>

#include <string.h>

#include "AddressFilterMgt.h"
#include "fake/FakeHost.h"

namespace {

const CV_GROUPDEF* TableOf(HCV_GROUP group) {
    for (const fake::GroupDef& def : fake::host().groups)
        if (def.group == group) return def.table;
    return NULL;
}

bool Reads(const fake::GetCall& call, const char* firstObject) {
    const CV_GROUPDEF* table = TableOf(call.group);
    return table && strcmp(table[0].objectName, firstObject) == 0;
}

class ManagerOnFakeHost : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // A bridge of 4 ports counting 3 filters; every walk step answers with walkFlags and no row.
        fake::host().onGet = [this](const fake::GetCall& call) {
            uint32_t flags = CVR_SOMEVALID;
            uint32_t rows = 1;
            if (Reads(call, "sysDescr")) {
                addressFilterRecord* record = static_cast<addressFilterRecord*>(call.block->curRecord);
                record->dot1dBaseNumPorts = 4;
                record->ebrCurrNVForwardingDBEntries = 3;
                record->ebrMaxNVForwardingDBEntries = 10;
            } else if (Reads(call, "ebrMultiPortAddress")) {
                ++walkSteps;
                flags = walkFlags;
                rows = 0;
            }
            call.block->dataStatus = flags & CVR_KINDMASK; // the part's kind, as the host sets it
            fake::Part part(0, flags | CVR_LASTPART, rows, 1);
            call.Deliver(part);
        };
    }
    void TearDown() override { fake::Reset(); }

    // An element of the manager's container.
    static bool StoreElement(const addressFilterMgt& manager, const char* name, CV_ELEMENT* element) {
        const addressFilterRecord* record = static_cast<const addressFilterRecord*>(manager.GetCurrentRecord());
        return panelGetElement(record->storeHandle, name, element) == PANEL_OK;
    }

    uint32_t walkFlags = CVR_SOMEVALID;
    int walkSteps = 0;
};

TEST_F(ManagerOnFakeHost, AWalkReplyClaimingDataWithoutARowEndsTheWalk) {
    addressFilterMgt manager(200);
    EXPECT_EQ(manager.mgtInit(), 0);
    EXPECT_EQ(walkSteps, 1);
    ASSERT_FALSE(fake::host().notices.empty());
    EXPECT_EQ(fake::host().notices.back().kind, fake::Notice::DataReady);
    EXPECT_EQ(fake::host().notices.back().status, 0u);
}

TEST_F(ManagerOnFakeHost, WithoutAnAgentRecordTheAgentAddressIsZeroAndNoCommunityIsStored) {
    addressFilterMgt manager(200);
    ASSERT_EQ(manager.mgtInit(), 0);
    CV_ELEMENT element;
    ASSERT_TRUE(StoreElement(manager, "AgentIPAddress", &element));
    const BYTE zero[6] = {4, 0, 0, 0, 0, 0}; // length 4, then the octets
    EXPECT_EQ(memcmp(element.value, zero, sizeof zero), 0);
    ASSERT_TRUE(StoreElement(manager, "AgentCommunity", &element));
    EXPECT_EQ(element.value, nullptr);
}

TEST_F(ManagerOnFakeHost, TheCommunityIsNeverStored) {
    CV_AGENT agent{};
    const uint8_t address[4] = {10, 1, 2, 3};
    memcpy(agent.address, address, 4);
    agent.community = "private-community";
    fake::host().slotAgent = &agent;
    addressFilterMgt manager(200);
    ASSERT_EQ(manager.mgtInit(), 0);
    CV_ELEMENT element;
    ASSERT_TRUE(StoreElement(manager, "AgentIPAddress", &element));
    const BYTE expected[6] = {4, 0, 10, 1, 2, 3};
    EXPECT_EQ(memcmp(element.value, expected, sizeof expected), 0);
    ASSERT_TRUE(StoreElement(manager, "AgentCommunity", &element));
    EXPECT_EQ(element.value, nullptr);
}

} // namespace
