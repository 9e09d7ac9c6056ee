// The SNMP transport's checks before anything is sent, and the names it resolves.
#include "fixture.h"

#include <skmgmt/snmp.h>

#include <hostapi/skmgmt.h>

#include <cstdlib>

namespace skmgmt_test {
namespace {

// A null getenv result must not reach std::string, so an unset variable falls back to "."; the MIB
// folder is then found only when the tests run from the source root.
const std::string kMibs = std::string(getenv("SK_SOURCE_DIR") ? getenv("SK_SOURCE_DIR") : ".") + "/samples/mibs";

class Snmp : public HostTest {
protected:
    void TearDown() override {
        // The MIB directories outlive a test, so they are cleared here; otherwise a private name
        // loaded by one test would still resolve in the next.
        skmgmt::setMibDirectories({});
        HostTest::TearDown();
    }
    static skmgmt::Request get(const char* object) {
        skmgmt::Request r;
        r.vars.push_back({object, {0}, {}, 0});
        return r;
    }
    // Counts log lines, not occurrences: a line holding the text twice adds one. Tests compare
    // with 1 to show a message is not repeated.
    static size_t logged(const std::string& part) {
        size_t n = 0;
        for (const skmgmt::LogLine& l : skmgmt::hostLog()) n += l.text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(Snmp, AnAgentOffLoopbackIsRefusedAndNothingIsSent) {
    skmgmt::SnmpTarget target;
    target.label = "slot 4";
    const uint8_t remote[4] = {10, 20, 0, 4};
    std::copy(remote, remote + 4, target.address);
    auto t = skmgmt::snmpTransport(target);
    // The second send must be refused like the first but add no second log line, which the count
    // below checks.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(t->send(get("sysName"), "c").refused, uint32_t(CVS_FAILED));
    EXPECT_TRUE(t->transcript().empty());
    EXPECT_EQ(logged("slot 4: agent 10.20.0.4 is not on loopback; nothing is sent to it"), 1u);
}

TEST_F(Snmp, AnObjectNoTableOrMibNamesIsAnErrorOnceAndItsReadFailsWithAStatus) {
    skmgmt::SnmpTarget target;
    target.label = "slot 1";
    target.port = 9; // never reached: the request is refused before it is sent
    skmgmt::setSlotTransport(1, skmgmt::snmpTransport(target));
    useAgent("");
    HCV_GROUP g = defineNames({"sysName", "qqPrivateThing"}, CVG_SCALAR);
    uint32_t status = 0, errors[2] = {0, 0};
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        status = r->status;
        std::copy(r->errors, r->errors + 2, errors);
        return 0;
    };
    // One unresolvable name fails the whole read, although sysName beside it is a standard object.
    // The second pass shows that the failure repeats while the log line does not.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ireqw(block, g, onGet, &fn, nullptr, 1), int(CVS_FAILED));
    EXPECT_EQ(status, uint32_t(CVS_FAILED));
    // Errors follow the order of the names in the group, so index 1 is qqPrivateThing.
    EXPECT_EQ(errors[1], uint32_t(agent::NoSuchObject));
    EXPECT_EQ(logged("object qqPrivateThing is not in the host's table of standard objects nor in any MIB"), 1u);
    EXPECT_TRUE(skmgmt::transcriptText().find("qqPrivateThing") == std::string::npos);
}

TEST_F(Snmp, StandardObjectsComeFromTheTableAndPrivateOnesFromTheMibs) {
    struct Case {
        const char* name;
        const char* oid;
        agent::Type type;
    } cases[] = {{"ifDescr", "1.3.6.1.2.1.2.2.1.2", agent::Type::OctetString},
                 {"dot1dTpFdbPort", "1.3.6.1.2.1.17.4.3.1.2", agent::Type::Integer},
                 {"etherStatsIndex", "1.3.6.1.2.1.16.1.1.1.1", agent::Type::Integer},
                 {"ifMauAutoNegAdminStatus", "1.3.6.1.2.1.26.5.1.1.1", agent::Type::Integer},
                 {"dot3StatsFCSErrors", "1.3.6.1.2.1.10.7.2.1.3", agent::Type::Counter32}};
    for (const Case& c : cases) {
        auto info = skmgmt::lookupObject(c.name);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(agent::oidToText(info->oid), c.oid) << c.name;
        EXPECT_EQ(info->type, c.type) << c.name;
    }
    // The name must be unknown before the MIB folder is set, so that the later success can only
    // come from the MIBs.
    EXPECT_FALSE(skmgmt::lookupObject("ebrMultiPortAddress"));
    ASSERT_EQ(skmgmt::setMibDirectories({kMibs}), "");
    auto info = skmgmt::lookupObject("ebrMultiPortAddress");
    ASSERT_TRUE(info);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(agent::oidToText(info->oid).rfind("1.3.6.1.3.4711.", 0), 0u);
    EXPECT_EQ(info->type, agent::Type::OctetString);
    EXPECT_NE(skmgmt::setMibDirectories({kMibs + "/no-such-folder"}), "");
}

} // namespace
} // namespace skmgmt_test
