// Text and address helpers, module-type registration, facilities and the log sinks.
#include "fixture.h"

#include <hostapi/skmgmt.h>

#include <cstring>

namespace skmgmt_test {
namespace {

// One row of the table: in is copied into a buffer, cleaned there and compared with out.
// GoogleTest builds the test's name from name, so it must be unique in the table and use only
// letters, digits and underscores.
struct CleanCase {
    const char* name;
    const char* in;
    const char* out;
};
// GoogleTest finds this by argument lookup and prints the case's name when a test fails. Without
// it the report would show the raw bytes of the three pointers.
std::ostream& operator<<(std::ostream& os, const CleanCase& c) { return os << c.name; }

class CleanString : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanString, NormalisesInPlace) {
    // The cleaning writes into its argument, so the literal has to be copied first. strcpy checks
    // no length: a new case must fit in 64 bytes with its terminator.
    char buf[64];
    std::strcpy(buf, GetParam().in);
    EXPECT_EQ(mgmtCleanString(buf), buf);
    EXPECT_STREQ(buf, GetParam().out);
}

// A run of blanks, tabs and line breaks shrinks to one blank, so "\r\n" gives one blank and not
// two. At either end the run goes altogether, which leaves text made only of blanks empty.
INSTANTIATE_TEST_SUITE_P(Texts, CleanString,
                         ::testing::Values(CleanCase{"Unchanged", "DErovaza 740EA, HW=B01", "DErovaza 740EA, HW=B01"},
                                           CleanCase{"LineBreaks", "Model X\r\nHW=1\tSW=2", "Model X HW=1 SW=2"},
                                           CleanCase{"OuterBlanks", "  text  ", "text"},
                                           CleanCase{"BlankRuns", "a   b", "a b"},
                                           CleanCase{"OnlyBlanks", " \r\n ", ""}, CleanCase{"Empty", "", ""}),
                         [](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

class Helpers : public HostTest {};

TEST_F(Helpers, KvlnetAddressesMapToMacAddresses) {
    skmgmt::addKvlnetName("VAXA", 1, 12);
    char mac[CV_MACTEXT_SIZE];
    EXPECT_EQ(mgmtKvlnetToMac(nullptr, "1.12", mac), 0);
    EXPECT_STREQ(mac, "aa:00:04:00:0c:04");
    EXPECT_EQ(mgmtKvlnetToMac("VAXA", nullptr, mac), 0);
    EXPECT_STREQ(mac, "aa:00:04:00:0c:04");
    EXPECT_EQ(mgmtKvlnetToMac(nullptr, "63.1023", mac), 0);
    EXPECT_STREQ(mac, "aa:00:04:00:ff:ff");
    for (const char* bad : {"1.12.3", "1.", "a.1", "64.1", "1.1024", "0.5", "", "9999999999.1", "1.9999999999"}) {
        EXPECT_EQ(mgmtKvlnetToMac(nullptr, bad, mac), int(CVS_BADKVLNETADDR)) << bad;
        EXPECT_STREQ(mac, "");
    }
    EXPECT_EQ(mgmtKvlnetToMac("NOBODY", nullptr, mac), int(CVS_BADKVLNETADDR));
}

TEST_F(Helpers, NodeNumberGetsTheHostsArea) {
    skmgmt::setKvlnetArea(7);
    char text[CV_AREANODE_SIZE];
    EXPECT_EQ(mgmtKvlnetAreaNode("12", text), 0);
    EXPECT_STREQ(text, "7.12");
    EXPECT_EQ(mgmtKvlnetAreaNode("99999999999999999999", text), int(CVS_BADKVLNETADDR));
    EXPECT_EQ(mgmtKvlnetAreaNode("9999999999", text), int(CVS_BADKVLNETADDR)); // beyond 32 bits
    EXPECT_EQ(mgmtKvlnetAreaNode("4294967296", text), int(CVS_BADKVLNETADDR));
    EXPECT_EQ(mgmtKvlnetAreaNode("1.2", text), int(CVS_BADKVLNETADDR));
    EXPECT_EQ(mgmtKvlnetAreaNode(nullptr, text), int(CVS_BADKVLNETADDR));
}

TEST_F(Helpers, IpAddressesAndHostNamesMapThroughTheHostTables) {
    const uint8_t ip[4] = {192, 0, 2, 7};
    const uint8_t mac[6] = {0x00, 0x00, 0x0C, 0x12, 0xAB, 0xFF};
    // A name takes two steps, name to IP address and IP address to MAC address, so the lookup by
    // "printer" needs both entries. A dotted address needs only the second.
    skmgmt::addIpHost("printer", ip);
    skmgmt::addArpEntry(ip, mac);
    char text[CV_MACTEXT_SIZE];
    EXPECT_EQ(mgmtIpToMac(nullptr, "192.0.2.7", text), 0);
    EXPECT_STREQ(text, "00:00:0c:12:ab:ff");
    EXPECT_EQ(mgmtIpToMac("printer", nullptr, text), 0);
    EXPECT_STREQ(text, "00:00:0c:12:ab:ff");
    // Well formed, but with no ARP entry. It gets the same status as a malformed address or an
    // unknown name, so callers can't tell these apart.
    EXPECT_EQ(mgmtIpToMac(nullptr, "192.0.2.8", text), int(CVS_BADIPADDR));
    EXPECT_EQ(mgmtIpToMac(nullptr, "192.0.2", text), int(CVS_BADIPADDR));
    EXPECT_EQ(mgmtIpToMac("nobody", nullptr, text), int(CVS_BADIPADDR));
}

TEST_F(Helpers, ModuleTypesAreRecordedWithTheirProcedures) {
    CV_MODULETYPE record{};
    mgmtRegisterModuleType(220, "deRovaza740EA", "TZ740EA", "1.3.6.1.4.1.36.2.15.11.12.1", 13, 33, 1, &record);
    // A lambda without captures converts to a plain function pointer. It is kept in poll so that
    // the same pointer can be compared with the recorded one below.
    auto proc = [](CV_DATABLOCK*, uint32_t) CV_CDECL -> int { return 0; };
    CV_MODULEPROC poll = proc;
    mgmtRegisterModuleProcs(220, 0xA42, 0, 0, poll, poll, 0, 0, &record);
    const skmgmt::ModuleTypeRegistration* r = skmgmt::findModuleType(220);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->shortName, "TZ740EA");
    EXPECT_EQ(r->sysObjectId, "1.3.6.1.4.1.36.2.15.11.12.1");
    EXPECT_EQ(r->paramB, 33u);
    // The registration keeps the caller's pointer, not a copy of the record, so the record has to
    // outlive any use made of it.
    EXPECT_EQ(r->record, &record);
    EXPECT_TRUE(r->hasProcs);
    EXPECT_EQ(r->flags, 0xA42u);
    EXPECT_EQ(r->pollProc, poll);
    EXPECT_EQ(skmgmt::findModuleType(221), nullptr);
}

TEST_F(Helpers, RegisteringATypeAgainReplacesTheOldRegistration) {
    CV_MODULETYPE first{}, second{};
    auto proc = [](CV_DATABLOCK*, uint32_t) CV_CDECL -> int { return 0; };
    CV_MODULEPROC poll = proc;
    mgmtRegisterModuleType(220, "deRovaza740EA", "TZ740EA", "1.3.6.1.4.1.36.2.15.11.12.1", 13, 33, 1, &first);
    mgmtRegisterModuleProcs(220, 0xA42, 0, 0, poll, poll, 0, 0, &first);
    // The type is registered again without its procedures. The list stays at one entry, the record
    // becomes the second one and hasProcs falls back to false, so procedures must be registered
    // anew after the type.
    mgmtRegisterModuleType(220, "deRovaza740EA", "TZ740EA", "1.3.6.1.4.1.36.2.15.11.12.1", 13, 33, 1, &second);
    ASSERT_EQ(skmgmt::moduleTypes().size(), 1u);
    EXPECT_EQ(skmgmt::findModuleType(220)->record, &second);
    EXPECT_FALSE(skmgmt::findModuleType(220)->hasProcs);
    skmgmt::forgetModuleTypes();
    EXPECT_EQ(skmgmt::findModuleType(220), nullptr);
}

TEST_F(Helpers, AbsentFacilityIsNotFound) {
    CV_COMPONENTINFO info{};
    info.cbSize = CV_COMPONENTINFO_SIZE;
    // Zero means not found. The search is still noted, with result 0.
    EXPECT_EQ(mgmtFindComponent(&info, "RMON Ports"), 0);
    ASSERT_EQ(skmgmt::facilityCalls().size(), 1u);
    EXPECT_EQ(skmgmt::facilityCalls()[0].kind, skmgmt::FacilityCall::Find);
    EXPECT_EQ(skmgmt::facilityCalls()[0].result, 0u);
}

TEST_F(Helpers, PresentFacilityIsFoundOpenedAndClosed) {
    skmgmt::setFacility("RMON Ports", true);
    CV_COMPONENTINFO info{};
    info.cbSize = CV_COMPONENTINFO_SIZE;
    ASSERT_NE(mgmtFindComponent(&info, "RMON Ports"), 0);
    // Opening takes the component value that the successful find put into info, so the find has to
    // come first.
    HANDLE h = mgmtOpenComponent(info.component);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(skmgmt::openFacilityCount(), 1u);
    mgmtCloseComponent(h);
    EXPECT_EQ(skmgmt::openFacilityCount(), 0u);
    // Find, open and close are noted in call order, which puts the close at index 2.
    ASSERT_EQ(skmgmt::facilityCalls().size(), 3u);
    EXPECT_EQ(skmgmt::facilityCalls()[2].kind, skmgmt::FacilityCall::Close);
    EXPECT_EQ(skmgmt::facilityCalls()[2].name, "RMON Ports");
    mgmtCloseComponent(h); // a second close is noted, not a crash
    EXPECT_EQ(skmgmt::logTexts(skmgmt::LogLevel::Host).size(), 1u);
}

TEST_F(Helpers, LogSinksFormatIntoTheHostLog) {
    std::vector<std::string> echoed;
    // The sink holds a reference to the local vector, so it must be taken out again before the
    // test returns. Otherwise a later log line would write to a dead object.
    skmgmt::setLogSink([&](const skmgmt::LogLine& l) { echoed.push_back(l.text); });
    mgmtLogError(" %s -> Status = %d, Data status = %d", "DeRovaza mgtInit: Bad Interface count", 95, 0);
    mgmtLogWarning("KB740: null pointer for sysName");
    mgmtLogTrace("STACK740: Total of %d address filter entries.", 3);
    mgmtPrintf("Unsupported DErovaza type %d\n", 206);
    EXPECT_EQ(skmgmt::logTexts(skmgmt::LogLevel::Error),
              std::vector<std::string>{" DeRovaza mgtInit: Bad Interface count -> Status = 95, Data status = 0"});
    EXPECT_EQ(skmgmt::logTexts(skmgmt::LogLevel::Print), std::vector<std::string>{"Unsupported DErovaza type 206\n"});
    // All four levels share one log in call order, each line with its level in front. The error
    // text begins with a blank of its own, hence two after "error:". The printed text brings its
    // own line break and gets no second one.
    EXPECT_EQ(skmgmt::hostLogText(),
              "error:  DeRovaza mgtInit: Bad Interface count -> Status = 95, Data status = 0\n"
              "warning: KB740: null pointer for sysName\n"
              "trace: STACK740: Total of 3 address filter entries.\n"
              "print: Unsupported DErovaza type 206\n");
    EXPECT_EQ(echoed.size(), 4u);
    skmgmt::setLogSink(nullptr);
}

} // namespace
} // namespace skmgmt_test
