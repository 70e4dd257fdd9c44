// The frame every module shares: version cache, exit hooks, ovcExit of null.
#include <dlfcn.h>

#include <cstdlib>

#include "HostFixture.h"
#include "ModuleExports.h"
#include "api_impl/ModuleFrame.h"

namespace {

// The version has the YYYYMMDD form that Date2Int returns. Further calls leave Date2Int's call
// count unchanged, so the value was already worked out and is being reused.
TEST_F(HostTest, ModuleVersionIsComputedOnceAndCached) {
    host::Module& m = host.modules.Get("Corvex");
    EXPECT_EQ(m.version, 20060425);
    const int calls = host::Date2IntCallCount();
    EXPECT_EQ(m.getModuleVersion(), 20060425);
    EXPECT_EQ(m.getModuleVersion(), 20060425);
    EXPECT_EQ(host::Date2IntCallCount(), calls);
}

TEST(Date2Int, ReadsTheCompilerDateFormat) {
    EXPECT_EQ(Date2Int("Apr 25 2006"), 20060425);
    // A single-digit day padded with a space is read as a day.
    EXPECT_EQ(Date2Int("Dec  1 1999"), 19991201);
    // An unknown month, trailing text, an empty string and null all give 0.
    EXPECT_EQ(Date2Int("Foo 25 2006"), 0);
    EXPECT_EQ(Date2Int("Apr 25 2006 junk"), 0);
    EXPECT_EQ(Date2Int(""), 0);
    EXPECT_EQ(Date2Int(nullptr), 0);
}

TEST_F(HostTest, OvcExitOfNullLeavesTheModuleWorking) {
    for (const char* cls : {"Corvex", "Pellix"}) {
        SCOPED_TRACE(cls);
        host::Module& m = host.modules.Get(cls);
        // The call is made for each of the two classes. The steps after it check that vessels of
        // that class can still be made, stepped and deleted.
        m.ovcExit(nullptr);
        // The module goes on making, flying and ending vessels of its class.
        const OBJHANDLE h = Create(std::string("After") + cls, cls, StatusAt(1000));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Record(h).module, &m);
        host.Step();
        EXPECT_TRUE(oapiIsVessel(h));
        oapiDeleteVessel(h);
        host.Step();
        // The deletion is checked only after a step has passed.
        EXPECT_FALSE(oapiIsVessel(h));
    }
}

struct HookCase {
    const char* module;
    const char* expected;  // which entry point the unload runs, or null for none
};

class ExitHookTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(ExitHookTest, UnloadCallsTheModulesOwnHook) {
    // The variable is cleared first, so a value left by an earlier case cannot make this case
    // pass.
    unsetenv("CORVEX_TEST_EXIT_HOOK");
    const std::string path = std::string(CORVEX_TEST_MODULE_DIR) + "/" + GetParam().module + ".so";
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // FoundExitHook, exported by the test module, returns the hook that the module picked.
    // Comparing it with dlsym of the expected name shows which hook was chosen. The module that
    // exports both names picks ExitModule.
    auto found = reinterpret_cast<void* (*)()>(dlsym(lib, "FoundExitHook"));
    ASSERT_NE(found, nullptr);
    if (GetParam().expected)
        EXPECT_EQ(found(), dlsym(lib, GetParam().expected));
    else
        EXPECT_EQ(found(), nullptr);
    EXPECT_EQ(getenv("CORVEX_TEST_EXIT_HOOK"), nullptr) << "nothing runs before unload";
    // Unloading runs the chosen hook, which sets the variable to its own name. That value is then
    // read back.
    dlclose(lib);
    const char* ran = getenv("CORVEX_TEST_EXIT_HOOK");
    if (GetParam().expected) {
        ASSERT_NE(ran, nullptr);
        EXPECT_STREQ(ran, GetParam().expected);
    } else {
        EXPECT_EQ(ran, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ExitHookTest,
                         ::testing::Values(HookCase{"ExitBoth", "ExitModule"}, HookCase{"ExitOpc", "opcDLLExit"},
                                           HookCase{"ExitNone", nullptr}));

TEST_F(HostTest, GameModulesHaveNoExitHook) {
    // The host's own library exports neither name either, so nothing can be picked up by mistake.
    for (const char* cls : {"Corvex", "Pellix"}) {
        host::Module& m = host.modules.Get(cls);
        EXPECT_EQ(dlsym(m.library, "ExitModule"), nullptr) << cls;
        EXPECT_EQ(dlsym(m.library, "opcDLLExit"), nullptr) << cls;
    }
}

}  // namespace
