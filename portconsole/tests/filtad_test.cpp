// The stack address-filter data manager against the fake host: the chained read (scalars, port presence
// in blocks of 16, the table walk four rows a request), its failures, and the actions' sets and replies.
#include "test_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <map>

#include "pc_filtad.h"

namespace {

using pctest::kLast;
using pctest::PluginTest;
using pctest::Response;
using Log = std::vector<std::string>;

using Mac = std::array<uint8_t, 6>;

// A row of the simulated static table. In allowed, the top bit of the first octet is port 1, so
// {0xFF, 0xF0} allows ports 1 to 12. Status 3 is permanent and 2 is invalid, as the bridge MIB
// defines them.
struct TableRow {
    Mac mac;
    std::vector<uint8_t> allowed;
    int status;
};

// Addresses differ only in the last octet. In a request instance, mac(4) appears as
// 2.160.201.0.0.4 followed by a 0 for the receive port.
Mac mac(uint8_t last) { return Mac{0x02, 0xA0, 0xC9, 0x00, 0x00, last}; }

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A block with the host's records (1012 bytes each) and 15 item cells, on a simulated unit whose
// static filtering table the responder walks.
class Filtad : public PluginTest {
protected:
    // The record buffers start zeroed, like records that have not been read yet. The responder
    // captures this fixture, and the log is emptied last so that DllInitialize leaves no lines in
    // it.
    Filtad() : cur_(FILTAD_RECORD_SIZE), edit_(FILTAD_RECORD_SIZE) {
        DllInitialize(&data.ctx);
        block.curRecord = cur_.data();
        block.editRecord = edit_.data();
        block.cells = cells;
        block.slot = 1;
        block.database = &data.db;
        host().responder = [this](CV_DATABLOCK* b, const fake::Request& r) { return answer(b, r); };
        host().log.clear();
    }
    // This body runs before the members are destroyed, so the records that hold the list and the
    // port table still exist when filtad_free walks them.
    ~Filtad() override { filtad_free(&block); }

    FILTAD_INFO* cur() { return reinterpret_cast<FILTAD_INFO*>(cur_.data()); }
    FILTAD_INFO* edit() { return reinterpret_cast<FILTAD_INFO*>(edit_.data()); }

    // Adds rows with the addresses mac(1) to mac(n), all twelve ports allowed. The octet is eight
    // bits wide, so more than 255 rows would repeat addresses.
    void addRows(int n, int firstStatus = 3) {
        for (int i = 1; i <= n; ++i) table.push_back({mac((uint8_t)i), {0xFF, 0xF0}, firstStatus});
    }
    // rfind with position 0 matches at the start of a line only. A short prefix gathers a whole
    // family: "mgmt" takes both the data reports and the action results.
    Log lines(const std::string& prefix) const {
        Log out;
        for (const std::string& l : fake::host().log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // List positions start at 1, and filtad_list_at gives null past the end, which stops the loop.
    // The walk does not use entryCount, so tests can check the two against each other.
    std::vector<Mac> listed() {
        std::vector<Mac> out;
        for (uint32_t r = 1; FILTAD_ENTRY* e = filtad_list_at(&cur()->entries, r); ++r) {
            Mac m;
            memcpy(m.data(), e->mac, 6);
            out.push_back(m);
        }
        return out;
    }

    // The unit's settings are read when a request is answered, so a test changes them after
    // construction but before it calls filtad_vw_init.
    int32_t ports = 12;
    std::string descr = "Switch 526EX, HW=2 SW=1.4";
    std::vector<TableRow> table;
    int addressErrorAt = -1; // a row whose address comes in error (the table's end for the plug-in)
    // The key is the cell's position in the scalar answer: 0 is the port count, 1 the name, 2 the
    // description and 3 to 6 the counters. A key above 6 throws in at().
    std::map<size_t, Response::Cell> scalarCells; // scalar values answered in place of the sample's
    CV_DATABLOCK block = {};
    CV_ITEMCELL cells[FILTAD_ITEMS] = {};

private:
    // Chooses the answer by the first object name of the group and calls the plug-in's callback
    // before returning. The whole chain of reads therefore runs nested inside one filtad_vw_init
    // call, and the log is complete when that returns.
    int answer(CV_DATABLOCK* b, const fake::Request& r) {
        if (r.group == "dot1dBaseNumPorts") {
            Response resp(1, kLast);
            // The name comes with blanks around it and the description with text after a comma, so
            // the sample also exercises the cleaning of both.
            std::vector<Response::Cell> cells = {Response::Int(ports), Response::Octets(bytes("  unit-1 ")),
                                                 Response::Octets(bytes(descr)), Response::Int(10),
                                                 Response::Int(100), Response::Int(2), Response::Int(50)};
            for (const auto& [index, cell] : scalarCells) cells.at(index) = cell;
            resp.row(cells);
            r.proc(b, resp.get(), (void*)r.user);
            return 0; // issued: the callback's result is not the request's
        }
        if (r.group == "stackSwitchPortPresent") {
            // The instance names the first port of the block. A 20-port unit is asked with 1 and
            // then 17, and the response carries the same number as its first row.
            uint32_t first = r.instance.at(0);
            Response resp(1, kLast, (uint16_t)first);
            // Port 3 answers 2 and the others 1, so a value stored one position off would show.
            for (uint32_t i = 0; i < r.count; ++i) resp.row({Response::Int(first + i == 3 ? 2 : 1)}, {first + i});
            r.proc(b, resp.get(), (void*)r.user);
            return 0; // issued: the callback's result is not the request's
        }
        if (r.group == "dot1dStaticAddress") {
            // An empty instance starts at the first row; otherwise the walk resumes after the row
            // whose address matches the first six sub-identifiers, and the trailing receive port
            // is ignored. An address that is not in the table moves start past the end, so all
            // rows come back in error.
            size_t start = 0;
            if (!r.instance.empty()) {
                while (start < table.size() &&
                       !std::equal(table[start].mac.begin(), table[start].mac.end(), r.instance.begin()))
                    ++start;
                ++start;
            }
            Response resp(1, kLast);
            // The response has as many rows as were requested. Positions beyond the table, and the
            // one chosen by addressErrorAt, carry an error in all three cells.
            for (size_t i = start; i < start + r.count; ++i) {
                if (i < table.size() && (int)i != addressErrorAt) {
                    const TableRow& t = table[i];
                    resp.row({Response::Octets(std::vector<uint8_t>(t.mac.begin(), t.mac.end())),
                              Response::Octets(t.allowed), Response::Int(t.status)});
                } else {
                    resp.row({Response::Missing(0x82), Response::Missing(0x82), Response::Missing(0x82)});
                }
            }
            r.proc(b, resp.get(), (void*)r.user);
            return 0; // issued: the callback's result is not the request's
        }
        return 0;
    }

    // The block keeps raw pointers into these buffers, so they must not be resized during a test.
    std::vector<uint8_t> cur_, edit_;
};

// ---- The read ----

TEST_F(Filtad, TwelvePortsAndTenEntriesWalkFromTheStartAfterTheFourthAndTheEighth) {
    // Four rows a request give 1 to 4, 5 to 8, then 9 and 10 with two rows in error, which end the
    // walk. Each new request starts from the address of the last row received.
    addRows(10);
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq"),
              (Log{"ireq dot1dBaseNumPorts user=0 inst= count=1", "ireq stackSwitchPortPresent user=1 inst=1 count=12",
                   "ireq dot1dStaticAddress user=0 inst= count=4",
                   "ireq dot1dStaticAddress user=0 inst=2.160.201.0.0.4.0 count=4",
                   "ireq dot1dStaticAddress user=0 inst=2.160.201.0.0.8.0 count=4"}));
    EXPECT_EQ(cur()->entryCount, 10u);
    EXPECT_EQ(listed().size(), 10u);
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 0 []"}) << "one report, after the walk";
}

// portPresent is indexed by port number from 1, so port 3 is element 3 and port 12 is the last
// one.
TEST_F(Filtad, ScalarsFillTheRecordWithCleanedTexts) {
    filtad_vw_init(&block);
    EXPECT_STREQ(cur()->sysName, "unit-1");
    EXPECT_STREQ(cur()->model, "Switch 526EX");
    EXPECT_EQ(cur()->portCount, 12u);
    EXPECT_EQ(cur()->slot, 1u);
    EXPECT_EQ(cur()->staticEntries, 10u);
    EXPECT_EQ(cur()->maxStaticEntries, 100u);
    EXPECT_EQ(cur()->nvStaticEntries, 2u);
    EXPECT_EQ(cur()->maxNvStaticEntries, 50u);
    ASSERT_NE(cur()->portPresent, nullptr);
    EXPECT_EQ(cur()->portPresent[3], 2u);
    EXPECT_EQ(cur()->portPresent[12], 1u);
}

TEST_F(Filtad, DescriptionWithoutACommaIsTheWholeModel) {
    descr = "Switch 526EX";
    filtad_vw_init(&block);
    EXPECT_STREQ(cur()->model, "Switch 526EX");
}

// Twenty ports split into 1 to 16 and 17 to 20. The user word carries the first port of each
// block, and the table walk may start only after the last block; starting it after every block
// would walk the table twice.
TEST_F(Filtad, TwentyPortsReadPresenceTwiceAndWalkOnceFromTheSecondAnswer) {
    ports = 20;
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq"), (Log{"ireq dot1dBaseNumPorts user=0 inst= count=1",
                                  "ireq stackSwitchPortPresent user=1 inst=1 count=16",
                                  "ireq stackSwitchPortPresent user=17 inst=17 count=4",
                                  "ireq dot1dStaticAddress user=0 inst= count=4"}));
}

// Rows 4 and 5 are dropped for their status, leaving four of six. Row 4 is also the last of its
// request, so the next one must start from the address received last and not from the last one
// listed, which would be row 3.
TEST_F(Filtad, DroppedFourthRowStillMovesTheWalkOn) {
    addRows(6);
    table[3].status = 2;
    table[4].status = 9; // a value the table does not define
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq dot1dStaticAddress").at(1), "ireq dot1dStaticAddress user=0 inst=2.160.201.0.0.4.0 count=4");
    EXPECT_EQ(listed(), (std::vector<Mac>{mac(1), mac(2), mac(3), mac(6)}));
    EXPECT_EQ(cur()->entryCount, 4u);
}

// The mask holds the filtered ports, with port 1 in bit 0. The list 0xF0 0x00 allows ports 1 to 4,
// so ports 5 to 12 set bits 4 to 11, giving 0x0FF0. The second row has only one octet and must
// give the same mask.
TEST_F(Filtad, AllowedPortsBecomeTheFilterMask) {
    table.push_back({mac(1), {0xF0, 0x00}, 3});
    table.push_back({mac(2), {0xF0}, 1}); // a short list: the ports beyond it are filtered
    filtad_vw_init(&block);
    ASSERT_EQ(cur()->entryCount, 2u);
    EXPECT_EQ(filtad_list_at(&cur()->entries, 1)->mask, 0x0FF0u);
    EXPECT_EQ(filtad_list_at(&cur()->entries, 2)->mask, 0x0FF0u);
    EXPECT_EQ(filtad_list_at(&cur()->entries, 1)->type, (uint32_t)FILTAD_MAC);
}

// The table has two rows, so the zero entry count comes from the walk not being started and not
// from an empty table.
TEST_F(Filtad, NoPortsReadsNoPresenceAndWalksNoTable) {
    ports = 0;
    addRows(2);
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq"), Log{"ireq dot1dBaseNumPorts user=0 inst= count=1"});
    EXPECT_EQ(cur()->entryCount, 0u);
}

// The mask has 32 bits, so the count is cut to 32, which makes two presence blocks of 16. The cut
// also bounds the port table and the number of requests.
TEST_F(Filtad, PortCountBeyondTheMaskIsBounded) {
    ports = 1000000;
    filtad_vw_init(&block);
    EXPECT_EQ(cur()->portCount, 32u);
    EXPECT_EQ(lines("ireq stackSwitchPortPresent").size(), 2u);
}

// Index 6 is the third row of the second request. Rows 5 and 6 before it are kept, while row 8
// after it in the same response is not listed, although it is well formed.
TEST_F(Filtad, AddressInErrorEndsTheWalkWithTheEntriesReadSoFar) {
    addRows(10);
    addressErrorAt = 6;
    filtad_vw_init(&block);
    EXPECT_EQ(cur()->entryCount, 6u);
    EXPECT_EQ(lines("ireq dot1dStaticAddress").size(), 2u);
}

// The port table is the first block the read allocates, so a single failure hits it. The callback
// reports 90, and the read still closes with its usual report of 0.
TEST_F(Filtad, PortTableWithoutMemoryStopsTheRead) {
    host().failAllocs = 1;
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq"), Log{"ireq dot1dBaseNumPorts user=0 inst= count=1"});
    EXPECT_EQ(lines("mgmtDataReady"), (Log{"mgmtDataReady 90 []", "mgmtDataReady 0 []"}));
    EXPECT_EQ(host().logged, Log{"error: STACK520: malloc error at port table in filtad_a_cb."});
}

// The capture copies the old responder before the new one is stored, so inner does not call
// itself. The failure is set when the table request arrives, after the port table has its memory,
// so it strikes the first entry. Later allocations would succeed, so a count of 0 shows that the
// walk stopped.
TEST_F(Filtad, EntryWithoutMemoryEndsTheWalk) {
    addRows(3);
    host().responder = [this, inner = host().responder](CV_DATABLOCK* b, const fake::Request& r) {
        if (r.group == "dot1dStaticAddress") host().failAllocs = 1; // the walk's first entry
        return inner(b, r);
    };
    filtad_vw_init(&block);
    EXPECT_EQ(cur()->entryCount, 0u);
    EXPECT_EQ(host().logged, Log{"error: STACK740: Memory allocation error; filtad_c_cb"});
    EXPECT_EQ(lines("mgmtDataReady"), (Log{"mgmtDataReady 90 []", "mgmtDataReady 0 []"}));
}

// Returning 90 without calling back stands for a request that was never issued. The open action
// must be ended before the data reports, and its bit cleared from userWord.
TEST_F(Filtad, FailedRequestWithAnOpenDeleteEndsTheAction) {
    block.userWord = FILTAD_DELETEOPEN;
    host().responder = [](CV_DATABLOCK*, const fake::Request&) { return 90; };
    filtad_vw_init(&block);
    EXPECT_EQ(host().log, (Log{"ireq dot1dBaseNumPorts user=0 inst= count=1", "mgmtActionDone 90 0",
                               "mgmtDataReady 90 []", "mgmtDataReady 0 []"}));
    EXPECT_EQ(host().logged, Log{"error: STACK740: ireq error 90 for filtad_a group in vw_init"});
    EXPECT_EQ(block.userWord, 0u);
}

// The callback is called directly, so the port count and the list that filtad_vw_init would have
// prepared are set up by hand. Besides the failure result, no allocated block may be left behind.
TEST_F(Filtad, NullAddressPointerEndsTheWalk) {
    cur()->portCount = 12;
    filtad_list_init(&cur()->entries);
    Response resp(1, kLast);
    // An octet string of six octets that comes without its pointer.
    resp.row({Response::Raw(CVV_OCTETS, 6), Response::Octets({0x80}), Response::Int(3)});
    EXPECT_EQ(filtad_c_cb(&block, resp.get(), nullptr), (int)CVS_FAILED);
    EXPECT_EQ(host().logged, Log{"warning: STACK740: null pointer returned for MAC address."});
    EXPECT_EQ(cur()->entryCount, 0u);
    EXPECT_EQ(host().liveBlocks, 0);
    EXPECT_TRUE(lines("ireq").empty()) << "the walk ends";
}

// The second read finds three rows where the first found five. The selected pointer refers to an
// entry of the old list, so it has to be cleared when that list is released or it would dangle.
TEST_F(Filtad, RefreshReleasesTheListAndReadsAgain) {
    addRows(5);
    filtad_vw_init(&block);
    FILTAD_ENTRY* old = filtad_list_at(&cur()->entries, 2);
    edit()->selected = old;
    block.userWord = FILTAD_DELETEOPEN;
    table.resize(3);
    filtad_refresh(&block);
    EXPECT_EQ(cur()->entryCount, 3u);
    EXPECT_EQ(block.userWord, 0u) << "bit 31 ends with the read; the open delete's bit is dropped";
    EXPECT_EQ(edit()->selected, nullptr) << "a selection into the released list is cleared";
    // The fixture's destructor frees once more, so filtad_free has to leave the record in a state
    // that a second call accepts.
    filtad_free(&block);
    EXPECT_EQ(host().liveBlocks, 0);
}

// ---- Values a broken agent may send ----

std::vector<uint8_t> filled(size_t n, uint8_t octet) { return std::vector<uint8_t>(n, octet); }

// index picks the scalar to replace and cell is what the agent sends for it. The remaining fields
// are the whole expected record, which also shows that one bad value leaves its neighbours intact.
struct HostileScalarCase {
    const char* name;
    size_t index; // of the object in the scalar group
    Response::Cell cell;
    uint32_t portCount;
    const char* sysName;
    const char* model;
    uint32_t staticEntries;
    Log logged;
};

void PrintTo(const HostileScalarCase& c, std::ostream* os) { *os << c.name; }

// The table below stores k80.c_str(), so this string must be defined before it: objects in one
// source file are initialised in order of definition. Eighty characters are what is kept of a
// 300-octet name.
const std::string k80(80, 'n');

// Wrong syntax leaves 0 or an empty text. Negative integers also become 0, but a gauge is read as
// unsigned: -1 gives 0xFFFFFFFF for a counter, and 32 for the port count after its limit.
const HostileScalarCase kHostileScalars[] = {
    {"PortCountAsOid", 0, Response::Oid({1, 3, 6, 1}), 0, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountOf300Octets", 0, Response::Octets(filled(300, 0xFF)), 0, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountAsGauge", 0, Response::Raw(0x42, 12), 12, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountAsGaugeMax", 0, Response::Raw(0x42, -1), 32, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountAsIpAddress", 0, Response::Raw(0x40, 12), 0, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountAtIntMin", 0, Response::Int(INT32_MIN), 0, "unit-1", "Switch 526EX", 10, {}},
    {"PortCountAtIntMax", 0, Response::Int(INT32_MAX), 32, "unit-1", "Switch 526EX", 10, {}},
    {"SysNameAsOid", 1, Response::Oid({0x41414141, 5}), 12, "", "Switch 526EX", 10, {}},
    {"SysNameAsInteger300", 1, Response::Int(300), 12, "", "Switch 526EX", 10, {}},
    {"SysNameAsIpAddress", 1, Response::Raw(0x40, 4), 12, "", "Switch 526EX", 10, {}},
    {"SysNameOf300Octets", 1, Response::Octets(filled(300, 'n')), 12, k80.c_str(), "Switch 526EX", 10, {}},
    {"SysNameWithoutItsPointer", 1, Response::Raw(CVV_OCTETS, 5), 12, "", "Switch 526EX", 10,
     {"warning: KB740: null pointer for sysName"}},
    {"SysDescrAsOid", 2, Response::Oid({0x10, 3}), 12, "unit-1", "", 10, {}},
    {"SysDescrAsInteger", 2, Response::Int(81), 12, "unit-1", "", 10, {}},
    {"CounterAsOctets", 3, Response::Octets({1, 2, 3, 4}), 12, "unit-1", "Switch 526EX", 0, {}},
    {"CounterAsOid", 3, Response::Oid({7}), 12, "unit-1", "Switch 526EX", 0, {}},
    {"CounterAtIntMin", 3, Response::Int(INT32_MIN), 12, "unit-1", "Switch 526EX", 0, {}},
    {"CounterAsGaugeMax", 3, Response::Raw(0x42, -1), 12, "unit-1", "Switch 526EX", 0xFFFFFFFFu, {}},
};

class HostileScalars : public Filtad, public ::testing::WithParamInterface<HostileScalarCase> {};

// The bad cell is placed before the read, which must still run to its one final report. Two table
// rows are present, so the entry count shows whether the port count let the walk start.
TEST_P(HostileScalars, ValueOfTheWrongSyntaxKeepsItsFieldCleared) {
    const HostileScalarCase& c = GetParam();
    scalarCells[c.index] = c.cell;
    addRows(2);
    filtad_vw_init(&block);
    EXPECT_EQ(cur()->portCount, c.portCount);
    EXPECT_STREQ(cur()->sysName, c.sysName);
    EXPECT_STREQ(cur()->model, c.model);
    EXPECT_EQ(cur()->staticEntries, c.staticEntries);
    EXPECT_EQ(host().logged, c.logged);
    EXPECT_EQ(cur()->entryCount, c.portCount ? 2u : 0u) << "no ports: no table walk";
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 0 []"});
}

INSTANTIATE_TEST_SUITE_P(Filtad, HostileScalars, ::testing::ValuesIn(kHostileScalars),
                         [](const ::testing::TestParamInfo<HostileScalarCase>& i) { return std::string(i.param.name); });

// One table row given directly to filtad_c_cb. The result and listed are separate, because a row
// can be left out while the callback still returns 0.
struct HostileRowCase {
    const char* name;
    Response::Cell address, allowed, status;
    int result;        // of filtad_c_cb
    bool listed;       // the row became an entry
    uint32_t mask;     // its mask then
    Log logged;
};

void PrintTo(const HostileRowCase& c, std::ostream* os) { *os << c.name; }

// These well-formed cells must stay above kHostileRows, which copies them during initialisation.
// Each case replaces one of them, so the outcome can be put down to that one cell.
const Response::Cell kMac = Response::Octets({0x02, 0xA0, 0xC9, 0, 0, 1});
const Response::Cell kAllowed = Response::Octets({0xF0, 0x00});
const Response::Cell kPermanent = Response::Int(3);
const Log kNoToGoTo = {"warning: STACK740: null pointer returned for ToGoTo."};

// With twelve ports, an empty port list and 300 zero octets both allow nothing and give 0x0FFF.
// The first is short and is filled up as filtered; in the second, the octets beyond the unit's
// ports are ignored. A list of the wrong syntax fails instead of counting as empty.
const HostileRowCase kHostileRows[] = {
    {"WellFormedForComparison", kMac, kAllowed, kPermanent, 0, true, 0x0FF0, {}},
    // An address of another syntax or size ends the walk as an address in error does.
    {"AddressOfNoOctets", Response::Octets({}), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressOfOneOctet", Response::Octets({2}), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressOfFiveOctets", Response::Octets({2, 0, 0, 0, 1}), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressOf300Octets", Response::Octets(filled(300, 2)), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressAsOid", Response::Oid({2, 0xA0, 0xC9, 0, 0, 1}), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressAsInteger", Response::Int(6), kAllowed, kPermanent, 0, false, 0, {}},
    {"AddressAsIpAddress", Response::Raw(0x40, 6), kAllowed, kPermanent, 0, false, 0, {}},
    // A port list in error or of another syntax is no port list.
    {"AllowedAsOid", kMac, Response::Oid({0xF0}), kPermanent, (int)CVS_FAILED, false, 0, kNoToGoTo},
    {"AllowedAsInteger300", kMac, Response::Int(300), kPermanent, (int)CVS_FAILED, false, 0, kNoToGoTo},
    {"AllowedInError", kMac, Response::Missing(), kPermanent, (int)CVS_FAILED, false, 0, kNoToGoTo},
    {"AllowedOf300Octets", kMac, Response::Octets(filled(300, 0)), kPermanent, 0, true, 0x0FFF, {}},
    {"AllowedOfNoOctets", kMac, Response::Octets({}), kPermanent, 0, true, 0x0FFF, {}},
    // A status that is no INTEGER is no status the table defines: the row is dropped.
    {"StatusAsOctets", kMac, kAllowed, Response::Octets({3}), 0, false, 0, {}},
    {"StatusAsOid", kMac, kAllowed, Response::Oid({3}), 0, false, 0, {}},
    {"StatusAtIntMax", kMac, kAllowed, Response::Int(INT32_MAX), 0, false, 0, {}},
};

class HostileRows : public Filtad, public ::testing::WithParamInterface<HostileRowCase> {};

// No read has run, so the port count that shapes the mask and the list that takes the entry are
// prepared here. The final check of live blocks covers rejected rows as well as the listed one.
TEST_P(HostileRows, RowOfTheWrongSyntaxOrSizeIsNoEntry) {
    const HostileRowCase& c = GetParam();
    cur()->portCount = 12;
    filtad_list_init(&cur()->entries);
    Response resp(1, kLast);
    resp.row({c.address, c.allowed, c.status});
    EXPECT_EQ(filtad_c_cb(&block, resp.get(), nullptr), c.result);
    EXPECT_EQ(host().logged, c.logged);
    ASSERT_EQ(cur()->entryCount, c.listed ? 1u : 0u);
    if (c.listed) {
        EXPECT_EQ(filtad_list_at(&cur()->entries, 1)->mask, c.mask);
    }
    EXPECT_TRUE(lines("ireq").empty()) << "one row: the walk has ended";
    filtad_free(&block);
    EXPECT_EQ(host().liveBlocks, 0);
}

INSTANTIATE_TEST_SUITE_P(Filtad, HostileRows, ::testing::ValuesIn(kHostileRows),
                         [](const ::testing::TestParamInfo<HostileRowCase>& i) { return std::string(i.param.name); });

// Each case holds the response's first row number, the cell, and the port where 7 must land, with
// 0 for nowhere. In the first case the row number is missing, so the user word, 1, supplies the
// port.
TEST_F(Filtad, PresenceRowsOutsideTheBlockOrOfTheWrongSyntaxStoreNothing) {
    const std::tuple<uint16_t, Response::Cell, uint32_t> cases[] = {
        {0, Response::Int(7), 1},       // no first row: the block's own first port
        {65, Response::Int(7), 0},      // beyond the unit's ports
        {65535, Response::Int(7), 0},
        {1, Response::Oid({7}), 0},
        {1, Response::Octets({7}), 0},
    };
    // On the first pass portPresent is still null from the zeroed record, and later passes release
    // the table of the previous case. Thirteen elements serve twelve ports because element 0 is
    // unused; it is checked too and must stay 0.
    for (const auto& [firstRow, cell, storedAt] : cases) {
        cur()->portCount = 12;
        utilFree(cur()->portPresent);
        cur()->portPresent = static_cast<uint32_t*>(utilAlloc(13 * sizeof(uint32_t)));
        memset(cur()->portPresent, 0, 13 * sizeof(uint32_t));
        Response resp(1, kLast, firstRow);
        resp.row({cell});
        filtad_b_cb(&block, resp.get(), (void*)(uintptr_t)1);
        for (uint32_t p = 0; p <= 12; ++p)
            EXPECT_EQ(cur()->portPresent[p], p == storedAt && storedAt ? 7u : 0u) << firstRow << " port " << p;
    }
}

// mac() varies a single octet, so the addresses are built here with the row number in the last two
// octets to keep 3000 of them distinct. The walk stops at 2048 rows, which is 512 requests of
// four, and keeps what it has read.
TEST_F(Filtad, WalkWithoutEndStopsAtTwoThousandRows) {
    for (uint32_t i = 0; i < 3000; ++i)
        table.push_back({Mac{0x02, 0, 0, 0, (uint8_t)(i >> 8), (uint8_t)i}, {0xFF, 0xF0}, 3});
    filtad_vw_init(&block);
    EXPECT_EQ(cur()->entryCount, 2048u);
    EXPECT_EQ(lines("ireq dot1dStaticAddress").size(), 512u);
    EXPECT_EQ(host().logged, Log{"warning: STACK740: static table walk ended after 2048 rows."});
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 0 []"});
}

// Clearing the instance returns rows 1 to 4 to every request. The second answer brings the walk
// back to where it already was, so it ends there, with the four rows listed twice.
TEST_F(Filtad, WalkThatDoesNotAdvanceEnds) {
    addRows(4);
    host().responder = [this, inner = host().responder](CV_DATABLOCK* b, const fake::Request& r) {
        fake::Request again = r;
        if (r.group == "dot1dStaticAddress") again.instance.clear(); // the table's start, every time
        return inner(b, again);
    };
    filtad_vw_init(&block);
    EXPECT_EQ(lines("ireq dot1dStaticAddress").size(), 2u);
    EXPECT_EQ(cur()->entryCount, 8u) << "the rows read so far stay";
    EXPECT_EQ(host().logged, Log{"warning: STACK740: static table walk does not advance; walk ended."});
}

// ---- Actions ----

// The read done on a 12-port unit with three entries; sets are answered as configured.
class FiltadAction : public Filtad {
protected:
    // The base constructor has already installed the read responder, so the list can be filled
    // here. Both logs are emptied afterwards, and tests then see only what their action causes.
    FiltadAction() {
        addRows(3);
        filtad_vw_init(&block);
        host().setResponder = [this](CV_DATABLOCK* b, const fake::SetRequest& s) {
            Response resp(1, kLast);
            std::vector<Response::Cell> cells;
            // Each variable of the set gets its own cell. The one at refuseValue carries an error,
            // and its default of 99 lies beyond the values these actions send, so normally none is
            // refused.
            for (size_t i = 0; i < s.values.size(); ++i)
                cells.push_back(Response::Int(0, i == refuseValue ? 10 : 0));
            resp.row(cells);
            // The status of the whole response is separate from the errors of single variables.
            // Both settings are read when the set is answered, so a test can change them after
            // construction.
            resp.status(setStatus);
            // The reply arrives before the set call returns, so the action has finished and logged
            // its result by the time filtad_action comes back.
            s.proc(b, resp.get(), s.word);
            return 0;
        };
        host().log.clear();
        host().logged.clear();
    }
    // An entry the view offers for an add (utilAlloc, as the view makes it).
    FILTAD_ENTRY* offer(uint8_t last, uint32_t mask = 0) {
        // Ownership passes on with the selection: an accepted add puts this very block into the
        // list, and a refused one releases it. It must therefore come from utilAlloc and not from
        // new or the stack.
        auto* e = static_cast<FILTAD_ENTRY*>(utilAlloc(sizeof(FILTAD_ENTRY)));
        Mac m = mac(last);
        memcpy(e->mac, m.data(), 6);
        e->mask = mask;
        edit()->selected = e;
        return e;
    }
    uint32_t setStatus = 0;
    size_t refuseValue = 99;
};

TEST_F(FiltadAction, PurgeSetsThePurgeObject) {
    filtad_action(&block, FILTAD_PURGE);
    EXPECT_EQ(host().log, (Log{"set_reqw stackSwitchAddrFdbPurgeStaticEntries=1 word=0x20000001 inst=0",
                               "mgmtActionDone 0 1"}));
    EXPECT_EQ(cur()->entryCount, 3u) << "the next read replaces the list";
}

// The status 7 goes into the error text only; the action itself ends with 90. No callback runs
// here, so the action has to report its own end.
TEST_F(FiltadAction, PurgeNotIssuedIsLoggedAndFails) {
    host().setResponder = [](CV_DATABLOCK*, const fake::SetRequest&) { return 7; };
    filtad_action(&block, FILTAD_PURGE);
    EXPECT_EQ(host().logged, Log{"error: STACK520: 7 returned as set_reqw status."});
    EXPECT_EQ(host().log.back(), "mgmtActionDone 90 0");
}

// Deleting a row means setting its status to 2, invalid. The entry leaves the list and the
// selection is cleared before the action ends, so nothing points to the released entry. The
// delete's bit stays in userWord.
TEST_F(FiltadAction, DeleteRemovesTheEntryWhenTheAgentAccepts) {
    edit()->selected = filtad_list_at(&cur()->entries, 2);
    filtad_action(&block, FILTAD_DELETE);
    EXPECT_EQ(host().log, (Log{"set_reqw dot1dStaticStatus=2 word=0x20000002 inst=2.160.201.0.0.2.0",
                               "mgmtDataReady 0 []", "mgmtActionDone 0 0"}));
    EXPECT_EQ(listed(), (std::vector<Mac>{mac(1), mac(3)}));
    EXPECT_EQ(cur()->entryCount, 2u);
    EXPECT_EQ(edit()->selected, nullptr);
    EXPECT_EQ(block.userWord, (uint32_t)FILTAD_DELETEOPEN);
}

// The agent's status 2 is passed on as the action's result. The entry stays listed and selected,
// because the row still exists on the unit.
TEST_F(FiltadAction, DeleteAnsweredWithAStatusKeepsTheEntry) {
    setStatus = 2;
    edit()->selected = filtad_list_at(&cur()->entries, 1);
    filtad_action(&block, FILTAD_DELETE);
    EXPECT_EQ(lines("mgmt"), (Log{"mgmtDataReady 67 []", "mgmtActionDone 2 0"}));
    EXPECT_EQ(cur()->entryCount, 3u);
    EXPECT_NE(edit()->selected, nullptr);
}

// The mask is inverted for the agent: 0x0FF0 filters ports 5 to 12, so ports 1 to 4 are allowed
// and the octets are F0 00. The last address octet 0x40 appears as 64 in the instance.
TEST_F(FiltadAction, AddSetsPermanentStatusAndTheAllowedPorts) {
    FILTAD_ENTRY* e = offer(0x40, 0x0FF0);
    filtad_action(&block, FILTAD_ADD);
    EXPECT_EQ(host().log, (Log{"set_reqw dot1dStaticStatus=3,dot1dStaticAllowedToGo=xF000 word=0x04000002 "
                               "inst=2.160.201.0.0.64.0",
                               "mgmtActionDone 0 1"}));
    EXPECT_EQ(cur()->entryCount, 4u);
    EXPECT_EQ(filtad_list_at(&cur()->entries, 4), e) << "appended, and still selected";
    EXPECT_EQ(edit()->selected, e);
}

// The address is compared with the list before anything is sent, so the log holds the result
// alone. found then points to the entry that already has the address.
TEST_F(FiltadAction, AddOfAListedAddressIsADuplicate) {
    offer(2);
    filtad_action(&block, FILTAD_ADD);
    EXPECT_EQ(host().log, Log{"mgmtActionDone 109 0"});
    EXPECT_EQ(edit()->selected, nullptr);
    EXPECT_EQ(cur()->found, filtad_list_at(&cur()->entries, 2));
    filtad_free(&block);
    EXPECT_EQ(host().liveBlocks, 0) << "the offered entry is released";
}

// The reply fails both as a whole and on its second variable, the port list. The add ends with
// 101, the list keeps its three entries and the offer is no longer selected.
TEST_F(FiltadAction, AddRefusedOnItsPortListIsABadValue) {
    refuseValue = 1; // only the second variable carries the error
    setStatus = CVS_BADVALUE;
    offer(0x40);
    filtad_action(&block, FILTAD_ADD);
    EXPECT_EQ(host().log.back(), "mgmtActionDone 101 0");
    EXPECT_EQ(cur()->entryCount, 3u);
    EXPECT_EQ(edit()->selected, nullptr);
}

// The edited copy lives in scratch while selected still points to the listed entry. Filtering port
// 1 alone clears the top bit of the allowed list, so FF F0 becomes 7F F0. The entry keeps its
// address in memory and its position.
TEST_F(FiltadAction, ModifyWithTheSameAddressSetsOnceAndUpdatesInPlace) {
    FILTAD_ENTRY* second = filtad_list_at(&cur()->entries, 2);
    edit()->selected = second;
    edit()->scratch = *second;
    edit()->scratch.mask = 0x0001;
    filtad_action(&block, FILTAD_MODIFY);
    EXPECT_EQ(host().log, (Log{"set_reqw dot1dStaticStatus=3,dot1dStaticAllowedToGo=x7FF0 word=0x04000002 "
                               "inst=2.160.201.0.0.2.0",
                               "mgmtActionDone 0 1"}));
    EXPECT_EQ(second->mask, 0x0001u);
    EXPECT_EQ(filtad_list_at(&cur()->entries, 2), second);
    EXPECT_EQ(block.userWord, (uint32_t)FILTAD_MODIFYING);
}

// The address is the row's index, so changing it takes two sets: the new row, 0x77 or 119, is
// written first, and then the old row 2 is made invalid. In that order a valid row exists
// throughout. Only the second reply ends the action.
TEST_F(FiltadAction, ModifyToANewAddressDeletesTheOldRowAfterTheNewOne) {
    FILTAD_ENTRY* second = filtad_list_at(&cur()->entries, 2);
    edit()->selected = second;
    edit()->scratch = *second;
    edit()->scratch.mac[5] = 0x77;
    filtad_action(&block, FILTAD_MODIFY);
    EXPECT_EQ(lines("set_reqw"),
              (Log{"set_reqw dot1dStaticStatus=3,dot1dStaticAllowedToGo=xFFF0 word=0x04000002 inst=2.160.201.0.0.119.0",
                   "set_reqw dot1dStaticStatus=2 word=0x20000002 inst=2.160.201.0.0.2.0"}));
    EXPECT_EQ(second->mac[5], 0x77);
    EXPECT_EQ(lines("mgmt"), Log{"mgmtActionDone 0 1"});
}

// Address 3 belongs to the third entry. Without this check the set would overwrite that row on the
// unit and leave two entries with one address in the list.
TEST_F(FiltadAction, ModifyToAnotherEntrysAddressIsADuplicate) {
    edit()->selected = filtad_list_at(&cur()->entries, 2);
    edit()->scratch = *edit()->selected;
    edit()->scratch.mac[5] = 3;
    filtad_action(&block, FILTAD_MODIFY);
    EXPECT_EQ(host().log, Log{"mgmtActionDone 109 0"});
}

// Both codes end with 93, but only 7 is logged as undefined; code 3 is refused without a message.
TEST_F(FiltadAction, UnknownCodesAreRefused) {
    filtad_action(&block, 3);
    filtad_action(&block, 7);
    EXPECT_EQ(host().log, (Log{"mgmtActionDone 93 0", "mgmtActionDone 93 0"}));
    EXPECT_EQ(host().logged, Log{"warning: STACK740: Undefined action (ACT=7)."});
}

// ---- Address resolution ----

struct ResolveCase {
    // type decides which text field is filled and which host helper is asked. calls lists the
    // expected lookups in order, and an empty list means the text was refused, or needed no
    // lookup, before the host was reached.
    const char* name;
    uint32_t type;
    const char* text;
    uint32_t result;
    Log calls;
};
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// A plain number such as 12 is first turned into 1.12 and then looked up, while 1.12 goes straight
// to the lookup. Badly formed addresses are refused without a host call. An IP lookup that
// succeeds but yields an all-zero address counts as a failure.
const ResolveCase kResolveCases[] = {
    {"MacNeedsNothing", FILTAD_MAC, "", 0, {}},
    {"KvlnetNodeGoesThroughAreaNode", FILTAD_KVLNET_ADDR, "12", 0,
     {"mgmtKvlnetAreaNode 12", "mgmtKvlnetToMac NULL 1.12"}},
    {"KvlnetAreaNodeGoesStraight", FILTAD_KVLNET_ADDR, "1.12", 0, {"mgmtKvlnetToMac NULL 1.12"}},
    {"KvlnetThreePartsRefused", FILTAD_KVLNET_ADDR, "1.12.3", CVS_BADKVLNETADDR, {}},
    {"KvlnetEndingInADotRefused", FILTAD_KVLNET_ADDR, "1.", CVS_BADKVLNETADDR, {}},
    {"KvlnetStartingWithALetterRefused", FILTAD_KVLNET_ADDR, "a12", CVS_BADKVLNETADDR, {}},
    {"KvlnetEmptyRefused", FILTAD_KVLNET_ADDR, "", CVS_BADKVLNETADDR, {}},
    {"KvlnetUnknownAreaNode", FILTAD_KVLNET_ADDR, "2.5", CVS_BADKVLNETADDR, {"mgmtKvlnetToMac NULL 2.5"}},
    {"KvlnetName", FILTAD_KVLNET_NAME, "hub-a", 0, {"mgmtKvlnetToMac hub-a NULL"}},
    {"IpAddress", FILTAD_IP_ADDR, "10.0.0.5", 0, {"mgmtIpToMac NULL 10.0.0.5"}},
    {"IpHostName", FILTAD_IP_NAME, "printer", 0, {"mgmtIpToMac printer NULL"}},
    {"IpGivingZeroMacRefused", FILTAD_IP_ADDR, "10.0.0.9", CVS_BADIPADDR, {"mgmtIpToMac NULL 10.0.0.9"}},
    {"IpUnknownRefused", FILTAD_IP_ADDR, "10.9.9.9", CVS_BADIPADDR, {"mgmtIpToMac NULL 10.9.9.9"}},
    {"TypeAboveFourRefused", 5, "", CVS_BADADDRTYPE, {}},
};

class Resolve : public PluginTest, public ::testing::WithParamInterface<ResolveCase> {};

// The IP answers use groups of one digit, such as 0:a0:c9:1:2:3, so the parser must accept them as
// well as two-digit groups. The octets checked below, 0x0C and 0xA0, show that each group lands in
// its place.
TEST_P(Resolve, GivesTheMacOrTheTypesError) {
    const ResolveCase& c = GetParam();
    host().areaNodes = {{"12", "1.12"}};
    host().kvlnetMacs = {{"1.12", "aa:00:04:00:0c:04"}, {"hub-a", "aa:00:04:00:0c:04"}};
    host().ipMacs = {{"10.0.0.5", "0:a0:c9:1:2:3"}, {"printer", "0:a0:c9:1:2:3"}, {"10.0.0.9", "0:0:0:0:0:0"}};
    FILTAD_ENTRY e = {};
    e.type = c.type;
    // Types up to FILTAD_KVLNET_ADDR read kvlnetText and the higher ones ipText, so the text has
    // to go into the field that filtad_resolve will look at.
    pc_copy_text(c.type <= FILTAD_KVLNET_ADDR ? e.kvlnetText : e.ipText, 32, c.text);
    EXPECT_EQ(filtad_resolve(&e), c.result);
    EXPECT_EQ(host().log, c.calls);
    if (c.result == 0 && c.type == FILTAD_KVLNET_ADDR) {
        EXPECT_EQ(e.mac[4], 0x0C);
    }
    if (c.result == 0 && c.type == FILTAD_IP_ADDR) {
        EXPECT_EQ(e.mac[1], 0xA0);
    }
}

INSTANTIATE_TEST_SUITE_P(Filtad, Resolve, ::testing::ValuesIn(kResolveCases),
                         [](const ::testing::TestParamInfo<ResolveCase>& i) { return std::string(i.param.name); });

// No IP address is known to the fake host here, so the lookup misses. Resolving comes before the
// set: the action ends with 15, no set is sent and the offered entry is dropped.
TEST_F(FiltadAction, UnresolvedAddressIsReportedAndNothingSent) {
    offer(9)->type = FILTAD_IP_ADDR;
    filtad_action(&block, FILTAD_ADD);
    EXPECT_EQ(lines("set"), Log{});
    EXPECT_EQ(host().log.back(), "mgmtActionDone 15 0");
    EXPECT_EQ(edit()->selected, nullptr);
}

} // namespace

// ---- The list file ----

std::string readFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "r");
    // A missing file gets a text of its own so that it cannot be mistaken for an empty one.
    if (!f) return "<no file>";
    std::string text;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    return text;
}

// SK_SOURCE_DIR must be set to the source root before the tests run, because a std::string cannot
// be built from the null pointer that getenv returns otherwise.
std::string golden(const char* name) { return readFile(std::string(getenv("SK_SOURCE_DIR")) + "/portconsole/tests/golden/" + name); }

// Records as the read left them, a file in a fresh folder, and the slot's agent at 10.20.0.1.
class FiltadList : public PluginTest {
protected:
    FiltadList() : cur_(FILTAD_RECORD_SIZE), edit_(FILTAD_RECORD_SIZE) {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/pc-list-XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/addr_flt.lis";
        block.curRecord = cur_.data();
        block.editRecord = edit_.data();
        block.slot = 1;
        // No read runs in these tests, so the list that save_filter_list walks is made ready by
        // hand.
        filtad_list_init(&cur()->entries);
        pc_copy_text(edit()->fileName, sizeof edit()->fileName, path.c_str());
        agent.address[0] = 10, agent.address[1] = 20, agent.address[2] = 0, agent.address[3] = 1;
        agent.community = "public";
        host().agent = &agent;
    }
    // The file goes before its folder, because rmdir removes only empty folders. When a test wrote
    // no file, remove simply fails and nothing depends on its result.
    ~FiltadList() override {
        filtad_free(&block);
        remove(path.c_str());
        rmdir(dir.c_str());
    }
    FILTAD_INFO* cur() { return reinterpret_cast<FILTAD_INFO*>(cur_.data()); }
    FILTAD_INFO* edit() { return reinterpret_cast<FILTAD_INFO*>(edit_.data()); }
    // Does what the read does for a row: appends an allocated entry and raises entryCount with it.
    // The list does not count for itself, so the two must be kept in step.
    void entry(std::array<uint8_t, 6> m, uint32_t mask) {
        auto* e = static_cast<FILTAD_ENTRY*>(utilAlloc(sizeof(FILTAD_ENTRY)));
        memcpy(e->mac, m.data(), 6);
        e->mask = mask;
        filtad_list_append(&cur()->entries, e);
        ++cur()->entryCount;
    }
    // Lines count from 1, and n must not exceed the lines in the file: a failed find gives npos,
    // and adding 1 wraps the position back to the start.
    std::string line(int n) {
        std::string text = readFile(path);
        size_t at = 0;
        for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
        return text.substr(at, text.find('\n', at) - at);
    }
    std::string dir, path;
    CV_AGENT agent = {};
    CV_DATABLOCK block = {};

private:
    std::vector<uint8_t> cur_, edit_;
};

TEST_F(FiltadList, EmptyListOnTwelvePorts) {
    cur()->portCount = 12;
    cur()->nvStaticEntries = 2;
    cur()->maxNvStaticEntries = 50;
    save_filter_list(&block);
    EXPECT_EQ(host().log, Log{"mgmtActionDone 0 0"});
    EXPECT_EQ(readFile(path), golden("filtad_empty12.lis"));
}

// On four ports the mask 0x5 filters ports 1 and 3, 0 filters none and 0xF filters all. 0xFFF0 has
// bits only from port 5 up, so that entry must list no filtered port.
TEST_F(FiltadList, EntriesListTheirFilteredPorts) {
    cur()->portCount = 4;
    entry({0x02, 0, 0, 0, 0, 0x1A}, 0x5);
    entry({0x02, 0xA0, 0xC9, 0x12, 0x34, 0x56}, 0);
    entry({0xAA, 0, 4, 0, 0x0C, 0x04}, 0xFFF0); // only ports above the unit's four
    entry({0x08, 0, 0x2B, 0xFF, 0xEE, 0xDD}, 0xF);
    save_filter_list(&block);
    EXPECT_EQ(readFile(path), golden("filtad_entries4.lis"));
    EXPECT_EQ(readFile(path).find("public"), std::string::npos) << "the community is never written";
}

// One port is the smallest width of the port columns; the ninth line must then end in a single
// dash.
TEST_F(FiltadList, OnePortUnitHasASingleDashAfterTheBlanks) {
    cur()->portCount = 1;
    save_filter_list(&block);
    EXPECT_EQ(line(9), "!----------------          -");
}

// The list is still written without an agent; both header lines that describe it fall back to the
// same placeholder.
TEST_F(FiltadList, WithoutAnAgentTheAddressIsUnknown) {
    host().agent = nullptr;
    save_filter_list(&block);
    EXPECT_EQ(line(2), "!          Bridge management address:    <unknown>");
    EXPECT_EQ(line(3), "!          Bridge management community:  <unknown>");
}

// Opening a file for writing does not create folders, so the open fails. The path goes into the
// error log, the action ends with 112, and no file may appear.
TEST_F(FiltadList, FolderThatDoesNotExistIsAFileError) {
    std::string missing = dir + "/no/such/folder/x.lis";
    pc_copy_text(edit()->fileName, sizeof edit()->fileName, missing.c_str());
    save_filter_list(&block);
    EXPECT_EQ(host().logged, Log{"error: STACK740: unable to open " + missing});
    EXPECT_EQ(host().log, Log{"mgmtActionDone 112 0"});
    EXPECT_EQ(readFile(missing), "<no file>");
}
