// Two libraries that each link the class library, loaded into one process: each has its own
// application object, title, resource source and permanent map; InitInstance and ExitInstance bracket
// the load.
#include <afxwin.h>
#include <win32_test.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace {

std::string ModulePath(const char* name)
{
    const char* bin = getenv("SK_BIN_DIR");
    return std::string(bin != NULL ? bin : ".") + "/" + name;
}

// A loaded test library and its exports; freed with the object.
class TestModule {
public:
    explicit TestModule(const char* name) : m_module(::LoadLibraryA(ModulePath(name).c_str())) {}
    ~TestModule()
    {
        if (m_module != NULL)
            ::FreeLibrary(m_module);
    }
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    HMODULE Handle() const { return m_module; }

    template <class Fn>
    Fn Export(const char* name) const
    {
        // Through the generic function type: the exports are plain C functions, not FARPROCs.
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(m_module, name)));
    }
    std::string Title() const { return Export<const char* (*)()>("TestAppTitle")(); }
    void* App() const { return Export<void* (*)()>("TestApp")(); }
    HINSTANCE ResourceHandle() const { return Export<HINSTANCE (*)()>("TestResourceHandle")(); }
    HINSTANCE InstanceHandle() const { return Export<HINSTANCE (*)()>("TestInstanceHandle")(); }
    int InitCount() const { return Export<int (*)()>("TestInitCount")(); }
    BOOL Attach(HWND hWnd) const { return Export<BOOL (*)(HWND)>("TestAttach")(hWnd); }
    BOOL IsPermanent(HWND hWnd) const { return Export<BOOL (*)(HWND)>("TestIsPermanent")(hWnd); }
    void Detach(HWND hWnd) const { Export<void (*)(HWND)>("TestDetach")(hWnd); }
    HWND CreateDialog() const { return Export<HWND (*)()>("TestCreateDialog")(); }
    void DestroyDialog(HWND hWnd) const { Export<void (*)(HWND)>("TestDestroyDialog")(hWnd); }

private:
    HMODULE m_module;
};

class TwoModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win32test::Reset();
        ASSERT_NE(nullptr, a.Handle());
        ASSERT_NE(nullptr, b.Handle());
    }
    void TearDown() override { win32test::Reset(); }

    TestModule a{"classlib_testmodule_a.so"};
    TestModule b{"classlib_testmodule_b.so"};
};

TEST_F(TwoModulesTest, EachLibraryHasItsOwnApplicationObjectAndTitle)
{
    EXPECT_NE(a.App(), b.App());
    EXPECT_NE(nullptr, a.App());
    EXPECT_EQ(nullptr, AfxGetApp()); // this program has none, and sees neither of theirs
    EXPECT_EQ("Classlib Module A", a.Title());
    EXPECT_EQ("Classlib Module B", b.Title());
    EXPECT_EQ(1, a.InitCount()); // InitInstance ran once, when the library was loaded
    EXPECT_EQ(1, b.InitCount());
}

TEST_F(TwoModulesTest, EachLibraryIsItsOwnResourceSource)
{
    EXPECT_EQ(a.Handle(), a.InstanceHandle());
    EXPECT_EQ(a.Handle(), a.ResourceHandle());
    EXPECT_EQ(b.Handle(), b.ResourceHandle());
    HWND dialogA = a.CreateDialog();
    HWND dialogB = b.CreateDialog();
    ASSERT_NE(nullptr, dialogA);
    ASSERT_NE(nullptr, dialogB);
    EXPECT_EQ("Module A Dialog", win32test::Text(dialogA));
    EXPECT_EQ("Module B Dialog", win32test::Text(dialogB));
    EXPECT_FALSE(b.IsPermanent(dialogA));
    a.DestroyDialog(dialogA);
    b.DestroyDialog(dialogB);
}

TEST_F(TwoModulesTest, PermanentMapsAreSeparate)
{
    HWND hWnd = ::CreateWindowExA(0, "Static", "host", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(a.Attach(hWnd));
    EXPECT_TRUE(a.IsPermanent(hWnd));
    EXPECT_FALSE(b.IsPermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ASSERT_TRUE(b.Attach(hWnd)); // each library may wrap the same host window once
    EXPECT_TRUE(b.IsPermanent(hWnd));
    a.Detach(hWnd);
    EXPECT_FALSE(a.IsPermanent(hWnd));
    EXPECT_TRUE(b.IsPermanent(hWnd));
    b.Detach(hWnd);
}

TEST(ModuleLifetime, ExitInstanceRunsWhenTheLibraryIsUnloaded)
{
    win32test::Reset();
    {
        TestModule a("classlib_testmodule_a.so");
        ASSERT_NE(nullptr, a.Handle());
        EXPECT_TRUE(win32test::MessageBoxes().empty());
    }
    ASSERT_EQ(1u, win32test::MessageBoxes().size());
    EXPECT_EQ("ExitInstance A", win32test::MessageBoxes()[0].text);
    EXPECT_EQ("Classlib Module A", win32test::MessageBoxes()[0].caption); // the title as caption
    win32test::Reset();
}

TEST(ModuleLifetime, AFalseInitInstanceFailsTheLoad)
{
    win32test::Reset();
    setenv("CLASSLIB_TESTMODULE_FAIL_INIT", "1", 1);
    HMODULE failed = ::LoadLibraryA(ModulePath("classlib_testmodule_b.so").c_str());
    unsetenv("CLASSLIB_TESTMODULE_FAIL_INIT");
    EXPECT_EQ(nullptr, failed);
    // The library never loaded: its ExitInstance ran right after the failed InitInstance.
    ASSERT_EQ(1u, win32test::MessageBoxes().size());
    EXPECT_EQ("ExitInstance B", win32test::MessageBoxes()[0].text);
    {
        TestModule b("classlib_testmodule_b.so"); // a later load succeeds
        EXPECT_NE(nullptr, b.Handle());
    }
    win32test::Reset();
}

} // namespace
