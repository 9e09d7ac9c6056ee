// Loading the library: by bare name from the loading module's folder only, registering the grid class,
// and a module whose folder holds no widgetkit.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>
#include <win32_test.h>

#include <hostapi/ptgrid.h>
#include <widgetkit/driver.h>

namespace {

typedef HMODULE (*LoadWidgetkitFn)();
typedef HWND (*CreateGridDialogFn)(HWND owner);

// An unset variable gives an empty string, which SetUp turns into a failure before a test builds a
// path from it.
std::string binDir() {
    const char* dir = getenv("SK_BIN_DIR");
    return dir ? dir : "";
}

bool classRegistered() {
    WNDCLASSA wc;
    return GetClassInfoA(NULL, PT_GRIDCLASS, &wc) != FALSE;
}

// The probe module, loaded from a given path, freed at the end.
class Probe {
public:
    explicit Probe(const std::string& path) : module_(LoadLibraryA(path.c_str())) {}
    ~Probe() {
        if (module_)
            FreeLibrary(module_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool loaded() const { return module_ != NULL; }
    // The call goes through the probe's export so that the probe, not the test program, is the
    // loading module whose folder is searched. It needs loaded() to be true, and each successful
    // load has to be matched by a FreeLibrary.
    HMODULE loadWidgetkit() const {
        return reinterpret_cast<LoadWidgetkitFn>(reinterpret_cast<void*>(GetProcAddress(module_, "ProbeLoadWidgetkit")))();
    }
    HWND createGridDialog() const {
        return reinterpret_cast<CreateGridDialogFn>(
            reinterpret_cast<void*>(GetProcAddress(module_, "ProbeCreateGridDialog")))(NULL);
    }

private:
    HMODULE module_;
};

// A fresh folder holding a copy of the probe and nothing else; removed at the end.
class LonelyFolder {
public:
    LonelyFolder() {
        char pattern[] = "/tmp/widgetkit-probe-XXXXXX";
        // mkdtemp writes the chosen name into pattern itself, so the array holds the real path
        // afterwards.
        dir_ = mkdtemp(pattern) ? pattern : "";
        std::ifstream in(binDir() + "/widgetkit_probe.so", std::ios::binary);
        std::ofstream out(probePath(), std::ios::binary);
        // Both streams close when the constructor ends, so the copy is complete before anyone
        // loads it.
        out << in.rdbuf();
    }
    ~LonelyFolder() {
        // rmdir removes only an empty folder, so the copy has to go first.
        unlink(probePath().c_str());
        rmdir(dir_.c_str());
    }
    LonelyFolder(const LonelyFolder&) = delete;
    LonelyFolder& operator=(const LonelyFolder&) = delete;
    std::string probePath() const { return dir_ + "/widgetkit_probe.so"; }

private:
    std::string dir_;
};

// The current folder for a while: the one that holds widgetkit.so.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& dir) {
        // With a NULL buffer getcwd allocates the result, which is why it is freed once copied.
        char* old = getcwd(NULL, 0);
        old_ = old ? old : ".";
        free(old);
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~CurrentFolder() { EXPECT_EQ(chdir(old_.c_str()), 0); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string old_;
};

class Loading : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(binDir().empty()) << "SK_BIN_DIR"; }
    void TearDown() override { win32test::Reset(); }
};

TEST_F(Loading, LoadRegistersTheClassAndFreeRemovesIt) {
    // A registration left by an earlier test would make the later checks meaningless, so the test
    // stops here if the class exists.
    ASSERT_FALSE(classRegistered());
    Probe probe(binDir() + "/widgetkit_probe.so");
    ASSERT_TRUE(probe.loaded());
    HMODULE widgetkit = probe.loadWidgetkit();
    ASSERT_NE(widgetkit, nullptr);
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(NULL, PT_GRIDCLASS, &wc));
    EXPECT_STREQ(wc.lpszClassName, "widgetkit");

    HWND dialog = probe.createGridDialog();
    ASSERT_NE(dialog, nullptr);
    HWND grid = GetDlgItem(dialog, 1025);
    EXPECT_TRUE(wktest::IsGrid(grid));
    EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 0);
    // The dialog's grid is a window of the library's class, so it is destroyed before the library
    // is freed.
    DestroyWindow(dialog);

    FreeLibrary(widgetkit);
    EXPECT_FALSE(classRegistered());
}

TEST_F(Loading, ModuleWithoutWidgetkitBesideItFailsToLoadItAndToMakeGridDialogs) {
    LonelyFolder folder;
    // widgetkit.so sits in the current folder, which a bare name never searches.
    CurrentFolder current(binDir());
    // Declared last and so destroyed first: the probe is unloaded before the current folder is
    // restored and its file deleted.
    Probe probe(folder.probePath());
    ASSERT_TRUE(probe.loaded());
    EXPECT_EQ(probe.loadWidgetkit(), nullptr);
    EXPECT_FALSE(classRegistered());
    // The dialog contains a grid, and without the registered class its creation fails as a whole.
    EXPECT_EQ(probe.createGridDialog(), nullptr);
}

// Loads are counted: after two loads the first free leaves the class registered and the second
// removes it. Both loads give the same handle, so it does not matter which is freed first.
TEST_F(Loading, TwoLoadsShareOneRegistrationUntilTheLastFree) {
    Probe probe(binDir() + "/widgetkit_probe.so");
    HMODULE first = probe.loadWidgetkit();
    HMODULE second = probe.loadWidgetkit();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    FreeLibrary(second);
    EXPECT_TRUE(classRegistered());
    FreeLibrary(first);
    EXPECT_FALSE(classRegistered());
}

} // namespace
