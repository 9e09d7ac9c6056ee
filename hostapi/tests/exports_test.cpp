/*
 * Loads the test plugin with dlopen and checks it as a host would: first which names its dynamic
 * symbol table offers, then that the four entries work through the typed pointers of the plugin
 * header. Both tests build the path with pluginPath and hold the module in a Library, whose
 * destructor unloads it when the test ends. The stack check reads the 32-bit x86 stack pointer
 * around the calls.
 */
#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include <hostapi/plugin.h>

namespace {

struct Library {
    void* handle;
    // RTLD_NOW resolves the plugin's undefined symbols here, so a missing one shows as a null
    // handle and not in a later call.
    explicit Library(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle) dlclose(handle);
    }
    void* symbol(const char* name) const { return dlsym(handle, name); }
};

std::string pluginPath() {
    const char* bin = getenv("SK_BIN_DIR");
    return std::string(bin ? bin : ".") + "/hostapi_testplugin.so";
}

uintptr_t stackPointer() {
    uintptr_t sp;
    asm volatile("movl %%esp, %0" : "=r"(sp));
    return sp;
}

TEST(PluginExports, OnlyTheFourEntriesAreExported) {
    Library lib(pluginPath());
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    EXPECT_NE(lib.symbol(CV_EXPORT_DLLINITIALIZE), nullptr);
    EXPECT_NE(lib.symbol(CV_EXPORT_DLLTERMINATE), nullptr);
    EXPECT_NE(lib.symbol(CV_EXPORT_DLLMESSAGE), nullptr);
    EXPECT_NE(lib.symbol(CV_EXPORT_DLLCREATEVIEW), nullptr);
    EXPECT_EQ(lib.symbol("NotAnEntryPoint"), nullptr);
}

// A callee-pops export called through a callee-pops pointer leaves the caller's stack where it was; a
// convention mismatch would drift it by the argument bytes on every call.
TEST(PluginExports, StdcallCallsKeepTheStack) {
    Library lib(pluginPath());
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto init = reinterpret_cast<CV_DLLINITIALIZEPROC>(lib.symbol(CV_EXPORT_DLLINITIALIZE));
    auto term = reinterpret_cast<CV_DLLTERMINATEPROC>(lib.symbol(CV_EXPORT_DLLTERMINATE));
    auto message = reinterpret_cast<CV_DLLMESSAGEPROC>(lib.symbol(CV_EXPORT_DLLMESSAGE));
    auto create = reinterpret_cast<CV_CREATEVIEWPROC>(lib.symbol(CV_EXPORT_DLLCREATEVIEW));
    ASSERT_TRUE(init && term && message && create);

    CV_PLUGINCTX ctx{};
    const uintptr_t before = stackPointer();
    for (int i = 0; i < 1000; ++i) {
        // The plugin counts uses, so init returns 1 on each pass only because term takes the count
        // back to 0.
        ASSERT_EQ(init(&ctx), 1);
        // With wParam 2 and lParam 5 the reply is 203 + 2*3 + 5*7, plus 1000 for the one open use.
        ASSERT_EQ(message(&ctx, 203, 2, 5), 203 + 6 + 35 + 1000);
        ASSERT_EQ(create(reinterpret_cast<HCV_UIVIEW>(0x1000), reinterpret_cast<HWND>(0x20)),
                  reinterpret_cast<HWND>(0x1020));
        term(&ctx);
    }
    EXPECT_EQ(stackPointer(), before);
}

} // namespace
