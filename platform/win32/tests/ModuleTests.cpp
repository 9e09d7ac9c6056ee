// Libraries: loading by bare name from the caller's folder only, the entry's attach and detach, a refused
// attach, the module's resources and classes, and the name mapping.
#include <gmock/gmock.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "TestSupport.h"
#include "modules/Observer.h"

namespace fs = std::filesystem;

namespace {

using SelfFn = HINSTANCE (*)();
using LoadFn = HMODULE (*)(const char*);

// Asks for the program's own path with a null module and drops the file name. The expected paths
// in the tests below are built on it.
std::string ProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    return fs::path(path).parent_path().string();
}

// Picks one module's entry reasons out of the shared call log in the order they came, so a test
// can compare the whole attach and detach history at once.
std::vector<DWORD> ReasonsOf(const std::string& module)
{
    std::vector<DWORD> out;
    for (const EntryCall& c : EntryCalls())
        if (c.module == module)
            out.push_back(c.reason);
    return out;
}

// The log of entry calls is shared by the tests in this process, so it is cleared before each one.
// A derived fixture with its own SetUp has to call this one, or its counts would include earlier
// tests.
class ModuleTest : public w32t::Win32Test {
protected:
    void SetUp() override { EntryCalls().clear(); }
};

TEST_F(ModuleTest, ABareNameLoadsFromTheCallersFolderAndAttachesOnce)
{
    // The name asks for a .dll, while the file that is found ends in .so, as the path check below
    // shows.
    HMODULE h = LoadLibraryA("win32_testmod_good.dll");
    ASSERT_NE(h, nullptr) << GetLastError();
    ASSERT_EQ(EntryCalls().size(), 1u);
    EXPECT_EQ(EntryCalls()[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    EXPECT_EQ(EntryCalls()[0].instance, h);
    auto self = reinterpret_cast<SelfFn>(GetProcAddress(h, "TestModuleSelf"));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self(), h);
    // The lookup among loaded modules ignores case.
    EXPECT_EQ(GetModuleHandleA("WIN32_TESTMOD_GOOD.DLL"), h);
    char path[MAX_PATH];
    GetModuleFileNameA(h, path, sizeof path);
    EXPECT_EQ(std::string(path), ProgramFolder() + "/win32_testmod_good.so");
    char text[32];
    EXPECT_GT(LoadStringA(h, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "good module");
    WNDCLASSA wc;
    EXPECT_TRUE(GetClassInfoA(h, "W32TestModuleClass", &wc));

    EXPECT_EQ(LoadLibraryA("win32_testmod_good"), h);  // a second reference, no second attach
    EXPECT_TRUE(FreeLibrary(h));
    // Two loads and one free leave one reference, so the module has still seen only its attach.
    EXPECT_EQ(ReasonsOf("good"), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    // The last reference goes here, and only now does the entry get its detach, with the same
    // instance as at the attach.
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(ReasonsOf("good"), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(EntryCalls().back().instance, h);
    // Unloaded: its handle, resources and classes are gone with it.
    EXPECT_EQ(GetModuleHandleA("win32_testmod_good.dll"), nullptr);
    // From here on h is a stale value, used only to show that lookups through it fail.
    EXPECT_EQ(LoadStringA(h, 1, text, sizeof text), 0);
    EXPECT_FALSE(GetClassInfoA(h, "W32TestModuleClass", &wc));
    EXPECT_FALSE(FreeLibrary(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ModuleTest, AnEntryAnsweringFalseFailsTheLoadWithoutDetach)
{
    // Cleared first, so the code read below must have been set by this load.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("win32_testmod_failing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // The entry ran once and refused. It gets no detach call, so a module must undo its own
    // partial setup before it answers FALSE.
    EXPECT_EQ(ReasonsOf("failing"), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    EXPECT_EQ(GetModuleHandleA("win32_testmod_failing.dll"), nullptr);
}

TEST_F(ModuleTest, LibrariesThatAreNotThereAnswerNull)
{
    EXPECT_EQ(LoadLibraryA("no_such_library.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1000)));
}

TEST_F(ModuleTest, ALibraryMadeAbsentDoesNotLoadUntilTheListEnds)
{
    win32test::SetAbsentLibraries({"WIN32_TESTMOD_GOOD.DLL"});
    for (const char* name : {"win32_testmod_good.dll", "win32_testmod_good", "win32_testmod_good.so"}) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << name;
    }
    EXPECT_TRUE(ReasonsOf("good").empty());
    win32test::SetAbsentLibraries({});
    HMODULE h = LoadLibraryA("win32_testmod_good.dll");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(FreeLibrary(h));
}

// A folder elsewhere with two copies of the good module: "elsewhere" and its neighbour.
class ForeignFolder : public ModuleTest {
protected:
    fs::path folder;
    // Where the test started. SetUp moves the whole process into the temporary folder, and
    // TearDown must be able to go back.
    char previousCwd[PATH_MAX] = "";
    void SetUp() override
    {
        ModuleTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("w32modules." + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::path good = fs::path(ProgramFolder()) / "win32_testmod_good.so";
        // The copies get names that do not exist beside the program, so a bare-name load can only
        // succeed from this folder. Overwriting copes with files left by an interrupted run.
        fs::copy_file(good, folder / "win32_testmod_elsewhere.so", fs::copy_options::overwrite_existing);
        fs::copy_file(good, folder / "win32_testmod_neighbour.so", fs::copy_options::overwrite_existing);
        ASSERT_NE(getcwd(previousCwd, sizeof previousCwd), nullptr);
        // Makes the folder current on purpose: the files are then there for any search that
        // wrongly looks in the current folder.
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted, so later tests do not run in a folder that is
        // gone.
        EXPECT_EQ(chdir(previousCwd), 0);
        fs::remove_all(folder);
        ModuleTest::TearDown();
    }
};

TEST_F(ForeignFolder, NeverFromTheCurrentFolderButByFullPath)
{
    EXPECT_EQ(LoadLibraryA("win32_testmod_elsewhere.dll"), nullptr);
    // A leading "./" does not bring the current folder back into the search either.
    EXPECT_EQ(LoadLibraryA("./win32_testmod_elsewhere.dll"), nullptr);
    // A full path is used as given apart from the extension, so this .dll name reaches the .so
    // copy.
    HMODULE h = LoadLibraryA((folder / "win32_testmod_elsewhere.dll").c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(FreeLibrary(h));
}

TEST_F(ForeignFolder, AModuleLoadsByBareNameFromItsOwnFolder)
{
    HMODULE elsewhere = LoadLibraryA((folder / "win32_testmod_elsewhere.so").c_str());
    ASSERT_NE(elsewhere, nullptr);
    // This function loads a library from inside the module, which makes the temporary folder the
    // caller's folder instead of the program's.
    auto load = reinterpret_cast<LoadFn>(GetProcAddress(elsewhere, "TestModuleLoad"));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load("win32_testmod_good.dll"), nullptr);  // not in that folder
    HMODULE neighbour = load("win32_testmod_neighbour.dll");
    ASSERT_NE(neighbour, nullptr);
    char path[MAX_PATH];
    GetModuleFileNameA(neighbour, path, sizeof path);
    // The temporary path may run through a symbolic link, so the folder is resolved before the
    // comparison.
    EXPECT_EQ(fs::path(path), fs::canonical(folder) / "win32_testmod_neighbour.so");
    // Names the caller explicitly and gets the same handle as load did, which adds a second
    // reference.
    EXPECT_EQ(win32::LoadLibraryFrom(elsewhere, "win32_testmod_neighbour.dll"), neighbour);
    EXPECT_EQ(LoadLibraryA("win32_testmod_neighbour.dll"), nullptr);  // not beside the program
    // Freed twice, once for load and once for LoadLibraryFrom.
    EXPECT_TRUE(FreeLibrary(neighbour));
    EXPECT_TRUE(FreeLibrary(neighbour));
    EXPECT_TRUE(FreeLibrary(elsewhere));
    std::vector<HINSTANCE> attached;
    for (const EntryCall& c : EntryCalls())
        if (c.reason == DLL_PROCESS_ATTACH)
            attached.push_back(c.instance);
    // Three loads succeeded but only two modules attached, in load order. The failed loads left no
    // attach call at all.
    EXPECT_EQ(attached, (std::vector<HINSTANCE>{elsewhere, neighbour}));
}

TEST_F(ModuleTest, GetProcAddressFindsNamesOnly)
{
    HMODULE h = LoadLibraryA("win32_testmod_good.dll");
    ASSERT_NE(h, nullptr);
    // An ordinal, passed as a small number in place of the name pointer, is not looked up.
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(h, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(nullptr, "TestModuleSelf"), nullptr);
    FreeLibrary(h);
}

// One row of the mapping table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct NameCase {
    const char* name;
    const char* fileName;
    const char* expected;  // "<dir>" stands for the program's folder
};

class LibraryNameMapping : public ModuleTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LibraryNameMapping, MapsWin32NamesToTheBuildsFiles)
{
    char path[MAX_PATH];
    win32::MapLibraryName(GetModuleHandleA(nullptr), GetParam().fileName, path, sizeof path);
    std::string expected = GetParam().expected;
    // The program's folder is known only at run time, so the marker is replaced here; 5 is its
    // length. Rows without the marker, the full path and the empty name, are compared as they
    // stand.
    size_t at = expected.find("<dir>");
    if (at != std::string::npos)
        expected.replace(at, 5, ProgramFolder());
    EXPECT_EQ(std::string(path), expected);
}

// The mapping swaps .dll for .so in any case and leaves the rest of the name as typed. A name
// without an extension gets .so, but a trailing dot says that none is wanted: "widgetkit." becomes
// "widgetkit". A name that is not a full path is put under the caller's folder, subfolders
// included.
INSTANTIATE_TEST_SUITE_P(
    Win32, LibraryNameMapping,
    ::testing::Values(NameCase{"DllBecomesSo", "widgetkit.dll", "<dir>/widgetkit.so"},
                      NameCase{"ExtensionCaseDoesNotMatter", "WIDGETKIT.DLL", "<dir>/WIDGETKIT.so"},
                      NameCase{"NoExtensionGetsSo", "widgetkit", "<dir>/widgetkit.so"},
                      NameCase{"ATrailingDotMeansNoExtension", "widgetkit.", "<dir>/widgetkit"},
                      NameCase{"OtherExtensionsStay", "panel.drv", "<dir>/panel.drv"},
                      NameCase{"FullPathAsGiven", "/opt/stw/widgetkit.dll", "/opt/stw/widgetkit.so"},
                      NameCase{"BackslashesAreFolders", "sub\\widgetkit.dll", "<dir>/sub/widgetkit.so"},
                      NameCase{"Nothing", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, MapLibraryNameIsBoundedAndNeedsACaller)
{
    char small[8];
    // The mapped path is longer than the buffer, so it is cut to 7 characters and the NUL.
    win32::MapLibraryName(GetModuleHandleA(nullptr), "widgetkit.dll", small, sizeof small);
    EXPECT_EQ(std::strlen(small), 7u);
    char path[MAX_PATH];
    // Without a caller there is no folder to start from, so the answer is an empty path, and the
    // load below fails too.
    win32::MapLibraryName(nullptr, "widgetkit.dll", path, sizeof path);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(win32::LoadLibraryFrom(nullptr, "win32_testmod_good.dll"), nullptr);
}

}  // namespace
