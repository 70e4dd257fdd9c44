// A scenario's opening comment as the start screen shows it: its lines run on as paragraphs for
// the menu to wrap, and the comment ends where the scenario begins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "window/ui/ScenarioList.h"

namespace {

TEST(ScenarioList, TheOpeningCommentRunsOnAsParagraphs) {
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"# Red comes head-on\n# from the east.\nVESSEL A:Corvex\n", "Red comes head-on from the east."},
        {"# One.\n#\n# Two\n#   lines.\n", "One.\nTwo lines."},
        {"\n# After a blank line.\n\n# Not this: the comment ended.\n", "After a blank line."},
        {"ENVIRONMENT\n# Not an opening comment.\n", ""},
    };
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("opening-" + std::to_string(getpid()) + ".scn");
    for (const auto& c : cases) {
        std::ofstream(file) << c.file;
        EXPECT_EQ(host::OpeningComment(file), c.shown) << c.file;
    }
    std::filesystem::remove(file);
}

}  // namespace
