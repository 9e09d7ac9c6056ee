// The Auto Negotiate data manager against the fake host: the chained read of the scalars and the port's
// MAU row, the change ids, the sets of the enable flag and the advertised capabilities, and the restart.
#include "test_support.h"

#include "pc_autoneg.h"

namespace {

using pctest::kLast;
using pctest::PluginTest;
using pctest::Response;
using Log = std::vector<std::string>;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A view block for port 4 of slot 2 (records from utilAlloc, as the host gives them), and an agent
// that answers the two groups.
class Autoneg : public PluginTest {
protected:
    // Slot numbers count from 1 and chassis->slots from 0, so slot 2 is slots[1]. The log is
    // emptied last, which leaves each test with the calls it makes itself.
    Autoneg() {
        DllInitialize(&data.ctx);
        data.chassis->slots[1].subType = 0x41;
        pc_copy_text(data.chassis->slots[1].moduleName, 81, "Switch 526EX");
        block.curRecord = utilAlloc(AUTONEG_RECORD_SIZE);
        block.editRecord = utilAlloc(AUTONEG_RECORD_SIZE);
        block.slot = 2;
        block.port = 4;
        block.database = &data.db;
        // Both responders answer inside the request call, before it returns 0. A chained read has
        // therefore run to its end when autoneg_vw_init returns, and the tests can check records
        // and log without waiting.
        host().responder = [this](CV_DATABLOCK* b, const fake::Request& r) {
            if (r.group == "dot1dBaseNumPorts") {
                Response resp(2, kLast);
                resp.row({Response::Int(ports), Response::Octets(bytes(" unit-2 ")), Response::Octets(bytes(descr))});
                r.proc(b, resp.get(), (void*)r.user);
            } else if (r.group == "ifMauAutoNegAdminStatus") {
                Response resp(2, kLast);
                // The three large values are the capability, advertised and received bits. The
                // first read is expected to turn 101376, 99328 and 98304 into the codes 10, 8 and
                // 6, and the OID ending in 16 into MAU type 6.
                resp.row({Response::Int(admin), Response::Int(1), Response::Int(3), Response::Int(101376),
                          Response::Int(99328), Response::Int(98304), Response::Oid({1, 3, 6, 1, 2, 1, 26, 4, 16})},
                         {rowPort, 1});
                r.proc(b, resp.get(), (void*)r.user);
            }
            return 0;
        };
        host().setResponder = [this](CV_DATABLOCK* b, const fake::SetRequest& s) {
            Response resp(2, kLast);
            std::vector<Response::Cell> cells(s.values.size(), Response::Int(0, refuse));
            resp.row(cells);
            resp.status(refuse ? (uint32_t)CVS_BADVALUE : 0u);
            s.proc(b, resp.get(), s.word);
            return 0;
        };
        host().log.clear();
    }
    ~Autoneg() override {
        autoneg_free(&block);
        EXPECT_EQ(host().liveBlocks, 0) << "the records and the change list are released";
    }
    AUTONEG_INFO* cur() { return static_cast<AUTONEG_INFO*>(block.curRecord); }
    AUTONEG_INFO* edit() { return static_cast<AUTONEG_INFO*>(block.editRecord); }
    std::vector<uint32_t> changes() { return std::vector<uint32_t>(cur()->changes, cur()->changes + cur()->changeCount); }
    // The zeroed reference ends the list, so set({}) passes a list holding nothing but its
    // terminator, not a null pointer. The array is a local copy that lives as long as the call.
    int set(std::vector<CV_ITEMREF> refs) {
        refs.push_back(CV_ITEMREF{});
        return autoneg_set(&block, refs.data());
    }

    int32_t ports = 12;
    int32_t admin = 1;
    uint32_t rowPort = 4;
    uint32_t refuse = 0;
    std::string descr = "Switch 526EX, HW=C02";
    CV_DATABLOCK block = {};
};

// The second request follows from the reply to the first, and the view is told once, after both.
// In the change list 5, 2 and 81 come from the scalars and 8 to 14 from the MAU row.
TEST_F(Autoneg, FirstReadFillsTheRecordAndListsEveryChange) {
    EXPECT_EQ(autoneg_vw_init(&block), 0);
    EXPECT_EQ(host().log, (Log{"ireq dot1dBaseNumPorts user=0 inst= count=1",
                               "ireqw ifMauAutoNegAdminStatus user=4 inst=4 count=1", "mgmtDataReady 0 []"}));
    EXPECT_STREQ(cur()->moduleName, "Switch 526EX");
    EXPECT_STREQ(cur()->sysName, "unit-2");
    EXPECT_STREQ(cur()->moduleType, "Switch 526EX");
    EXPECT_EQ(cur()->ports, 12u);
    EXPECT_EQ(cur()->slot, 2u);
    EXPECT_EQ(cur()->port, 4u);
    EXPECT_EQ(cur()->agentPort, 4u);
    EXPECT_EQ(cur()->adminStatus, 1u);
    EXPECT_EQ(cur()->capability, 10u);
    EXPECT_EQ(cur()->advertised, 8u);
    EXPECT_EQ(cur()->received, 6u);
    EXPECT_EQ(cur()->mauType, 6u);
    EXPECT_EQ(changes(), (std::vector<uint32_t>{5, 2, 81, 8, 9, 10, 11, 12, 13, 14}));
}

// The refresh rebuilds the list, so the ids of the first read are gone. Id 8 is there because
// admin went from 1 to 2, id 14 although the MAU type stayed the same.
TEST_F(Autoneg, RefreshListsOnlyWhatChangedAndTheMauTypeAlways) {
    autoneg_vw_init(&block);
    admin = 2;
    descr = "Switch 526EX"; // without a "," the module type text stays
    autoneg_refresh(&block);
    EXPECT_EQ(changes(), (std::vector<uint32_t>{8, 14}));
    EXPECT_STREQ(cur()->moduleType, "Switch 526EX");
    EXPECT_EQ(block.userWord, (uint32_t)AUTONEG_REFRESHING);
}

// For type 205, port 4 of the view is port 5 of the agent. The row has to carry 5 as well, or it
// would be dropped as another port's.
TEST_F(Autoneg, ModulesThatCountFromOneAreReadAtPortPlusOne) {
    data.chassis->slots[1].subType = 205;
    rowPort = 5;
    autoneg_vw_init(&block);
    EXPECT_EQ(host().log.at(1), "ireqw ifMauAutoNegAdminStatus user=5 inst=5 count=1");
    EXPECT_EQ(cur()->agentPort, 5u);
    EXPECT_EQ(cur()->capability, 10u);
}

TEST_F(Autoneg, RowOfTheNextPortIsNotTaken) {
    rowPort = 5; // the port has no MAU: the walk answers the next port's row
    autoneg_vw_init(&block);
    EXPECT_EQ(cur()->capability, 0u);
    EXPECT_EQ(changes(), (std::vector<uint32_t>{5, 2, 81}));
}

// The responder returns 90 without calling the reply procedure, so the chain stops at the first
// request and the MAU row is not asked for.
TEST_F(Autoneg, ReadThatCannotBeIssuedReportsTwice) {
    host().responder = [](CV_DATABLOCK*, const fake::Request&) { return 90; };
    autoneg_vw_init(&block);
    EXPECT_EQ(host().log, (Log{"ireq dot1dBaseNumPorts user=0 inst= count=1", "mgmtDataReady 90 []",
                               "mgmtDataReady 90 []"}));
    EXPECT_EQ(host().logged, Log{"error: STACK520: ireq error 90 for autoneg_a group in vw_init"});
}

TEST_F(Autoneg, EnableAloneSendsTheAdminStatus) {
    autoneg_vw_init(&block);
    host().log.clear();
    edit()->adminStatus = 2;
    set({cvMakeItemRef(8, 8)});
    EXPECT_EQ(host().log,
              (Log{"set_req ifMauAutoNegAdminStatus=2 word=0x00000002 inst=4.1", "mgmtDataReady 0 []", "mgmtSetDone 0 1"}));
}

// Both items travel in one request, in the order of the list. Code 7 becomes 33792, the reverse of
// the translation done on reading.
TEST_F(Autoneg, AdvertisedCodeIsSentAsItsBits) {
    autoneg_vw_init(&block);
    host().log.clear();
    edit()->adminStatus = 1;
    edit()->advertised = 7;
    set({cvMakeItemRef(12, 12), cvMakeItemRef(8, 8)});
    EXPECT_EQ(host().log.at(0), "set_req ifMauAutoNegCapAdvertised=33792,ifMauAutoNegAdminStatus=1 word=0x00000002 inst=4.1");
}

// The cell carries 10 and the reply CVS_BADVALUE; the view gets 101, not the agent's 10.
TEST_F(Autoneg, RefusedSetIsReportedAsItsStatus) {
    autoneg_vw_init(&block);
    host().log.clear();
    refuse = 10;
    edit()->adminStatus = 2;
    set({cvMakeItemRef(8, 8)});
    EXPECT_EQ(host().log.back(), "mgmtSetDone 101 1");
}

TEST_F(Autoneg, EmptyListIsABadAction) {
    set({});
    EXPECT_EQ(host().log, (Log{"mgmtDataReady 93 []", "mgmtSetDone 93 1"}));
    EXPECT_EQ(host().logged, Log{"warning: STACK520: Empty setlist in Auto Negotiate view."});
}

// Item 15 marks a restart, which autoneg_action sends by itself. Beside item 8 it adds nothing to
// the request; alone it leaves nothing to send and still ends with 0, where an empty list ends
// with 93.
TEST_F(Autoneg, RestartMarkIsNotSetAgain) {
    autoneg_vw_init(&block);
    host().log.clear();
    edit()->adminStatus = 2;
    set({cvMakeItemRef(15, 15), cvMakeItemRef(8, 8)});
    EXPECT_EQ(host().log.at(0), "set_req ifMauAutoNegAdminStatus=2 word=0x00000002 inst=4.1");
    host().log.clear();
    set({cvMakeItemRef(15, 15)});
    EXPECT_EQ(host().log, (Log{"mgmtDataReady 0 []", "mgmtSetDone 0 1"}));
}

// One bad item stops the whole list: the valid item 8 in front of it is not sent either. Unlike
// the empty list, this gives no mgmtDataReady.
TEST_F(Autoneg, IllegalItemSendsNothingAndFails) {
    autoneg_vw_init(&block);
    host().log.clear();
    set({cvMakeItemRef(8, 8), cvMakeItemRef(3, 3)});
    EXPECT_EQ(host().log, Log{"mgmtSetDone 93 1"});
    EXPECT_EQ(host().logged, Log{"error: KB740: set of illegal did (DID=3) for port 4 requested."});
}

TEST_F(Autoneg, AdvertisedCodeWithoutBitsIsNotSent) {
    autoneg_vw_init(&block);
    host().log.clear();
    edit()->advertised = 0; // the list matched no code
    set({cvMakeItemRef(12, 12)});
    EXPECT_EQ(host().log, (Log{"mgmtDataReady 101 []", "mgmtSetDone 101 1"}));
}

// The action clears userWord, so a refresh mark left there does not outlive it.
TEST_F(Autoneg, RestartSetsTheRestartObjectAndPassesTheAnswerOn) {
    autoneg_vw_init(&block);
    host().log.clear();
    block.userWord = AUTONEG_REFRESHING;
    autoneg_action(&block, 1);
    EXPECT_EQ(host().log, (Log{"set_req ifMauAutoNegRestart=1 word=0x00000002 inst=4.1", "mgmtActionDone 0 1"}));
    EXPECT_EQ(block.userWord, 0u);
}

TEST_F(Autoneg, RestartThatCannotBeIssuedIsABadAction) {
    autoneg_vw_init(&block);
    host().log.clear();
    // Replacing the responder here makes the set_req itself fail. Its 90 appears in the log text,
    // while the view is told 93.
    host().setResponder = [](CV_DATABLOCK*, const fake::SetRequest&) { return 90; };
    autoneg_action(&block, 1);
    EXPECT_EQ(host().log.back(), "mgmtActionDone 93 0");
    EXPECT_EQ(host().logged, Log{"error: STACK520: bad status from action set_req: 90."});
}

TEST_F(Autoneg, OtherActionsAreIllegal) {
    autoneg_action(&block, 2);
    EXPECT_EQ(host().log, Log{"mgmtActionDone 93 0"});
    EXPECT_EQ(host().logged, Log{"error: STACK520: illegal action (ACT=2)."});
}



// ---- Values a broken agent may send ----

struct HostileMauCase {
    const char* name;
    size_t index; // of the object in the MAU row
    Response::Cell cell;
    uint32_t adminStatus, capability, mauType;
};

void PrintTo(const HostileMauCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint32_t> longOid() {
    std::vector<uint32_t> ids(63, 7);
    ids[13] = 13; // sub-identifier 14 names the type
    return ids;
}

const HostileMauCase kHostileMau[] = {
    {"WellFormedForComparison", 0, Response::Int(1), 1, 10, 6},
    {"AdminStatusAsOctets", 0, Response::Octets({1}), 0, 10, 6},
    {"AdminStatusAsOid", 0, Response::Oid({1}), 0, 10, 6},
    {"CapabilityAsOctets", 3, Response::Octets(std::vector<uint8_t>(300, 0xFF)), 1, 0, 6},
    {"CapabilityAtIntMin", 3, Response::Int(INT32_MIN), 1, 1, 6},
    {"MauTypeAsOctets", 6, Response::Octets({0x2B, 6, 1}), 1, 10, 1},
    {"MauTypeAsInteger", 6, Response::Int(16), 1, 10, 1},
    {"MauTypeOfNoSubIdentifiers", 6, Response::Oid({}), 1, 10, 1},
    {"MauTypeOf63SubIdentifiers", 6, Response::Oid(longOid()), 1, 10, 4},
};

class HostileMau : public Autoneg, public ::testing::WithParamInterface<HostileMauCase> {};

TEST_P(HostileMau, ValueOfTheWrongSyntaxIsSkipped) {
    const HostileMauCase& c = GetParam();
    host().responder = [this, c](CV_DATABLOCK* b, const fake::Request& r) {
        Response resp(2, kLast);
        if (r.group == "dot1dBaseNumPorts") {
            resp.row({Response::Int(12), Response::Octets(bytes("unit-2")), Response::Octets(bytes(descr))});
        } else {
            std::vector<Response::Cell> cells = {Response::Int(1),      Response::Int(1),      Response::Int(3),
                                                 Response::Int(101376), Response::Int(99328), Response::Int(98304),
                                                 Response::Oid({1, 3, 6, 1, 2, 1, 26, 4, 16})};
            cells.at(c.index) = c.cell;
            resp.row(cells, {4, 1});
        }
        r.proc(b, resp.get(), (void*)r.user);
        return 0;
    };
    autoneg_vw_init(&block);
    EXPECT_EQ(cur()->adminStatus, c.adminStatus);
    EXPECT_EQ(cur()->capability, c.capability);
    EXPECT_EQ(cur()->mauType, c.mauType);
}

INSTANTIATE_TEST_SUITE_P(Autoneg, HostileMau, ::testing::ValuesIn(kHostileMau),
                         [](const ::testing::TestParamInfo<HostileMauCase>& i) { return std::string(i.param.name); });

TEST_F(Autoneg, ScalarsOfTheWrongSyntaxAreSkipped) {
    host().responder = [](CV_DATABLOCK* b, const fake::Request& r) {
        if (r.group != "dot1dBaseNumPorts") return 0;
        Response resp(2, kLast);
        resp.row({Response::Oid({12}), Response::Oid({0x41414141, 2}), Response::Int(300)});
        r.proc(b, resp.get(), (void*)r.user);
        return 0;
    };
    autoneg_vw_init(&block);
    EXPECT_EQ(cur()->ports, 0u);
    EXPECT_STREQ(cur()->sysName, "");
    EXPECT_STREQ(cur()->moduleType, "");
    EXPECT_TRUE(host().logged.empty());
}

} // namespace
