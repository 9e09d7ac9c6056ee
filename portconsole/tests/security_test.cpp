// The security data manager against the fake host: the four read steps for a port and for the whole
// module, the header's texts, the log rows and their time texts, failures, and the sets of a change list.
#include "test_support.h"

#include <stdlib.h>
#include <time.h>

#include "pc_security.h"

namespace {

using pctest::kLast;
using pctest::PluginTest;
using pctest::Response;
using Log = std::vector<std::string>;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::vector<uint8_t> mac(uint8_t port, uint8_t n) { return {0x08, 0x00, 0x2B, 0x11, port, n}; }

struct PortRow {
    int present, mode, violations, response, maxAuth, maxAutoAuth, currAuth;
};

// A four-port module in slot 1 whose agent answers the four groups from the fields below.
class SecurityManager : public PluginTest {
protected:
    SecurityManager() {
        DllInitialize(&data.ctx);
        pc_copy_text(data.chassis->slots[0].moduleName, 81, "Switch 526EX");
        block.curRecord = utilAlloc(SEC_RECORD_SIZE);
        block.editRecord = utilAlloc(SEC_RECORD_SIZE);
        block.slot = 1;
        block.database = &data.db;
        host().responder = [this](CV_DATABLOCK* b, const fake::Request& r) { return answer(b, r); };
        host().log.clear();
    }
    ~SecurityManager() override {
        sec_free(&block);
        utilFree(block.curRecord);
        utilFree(block.editRecord);
        EXPECT_EQ(host().liveBlocks, 0);
    }
    SEC_INFO* cur() { return static_cast<SEC_INFO*>(block.curRecord); }
    SEC_INFO* edit() { return static_cast<SEC_INFO*>(block.editRecord); }
    Log lines(const std::string& prefix) const {
        Log out;
        for (const std::string& l : fake::host().log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Copies the current record's port tables into the edit record's, as the view shows a port.
    void showAll() {
        memcpy(edit()->portTable, cur()->portTable, (SEC_MAXPORTS + 1) * sizeof(SEC_PORTINFO));
        edit()->portCount = cur()->portCount;
    }
    int set(std::vector<CV_ITEMREF> refs) {
        refs.push_back(CV_ITEMREF{});
        return sec_set(&block, refs.data());
    }

    int32_t ports = 4;
    std::string descr = "Switch 526EX, rev B HW=C02 SW=2";
    std::vector<PortRow> rows = {{1, 2, 3, 2, 8, 4, 2}, {1, 3, 0, 1, 8, 6, 1}, {2, 1, 0, 1, 4, 2, 0}, {1, 2, 0, 3, 2, 2, 0}};
    std::vector<std::vector<uint8_t>> addresses = {mac(1, 1), mac(1, 2), mac(2, 1)};
    struct LogRow {
        int index, port;
        uint32_t time;
        uint32_t indexError = 0, portError = 0;
    };
    std::vector<LogRow> log = {{1, 1, 1000000}, {2, 4, 900000}};
    uint32_t upTime = 1000000;
    CV_DATABLOCK block = {};

private:
    int answer(CV_DATABLOCK* b, const fake::Request& r) {
        Response resp(1, kLast);
        if (r.group == "dot1dBaseNumPorts") {
            resp.row({Response::Int(ports), Response::Octets(bytes("unit-1")), Response::Octets(bytes(descr)),
                      Response::Int(1), Response::Int((int32_t)upTime), Response::Int(5), Response::Int(24)});
        } else if (r.group == "stackSwitchPortPresent") {
            uint32_t first = r.instance.at(0) ? r.instance[0] : 1;
            uint32_t last = r.count ? first + r.count - 1 : (uint32_t)rows.size();
            resp = Response(1, kLast, (uint16_t)first);
            for (uint32_t p = first; p <= last; ++p) {
                const PortRow& x = rows.at(p - 1);
                resp.row({Response::Int(x.present), Response::Int((int32_t)p), Response::Int(x.mode),
                          Response::Int(x.violations), Response::Int(x.response), Response::Int(x.maxAuth),
                          Response::Int(x.maxAutoAuth), Response::Int(x.currAuth), Response::Int(2)});
            }
        } else if (r.group == "stackSwitchSecurityAuthAddress") {
            uint32_t after = r.instance.at(0);
            uint32_t n = 0;
            for (const auto& a : addresses)
                if (a[4] >= after && (r.count == 0 || n < r.count)) {
                    resp.row({Response::Octets(a)});
                    ++n;
                }
        } else if (r.group == "stackSwitchSecurityLogIndex") {
            for (const LogRow& l : log)
                resp.row({Response::Int(l.index, l.indexError), Response::Int(l.port, l.portError),
                          Response::Octets({8, 0, 0x2B, 0x99, 0, (uint8_t)l.index}), Response::Int(0),
                          Response::Int((int32_t)l.time)});
        }
        r.proc(b, resp.get(), (void*)r.user);
        return 0;
    }
};

TEST_F(SecurityManager, WholeModuleReadsEveryRowAndSharesTheAddressesOut) {
    EXPECT_EQ(sec_init(&block), 0);
    EXPECT_EQ(lines("ireqw"), (Log{"ireqw dot1dBaseNumPorts user=0 inst= count=0",
                                   "ireqw stackSwitchPortPresent user=0 inst=0 count=0",
                                   "ireqw stackSwitchSecurityAuthAddress user=0 inst=0 count=0",
                                   "ireqw stackSwitchSecurityLogIndex user=0 inst= count=0"}));
    EXPECT_EQ(host().log.back(), "mgmtDataReady 0 []");
    ASSERT_NE(cur()->portTable, nullptr);
    EXPECT_EQ(cur()->portTable[1].authAddr[1][5], 2);
    EXPECT_EQ(cur()->portTable[2].authAddr[0][4], 2) << "port 2 takes the third value";
    EXPECT_EQ(cur()->portTable[3].present, 2u);
    EXPECT_EQ(cur()->portTable[4].mode, 2u);
    EXPECT_EQ(cur()->selectedPort, 0u);
    EXPECT_STREQ(cur()->moduleName, "Switch 526EX");
}

TEST_F(SecurityManager, PortViewReadsOneRowAndItsOwnAddresses) {
    block.port = 2;
    sec_init(&block);
    EXPECT_EQ(lines("ireqw"), (Log{"ireqw dot1dBaseNumPorts user=0 inst= count=0",
                                   "ireqw stackSwitchPortPresent user=0 inst=2 count=1",
                                   "ireqw stackSwitchSecurityAuthAddress user=2 inst=2 count=1",
                                   "ireqw stackSwitchSecurityLogIndex user=0 inst= count=0"}));
    EXPECT_EQ(cur()->portTable[2].mode, 3u);
    EXPECT_EQ(cur()->portTable[1].mode, 0u) << "not read";
    EXPECT_EQ(cur()->portTable[2].authAddr[0][4], 2);
}

TEST_F(SecurityManager, RefreshKeepsTheRecordAndItsTables) {
    sec_init(&block);
    SEC_PORTINFO* table = cur()->portTable;
    int live = host().liveBlocks;
    rows[0].mode = 3;
    EXPECT_EQ(sec_refresh(&block), 0);
    EXPECT_EQ(cur()->portTable, table);
    EXPECT_EQ(host().liveBlocks, live);
    EXPECT_EQ(cur()->portTable[1].mode, 3u);
    EXPECT_EQ(block.userWord, 0u) << "bit 31 only while the read runs";
}

struct DescrCase {
    const char* name;
    const char* descr;
    const char* model;
    const char* revision;
};
void PrintTo(const DescrCase& c, std::ostream* os) { *os << c.name; }

class Descriptions : public SecurityManager, public ::testing::WithParamInterface<DescrCase> {};

TEST_P(Descriptions, GiveModelAndRevision) {
    descr = GetParam().descr;
    sec_init(&block);
    EXPECT_STREQ(cur()->model, GetParam().model);
    EXPECT_STREQ(cur()->revision, GetParam().revision);
}

const DescrCase kDescrCases[] = {
    {"CommaAndHardwarePart", "Switch 526EX, HW=C02 SW=2", "Switch 526EX", "HW=C02 SW=2"},
    {"NeitherCommaNorHardware", "Switch 526EX", "Switch 526EX", "Switch 526EX"},
    {"HardwareWithoutComma", "Switch HW=1", "Switch HW=1", "HW=1"},
};
INSTANTIATE_TEST_SUITE_P(Security, Descriptions, ::testing::ValuesIn(kDescrCases),
                         [](const ::testing::TestParamInfo<DescrCase>& i) { return std::string(i.param.name); });

TEST_F(SecurityManager, LogRowsNeedAPortOfTheModuleAndAnIndex) {
    log = {{0, 1, 1000000}, {1, 9, 1000000}, {2, 0, 1000000}, {3, 2, 1000000, 0x81}, {4, 7, 1000000, 0, 0x81},
           {30, 1, 1000000}};
    sec_init(&block);
    EXPECT_EQ(cur()->logTable[0].port, 1u);
    EXPECT_EQ(cur()->logTable[1].port, 0u) << "port above the count: dropped";
    EXPECT_EQ(cur()->logTable[3].address[5], 0) << "index in error: dropped";
    EXPECT_EQ(cur()->logTable[4].port, 0u);
    EXPECT_EQ(cur()->logTable[4].address[5], 4) << "port in error: stored as an empty row";
}

TEST_F(SecurityManager, TablesWithoutMemoryStopTheRead) {
    host().failAllocs = 1;
    EXPECT_EQ(sec_init(&block), (int)CVS_FAILED);
    EXPECT_EQ(host().logged, (Log{"error: KB740: malloc error at port table in cb_sechdr.",
                                  "error: Failed ireq init - hub_gid_stack740_sechdr"}));
    EXPECT_EQ(lines("ireqw").size(), 1u);
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 90 []"});
}

TEST_F(SecurityManager, SilentAgentEndsTheReadAtTheHeader) {
    host().responder = [](CV_DATABLOCK* b, const fake::Request& r) {
        Response resp(1, CVR_LASTPART | 2);
        resp.row({Response::Missing(95)});
        resp.status(CVS_NODATA);
        r.proc(b, resp.get(), nullptr);
        return (int)CVS_NODATA;
    };
    block.userWord = SEC_REFRESHING;
    EXPECT_EQ(sec_init(&block), (int)CVS_NODATA);
    EXPECT_EQ(lines("mgmtDataReady"), Log{"mgmtDataReady 95 []"});
    EXPECT_EQ(block.userWord, 0u);
}

// ---- Time texts ----

struct TimeCase {
    const char* name;
    const char* now; // UTC, "YYYY-MM-DD HH:MM"
    uint32_t upTime, logTime;
    const char* text;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

time_t utc(const char* text) {
    struct tm tm = {};
    sscanf(text, "%d-%d-%d %d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return timegm(&tm);
}

// The PC's local zone is UTC while a case runs.
class TimeText : public ::testing::TestWithParam<TimeCase> {
protected:
    TimeText() {
        const char* tz = getenv("TZ");
        saved = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~TimeText() override {
        if (hadTz) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool hadTz;
};

TEST_P(TimeText, IsTheEntrysWallClockTime) {
    const TimeCase& c = GetParam();
    char text[24];
    sec_time_text(text, sizeof text, utc(c.now), c.upTime, c.logTime);
    EXPECT_STREQ(text, c.text);
}

const TimeCase kTimeCases[] = {
    {"TenHoursBeforeTheUpTime", "1997-06-15 20:30", 3600000, 0, "6/15/97 10:30AM"},
    {"AfterTheUpTime", "1997-06-15 10:00", 100, 6100, "6/15/97 10:01AM"},
    {"HalfPastNoonIsAm", "1997-06-15 12:30", 0, 0, "6/15/97 12:30AM"},
    {"FivePastMidnightIsHourZero", "1997-06-15 00:05", 0, 0, "6/15/97 0:05AM"},
    {"FivePastOneInTheAfternoon", "1997-06-15 13:05", 0, 0, "6/15/97 1:05PM"},
    {"YearTwoThousand", "2000-01-02 09:07", 0, 0, "1/2/100 9:07AM"},
};
INSTANTIATE_TEST_SUITE_P(Security, TimeText, ::testing::ValuesIn(kTimeCases),
                         [](const ::testing::TestParamInfo<TimeCase>& i) { return std::string(i.param.name); });

// ---- Sets ----

// The whole module read, the edit record as the view leaves it, sets answered with success.
class SecuritySet : public SecurityManager {
protected:
    SecuritySet() {
        sec_init(&block);
        showAll();
        host().setResponder = [this](CV_DATABLOCK* b, const fake::SetRequest& s) {
            Response resp(1, kLast);
            resp.row({Response::Int(0)});
            resp.status(setStatus);
            s.proc(b, resp.get(), s.word);
            return 0;
        };
        host().log.clear();
    }
    uint32_t setStatus = 0;
};

TEST_F(SecuritySet, ModeForEveryPortGoesToEachPresentPortWithAMode) {
    edit()->selectedPort = 0;
    edit()->portTable[1].mode = 3;
    set({cvMakeItemRef(10, 2, 1)});
    EXPECT_EQ(host().log, (Log{"set_req stackSwitchSecurityPortMode=3 word=0x00000001 inst=1",
                               "set_req stackSwitchSecurityPortMode=3 word=0x00000001 inst=2",
                               "set_req stackSwitchSecurityPortMode=3 word=0x00000001 inst=4", "mgmtSetDone 0 1"}));
}

TEST_F(SecuritySet, MaxAutoAboveAPortsMaximumIsNotSentThere) {
    edit()->selectedPort = 0;
    for (int p = 1; p <= 4; ++p) edit()->portTable[p].maxAutoAuth = 4;
    set({cvMakeItemRef(10, 6, 1)});
    EXPECT_EQ(lines("set_req"), (Log{"set_req stackSwitchSecurityPortMaxAutoAuthAddr=4 word=0x00000001 inst=1",
                                     "set_req stackSwitchSecurityPortMaxAutoAuthAddr=4 word=0x00000001 inst=2"}));
}

TEST_F(SecuritySet, AddressesChangeOnlyForAManualPort) {
    edit()->selectedPort = 1;
    memcpy(edit()->portTable[1].authAddr[1], mac(1, 7).data(), 6); // 08-..-01-02 becomes 08-..-01-07
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(lines("set"), (Log{"set_req stackSwitchSecurityAuthStatus=1 word=0x00000002 inst=1.8.0.43.17.1.2",
                                 "set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.1.7"}));
    host().log.clear();
    edit()->portTable[2].authAddr[0][0] = 0x0A;
    set({cvMakeItemRef(11, 9, 2)}); // port 2 is in mode Auto
    EXPECT_EQ(lines("set"), Log{});
}

TEST_F(SecuritySet, ChangedModeRemovesNothing) {
    edit()->selectedPort = 1;
    edit()->portTable[1].mode = 2;
    cur()->portTable[1].mode = 3;
    memset(edit()->portTable[1].authAddr, 0, sizeof edit()->portTable[1].authAddr);
    memcpy(edit()->portTable[1].authAddr[0], mac(1, 9).data(), 6);
    edit()->portTable[1].currAuth = 1;
    set({cvMakeItemRef(11, 9, 1)});
    EXPECT_EQ(lines("set"), Log{"set_reqw stackSwitchSecurityAuthStatus=2 word=0x00000002 inst=1.8.0.43.17.1.9"});
}

TEST_F(SecuritySet, PurgeEndsTheWalkOfTheList) {
    edit()->selectedPort = 1;
    set({cvMakeItemRef(10, 8, 1), cvMakeItemRef(10, 2, 1)});
    EXPECT_EQ(host().log, (Log{"set_req stackSwitchSecurityPortPurgeAuthAddr=1 word=0x00000001 inst=1", "mgmtSetDone 0 1"}));
}

TEST_F(SecuritySet, IllegalPortIsLoggedAndNothingSent) {
    set({cvMakeItemRef(10, 2, 9), cvMakeItemRef(1, 2, 1)});
    EXPECT_EQ(host().logged, Log{"error: KB740: Set for illegal port 9 requested."});
    EXPECT_EQ(host().log, Log{"mgmtSetDone 0 1"});
}

TEST_F(SecuritySet, RefusedAnswerIsTheSetsStatus) {
    setStatus = CVS_BADVALUE;
    edit()->selectedPort = 1;
    set({cvMakeItemRef(10, 4, 1)});
    EXPECT_EQ(host().log.back(), "mgmtSetDone 101 1");
}

TEST_F(SecuritySet, NameIsSetForASinglePortAndEndsTheSet) {
    edit()->selectedPort = 2;
    pc_copy_text(edit()->sysName, sizeof edit()->sysName, "lab");
    set({cvMakeItemRef(2, 2, 2)});
    EXPECT_EQ(host().log, (Log{"set_req sysName=x6C6162 word=0x40000001 inst=0", "mgmtSetDone 0 1"}));
}

} // namespace
