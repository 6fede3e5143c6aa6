/*
 * Runs resourceProblem on a path that was never created, an empty folder, a plain file and a
 * folder with one entry, expecting a one-line reason for the first three and an empty string for
 * the last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/ResourceCheck.h"
#include "engine/support/ScratchDataDir.h"

namespace kelvane {
namespace {

TEST(ResourceCheckTest, SaysWhyAFolderCannotHoldTheGame) {
    ke::test::ScratchDataDir scratch;
    const std::string empty = scratch.file("empty");
    const std::string file = scratch.file("file");
    const std::string full = scratch.file("full");
    std::filesystem::create_directories(empty);
    // An empty subfolder is the sole content of `full`, so the last expectation also shows that a
    // folder passes without a file in it.
    std::filesystem::create_directories(full + "/level");
    std::ofstream(file) << "x";
    struct Case {
        std::string root;
        const char* says;
    };
    for (const Case& c : {Case{scratch.file("missing"), "does not exist"}, Case{empty, "is empty"},
                          Case{file, "is not a folder"}}) {
        const std::string problem = resourceProblem(c.root);
        EXPECT_NE(problem.find(c.root + " " + c.says), std::string::npos) << problem;
        EXPECT_NE(problem.find("KELVANE_RESOURCES"), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line: " << problem;
    }
    EXPECT_EQ(resourceProblem(full), "");
}

}  // namespace
}  // namespace kelvane
