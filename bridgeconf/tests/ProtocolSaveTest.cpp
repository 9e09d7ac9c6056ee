// Save to File of the Protocol Filters view: the question about unapplied changes, the save dialog, and
// the file written from what the grids show.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <widgetkit/driver.h>
#include <win32_test.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

// Opened in binary so a comparison sees line ends and every other byte as written. A path that
// can't be opened reads as "", the same as an empty file, so tests for a file's absence use
// access() instead.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file name of this test's own, removed again.
struct TempPath {
    // The process id keeps parallel runs apart, but tests in one process share the name, so the
    // destructor must remove the file before the next test checks for its absence.
    std::string path = std::string(P_tmpdir) + "/bridgeconf_prot_" + std::to_string(getpid()) + ".lis";
    ~TempPath() { unlink(path.c_str()); }
};

// The save dialog answered with a path (or cancelled with nullopt); what it was asked is kept.
struct SaveAnswer {
    explicit SaveAnswer(std::optional<std::string> path) {
        // The path is captured by value because the hook outlives the constructor's argument. Each
        // dialog gets the same answer until another SaveAnswer replaces the hook.
        win32test::SetFileDialogHook([path](const win32test::FileDialogRecord&) { return path; });
    }
    ~SaveAnswer() { win32test::SetFileDialogHook(nullptr); }
};

class ProtocolSave : public ProtocolHost {
protected:
    void SetUp() override {
        ProtocolHost::SetUp();
        ProtocolBridge bridge;
        bridge.ports = 4;
        bridge.defaults[0] = {2, 1, 1, 1};
        bridge.defaults[2] = {1, 2, 1, 2};
        bridge.maximum = 256;
        // One entry of each kind, so the written list covers values of two, one and five octets.
        bridge.filters = {{1, "08-00", "A0", 6}, {2, "42", "FF", 1}, {3, "12-34-56-78-9A", "00", 1}};
        StartAgent(bridge);
        ASSERT_NE(OpenProtocols(), nullptr);
    }
    TempPath file;
};

TEST_F(ProtocolSave, WritesTheGridsAsTheGoldenList) {
    // The golden list's rows: the three loaded entries and one added and not yet given a value; the
    // question about it is answered Yes.
    ASSERT_TRUE(ClickToolbar(1005));
    wktest::CloseEditor(list);
    Answer({IDYES});
    SaveAnswer answer(file.path);
    ASSERT_TRUE(ClickToolbar(1012));

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Filter data has been changed without being applied.  Save anyway?"});
    // ASSERT, because the next line takes a reference to element 0.
    ASSERT_EQ(win32test::FileDialogs().size(), 1u);
    const win32test::FileDialogRecord& dialog = win32test::FileDialogs()[0];
    EXPECT_EQ(dialog.initialFile, "prot_flt.lis");
    EXPECT_EQ(dialog.defaultExt, "lis");
    ASSERT_EQ(dialog.filters.size(), 2u);
    EXPECT_EQ(dialog.filters[0].first, "Filter Lists (*.lis)");
    EXPECT_EQ(dialog.filters[1].second, "*.*");

    const char* source = getenv("SK_SOURCE_DIR");
    EXPECT_EQ(ReadFile(file.path),
              ReadFile(std::string(source ? source : ".") + "/bridgeconf/tests/golden/prot_flt.lis"));
}

TEST_F(ProtocolSave, NoToTheQuestionOrACancelledDialogWritesNothing) {
    // This click makes the unapplied change that brings up the question.
    ASSERT_TRUE(wktest::ClickCell(defaults, 0, 1));
    Answer({IDNO});
    SaveAnswer answer(file.path);
    ASSERT_TRUE(ClickToolbar(1012));
    EXPECT_TRUE(win32test::FileDialogs().empty());

    SaveAnswer cancel(std::nullopt);
    Answer({IDYES});
    ASSERT_TRUE(ClickToolbar(1012));
    // The count covers both clicks: No stopped the first before its dialog, so the one record is
    // from the cancelled second.
    EXPECT_EQ(win32test::FileDialogs().size(), 1u);
    EXPECT_NE(access(file.path.c_str(), F_OK), 0);
}

TEST_F(ProtocolSave, AnUnwritablePathIsReportedAndLeavesNoFile) {
    // The directory in this path doesn't exist, so opening fails. Nothing was edited, so no
    // question comes first and the error is the only message box.
    std::string path = file.path + ".missing/prot_flt.lis";
    SaveAnswer answer(path);
    ASSERT_TRUE(ClickToolbar(1012));
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Unable to open " + path);
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

using ProtocolLongList = ProtocolHost;

TEST_F(ProtocolLongList, ShowsAndListsEveryEntryOfATableLongerThan4096) {
    ProtocolBridge bridge;
    bridge.ports = 4;
    bridge.maximum = 8192;
    for (int n = 0; n < 4100; ++n) {
        char value[6];
        // The high octet starts at 10 and rises every 256 entries, giving distinct, ascending
        // values: n = 0 is 10-00, and n = 4099 is 10 + 10 hex and 03, the 20-03 looked for below.
        snprintf(value, sizeof value, "%02X-%02X", 0x10 + (n >> 8), n & 0xFF);
        bridge.filters.push_back({1, value, "80", 1});
    }
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    ASSERT_EQ(Rows(list), 4100);

    TempPath file;
    SaveAnswer answer(file.path);
    ASSERT_TRUE(ClickToolbar(1012));
    std::string written = ReadFile(file.path);
    size_t entries = 0;
    // The leading newline counts only entries that start a line.
    for (size_t at = written.find("\nENET:"); at != std::string::npos; at = written.find("\nENET:", at + 1)) ++entries;
    EXPECT_EQ(entries, 4100u);
    EXPECT_NE(written.find(" 20-03 "), std::string::npos); // the last
    EXPECT_NE(written.find("\n! Number of listed filter entries: 4100"), std::string::npos);
}

} // namespace
} // namespace bridgetest
