// portconsole.so loaded into the stand-in Stellwark with the sample stack: descriptors, the chassis
// layout, option slots by card type, and the DErovaza LEDs read from the agents.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <stellwark/Host.h>

namespace {

// SK_SOURCE_DIR must be set, since a std::string cannot be built from the null pointer getenv
// returns for a missing variable.
std::string sample(const char* name) { return std::string(getenv("SK_SOURCE_DIR")) + "/portconsole/samples/" + name; }

// portconsole alone in the host on one chassis file, started once for a suite (the host keeps a plug-in's
// module-type registrations for the whole process).
struct SuiteHost {
    std::ostringstream out, err;
    // Declared after the two streams because members are built in order of declaration and
    // destroyed in reverse, so the streams outlive the host that was given them.
    stellwark::Host host{out, err};
    explicit SuiteHost(const std::string& chassisFile) {
        stellwark::HostOptions options;
        options.pluginDir = getenv("SK_BIN_DIR");
        options.plugins = {"portconsole"};
        options.pluginsRequired = true;
        options.chassisFile = chassisFile;
        host.start(options);
    }
    ~SuiteHost() { host.shutdown(); }
    // A place that was never set reads as 0. The EXPECT_NE(..., 0u) checks below therefore mean
    // that some colour arrived, whichever it was.
    uint32_t led(int slot, int placeId) {
        auto& leds = host.database()->panel().leds;
        auto it = leds.find({slot, placeId});
        return it == leds.end() ? 0 : it->second;
    }
};

// 1. The host starts with portconsole alone on the sample stack, once for the suite; 2. each test reads
// what it was given.
class PortconsoleInHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new SuiteHost(sample("stack.toml"));
        host = &suite->host;
    }
    static void TearDownTestSuite() { delete suite; }
    // The host was asked for one plug-in, so it is the first entry; at() throws instead of reading
    // past an empty list.
    stellwark::LoadedPlugin& plugin() { return *host->plugins().at(0); }
    // The plug-in's result and its answer are separate: the return value says whether the message
    // was handled, and the data goes through the pointer carried in lParam.
    int message(UINT msg, WPARAM wParam, uintptr_t* answer) {
        return plugin().message(&plugin().ctx->pub, msg, wParam, (LPARAM)answer);
    }
    uint32_t led(int slot, int placeId) { return suite->led(slot, placeId); }
    static SuiteHost* suite;
    static stellwark::Host* host;
};

SuiteHost* PortconsoleInHost::suite;
stellwark::Host* PortconsoleInHost::host;

TEST_F(PortconsoleInHost, StartsAndDescribesEveryUnit) {
    EXPECT_EQ(plugin().initResult, 1);
    EXPECT_NE(plugin().ctx->pub.moduleTypes, nullptr);
    for (int slot = 1; slot <= 8; ++slot) EXPECT_NE(host->moduleDescriptor(slot), nullptr) << slot;
    EXPECT_EQ(host->moduleDescriptor(6)->variant, 0u) << "the EX stands upright";
    EXPECT_STREQ(static_cast<const char*>(host->moduleDescriptor(4)->defaultView), "Switch Summary - TZ740EA");
}

TEST_F(PortconsoleInHost, ResourcesComeFromThePluginsModule) {
    char text[64] = "";
    // LoadStringA returns the number of characters copied and 0 for a missing string, so the count
    // is checked before the text.
    EXPECT_GT(LoadStringA(plugin().module, 5000, text, sizeof text), 0);
    EXPECT_STREQ(text, "Switch 26EX");
    EXPECT_GT(LoadStringA(plugin().module, 5001, text, sizeof text), 0);
    EXPECT_STREQ(text, "Hub 38T");
    EXPECT_NE(LoadIconA(plugin().module, MAKEINTRESOURCEA(100)), nullptr);
}

TEST_F(PortconsoleInHost, StackChassisHasARowPerUnit) {
    uintptr_t answer = 0;
    ASSERT_EQ(message(DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, &answer), 1);
    // The answer word holds the address of a descriptor. Its nested rows have no count and end at
    // the row whose image is CV_PIC_END, which is the loop's only bound.
    const CV_PICPLACE* rows = reinterpret_cast<const CV_CHASSISDESC*>(answer)->picture[0].nested;
    int n = 0;
    while ((uintptr_t)rows[n].image != CV_PIC_END) ++n;
    EXPECT_EQ(n, 8);
    EXPECT_EQ(message(DLLMSG_GETUNITCOUNT, 0, &answer), 1);
    EXPECT_EQ(answer, 8u);
}

TEST_F(PortconsoleInHost, OptionPortsGetTheirCardTypesFromTheAgents) {
    stellwark::HostDatabase* db = host->database();
    EXPECT_EQ(db->cardType(4, 13), 4u) << "EA: ATM duplex connector";
    EXPECT_EQ(db->cardType(5, 13), 1u) << "EF: FDDI PMD 2";
    EXPECT_EQ(db->cardType(5, 14), 8u) << "EF: FDDI PMD 7";
    EXPECT_EQ(db->cardType(6, 13), 4u) << "EX: jack 8";
    EXPECT_EQ(db->cardType(6, 14), 19u) << "EX: jack 2";
    const uint32_t xx[] = {4, 19, 4, 19};
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(db->cardType(8, p), xx[p - 1]) << "XX port " << p;
}

TEST_F(PortconsoleInHost, LedsComeFromTheLedTables) {
    // Module LED 1 steady code 2, LED 3 changing code 3, LED 4 off, LED 5 steady 4.
    for (int slot : {4, 5, 6, 7, 8}) {
        // Module LED n has place 99 + n, so LEDs 1, 3, 4 and 5 are places 100, 102, 103 and 104.
        EXPECT_EQ(led(slot, 100), 24u) << slot;
        EXPECT_EQ(led(slot, 102), 27u) << slot;
        EXPECT_EQ(led(slot, 103), 25u) << slot;
        EXPECT_EQ(led(slot, 104), 22u) << slot;
    }
    EXPECT_NE(led(7, CV_LEDID_PORT(2, 24)), 0u) << "the EE's last port, from entry 54";
    EXPECT_NE(led(8, CV_LEDID_PORT(4, 4)), 0u) << "the XX's last option LED";
    EXPECT_GT(host->database()->panel().redraws[4], 0);
}

// The same stack with every answer in parts of two rows: the front panels read as from whole answers.
class PanelsInParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string text;
        {
            std::ifstream in(sample("stack.toml"));
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        // The opening quote is part of the search text, so only a quoted value that starts with
        // agents/ matches. The replacement begins one character later and keeps the quote. An
        // inserted path has a slash before its own agents/, so it is not found again.
        const std::string agents = "\"agents/";
        for (size_t at = text.find(agents); at != std::string::npos; at = text.find(agents, at + 1))
            text.replace(at + 1, agents.size() - 1, sample("agents/"));
        // The new key goes directly under the header so that it belongs to the [chassis] table.
        // The header must be present, as replace throws when find gives npos.
        text.replace(text.find("[chassis]"), 9, "[chassis]\npart_rows = 2");
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/pc-parts-XXXXXX";
        dir = mkdtemp(tmpl);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the host reads it on the next line.
        std::ofstream(dir + "/stack.toml") << text;
        suite = new SuiteHost(dir + "/stack.toml");
        host = &suite->host;
    }
    // The host goes first, while its chassis file still exists; then the file is removed, because
    // rmdir takes only an empty directory.
    static void TearDownTestSuite() {
        delete suite;
        remove((dir + "/stack.toml").c_str());
        rmdir(dir.c_str());
    }
    uint32_t led(int slot, int placeId) { return suite->led(slot, placeId); }
    static SuiteHost* suite;
    static stellwark::Host* host;
    static std::string dir;
};

SuiteHost* PanelsInParts::suite;
stellwark::Host* PanelsInParts::host;
std::string PanelsInParts::dir;

TEST_F(PanelsInParts, CardTypesAndLedsAsFromWholeAnswers) {
    stellwark::HostDatabase* db = host->database();
    EXPECT_EQ(db->cardType(5, 13), 1u);
    EXPECT_EQ(db->cardType(5, 14), 8u);
    const uint32_t xx[] = {4, 19, 4, 19};
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(db->cardType(8, p), xx[p - 1]) << "XX port " << p;
    for (int slot : {4, 5, 6, 7, 8}) {
        EXPECT_EQ(led(slot, 100), 24u) << slot;
        EXPECT_EQ(led(slot, 102), 27u) << slot;
    }
    // Entry 54 lies far beyond the first part of two rows, so this LED is set only if later parts
    // are gathered with the earlier ones.
    EXPECT_NE(led(7, CV_LEDID_PORT(2, 24)), 0u) << "the EE's last port, from entry 54";
    auto& redraws = host->database()->panel().redraws;
    EXPECT_GT(redraws[4], 0);
    EXPECT_EQ(redraws[8], redraws[4]) << "the XX's four interfaces come in two parts and redraw as the EA's one";
}

} // namespace
