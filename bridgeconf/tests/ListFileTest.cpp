// Save to File: the address list "addr_flt.lis" byte for byte, the question about unapplied changes, the
// save dialog, and files that cannot be opened or written whole.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <widgetkit/driver.h>
#include <win32_test.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they were written. A file that cannot be opened gives an
    // empty text, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A fresh folder, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // holds the folder's real name afterwards.
        char pattern[] = "/tmp/bridgeconf-list-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
    }
    ~TempFolder() {
        // rmdir removes only an empty folder, so the list goes first; unlink simply fails when no
        // list was written. A test that saves under another name has to remove that file itself.
        unlink(Path("addr_flt.lis").c_str());
        rmdir(dir_.c_str());
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// Files may grow to `bytes` only, for as long as the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error instead, so this must be done before the limit is set.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays, since an unprivileged process
        // could not raise it again in the destructor.
        struct rlimit limit = {bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the signal is still ignored while the limit is in force.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_;
    void (*oldHandler_)(int);
};

class SaveToFile : public BridgeHost {
protected:
    // Only fills in the bridge; no agent runs until Start(), so a test can still change modes or
    // filters before that.
    void SetUp() override {
        BridgeHost::SetUp();
        bridge.ports = 4;
        bridge.modes = {1, 2, 1, 2};
        bridge.filters = {Filter("00-00-0c-11-22-33", "F0"), Filter("01-00-5e-00-00-01", "A0", 8),
                          Filter("01-80-c2-00-00-0e", "40", 3)};
    }
    void Start() {
        StartAgent(bridge);
        ASSERT_NE(Open(), nullptr);
    }
    // The save dialog answers path ("" cancels); then Save to File.
    void Save(const std::string& path) {
        // The hook holds its own copy of the path and stays set until the next Save replaces it.
        // It must be in place before the click that opens the dialog.
        win32test::SetFileDialogHook([path](const win32test::FileDialogRecord&) -> std::optional<std::string> {
            if (path.empty()) return std::nullopt;
            return path;
        });
        ASSERT_TRUE(ClickToolbar(1012));
    }

    Bridge bridge;
    TempFolder folder;
};

TEST_F(SaveToFile, WritesTheGridAsTheGoldenList) {
    Start();
    // An unapplied new row, filtered on port 4: saved as the grid shows it, after the question.
    ASSERT_TRUE(ClickToolbar(1005));
    // The three filters and one further row take rows 0 to 3, which makes the new row number 4.
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "01-80-c2-00-00-10"), 1);
    ASSERT_TRUE(wktest::ClickCell(grid, 4, 6));
    Save(folder.Path("addr_flt.lis"));

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Filter data has been changed without being applied.  Save anyway?"});
    std::string written = ReadFile(folder.Path("addr_flt.lis"));
    // The golden path is relative, so the test has to run in the folder that holds "golden".
    EXPECT_EQ(written, ReadFile("golden/addr_flt.lis"));
    // The community the agent was started with must not get into the saved list.
    EXPECT_EQ(written.find("s3cret"), std::string::npos);
}

TEST_F(SaveToFile, ListsEveryEntryOfATableLongerThan4096) {
    bridge.filters.clear();
    for (int n = 0; n < 4100; ++n) {
        char address[18];
        snprintf(address, sizeof address, "01-00-5e-00-%02x-%02x", (n >> 8) & 0xFF, n & 0xFF);
        bridge.filters.push_back(Filter(address, "80"));
    }
    Start();
    ASSERT_EQ(Rows(), 4101);
    Save(folder.Path("addr_flt.lis"));

    std::string written = ReadFile(folder.Path("addr_flt.lis"));
    EXPECT_NE(written.find("\n01-00-5e-00-00-00 "), std::string::npos);
    EXPECT_NE(written.find("\n01-00-5e-00-10-03 "), std::string::npos); // entry 4100
    EXPECT_NE(written.find("\n! Number of listed filter entries: 4100"), std::string::npos);
}

TEST_F(SaveToFile, AsksForTheFileAsTheListDialog) {
    Start();
    Save("");
    // A cancelled dialog is recorded too, so its settings can be checked without writing a file.
    ASSERT_EQ(win32test::FileDialogs().size(), 1u);
    const win32test::FileDialogRecord& dialog = win32test::FileDialogs()[0];
    EXPECT_EQ(dialog.owner, window);
    EXPECT_EQ(dialog.initialFile, "addr_flt.lis");
    EXPECT_EQ(dialog.defaultExt, "lis");
    EXPECT_EQ(dialog.filters, (std::vector<std::pair<std::string, std::string>>{{"Filter Lists (*.lis)", "*.lis"},
                                                                                 {"All Files (*.*)", "*.*"}}));
    const DWORD flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES;
    // Compares just the required flags; the dialog may set others as well.
    EXPECT_EQ(dialog.flags & flags, flags);
    EXPECT_TRUE(BoxTexts().empty()); // nothing changed, nothing asked
}

TEST_F(SaveToFile, ListsNoPortForAnEmptyGridWithoutManualPorts) {
    bridge.modes = {2, 2, 2, 2};
    bridge.filters.clear();
    Start();
    Save(folder.Path("addr_flt.lis"));
    std::string written = ReadFile(folder.Path("addr_flt.lis"));
    // The line breaks on both sides pin whole lines, and the "!" line must follow directly.
    EXPECT_NE(written.find("\n<unspecified>:            <No port filters>\n!\n"), std::string::npos);
    EXPECT_NE(written.find("\n!\n! Number of listed filter entries: 0\n"), std::string::npos);
}

TEST_F(SaveToFile, CancelledOrNotWantedWritesNothing) {
    Start();
    Save("");
    EXPECT_FALSE(Exists(folder.Path("addr_flt.lis")));

    ASSERT_TRUE(wktest::ClickCell(grid, 0, 3)); // a change not applied
    Answer({IDNO});
    Save(folder.Path("addr_flt.lis"));
    // The first Save got as far as the dialog; in the second the No came before it, so the count
    // stays at 1.
    EXPECT_EQ(win32test::FileDialogs().size(), 1u); // only the first
    EXPECT_FALSE(Exists(folder.Path("addr_flt.lis")));
}

TEST_F(SaveToFile, AFileThatCannotBeOpenedIsReported) {
    Start();
    // The folder "missing" is never made, so opening the file fails although the temporary folder
    // exists.
    std::string path = folder.Path("missing/addr_flt.lis");
    Save(path);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Unable to open " + path);
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_FALSE(Exists(path));
}

TEST_F(SaveToFile, AFileThatCannotBeWrittenWholeIsReportedAndRemoved) {
    Start();
    {
        // The list is longer than 200 bytes, so the file opens but cannot be completed. The limit
        // holds for the whole process, so the block ends it before the checks, which may write
        // output of their own.
        FileSizeLimit limit(200);
        Save(folder.Path("addr_flt.lis"));
    }
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    // A failed write is expected to give the same text as a failed open.
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Unable to open " + folder.Path("addr_flt.lis"));
    EXPECT_FALSE(Exists(folder.Path("addr_flt.lis")));
}

} // namespace
} // namespace bridgetest
