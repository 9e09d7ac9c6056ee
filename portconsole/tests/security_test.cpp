// The security data manager against the fake host: the chained read (header, port rows, authorised
// addresses shared out by each port's count, the violation log with its time texts), the tables it makes
// and frees, its failures, and the sets of the view's change list.
#include "test_support.h"

#include <stdint.h>
#include <stdlib.h>
#include <time.h>

#include <array>

#include "pc_security.h"

namespace {

using pctest::kLast;
using pctest::PluginTest;
using pctest::Response;
using Log = std::vector<std::string>;
using Mac = std::array<uint8_t, 6>;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// The port and the running number are the last two octets, so a misplaced address shows where it
// came from. station(3, 2) is 08 00 2B 11 03 02, and in a set's instance the same octets appear in
// decimal as 8.0.43.17.3.2.
Mac station(uint8_t port, uint8_t n) { return Mac{0x08, 0x00, 0x2B, 0x11, port, n}; }
std::vector<uint8_t> octets(const Mac& m) { return std::vector<uint8_t>(m.begin(), m.end()); }

// The response as the host gives it: each value with its ASN.1 syntax (octets 4, OID 6, numbers 2), a
// value in error with syntax 0 and no pointer. A test may then change a value's syntax.
CV_RESPONSE* typed(Response& resp) {
    CV_RESPONSE* r = resp.get();
    // The values lie flat, row after row, with lastValueIndex + 1 values to a row. The header
    // answer has seven objects and one row, so lastValueIndex is 6 and n is 7.
    uint32_t n = r->rowCount * ((uint32_t)r->lastValueIndex + 1);
    for (uint32_t i = 0; r->values && i < n; ++i) {
        CV_VALUE& v = r->values[i];
        // The error is looked at before the pointer, so a cell built with both octets and an error
        // code loses its octets here and cannot pass for a good value.
        if (r->errors && r->errors[i] != 0) {
            v.syntax = 0;
            v.intValue = 0;
            v.octets = nullptr;
        } else if (v.syntax != CVV_OID) {
            // The syntax is derived from the pointer alone: a value without one becomes a number.
            // A test that wants octet syntax with a null pointer, or any other mismatch, has to
            // make that change after this call, or it would be overwritten here.
            v.syntax = v.octets ? CVV_OCTETS : CVV_INTEGER;
        }
    }
    // This is the same pointer that resp.get() gives, not a copy, so the callers keep their
    // Response in scope until the callback has run.
    return r;
}

// The local time zone for one test.
class ZoneGuard {
public:
    // Switches the zone for the lifetime of the object and remembers whether TZ was set at all,
    // since an unset TZ and an empty one do not mean the same to the C library.
    explicit ZoneGuard(const char* zone) {
        const char* old = getenv("TZ");
        had_ = old != nullptr;
        // The text is copied before setenv runs, because the pointer from getenv may stop being
        // valid once the environment changes.
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own zone data; tzset makes it take up the new TZ for the local
        // time conversions that follow.
        tzset();
    }
    ~ZoneGuard() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after either branch, otherwise later tests would go on converting with this
        // guard's zone although TZ itself is back.
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// A fixed PC clock for the log's time texts.
time_t g_now;
// sec_clock is a plain function pointer and can carry no captured state, so the time to return is
// passed through the global g_now.
time_t fixed_clock() { return g_now; }

class ClockGuard {
public:
    // The old clock is saved in the initialiser, before the body replaces it. Guards nested in
    // scope order therefore restore the right function, but g_now itself is not restored.
    explicit ClockGuard(time_t now) : saved_(sec_clock) {
        g_now = now;
        sec_clock = fixed_clock;
    }
    ~ClockGuard() { sec_clock = saved_; }

private:
    time_t (*saved_)(void);
};

// One port as the agent reports it. A default port is present, in mode 2 (Manual), with room for
// eight addresses and none in use. The tests use mode 3 for Auto and present = 2 for an absent
// port. The order of the fields is also the order in which tests read them, not the order of the
// objects in the answer, which has the port index second.
struct AgentPort {
    int32_t present = 1, mode = 2, violations = 0, response = 1, maxAuth = 8, maxAutoAuth = 4, currAuth = 0, purge = 2;
};

// One row of the agent's violation log. The two error codes come last and default to 0, so a row
// written with five values is a good one, and a sixth or seventh value puts the index or the port
// in error.
struct LogRow {
    int32_t index, port;
    Mac address;
    int32_t resets;
    uint32_t time;
    uint32_t indexError = 0, portError = 0;
};

// A block for slot 1 of a 6-port switch unit (records as the host gives them) and an agent that answers
// the four groups from the data below.
class Security : public PluginTest {
protected:
    // Builds the block by hand in place of the host. The data manager is initialised first, as the
    // requests need the groups it defines. No read is made here, so each test can still change the
    // agent's data or the block's port before it calls sec_init.
    Security() : clock_(kNow) {
        DllInitialize(&data.ctx);
        // The chassis array counts from 0 while block.slot counts from 1: the block's slot 1 is
        // slots[0].
        pc_copy_text(data.chassis->slots[0].moduleName, 81, "Switch 526EX");
        block.curRecord = utilAlloc(SEC_RECORD_SIZE);
        block.editRecord = utilAlloc(SEC_RECORD_SIZE);
        block.slot = 1;
        block.database = &data.db;
        ports.resize(6);
        // The lambda holds this and not a copy of the data, so a change to ports, auth, log or
        // portCount between two reads shows in the next answer.
        host().responder = [this](CV_DATABLOCK* b, const fake::Request& r) { return answer(b, r); };
        // Drops the lines of the initialisation, so that tests can compare the log of the read as
        // a whole.
        host().log.clear();
    }
    // sec_free has to come before the records are released, because the tables it frees are
    // reached through pointers in those records. The count of live blocks is then checked after
    // each test of this fixture and of those derived from it, which also covers the tests that end
    // in a failed read.
    ~Security() override {
        sec_free(&block);
        utilFree(block.curRecord);
        utilFree(block.editRecord);
        EXPECT_EQ(host().liveBlocks, 0) << "tables left behind";
    }
    SEC_INFO* cur() { return static_cast<SEC_INFO*>(block.curRecord); }
    SEC_INFO* edit() { return static_cast<SEC_INFO*>(block.editRecord); }
    // Gives the log lines that begin with the prefix, in the order they were logged. The match is
    // by prefix only, so "set_req" also brings the "set_reqw" lines, which the address tests rely
    // on.
    Log lines(const std::string& prefix) {
        Log out;
        for (const std::string& l : host().log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Copies one address out for comparison. The port table is indexed by port number, counting
    // from 1, while the address slots of a port count from 0.
    Mac slot(SEC_INFO* info, uint32_t port, int i) {
        Mac m;
        memcpy(m.data(), info->portTable[port].authAddr[i], 6);
        return m;
    }
    // The addresses of a port in the agent's table: its currAuth rows.
    void stations(uint32_t port, int n) {
        // The agent's vector counts from 0, unlike the port table in the record. Setting currAuth
        // here keeps the count and the rows in step; tests that want them to differ change
        // currAuth afterwards.
        ports[port - 1].currAuth = n;
        // Rows are appended, so calls must go in ascending port order to keep auth in table order,
        // which the count limit in answer() depends on.
        for (int i = 1; i <= n; ++i) auth.push_back({port, station((uint8_t)port, (uint8_t)i)});
    }

    static constexpr time_t kNow = 946728000; // 2000-01-01 12:00:00 UTC
    int32_t portCount = 6;
    std::string descr = "Switch 526EX, HW=C02, SW=V2.1";
    // In hundredths of a second: 8640000 is 86400 seconds, or one day. A log time of 0 therefore
    // lies one day before the clock.
    uint32_t upTime = 8640000;
    std::vector<AgentPort> ports;
    std::vector<std::pair<uint32_t, Mac>> auth; // in table order
    std::vector<LogRow> log;
    // Zeroed, so port is 0 and a read covers the whole module unless the test sets a port.
    CV_DATABLOCK block = {};

private:
    // Plays the agent. The group is recognised by the name of its first object, and the callback
    // is called before this function returns, so by the time a request comes back its answer has
    // been handled. A group not known here gets no callback, only the return value 0.
    int answer(CV_DATABLOCK* b, const fake::Request& r) {
        if (r.group == "dot1dBaseNumPorts") {
            Response resp(1, kLast);
            resp.row({Response::Int(portCount), Response::Octets(bytes(" unit-1 ")), Response::Octets(bytes(descr)),
                      Response::Int(1), Response::Int((int32_t)upTime), Response::Int(5), Response::Int(24)});
            r.proc(b, typed(resp), (void*)r.user);
        } else if (r.group == "stackSwitchPortPresent") {
            // Instance 0 stands for the whole unit and count 0 for no limit. A port view asks with
            // instance 3 and count 1 and gets first = 3 and last = 3; a module view asks with 0
            // and 0 and gets 1 to 6.
            uint32_t first = r.instance.at(0) ? r.instance.at(0) : 1;
            uint32_t last = r.count ? first + r.count - 1 : (uint32_t)ports.size();
            // The third argument is the number of the answer's first row, so a port view's single
            // row arrives numbered 3 and not 1.
            Response resp(1, kLast, (uint16_t)first);
            // The second bound matters when portCount has been set above the six ports that exist:
            // the loop ends with the vector whatever range was asked for.
            for (uint32_t p = first; p <= last && p <= ports.size(); ++p) {
                const AgentPort& a = ports[p - 1];
                resp.row({Response::Int(a.present), Response::Int((int32_t)p), Response::Int(a.mode),
                          Response::Int(a.violations), Response::Int(a.response), Response::Int(a.maxAuth),
                          Response::Int(a.maxAutoAuth), Response::Int(a.currAuth), Response::Int(a.purge)},
                         {p});
            }
            r.proc(b, typed(resp), (void*)r.user);
        } else if (r.group == "stackSwitchSecurityAuthAddress") {
            // The rows after the instance {port}: that port's and every later port's.
            uint32_t after = r.instance.empty() ? 0 : r.instance[0];
            Response resp(1, kLast);
            for (const auto& a : auth) {
                if (a.first < after) continue;
                // A count of 0 does not limit the walk. With a limit, the rows are counted without
                // regard to their port, so a count larger than the port's own number of stations
                // runs on into the next port's rows.
                if (r.count && resp.get()->rowCount >= r.count) break;
                resp.row({Response::Octets(octets(a.second))}, {a.first});
            }
            // An empty table is answered with one row in error and not with no row at all, so the
            // callback also has to cope with a row that holds nothing.
            if (resp.get()->rowCount == 0) resp.row({Response::Missing(0x82)});
            r.proc(b, typed(resp), (void*)r.user);
        } else if (r.group == "stackSwitchSecurityLogIndex") {
            Response resp(1, kLast);
            for (const LogRow& l : log)
                resp.row({Response::Int(l.index, l.indexError), Response::Int(l.port, l.portError),
                          Response::Octets(octets(l.address)), Response::Int(l.resets), Response::Int((int32_t)l.time)});
            // The same holds for an empty log: one row with each of its five objects in error.
            if (log.empty()) resp.row({Response::Missing(0x82), Response::Missing(0x82), Response::Missing(0x82),
                                       Response::Missing(0x82), Response::Missing(0x82)});
            r.proc(b, typed(resp), (void*)r.user);
        }
        // Success is reported for the request itself; errors in single values travel in the
        // answer. Tests of a failing request replace the responder.
        return 0;
    }
    // Fixes the zone so that the expected time texts do not depend on the machine's settings.
    ZoneGuard zone_{"UTC"};
    ClockGuard clock_;
};

// ---- The read ----

TEST_F(Security, PortViewReadsItsRowAndItsAddressesOnly) {
    // The neighbours on both sides have stations too, so a read that took in too much would be
    // seen in their slots.
    stations(2, 1);
    stations(3, 2);
    stations(4, 1);
    block.port = 3;
    EXPECT_EQ(sec_init(&block), 0);
    // The order of the four requests is part of the check. The address request carries count=2,
    // which is port 3's currAuth, so it can only be made after the port row has been read; its
    // user value carries the port to the callback.
    EXPECT_EQ(lines("ireqw"), (Log{"ireqw dot1dBaseNumPorts user=0 inst= count=0",
                                   "ireqw stackSwitchPortPresent user=0 inst=3 count=1",
                                   "ireqw stackSwitchSecurityAuthAddress user=3 inst=3 count=2",
                                   "ireqw stackSwitchSecurityLogIndex user=0 inst= count=0"}));
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 0 []"});
    EXPECT_EQ(slot(cur(), 3, 0), station(3, 1));
    EXPECT_EQ(slot(cur(), 3, 1), station(3, 2));
    EXPECT_EQ(slot(cur(), 4, 0), Mac{}) << "the next port's row is not this port's";
    // The agent's port 2 is in mode 2, so a 0 here proves that its row was not taken in.
    EXPECT_EQ(cur()->portTable[2].mode, 0u) << "only the port's row is read";
    EXPECT_EQ(cur()->selectedPort, 3u);
}

// The walk brings six rows: two for port 1, one for port 3 and three for port 4. Port 2 has none
// and must stay empty without shifting the others, so the sixth row ends up in port 4's third
// slot.
TEST_F(Security, ModuleViewSharesTheAddressesOutByEachPortsCount) {
    stations(1, 2);
    stations(3, 1);
    stations(4, 3);
    EXPECT_EQ(sec_init(&block), 0);
    EXPECT_EQ(lines("ireqw stackSwitch"), (Log{"ireqw stackSwitchPortPresent user=0 inst=0 count=0",
                                                "ireqw stackSwitchSecurityAuthAddress user=0 inst=0 count=0",
                                                "ireqw stackSwitchSecurityLogIndex user=0 inst= count=0"}));
    EXPECT_EQ(slot(cur(), 1, 1), station(1, 2));
    EXPECT_EQ(slot(cur(), 3, 0), station(3, 1));
    EXPECT_EQ(slot(cur(), 4, 2), station(4, 3));
    EXPECT_EQ(slot(cur(), 2, 0), Mac{});
    EXPECT_EQ(cur()->portTable[6].index, 6u);
}

TEST_F(Security, HeaderFillsTheRecordWithTheSlotsNameAndCleanedTexts) {
    EXPECT_EQ(sec_init(&block), 0);
    // This name comes from the chassis data and not from the agent's answer.
    EXPECT_STREQ(cur()->moduleName, "Switch 526EX");
    // The agent sends the name with a blank on each side; the stored text has them removed.
    EXPECT_STREQ(cur()->sysName, "unit-1");
    EXPECT_EQ(cur()->portCount, 6u);
    EXPECT_EQ(cur()->slot, 1u);
    EXPECT_EQ(cur()->upTime, 8640000u);
    EXPECT_EQ(cur()->violations, 5u);
    EXPECT_EQ(cur()->logMaxEntries, 24u);
    EXPECT_EQ(block.result, 0u);
    EXPECT_EQ(block.dataStatus, (uint32_t)CVK_ALLVALID);
}

struct DescrCase {
    const char* name;
    std::string descr;
    std::string model;
    std::string revision;
};
void PrintTo(const DescrCase& c, std::ostream* os) { *os << c.name; }

// The model is the text before the first comma, and the revision starts at "HW=" and runs to the
// end. Without a comma the model is the whole text, and without "HW=" the revision is. "X HW=1, Y"
// shows that the two are found independently: the model is "X HW=1" and the revision "HW=1, Y".
// Both are cut at 81 characters.
const DescrCase kDescrCases[] = {
    {"ModelCommaAndHardware", "Switch 526EX, HW=C02, SW=V2.1", "Switch 526EX", "HW=C02, SW=V2.1"},
    {"NeitherCommaNorHardware", "Switch 526EX", "Switch 526EX", "Switch 526EX"},
    {"CommaWithoutHardware", "Switch 526EX, SW=V2.1", "Switch 526EX", "Switch 526EX, SW=V2.1"},
    {"HardwareBeforeTheComma", "X HW=1, Y", "X HW=1", "HW=1, Y"},
    {"LongTextKeeps81Characters", std::string(100, 'd'), std::string(81, 'd'), std::string(81, 'd')},
};

class SysDescr : public Security, public ::testing::WithParamInterface<DescrCase> {};

TEST_P(SysDescr, GivesModelAndRevision) {
    descr = GetParam().descr;
    sec_init(&block);
    EXPECT_EQ(std::string(cur()->model), GetParam().model);
    EXPECT_EQ(std::string(cur()->revision), GetParam().revision);
}

INSTANTIATE_TEST_SUITE_P(Security, SysDescr, ::testing::ValuesIn(kDescrCases),
                         [](const ::testing::TestParamInfo<DescrCase>& i) { return std::string(i.param.name); });

TEST_F(Security, TextsWithoutValuePointersAreWarnedAndEmptied) {
    // The first read gives the record its texts, so that afterwards an emptied field can be told
    // from one that was left alone.
    sec_init(&block);
    Response resp(1, kLast);
    resp.row({Response::Int(6), Response::Octets(bytes("x")), Response::Octets(bytes("y")), Response::Int(1),
              Response::Int(0), Response::Int(0), Response::Int(0)});
    CV_RESPONSE* r = typed(resp);
    // Done after typed(), which has already given both values octet syntax. A null pointer set
    // before it would have turned them into numbers, and this case would not be reached.
    r->values[1].octets = nullptr; // octet strings without their pointer
    r->values[2].octets = nullptr;
    cb_sechdr(&block, r, nullptr);
    EXPECT_EQ(host().logged, (Log{"warning: KB740: null pointer for sysName", "warning: KB740: null pointer for sysDescr"}));
    EXPECT_STREQ(cur()->sysName, "");
    EXPECT_STREQ(cur()->revision, "");
    EXPECT_STREQ(cur()->model, "Switch 526EX") << "the model keeps its text";
}

// ---- Hostile values: each replaces one value of a good answer; the rest of the answer still counts ----

const int32_t kMin = INT32_MIN;
const int32_t kAllOnes = -1; // 4294967295 as an unsigned syntax

// One bad value and what must be left in the record. object is the position of the value in its
// row, field names the record member to look at, and a nonzero syntax replaces the one that
// typed() derives. The header and the port row tests share this type.
struct HostileCase {
    const char* name;
    uint32_t object;
    Response::Cell cell;
    uint32_t syntax; // 0: the cell's own
    const char* field;
    std::string shown; // the field afterwards
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// An unknown name gives "?", which matches no expected value, so a misspelt field makes its case
// fail instead of passing unnoticed.
std::string header_field(const SEC_INFO* info, const std::string& name) {
    if (name == "portCount") return std::to_string(info->portCount);
    if (name == "sysName") return info->sysName;
    if (name == "model") return info->model;
    if (name == "slot") return std::to_string(info->slot);
    if (name == "upTime") return std::to_string(info->upTime);
    return "?";
}

class HostileHeader : public Security, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileHeader, CountsAsInErrorOrIsBounded) {
    // A full read comes first, because a rejected header value leaves the earlier one standing.
    // The second answer has an up time of 100 where the first had 8640000, so UpTimeAsOid can show
    // that the earlier value was kept.
    sec_init(&block);
    std::vector<Response::Cell> cells = {Response::Int(6), Response::Octets(bytes("unit-1")),
                                         Response::Octets(bytes("Switch 526EX")), Response::Int(1),
                                         Response::Int(100), Response::Int(5), Response::Int(24)};
    cells[GetParam().object] = GetParam().cell;
    Response resp(1, kLast);
    resp.row(cells);
    CV_RESPONSE* r = typed(resp);
    // Must follow typed(), which would otherwise derive the syntax again from the pointer and hide
    // the mismatch.
    if (GetParam().syntax) r->values[GetParam().object].syntax = GetParam().syntax;
    cb_sechdr(&block, r, nullptr);
    EXPECT_EQ(header_field(cur(), GetParam().field), GetParam().shown);
    EXPECT_EQ(cur()->tablePorts, 6u) << "the tables stay as made";
}

// Three outcomes are told apart. A value of the wrong syntax keeps what the record had; a negative
// number becomes 0; a number or text that is too large is bounded, so a port count of 4294967295
// becomes the 6 of the tables and a name of 300 octets becomes 81. In the control character case a
// leading control is dropped, the tab becomes a blank and the line end is trimmed. Its literal is
// in two pieces because the hex escape would otherwise take in the letter a.
INSTANTIATE_TEST_SUITE_P(
    Security, HostileHeader,
    ::testing::Values(
        HostileCase{"PortCountAsOctets", 0, Response::Octets({0, 0, 0, 9}), 0, "portCount", "6"},
        HostileCase{"PortCountAsOid", 0, Response::Oid({1, 3, 6, 1}), 0, "portCount", "6"},
        HostileCase{"PortCountAsIpAddress", 0, Response::Octets({10, 0, 0, 1}), 0x40, "portCount", "6"},
        HostileCase{"PortCountLowestInteger", 0, Response::Int(kMin), 0, "portCount", "0"},
        HostileCase{"PortCountHighestGauge", 0, Response::Int(kAllOnes), 0x42, "portCount", "6"},
        HostileCase{"SysNameAsInteger", 1, Response::Int(300), 0, "sysName", "unit-1"},
        HostileCase{"SysNameAsOid", 1, Response::Oid({1, 3, 6, 1, 4}), 0, "sysName", "unit-1"},
        HostileCase{"SysNameOctetsWithIntegerSyntax", 1, Response::Octets(bytes("abc")), CVV_INTEGER, "sysName", "unit-1"},
        HostileCase{"SysNameEmpty", 1, Response::Octets({}), 0, "sysName", ""},
        HostileCase{"SysNameOneOctet", 1, Response::Octets(bytes("s")), 0, "sysName", "s"},
        HostileCase{"SysName300Octets", 1, Response::Octets(std::vector<uint8_t>(300, 'n')), 0, "sysName", std::string(81, 'n')},
        HostileCase{"SysNameControlCharacters", 1, Response::Octets(bytes("\x01" "a\tb\r\n")), 0, "sysName", "a b"},
        HostileCase{"SysNameWithANul", 1, Response::Octets({'a', 0, 'b'}), 0, "sysName", "a"},
        HostileCase{"DescrAsOid", 2, Response::Oid({1, 3}), 0, "model", "Switch 526EX"},
        HostileCase{"DescrAsInteger", 2, Response::Int(kMin), 0, "model", "Switch 526EX"},
        HostileCase{"SlotAsOctets", 3, Response::Octets(bytes("1")), 0, "slot", "1"},
        HostileCase{"SlotLowestInteger", 3, Response::Int(kMin), 0, "slot", "0"},
        HostileCase{"UpTimeHighestTimeTicks", 4, Response::Int(kAllOnes), 0x43, "upTime", "4294967295"},
        HostileCase{"UpTimeAsOid", 4, Response::Oid({7}), 0, "upTime", "8640000"}),
    [](const ::testing::TestParamInfo<HostileCase>& i) { return std::string(i.param.name); });

std::string port_field(const SEC_PORTINFO& p, const std::string& name) {
    if (name == "mode") return std::to_string(p.mode);
    if (name == "index") return std::to_string(p.index);
    if (name == "violations") return std::to_string(p.violations);
    if (name == "maxAuth") return std::to_string(p.maxAuth);
    if (name == "currAuth") return std::to_string(p.currAuth);
    if (name == "present") return std::to_string(p.present);
    return "?";
}

// Unlike the header, a port row does not keep the earlier value of a bad object: mode falls to 0
// although the first read stored 2. The index is the exception and stays the port's own number.
class HostilePortRow : public Security, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePortRow, CountsAsInErrorOrIsBounded) {
    block.port = 3;
    sec_init(&block);
    std::vector<Response::Cell> cells = {Response::Int(1), Response::Int(3), Response::Int(2), Response::Int(0),
                                         Response::Int(1), Response::Int(8), Response::Int(4), Response::Int(0),
                                         Response::Int(2)};
    cells[GetParam().object] = GetParam().cell;
    // The row is numbered 3 and has instance 3, as the answer to a port view has.
    Response resp(1, kLast, 3);
    resp.row(cells, {3});
    CV_RESPONSE* r = typed(resp);
    if (GetParam().syntax) r->values[GetParam().object].syntax = GetParam().syntax;
    cb_portsecinfo(&block, r, nullptr);
    EXPECT_EQ(port_field(cur()->portTable[3], GetParam().field), GetParam().shown);
}

// An index of 65 or 4294967295 must not replace the port number, which stays 3. A counter may use
// its full unsigned range, so 4294967295 violations are shown as such, while a negative maximum
// becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Security, HostilePortRow,
    ::testing::Values(HostileCase{"ModeAsOctets", 2, Response::Octets({2}), 0, "mode", "0"},
                      HostileCase{"ModeAsOid", 2, Response::Oid({2}), 0, "mode", "0"},
                      HostileCase{"ModeInError", 2, Response::Int(2, 0x81), 0, "mode", "0"},
                      HostileCase{"IndexOfAnotherPort", 1, Response::Int(65), 0, "index", "3"},
                      HostileCase{"IndexHighestGauge", 1, Response::Int(kAllOnes), 0x42, "index", "3"},
                      HostileCase{"ViolationsHighestCounter", 3, Response::Int(kAllOnes), 0x41, "violations", "4294967295"},
                      HostileCase{"MaxAuthLowestInteger", 5, Response::Int(kMin), 0, "maxAuth", "0"},
                      HostileCase{"CurrAuthAsOctets", 7, Response::Octets(std::vector<uint8_t>(300, 9)), 0, "currAuth", "0"},
                      HostileCase{"PresentAsIpAddress", 0, Response::Octets({0, 0, 0, 2}), 0x40, "present", "0"}),
    [](const ::testing::TestParamInfo<HostileCase>& i) { return std::string(i.param.name); });

TEST_F(Security, PortAnswerWithMissingRowsLeavesTheOtherPortsAlone) {
    sec_init(&block);
    Response resp(1, kLast, 1);
    // A last part with one row, although the table has six ports. Mode 3 differs from the mode 2
    // of the first read, so a port that was touched can be told from one that was not.
    resp.row({Response::Int(1), Response::Int(1), Response::Int(3), Response::Int(0), Response::Int(1),
              Response::Int(8), Response::Int(4), Response::Int(0), Response::Int(2)},
             {1});
    cb_portsecinfo(&block, typed(resp), nullptr);
    EXPECT_EQ(cur()->portTable[1].mode, 3u);
    EXPECT_EQ(cur()->portTable[2].mode, 2u) << "no row for it";
    EXPECT_EQ(cur()->portTable[6].index, 6u);
}

TEST_F(Security, LaterPartOfThePortAnswerGoesOnAtItsFirstRow) {
    sec_init(&block);
    // The answer's first row is numbered 4. Its single row must be stored at port 4, not at the
    // start of the table.
    Response resp(1, kLast, 4);
    resp.row({Response::Int(1), Response::Int(4), Response::Int(3), Response::Int(0), Response::Int(1),
              Response::Int(8), Response::Int(4), Response::Int(0), Response::Int(2)},
             {4});
    cb_portsecinfo(&block, typed(resp), nullptr);
    EXPECT_EQ(cur()->portTable[4].mode, 3u);
    EXPECT_EQ(cur()->portTable[1].mode, 2u) << "not port 1";
}

TEST_F(Security, RefreshKeepsTheTablesAndReadsIntoThem) {
    stations(2, 1);
    sec_init(&block);
    SEC_PORTINFO* table = cur()->portTable;
    // Taken after the first read, when the tables exist; an equal count after the refresh means
    // that no block was added on balance.
    int blocks = host().liveBlocks;
    ports[1].mode = 3;
    EXPECT_EQ(sec_refresh(&block), 0);
    EXPECT_EQ(cur()->portTable, table);
    EXPECT_EQ(host().liveBlocks, blocks) << "nothing allocated again";
    EXPECT_EQ(cur()->portTable[2].mode, 3u);
    // The refresh mark in userWord must be gone once the read is over, or the next read would be
    // taken for a refresh.
    EXPECT_EQ(block.userWord, 0u) << "bit 31 ends with the read";
}

TEST_F(Security, SecondFullInitKeepsItsTablesEmptied) {
    stations(2, 1);
    sec_init(&block);
    // The same addresses must be in use after a second full init. The contents are another matter:
    // the agent's station has been withdrawn, and the slot that held it must read as zero.
    SEC_PORTINFO* table = cur()->portTable;
    auth.clear();
    ports[1].currAuth = 0;
    sec_init(&block);
    EXPECT_EQ(cur()->portTable, table) << "nothing that points into them dangles";
    EXPECT_EQ(slot(cur(), 2, 0), Mac{});
}

TEST_F(Security, LaterLargerPortCountStaysWithinTheTables) {
    sec_init(&block);
    // The tables were made for six ports. A later count of 40 is cut to that size, since portCount
    // is the bound for walks over the table.
    portCount = 40;
    sec_refresh(&block);
    EXPECT_EQ(cur()->portCount, 6u);
    EXPECT_EQ(cur()->tablePorts, 6u);
}

struct CountCase {
    const char* name;
    int32_t agent;
    uint32_t kept;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PortCounts : public Security, public ::testing::WithParamInterface<CountCase> {};

// The count is bounded before it sizes an allocation: -3 becomes 0 and 2000000000 becomes
// SEC_MAXPORTS.
TEST_P(PortCounts, AreBoundedBeforeTheTablesAreMade) {
    portCount = GetParam().agent;
    sec_init(&block);
    EXPECT_EQ(cur()->portCount, GetParam().kept);
    if (GetParam().kept) {
        // Indexes the last element by port number, so the table must have one element more than
        // there are ports. The agent here still answers six rows at most, so in a larger table
        // this index was set when the table was made.
        EXPECT_EQ(cur()->portTable[GetParam().kept].index, GetParam().kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Security, PortCounts,
                         ::testing::Values(CountCase{"Negative", -3, 0}, CountCase{"Huge", 2000000000, SEC_MAXPORTS},
                                           CountCase{"Largest", (int32_t)SEC_MAXPORTS, SEC_MAXPORTS}),
                         [](const ::testing::TestParamInfo<CountCase>& i) { return std::string(i.param.name); });

// The agent has an address and a log row to give, but without ports there is no table to put them
// in. The read must still end as a success and report itself once, with both table pointers null.
TEST_F(Security, NoPortCountMeansNoTablesAndNothingStored) {
    portCount = 0;
    stations(1, 1);
    log.push_back({1, 1, station(9, 9), 0, upTime});
    EXPECT_EQ(sec_init(&block), 0);
    EXPECT_EQ(cur()->portTable, nullptr);
    EXPECT_EQ(cur()->logTable, nullptr);
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 0 []"});
}

// One of the four allocations of the header step. allocsBefore counts the ones that succeed first,
// so the numbers 0 to 3 follow the order in which the tables are made: port table, its set copy,
// log table, its set copy.
struct MallocCase {
    const char* name;
    int allocsBefore; // tables made before the failing one
    const char* message;
};
void PrintTo(const MallocCase& c, std::ostream* os) { *os << c.name; }

class TablesWithoutMemory : public Security, public ::testing::WithParamInterface<MallocCase> {};

// The second table of a pair is the telling case. With SetPortTable the first allocation has
// succeeded, yet both pointers must be equal in being null or not, so a failure of the partner
// must not leave one record with a table and the other without. Blocks lost on the way would show
// in the fixture's destructor.
TEST_P(TablesWithoutMemory, StopTheReadAndLeaveNoHalfPair) {
    host().failAllocs = 1;
    host().allocsBeforeFailure = GetParam().allocsBefore;
    EXPECT_EQ(sec_init(&block), (int)CVS_FAILED);
    // Two messages are expected, first the one that names the table and then the one for the
    // failed step.
    EXPECT_EQ(host().logged, (Log{std::string("error: ") + GetParam().message,
                                  "error: Failed ireq init - hub_gid_stack740_sechdr"}));
    EXPECT_EQ(lines("ireqw"), Log{"ireqw dot1dBaseNumPorts user=0 inst= count=0"}) << "no later step runs";
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 90 []"});
    // A pair is made whole or not at all.
    EXPECT_EQ(cur()->portTable == nullptr, edit()->portTable == nullptr);
    EXPECT_EQ(cur()->logTable == nullptr, edit()->logTable == nullptr);
}

// Only one allocation fails, so the next read can make what is missing. In the log table cases the
// port tables may already be there, and the refresh must then complete the set.
TEST_P(TablesWithoutMemory, AreMadeAtTheNextRead) {
    host().failAllocs = 1;
    host().allocsBeforeFailure = GetParam().allocsBefore;
    sec_init(&block);
    // The port count is held at 0 while the tables are incomplete, so code that walks by the count
    // finds nothing to index.
    EXPECT_EQ(cur()->portCount, 0u) << "no ports without their tables";
    EXPECT_EQ(sec_refresh(&block), 0);
    EXPECT_EQ(cur()->portCount, 6u);
    EXPECT_NE(cur()->portTable, nullptr);
    EXPECT_NE(cur()->logTable, nullptr);
    EXPECT_EQ(cur()->portTable[6].index, 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Security, TablesWithoutMemory,
    ::testing::Values(MallocCase{"PortTable", 0, "KB740: malloc error at port table in cb_sechdr."},
                      MallocCase{"SetPortTable", 1, "KB740: malloc error at set port table in cb_sechdr."},
                      MallocCase{"LogTable", 2, "KB740: malloc error at security log table in cb_sechdr."},
                      MallocCase{"SetLogTable", 3, "KB740: malloc error at set security log table in cb_sechdr."}),
    [](const ::testing::TestParamInfo<MallocCase>& i) { return std::string(i.param.name); });

TEST_F(Security, HeaderWithoutAnyValueReportsItsStatusAndEndsTheRead) {
    // This agent both answers, with every value missing and a status, and returns the same status
    // from the request. The failure must still be reported to the view only once and logged once.
    host().responder = [](CV_DATABLOCK* b, const fake::Request& r) {
        Response resp(1, CVK_NONEVALID | CVR_LASTPART);
        resp.row({Response::Missing(), Response::Missing(), Response::Missing(), Response::Missing(),
                  Response::Missing(), Response::Missing(), Response::Missing()});
        resp.status(CVS_NODATA);
        r.proc(b, typed(resp), (void*)r.user);
        return (int)CVS_NODATA;
    };
    // Set beforehand to show that the mark is also cleared when the read fails.
    block.userWord = SEC_REFRESHING;
    EXPECT_EQ(sec_init(&block), (int)CVS_NODATA);
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 95 []"});
    EXPECT_EQ(host().logged, Log{"error: Failed ireq init - hub_gid_stack740_sechdr"});
    EXPECT_EQ(block.userWord, 0u);
    EXPECT_EQ(block.dataStatus, (uint32_t)CVK_NONEVALID);
}

TEST_F(Security, PortRowsWithoutAValueWithStatusZeroGoOnReading) {
    // The init capture copies the fixture's responder into the lambda before the assignment
    // replaces it, so the other groups can still be passed on to it.
    host().responder = [inner = host().responder](CV_DATABLOCK* b, const fake::Request& r) {
        if (r.group != "stackSwitchPortPresent") return inner(b, r);
        Response resp(1, CVK_NONEVALID | CVR_LASTPART);
        resp.row({Response::Missing(0x80)});
        r.proc(b, typed(resp), (void*)r.user);
        return 0;
    };
    EXPECT_EQ(sec_init(&block), 0);
    // The port answer without a value reports itself and the end of the chain reports again, hence
    // two lines with status 0. The four requests below show that the chain was not cut short.
    EXPECT_EQ(lines("mgmtDataReady"), (Log{"mgmtDataReady 0 []", "mgmtDataReady 0 []"}));
    EXPECT_EQ(lines("ireqw").size(), 4u);
}

struct StepCase {
    const char* name;
    const char* group;
    const char* failure;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FailingStep : public Security, public ::testing::WithParamInterface<StepCase> {};

// Here the request itself fails: 17 is returned and the callback is not called. So there is a log
// line and a return code, but no report of data ready. The refresh mark must be cleared on this
// path as well.
TEST_P(FailingStep, IsLoggedAndEndsTheChainWithItsCode) {
    std::string failing = GetParam().group;
    host().responder = [failing, inner = host().responder](CV_DATABLOCK* b, const fake::Request& r) {
        return r.group == failing ? 17 : inner(b, r);
    };
    block.userWord = SEC_REFRESHING;
    EXPECT_EQ(sec_init(&block), 17);
    EXPECT_EQ(host().logged, Log{std::string("error: ") + GetParam().failure});
    // The failing request is the last one logged, which proves that no further group was asked
    // for.
    EXPECT_EQ(lines("ireqw").back().rfind("ireqw " + failing, 0), 0u) << "no later step";
    EXPECT_TRUE(lines("mgmtDataReady").empty());
    EXPECT_EQ(block.userWord, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Security, FailingStep,
    ::testing::Values(StepCase{"Header", "dot1dBaseNumPorts", "Failed ireq init - hub_gid_stack740_sechdr"},
                      StepCase{"Ports", "stackSwitchPortPresent", "Failed ireq init - hub_gid_stack740_portsecinfo"},
                      StepCase{"Addresses", "stackSwitchSecurityAuthAddress",
                               "Failed ireq init - hub_gid_stack740_secauthinfo"},
                      StepCase{"Log", "stackSwitchSecurityLogIndex", "Failed ireq init - hub_gid_stack740_portseclog"}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(Security, FailedGroupDefinitionStopsTheLaterGroups) {
    // The fixture's constructor has already defined the groups, so the plugin is reset before the
    // initialisation is tried again with one group set to fail.
    fake::ResetPlugin();
    host().failingGroups = {"stackSwitchSecurityAuthAddress"};
    host().logged.clear();
    DllInitialize(&data.ctx);
    EXPECT_EQ(host().logged, Log{"error: KB740: Failed MIB group definition - hub_kb740_gr_stack740_secauthinfo"});
    // The groups are defined in a fixed order: header, ports, addresses, log. The third fails, so
    // the first two exist and the last is not tried.
    EXPECT_NE(hub_gr_stack740_sechdr, nullptr);
    EXPECT_NE(hub_kb740_gr_stack740_portsecinfo, nullptr);
    EXPECT_EQ(hub_kb740_gr_stack740_secauthinfo, nullptr);
    EXPECT_EQ(hub_kb740_gr_stack740_seclog, nullptr) << "not defined after the failure";
}

// ---- Authorised addresses ----

class Addresses : public Security {
protected:
    // A normal read has already filled port 1's first two slots and port 2's first. Tests that
    // expect an empty slot therefore also prove that the old address was cleared, not just that no
    // new one was stored.
    Addresses() {
        stations(1, 2);
        stations(2, 1);
        sec_init(&block);
        host().log.clear();
    }
    // One part of the whole-module walk: rows r0.. of the given ports' addresses.
    using Row = std::pair<uint32_t, Response::Cell>;
    // Calls the address callback directly with one part of a walk. firstRow 1 marks the first
    // part, and user is the port of a port view or 0 for the whole module.
    void part(uint16_t firstRow, std::vector<Row> rows, uintptr_t user = 0) {
        Response resp(1, kLast, firstRow);
        for (auto& r : rows) resp.row({r.second}, {r.first});
        cb_secauthinfo(&block, typed(resp), (void*)user);
    }
    static Row at(uint32_t port, uint8_t n) { return {port, Response::Octets(octets(station((uint8_t)port, n)))}; }
};

TEST_F(Addresses, ValueInErrorIsPassedOverAndTheRestStayInPlace) {
    // The second of port 1's rows is in error. Its slot stays empty, and port 2's row must not
    // move up into it.
    part(1, {at(1, 1), {1, Response::Missing()}, at(2, 1)});
    EXPECT_EQ(slot(cur(), 1, 0), station(1, 1));
    EXPECT_EQ(slot(cur(), 1, 1), Mac{});
    EXPECT_EQ(slot(cur(), 2, 0), station(2, 1));
}

TEST_F(Addresses, EveryCallClearsBothRecordsSlotsFirst) {
    // The edit record gets an address that the agent does not have, so that its clearing can be
    // seen. The clearing belongs to the part that starts at row 1; a part that starts later leaves
    // the slots alone.
    memcpy(edit()->portTable[1].authAddr[0], station(7, 7).data(), 6);
    part(1, {});
    EXPECT_EQ(slot(cur(), 1, 0), Mac{});
    EXPECT_EQ(slot(edit(), 1, 0), Mac{});
}

TEST_F(Addresses, ShareBeyondEightSlotsIsPassedOverAndTheNextPortKeepsItsOwn) {
    // Ten addresses are announced for a port with eight slots. Rows 1 to 8 fill slots 0 to 7, rows
    // 9 and 10 have no slot and are dropped, and row 11 must still reach port 2.
    cur()->portTable[1].currAuth = 10;
    std::vector<Row> rows;
    for (uint8_t i = 1; i <= 10; ++i) rows.push_back(at(1, i));
    rows.push_back(at(2, 1));
    part(1, rows);
    EXPECT_EQ(slot(cur(), 1, 7), station(1, 8));
    EXPECT_EQ(slot(cur(), 2, 0), station(2, 1));
}

TEST_F(Addresses, LaterPartGoesOnWhereTheFirstStopped) {
    part(1, {at(1, 1), at(1, 2)});
    // Row 3 continues after the two rows of the first part. If this part cleared the slots too,
    // only the addresses of the last part would be left.
    part(3, {at(2, 1)});
    EXPECT_EQ(slot(cur(), 1, 0), station(1, 1)) << "a later part does not clear";
    EXPECT_EQ(slot(cur(), 2, 0), station(2, 1));
}

struct StationCase {
    const char* name;
    std::vector<uint32_t> index;
    Response::Cell cell;
    uint32_t syntax; // 0: the cell's own
    bool stored;     // as port 1's first station
};
void PrintTo(const StationCase& c, std::ostream* os) { *os << c.name; }

// A row counts only if it has no error, has octet syntax, is exactly six octets long, is not all
// zero and has an instance within ports 1 to 6. Each case but the first breaks one of these
// conditions.
class HostileStation : public Addresses, public ::testing::WithParamInterface<StationCase> {};

TEST_P(HostileStation, IsAStationOnlyAsSixOctetsOfAPortOfTheUnit) {
    Response resp(1, kLast, 1);
    resp.row({GetParam().cell}, GetParam().index);
    CV_RESPONSE* r = typed(resp);
    if (GetParam().syntax) r->values[0].syntax = GetParam().syntax;
    cb_secauthinfo(&block, r, nullptr);
    // All slots of all six ports are looked at, so a rejected address that landed in some other
    // place would be found too.
    for (uint32_t p = 1; p <= 6; ++p)
        for (int i = 0; i < (int)SEC_AUTHSLOTS; ++i) {
            bool here = GetParam().stored && p == 1 && i == 0;
            EXPECT_EQ(slot(cur(), p, i), here ? station(1, 1) : Mac{}) << "port " << p << " slot " << i;
        }
}

// The same octets as station(1, 1), which is what the loop in the test compares with.
const std::vector<uint8_t> kStation = {0x08, 0x00, 0x2B, 0x11, 0x01, 0x01};

INSTANTIATE_TEST_SUITE_P(
    Security, HostileStation,
    ::testing::Values(StationCase{"SixOctets", {1}, Response::Octets(kStation), 0, true},
                      StationCase{"NoOctets", {1}, Response::Octets({}), 0, false},
                      StationCase{"OneOctet", {1}, Response::Octets({8}), 0, false},
                      StationCase{"ThreeOctets", {1}, Response::Octets({8, 0, 0x2B}), 0, false},
                      StationCase{"ThreeHundredOctets", {1}, Response::Octets(std::vector<uint8_t>(300, 8)), 0, false},
                      StationCase{"Integer", {1}, Response::Int(kMin), 0, false},
                      StationCase{"Oid", {1}, Response::Oid({8, 0, 43, 17, 1, 1}), 0, false},
                      StationCase{"SixOctetsAsInteger", {1}, Response::Octets(kStation), CVV_INTEGER, false},
                      StationCase{"SixOctetsAsIpAddress", {1}, Response::Octets(kStation), 0x40, false},
                      StationCase{"ZeroAddress", {1}, Response::Octets({0, 0, 0, 0, 0, 0}), 0, false},
                      StationCase{"InError", {1}, Response::Octets(kStation, 0x81), 0, false},
                      StationCase{"RowAtPortZero", {0}, Response::Octets(kStation), 0, false},
                      StationCase{"RowAtPort65", {65}, Response::Octets(kStation), 0, false},
                      StationCase{"RowAtPort4294967295", {4294967295u}, Response::Octets(kStation), 0, false},
                      StationCase{"RowWithoutIndex", {}, Response::Octets(kStation), 0, false}),
    [](const ::testing::TestParamInfo<StationCase>& i) { return std::string(i.param.name); });

// A row is placed by the port in its instance. Port 1 announces two stations and has one; going by
// counts, port 2's row would land in port 1's second slot. The rows for ports 0 and 7 lie outside
// the six ports and are dropped.
TEST_F(Addresses, RowGoesToThePortItsIndexNamesNeverByTheCounts) {
    // Port 1 counts 2 stations but has one; port 2's follows it.
    part(1, {at(1, 1), at(2, 1), {0, Response::Octets(octets(station(9, 9)))}, {7, Response::Octets(octets(station(7, 1)))}});
    EXPECT_EQ(slot(cur(), 1, 0), station(1, 1));
    EXPECT_EQ(slot(cur(), 1, 1), Mac{}) << "not port 2's station";
    EXPECT_EQ(slot(cur(), 2, 0), station(2, 1));
    // With user 1 the same rows are the answer to a view of port 1. As a first part it clears the
    // slots, and port 2's row is then passed over, which leaves port 2 empty.
    part(1, {at(1, 1), at(2, 1)}, 1);
    EXPECT_EQ(slot(cur(), 2, 0), Mac{}) << "a port view takes its own rows only";
}

TEST_F(Security, PortViewWhoseAgentOverCountsListsOnlyItsOwnStations) {
    stations(3, 1);
    stations(4, 2);
    // The request now asks for three rows from port 3 on and gets station(3, 1), station(4, 1) and
    // station(4, 2). The last two fit the count but belong to port 4.
    ports[2].currAuth = 3; // the walk after port 3 then brings port 4's rows
    block.port = 3;
    sec_init(&block);
    EXPECT_EQ(slot(cur(), 3, 0), station(3, 1));
    EXPECT_EQ(slot(cur(), 3, 1), Mac{});
    EXPECT_EQ(slot(cur(), 3, 2), Mac{});
}

// ---- The log ----

TEST_F(Security, LogRowsGoToTheirIndexWithTheirTimeTexts) {
    // The first row was logged 3600000 hundredths, or ten hours, before the header's up time, so
    // 12:00PM becomes 2:00AM. The second has the header's own up time and shows the clock itself.
    // Its index 0 is a valid row, since the log table counts from 0.
    log = {{3, 2, station(9, 1), 1, upTime - 36000 * 100}, {0, 6, station(9, 2), 0, upTime}};
    sec_init(&block);
    const SEC_LOGENTRY& row = cur()->logTable[3];
    EXPECT_EQ(row.port, 2u);
    EXPECT_EQ(memcmp(row.address, station(9, 1).data(), 6), 0);
    EXPECT_EQ(row.resets, 1u);
    EXPECT_STREQ(row.timeText, "1/1/2000 2:00AM") << "ten hours of up time before the header's";
    EXPECT_STREQ(cur()->logTable[0].timeText, "1/1/2000 12:00PM");
}

struct LogCase {
    const char* name;
    LogRow row;
    bool stored;
    uint32_t port; // when stored
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class LogRows : public Security, public ::testing::WithParamInterface<LogCase> {};

// A filled time text serves as the sign of a stored row. It works for a log time of 0 too, which
// is one day before the fixed clock and still gives a text. The loop goes over the whole table, so
// a row stored at the wrong index is found.
TEST_P(LogRows, AreStoredOrDropped) {
    log = {GetParam().row};
    sec_init(&block);
    int32_t n = GetParam().row.index;
    bool inTable = n >= 0 && n < (int32_t)SEC_LOGROWS;
    for (uint32_t i = 0; i < SEC_LOGROWS; ++i) {
        const SEC_LOGENTRY& row = cur()->logTable[i];
        bool here = inTable && (uint32_t)n == i && GetParam().stored;
        EXPECT_EQ(row.timeText[0] != '\0', here) << "row " << i;
        if (here) {
            EXPECT_EQ(row.port, GetParam().port);
        }
    }
}

// A port outside 1 to 6 drops the row, but a port value in error does not: that row is stored with
// port 0. An index that is negative, past the table or in error always drops the row, as there is
// no place to put it.
INSTANTIATE_TEST_SUITE_P(
    Security, LogRows,
    ::testing::Values(LogCase{"Kept", {5, 6, Mac{}, 0, 0}, true, 6},
                      LogCase{"PortZeroDropped", {5, 0, Mac{}, 0, 0}, false, 0},
                      LogCase{"PortBeyondTheCountDropped", {5, 7, Mac{}, 0, 0}, false, 0},
                      LogCase{"IndexInErrorDropped", {5, 1, Mac{}, 0, 0, 0x81}, false, 0},
                      LogCase{"IndexBeyondTheRowsDropped", {24, 1, Mac{}, 0, 0}, false, 0},
                      LogCase{"NegativeIndexDropped", {-1, 1, Mac{}, 0, 0}, false, 0},
                      LogCase{"PortInErrorStoredAsAnEmptyRow", {5, 1, Mac{}, 0, 0, 0, 0x81}, true, 0}),
    [](const ::testing::TestParamInfo<LogCase>& i) { return std::string(i.param.name); });

// One bad value in a log row. row is the table index where the entry must be found, or -1 if the
// row has to be dropped; port and address are only compared when there is such an entry.
struct LogValueCase {
    const char* name;
    uint32_t object;
    Response::Cell cell;
    uint32_t syntax; // 0: the cell's own
    int32_t row;     // the row that holds the entry afterwards, -1 none
    uint32_t port;
    bool address;    // the address was kept
};
void PrintTo(const LogValueCase& c, std::ostream* os) { *os << c.name; }

class HostileLogValue : public Security, public ::testing::WithParamInterface<LogValueCase> {};

TEST_P(HostileLogValue, CountsAsInErrorOrDropsTheRow) {
    // The agent's log is empty here, so this read makes the log tables and leaves them empty. What
    // is found later comes from the direct call below.
    sec_init(&block);
    std::vector<Response::Cell> cells = {Response::Int(5), Response::Int(2), Response::Octets(octets(station(9, 1))),
                                         Response::Int(1), Response::Int((int32_t)upTime)};
    cells[GetParam().object] = GetParam().cell;
    Response resp(1, kLast);
    resp.row(cells);
    CV_RESPONSE* r = typed(resp);
    if (GetParam().syntax) r->values[GetParam().object].syntax = GetParam().syntax;
    cb_seclog(&block, r, nullptr);
    for (int32_t i = 0; i < (int32_t)SEC_LOGROWS; ++i) {
        const SEC_LOGENTRY& row = cur()->logTable[i];
        EXPECT_EQ(row.timeText[0] != '\0', i == GetParam().row) << "row " << i;
        if (i != GetParam().row) continue;
        EXPECT_EQ(row.port, GetParam().port);
        EXPECT_EQ(memcmp(row.address, station(9, 1).data(), 6) == 0, GetParam().address);
    }
}

// Only a bad index or a port number out of range costs the row. A port of the wrong syntax leaves
// port 0, an address that is not six octets is left out, and a time of the wrong syntax still
// gives a row with a text.
INSTANTIATE_TEST_SUITE_P(
    Security, HostileLogValue,
    ::testing::Values(LogValueCase{"Good", 0, Response::Int(5), 0, 5, 2, true},
                      LogValueCase{"IndexZero", 0, Response::Int(0), 0, 0, 2, true},
                      LogValueCase{"Index65", 0, Response::Int(65), 0, -1, 0, false},
                      LogValueCase{"IndexHighestGauge", 0, Response::Int(kAllOnes), 0x42, -1, 0, false},
                      LogValueCase{"IndexLowestInteger", 0, Response::Int(kMin), 0, -1, 0, false},
                      LogValueCase{"IndexAsOctets", 0, Response::Octets({5}), 0, -1, 0, false},
                      LogValueCase{"IndexAsOid", 0, Response::Oid({5}), 0, -1, 0, false},
                      LogValueCase{"PortAsOctetsIsAnEmptyRow", 1, Response::Octets({2}), 0, 5, 0, true},
                      LogValueCase{"PortHighestGauge", 1, Response::Int(kAllOnes), 0x42, -1, 0, false},
                      LogValueCase{"PortLowestInteger", 1, Response::Int(kMin), 0, -1, 0, false},
                      LogValueCase{"AddressOfOneOctet", 2, Response::Octets({8}), 0, 5, 2, false},
                      LogValueCase{"AddressOf300Octets", 2, Response::Octets(std::vector<uint8_t>(300, 8)), 0, 5, 2, false},
                      LogValueCase{"AddressAsInteger", 2, Response::Int(kMin), 0, 5, 2, false},
                      LogValueCase{"TimeAsOid", 4, Response::Oid({1, 2}), 0, 5, 2, true}),
    [](const ::testing::TestParamInfo<LogValueCase>& i) { return std::string(i.param.name); });

TEST_F(Security, LogValuesBeyondTheLastObjectCountAsZero) {
    sec_init(&block);
    Response resp(1, kLast);
    // With one row of three values, reading a fourth or fifth would run past the end of the flat
    // array. The callback must go by lastValueIndex, and both resets and logTime count as 0.
    resp.row({Response::Int(2), Response::Int(3), Response::Octets({1, 2, 3, 4, 5, 6})}); // three objects only
    cb_seclog(&block, typed(resp), nullptr);
    EXPECT_EQ(cur()->logTable[2].port, 3u);
    EXPECT_EQ(cur()->logTable[2].resets, 0u);
    EXPECT_EQ(cur()->logTable[2].logTime, 0u);
}

struct TimeCase {
    const char* name;
    time_t now;
    uint32_t upTime, logTime;
    const char* text;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

// These cases call the time function directly and need neither plugin nor records, so the class
// has its own zone guard.
class TimeText : public ::testing::TestWithParam<TimeCase> {
    ZoneGuard zone_{"UTC"};
};

TEST_P(TimeText, FollowsTheUpTimeAndTheClock) {
    char text[24];
    // The text is the clock less the difference of the two up times in whole seconds. An up time
    // of 199 and a log time of 0 give 1 second, hence 11:59AM. A log time of 12345 with an up time
    // of 0 moves 123 seconds forward, to 12:02PM. A result past what a 32-bit clock holds gives an
    // empty text.
    sec_time_text(text, sizeof text, GetParam().now, GetParam().upTime, GetParam().logTime);
    EXPECT_STREQ(text, GetParam().text);
}

// 1997-03-04 12:30:00, 00:05:00 and 13:05:00 UTC; 2000-01-01 12:00:00 UTC; 2027-01-02 12:10:00 and
// 00:10:00, 2027-06-30 09:05:00 and 2027-12-31 23:59:00 UTC; the last second a 32-bit clock holds.
INSTANTIATE_TEST_SUITE_P(
    Security, TimeText,
    ::testing::Values(TimeCase{"HalfPastNoonIsTwelvePm", 857478600, 500, 500, "3/4/1997 12:30PM"},
                      TimeCase{"FivePastMidnightIsTwelveAm", 857433900, 0, 0, "3/4/1997 12:05AM"},
                      TimeCase{"FivePastOneIsOnePm", 857480700, 0, 0, "3/4/1997 1:05PM"},
                      TimeCase{"Noon2027", 1798891800, 0, 0, "1/2/2027 12:10PM"},
                      TimeCase{"Midnight2027", 1798848600, 0, 0, "1/2/2027 12:10AM"},
                      TimeCase{"Morning2027", 1814346300, 0, 0, "6/30/2027 9:05AM"},
                      TimeCase{"Evening2027", 1830297540, 0, 0, "12/31/2027 11:59PM"},
                      TimeCase{"TenHoursBefore", 946728000, 3600000, 0, "1/1/2000 2:00AM"},
                      TimeCase{"LaterThanTheHeaderMovesForward", 946728000, 0, 12345, "1/1/2000 12:02PM"},
                      TimeCase{"HundredthsAreCutOff", 946728000, 199, 0, "1/1/2000 11:59AM"},
                      TimeCase{"BeyondTheClockIsEmpty", 2147483647, 0, 4294967295u, ""},
                      TimeCase{"LargestUpTimeGoesBack", 946728000, 4294967295u, 0, "8/22/1998 9:32AM"}),
    [](const ::testing::TestParamInfo<TimeCase>& i) { return std::string(i.param.name); });

// ---- Sets ----

// The read done on the six ports (port 2 in Auto with max 8, port 5 absent, port 6 never read); sets
// are answered with the status below.
class SecuritySet : public Security {
protected:
    // The agent's ports are changed before sec_init, so the read brings these values into the
    // current record. In the zero-based vector, ports[1] is port 2, ports[2] is port 3 and
    // ports[4] is port 5.
    SecuritySet() {
        ports[1].mode = 3;
        ports[2].maxAuth = 4;
        ports[4].present = 2;
        stations(1, 2);
        sec_init(&block);
        // Done on the record after the read, because the agent would have given port 6 a mode.
        // Mode 0 marks a port without a row.
        cur()->portTable[6].mode = 0;
        // The view's edit record: the current one copied.
        memcpy(edit()->portTable, cur()->portTable, 7 * sizeof(SEC_PORTINFO));
        edit()->selectedPort = 1;
        // The answer is delivered first and the issue code returned after it. setStatus,
        // valueError and issue are read at each set, so a test can assign them after the
        // constructor has run.
        host().setResponder = [this](CV_DATABLOCK* b, const fake::SetRequest& s) {
            Response resp(1, kLast);
            resp.row({Response::Int(0, valueError)});
            resp.status(setStatus);
            s.proc(b, typed(resp), s.word);
            return issue;
        };
        // Removes the lines of the read; what the tests then compare are the sets and their end.
        host().log.clear();
    }
    int set(std::vector<CV_ITEMREF> changes) {
        // A zero reference ends the change list. It is added here, so the tests list just their
        // changes.
        changes.push_back(cvMakeItemRef(0));
        return sec_set(&block, changes.data());
    }
    uint32_t setStatus = 0;
    uint32_t valueError = 0;
    int issue = 0;
};

// The three numbers of a change are a group, an item and a port: 10, 2, 1 is the mode of port 1.
// The new value is not in the reference but is taken from the edit record.
TEST_F(SecuritySet, ModeOfOnePortIsSetByRowAndTheSetEnds) {
    edit()->portTable[1].mode = 3;
    EXPECT_EQ(set({cvMakeItemRef(10, 2, 1)}), 0);
    EXPECT_EQ(host().log, (Log{"set_req stackSwitchSecurityPortMode=3 word=0x00000001 inst=1", "mgmtSetDone 0 1"}));
}

// Of the six changes only items 4 and 6 of group 10 lead to a set here. The others have no object
// to send and must be skipped without ending the walk.
TEST_F(SecuritySet, EveryPortFieldHasItsObject) {
    edit()->portTable[2].response = 3;
    edit()->portTable[2].maxAutoAuth = 5;
    edit()->selectedPort = 2;
    set({cvMakeItemRef(10, 4, 2), cvMakeItemRef(10, 6, 2), cvMakeItemRef(10, 1, 2), cvMakeItemRef(10, 3, 2),
         cvMakeItemRef(12, 1, 2), cvMakeItemRef(1, 2, 2)});
    EXPECT_EQ(lines("set_req"), (Log{"set_req stackSwitchSecurityPortViolationResponse=3 word=0x00000001 inst=2",
                                     "set_req stackSwitchSecurityPortMaxAutoAuthAddr=5 word=0x00000001 inst=2"}));
}

TEST_F(SecuritySet, AllPortsTakeTheShownPortsValueWhereTheyArePresentAndSecured) {
    // Selected port 0 means all ports. The change still names port 2, and it is port 2's value in
    // the edit record that goes to each target.
    edit()->selectedPort = 0;
    edit()->portTable[2].mode = 2;
    set({cvMakeItemRef(10, 2, 2)});
    EXPECT_EQ(lines("set_req"), (Log{"set_req stackSwitchSecurityPortMode=2 word=0x00000001 inst=1",
                                     "set_req stackSwitchSecurityPortMode=2 word=0x00000001 inst=2",
                                     "set_req stackSwitchSecurityPortMode=2 word=0x00000001 inst=3",
                                     "set_req stackSwitchSecurityPortMode=2 word=0x00000001 inst=4"}))
        << "port 5 is absent, port 6 has no mode";
}

// The value 6 is taken from port 1 and held against each target's own maximum: ports 1, 2 and 4
// allow 8, port 3 allows 4 and is left out. Ports 5 and 6 are no targets at all.
TEST_F(SecuritySet, MaxAutoIsNotSentWhereItExceedsThePortsMaximum) {
    edit()->selectedPort = 0;
    edit()->portTable[1].maxAutoAuth = 6; // the other ports' edit records keep what they had
    set({cvMakeItemRef(10, 6, 1)});
    EXPECT_EQ(lines("set_req"), (Log{"set_req stackSwitchSecurityPortMaxAutoAuthAddr=6 word=0x00000001 inst=1",
                                     "set_req stackSwitchSecurityPortMaxAutoAuthAddr=6 word=0x00000001 inst=2",
                                     "set_req stackSwitchSecurityPortMaxAutoAuthAddr=6 word=0x00000001 inst=4"}))
        << "port 3 allows 4";
}

// The order of the changes matters: the mode change stands after the purge and is not sent. The
// value sent is 1, although the agent's row gave 2 for this object.
TEST_F(SecuritySet, PurgeEndsTheWalk) {
    edit()->portTable[1].mode = 3;
    set({cvMakeItemRef(10, 8, 1), cvMakeItemRef(10, 2, 1)});
    EXPECT_EQ(host().log, (Log{"set_req stackSwitchSecurityPortPurgeAuthAddr=1 word=0x00000001 inst=1", "mgmtSetDone 0 1"}));
}

// Legal ports are 1 to 6, so both 0 and 7 are refused. The walk goes on after the first, as the
// second message shows, and the end of the set is still reported, with the failure code.
TEST_F(SecuritySet, IllegalPortIsLoggedNothingIsSentAndTheApplyFails) {
    EXPECT_EQ(set({cvMakeItemRef(10, 2, 0), cvMakeItemRef(10, 2, 7)}), (int)CVS_FAILED);
    EXPECT_EQ(host().logged, (Log{"error: KB740: Set for illegal port 0 requested.",
                                  "error: KB740: Set for illegal port 7 requested."}));
    EXPECT_EQ(host().log, Log{"mgmtSetDone 90 1"});
}

TEST_F(SecuritySet, RefusedAnswerIsTheStatusOfTheSet) {
    // The set is issued without trouble here and refused in the answer; the status must reach both
    // the return value and the report.
    setStatus = CVS_BADVALUE;
    edit()->portTable[1].mode = 1;
    EXPECT_EQ(set({cvMakeItemRef(10, 2, 1)}), (int)CVS_BADVALUE);
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 101 1"});
}

TEST_F(SecuritySet, AnswerWithAValueInErrorIsNotASuccess) {
    // The answer's status is 0 and only its value is in error, so looking at the status alone
    // would take this for a success.
    valueError = 10;
    set({cvMakeItemRef(10, 2, 1)});
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 67 1"});
}

TEST_F(SecuritySet, SetNotIssuedIsLoggedAndTheNextTargetTried) {
    // Each request returns 5, and with all ports selected there are four targets, ports 1 to 4.
    // Each is tried and logged, and the code is kept for the report at the end.
    issue = 5;
    edit()->selectedPort = 0;
    EXPECT_EQ(set({cvMakeItemRef(10, 4, 1)}), 5);
    EXPECT_EQ(host().logged.size(), 4u);
    EXPECT_EQ(host().logged.front(), "error: KB740: bad status (5) from set_req port 1.");
    EXPECT_EQ(host().logged.back(), "error: KB740: bad status (5) from set_req port 4.");
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 5 1"}) << "a set not sent fails the apply";
}

struct NotIssuedCase {
    const char* name;
    const char* object; // the set that set_req does not issue
    CV_ITEMREF change;
    const char* logged;
};
void PrintTo(const NotIssuedCase& c, std::ostream* os) { *os << c.name; }

class SetNotIssued : public SecuritySet, public ::testing::WithParamInterface<NotIssuedCase> {};

TEST_P(SetNotIssued, FailsTheApplyWithItsCode) {
    std::string object = GetParam().object;
    // Only the set of the named object is turned away, without an answer; any other would pass to
    // the fixture's responder.
    host().setResponder = [object, inner = host().setResponder](CV_DATABLOCK* b, const fake::SetRequest& s) {
        return s.values.at(0).name == object ? 7 : inner(b, s);
    };
    // Prepared for the station case: the agent gave port 1 two stations, so the third slot holds a
    // new one, and currAuth must be 3 for that slot to be looked at. The other cases do not use
    // it, since the change list decides what is sent.
    memcpy(edit()->portTable[1].authAddr[2], station(3, 3).data(), 6);
    edit()->portTable[1].currAuth = 3;
    pc_copy_text(edit()->sysName, sizeof edit()->sysName, "sw");
    EXPECT_EQ(set({GetParam().change}), 7);
    EXPECT_EQ(host().logged, Log{std::string("error: ") + GetParam().logged});
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 7 1"});
}

INSTANTIATE_TEST_SUITE_P(
    SecuritySet, SetNotIssued,
    ::testing::Values(NotIssuedCase{"Port", "stackSwitchSecurityPortMode", cvMakeItemRef(10, 2, 1),
                                    "KB740: bad status (7) from set_req port 1."},
                      NotIssuedCase{"Station", "stackSwitchSecurityAuthStatus", cvMakeItemRef(11, 9, 1),
                                    "KB740: bad status (7) from set_req port 1."},
                      NotIssuedCase{"SysName", "sysName", cvMakeItemRef(2, 2, 0), "STACK740: 7 returned as set_req status."}),
    [](const ::testing::TestParamInfo<NotIssuedCase>& i) { return std::string(i.param.name); });

// Old and new lists are compared as sets, not slot by slot. station(1, 2) has moved from the
// second slot to the first and is neither removed nor added. station(1, 1) is gone and is removed
// with value 1, and station(3, 3) is new and is added with value 2. The instance is the port
// followed by the six octets.
TEST_F(SecuritySet, AddressChangesRemoveAndAddForAManualPort) {
    SEC_PORTINFO& e = edit()->portTable[1];
    memcpy(e.authAddr[0], station(1, 2).data(), 6);
    memcpy(e.authAddr[1], station(3, 3).data(), 6);
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(lines("set_req"),
              (Log{"set_req stackSwitchSecurityAuthStatus=1 word=0x00000002 inst=1.8.0.43.17.1.1",
                   "set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.3.3"}));
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 0 1"});
}

TEST_F(SecuritySet, StationHeldTwiceIsAddedOnce) {
    SEC_PORTINFO& e = edit()->portTable[1];
    memcpy(e.authAddr[2], station(3, 3).data(), 6);
    memcpy(e.authAddr[3], station(3, 3).data(), 6);
    // The count must cover both slots with the same address, or the second would be out of reach
    // and the test would prove nothing.
    e.currAuth = 4;
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(lines("set_req"), Log{"set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.3.3"});
}

TEST_F(SecuritySet, ChangedModeRemovesNothingAndOnlyAdds) {
    SEC_PORTINFO& e = edit()->portTable[1];
    memset(e.authAddr, 0, sizeof e.authAddr);
    memcpy(e.authAddr[0], station(3, 3).data(), 6);
    e.currAuth = 1;
    // The current record now says mode 1 and the edit record mode 2. With such a change of mode
    // the two stations missing from the edit record are not removed; only the new one is sent.
    cur()->portTable[1].mode = 1;
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(lines("set_req"), Log{"set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.3.3"});
}

TEST_F(SecuritySet, AddressesAreSentOnlyForManualAndForOnePort) {
    memcpy(edit()->portTable[2].authAddr[0], station(2, 2).data(), 6);
    edit()->portTable[2].currAuth = 1;
    set({cvMakeItemRef(11, 9, 2)}); // port 2 is in Auto
    // The second half puts port 2 in Manual but selects all ports. Either condition alone is
    // enough to hold the addresses back.
    edit()->selectedPort = 0;
    edit()->portTable[2].mode = 2;
    set({cvMakeItemRef(11, 9, 2)});
    EXPECT_TRUE(lines("set_req").empty());
}

TEST_F(SecuritySet, AddressCountIsLoweredToThePortsMaximum) {
    SEC_PORTINFO& e = edit()->portTable[1];
    e.currAuth = 20;
    // The limit comes from the current record; the edit record still has 8. The count of 20
    // becomes 3, so the third slot is sent and the fourth is not.
    cur()->portTable[1].maxAuth = 3;
    memcpy(e.authAddr[2], station(4, 4).data(), 6);
    memcpy(e.authAddr[3], station(5, 5).data(), 6);
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(e.currAuth, 3u);
    EXPECT_EQ(lines("set_req"), Log{"set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.4.4"});
}

// The two characters are sent as octets, 73 and 77. The word differs from that of a port set,
// which lets the answer be recognised as the one that ends the whole set; the end is reported just
// once.
TEST_F(SecuritySet, SysNameGoesAloneAndEndsTheSetOnItsAnswer) {
    pc_copy_text(edit()->sysName, sizeof edit()->sysName, "sw");
    set({cvMakeItemRef(2, 2, 0)});
    EXPECT_EQ(host().log, (Log{"set_req sysName=x7377 word=0x40000001 inst=0", "mgmtSetDone 0 1"}));
}

TEST_F(SecuritySet, SysNameFillingItsFieldWithoutANulSendsItsCharactersOnly) {
    // The length sent must come from the size of the field, because a search for the terminating
    // NUL would run on into the members behind it.
    memset(edit()->sysName, 'n', sizeof edit()->sysName); // no NUL anywhere
    set({cvMakeItemRef(2, 2, 0)});
    std::string hex;
    for (int i = 0; i < (int)SEC_TEXTMAX; ++i) hex += "6E";
    EXPECT_EQ(lines("set_req"), Log{"set_req sysName=x" + hex + " word=0x40000001 inst=0"});
}

// The mode change is answered with a bad value, status 101, before the name is tried. When the
// name then fails to go out with 9, that code is logged, but the earlier status is the one
// reported.
TEST_F(SecuritySet, SysNameNotIssuedEndsWithTheStatusSoFar) {
    host().setResponder = [inner = host().setResponder](CV_DATABLOCK* b, const fake::SetRequest& s) {
        return s.values.at(0).name == "sysName" ? 9 : inner(b, s);
    };
    setStatus = CVS_BADVALUE;
    edit()->portTable[1].mode = 1;
    set({cvMakeItemRef(10, 2, 1), cvMakeItemRef(2, 2, 0)});
    EXPECT_EQ(host().logged, Log{"error: STACK740: 9 returned as set_req status."});
    EXPECT_EQ(lines("mgmtSetDone"), Log{"mgmtSetDone 101 1"}) << "not the set_req code";
}

TEST_F(SecuritySet, SysNameOfTheAllPortsSetIsNotSent) {
    // The name belongs to the unit and not to a port. With all ports selected the change is passed
    // over, and the set ends as a success with nothing sent.
    edit()->selectedPort = 0;
    set({cvMakeItemRef(2, 2, 0)});
    EXPECT_EQ(host().log, Log{"mgmtSetDone 0 1"});
}

// ---- Descriptor and data class ----

class SecurityDescriptor : public PluginTest {};

TEST_F(SecurityDescriptor, HasItsRecordsProcedureAndHelpAndNoCellsCommandsOrControls) {
    uintptr_t answer = 0;
    // The descriptor comes back through the pointer passed as the last argument; the return value
    // 1 only says that the message was handled, so it is asserted before the pointer is used.
    ASSERT_EQ(DllMessage(&data.ctx, DLLMSG_GETVIEWDESC, 124, (LPARAM)&answer), 1);
    const CV_VIEWDESC* d = reinterpret_cast<const CV_VIEWDESC*>(answer);
    EXPECT_EQ(pctest::word_at(d, 0x00, 4), 60u);
    EXPECT_EQ(pctest::word_at(d, 0x04, 4), 380u);
    EXPECT_EQ(pctest::word_at(d, 0x08, 4), 380u);
    EXPECT_EQ(pctest::word_at(d, 0x0C, 4), 0u);
    EXPECT_EQ(pctest::word_at(d, 0x14, 4), pctest::ptr_word((void*)sec_view_proc));
    EXPECT_EQ(d->displayFields, nullptr);
    EXPECT_EQ(d->commands, nullptr);
    EXPECT_EQ(d->controls, nullptr);
    EXPECT_STREQ(d->helpInfo->helpFile, "ledghelp.hlp");
    std::vector<std::pair<int, int>> pairs;
    for (const CV_HELPPAIR* p = d->helpInfo->pairs;; ++p) {
        // The pair is stored before the test for the end, so the closing pair with control 0 is
        // part of the comparison, along with its context 73.
        pairs.push_back({p->controlId, p->context});
        if (p->controlId == 0) break;
    }
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{102, 74}, {110, 79}, {120, 83}, {130, 84}, {136, 90}, {147, 96}, {0, 73}}));
}

TEST_F(SecurityDescriptor, CreateDataGivesTheTableWithoutActions) {
    CV_DATABLOCK block = {};
    // The fake host hands out this block, so the test can check that the plugin passes on the
    // host's pointer unchanged.
    host().createDataResult = &block;
    uintptr_t answer = 0;
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_CREATEDATA, 124, (LPARAM)&answer), 1);
    EXPECT_EQ(answer, (uintptr_t)&block);
    EXPECT_EQ(host().log, Log{"mgmtCreateData class=2001 user=0"});
    EXPECT_EQ(pctest::word_at(&sec_data_class, 0x0C, 4), 6u);
    EXPECT_EQ(sec_data_class.fnInit, sec_init);
    EXPECT_EQ(sec_data_class.fnRefresh, sec_refresh);
    EXPECT_EQ(sec_data_class.fnSet, sec_set);
    // The class has no action and no extra procedure, so these entries must be null; the four
    // others must be the functions the tests above call directly.
    EXPECT_EQ(sec_data_class.fnAction, nullptr);
    EXPECT_EQ(sec_data_class.fnFree, sec_free);
    EXPECT_EQ(sec_data_class.fnExtra, nullptr);
}

} // namespace
