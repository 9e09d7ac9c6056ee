// The sample bridge of bridgeconf/samples, run by the host program as an operator would open it.
#include <stdlib.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <win32_test.h>

#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/Host.h>

namespace {

class SampleBridge : public ::testing::Test {
protected:
    void TearDown() override {
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    }
    int Run(std::string& out, std::string& err) {
        std::string chassis = std::string(getenv("SK_SOURCE_DIR")) + "/bridgeconf/samples/filters.toml";
        const char* argv[] = {"stellwark", "--plugin-dir", getenv("SK_BIN_DIR"), "--plugin", "bridgeconf",
                              "--chassis",  chassis.c_str(), "--view", "DERovaza Address Filter", "--slot", "1"};
        std::ostringstream outStream, errStream;
        int code = stellwark::runProgram(int(sizeof argv / sizeof argv[0]), argv, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }
};

TEST_F(SampleBridge, OpensTheAddressFiltersViewWithEveryEntryOfItsAgent) {
    std::string out, err;
    ASSERT_EQ(Run(out, err), 0) << err;
    EXPECT_NE(out.find("View bridgeconf 200 for slot 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"lab-bridge-1\""), std::string::npos);
    EXPECT_NE(out.find("rows=22 "), std::string::npos);            // row 0 and 21 filters
    EXPECT_NE(out.find("text \"09-00-2b-01-00-01\""), std::string::npos); // the last reserved address
    EXPECT_NE(out.find("text \"11\""), std::string::npos);              // a learned port
    EXPECT_EQ(out.find("lab-bridge-secret"), std::string::npos);        // the community is never shown
}

// Get answers in parts of a few rows read the same as whole ones.
class SampleBridgeInParts : public SampleBridge, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SampleBridgeInParts, ShowsEveryEntryOfItsAgent) {
    skmgmt::setPartRows(GetParam());
    std::string out, err;
    ASSERT_EQ(Run(out, err), 0) << err;
    EXPECT_NE(out.find("rows=22 "), std::string::npos) << out; // row 0 and 21 filters
    EXPECT_NE(out.find("text \"09-00-2b-01-00-01\""), std::string::npos);
    EXPECT_NE(out.find("text \"11\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(PartRows, SampleBridgeInParts, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

} // namespace
