// The maths functions the process finds by their C names are the host library's, not libm's:
// the lookup every caller's sin goes through (the program's, the tests', a module's) starts
// with the libraries the program was linked with, the host library before libm.
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MathsResolution, TheStandardNamesLeadIntoTheHostLibrary) {
    for (const char* name : {"sin", "cos", "sincos", "tan", "asin", "acos", "atan", "atan2", "exp", "log", "log1p",
                             "pow", "hypot"}) {
        void* function = dlsym(RTLD_DEFAULT, name);
        ASSERT_NE(function, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(function, &info), 0) << name;
        const std::string library = info.dli_fname;
        // The address sanitizer's runtime wraps sincos (to check the pointers) and passes the call
        // on to the next definition in the same lookup: ours.
        if (library.find("libasan") != std::string::npos) continue;
        EXPECT_NE(library.find("libskyhost"), std::string::npos) << name << " is in " << library;
    }
}

}  // namespace
