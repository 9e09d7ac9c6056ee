// The sample port bridge of bridgeconf/samples, run by the host program with its script: the SONET
// port's view, its "Sonet Info" button and a refresh.
#include <stdlib.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <win32_test.h>

#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/Host.h>

namespace {

class PortInfoSample : public ::testing::Test {
protected:
    void TearDown() override {
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    }
    int Run(std::string& out, std::string& err) {
        const std::string samples = std::string(getenv("SK_SOURCE_DIR")) + "/bridgeconf/samples/";
        const std::string chassis = samples + "portinfo.toml", script = samples + "portinfo.script";
        const char* argv[] = {"stellwark", "--plugin-dir", getenv("SK_BIN_DIR"), "--plugin", "bridgeconf",
                              "--chassis", chassis.c_str(), "--script", script.c_str()};
        std::ostringstream outStream, errStream;
        int code = stellwark::runProgram(int(sizeof argv / sizeof argv[0]), argv, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }
};

TEST_F(PortInfoSample, OpensTheSonetPortAndItsHostView) {
    std::string out, err;
    ASSERT_EQ(Run(out, err), 0) << err;
    EXPECT_NE(out.find("View bridgeconf 202 for slot 1 port 3"), std::string::npos) << out;
    EXPECT_NE(out.find("Static id=1041 \"08-00-2b-16-33-04\""), std::string::npos) << out;
    EXPECT_NE(out.find("Button id=1011 \"Sonet Info\" 394,398 60x23\n"), std::string::npos) << out; // shown
    EXPECT_NE(out.find("\"SONET\" for slot 1 port 3"), std::string::npos) << out;
    EXPECT_NE(out.find("6 get, 0 getnext, 0 getbulk, 0 set"), std::string::npos) << out; // read twice, nothing set
    EXPECT_EQ(out.find("lab-port-secret"), std::string::npos); // the community is never shown
}

} // namespace
