// The protocol-filter sample bridge of bridgeconf/samples, run by the host program as an operator would
// open it.
#include <stdlib.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <win32_test.h>

#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/Host.h>

namespace {

// Runs the host program in-process on the sample chassis and checks the text it prints for the
// protocol filter view: the grids' sizes, one known entry, and that the community string is
// absent. The GUI, management and window layers keep global state, so an object declared first in
// the test resets them in its destructor, even when an assertion returns early.
struct CleanHost {
    ~CleanHost() {
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    }
};

// Get answers whole (0) and in parts of one or two rows read the same.
class ProtocolSample : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ProtocolSample, OpensTheProtocolFiltersViewWithEveryEntryOfItsAgent) {
    CleanHost clean;
    skmgmt::setPartRows(GetParam());
    std::string chassis = std::string(getenv("SK_SOURCE_DIR")) + "/bridgeconf/samples/protocols.toml";
    const char* argv[] = {"stellwark", "--plugin-dir", getenv("SK_BIN_DIR"), "--plugin", "bridgeconf",
                          "--chassis",  chassis.c_str(), "--view", "DERovaza Protocol Filter", "--slot", "1"};
    std::ostringstream out, err;
    ASSERT_EQ(stellwark::runProgram(int(sizeof argv / sizeof argv[0]), argv, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("View bridgeconf 201 for slot 1"), std::string::npos) << text;
    EXPECT_NE(text.find("widgetkit id=1029 columns=17 fixed=1 header=2 rows=3"), std::string::npos);
    EXPECT_NE(text.find("widgetkit id=1027 columns=20 fixed=2 header=2 rows=8"), std::string::npos);
    EXPECT_NE(text.find("text \" 08-00-2B-60-01 | DErovaza: maintenance dump/load\""), std::string::npos);
    EXPECT_EQ(text.find("lab-protocols-secret"), std::string::npos); // the community is never shown
}

INSTANTIATE_TEST_SUITE_P(PartRows, ProtocolSample, ::testing::Values(0u, 1u, 2u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

} // namespace
