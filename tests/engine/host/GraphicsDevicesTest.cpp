#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/host/GraphicsDevices.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

// A device folder holding the named nodes (a name ending in '/' is an empty folder).
class GraphicsDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Anything left under that name is removed before use.
        _dev = fs::temp_directory_path() / ("ke-dev-" + std::to_string(::getpid()));
        fs::remove_all(_dev);
        fs::create_directories(_dev);
    }
    void TearDown() override { fs::remove_all(_dev); }
    void make(const std::vector<std::string>& nodes) {
        for (const std::string& node : nodes) {
            if (node.back() == '/') {
                fs::create_directories(_dev / node);
            } else {
                fs::create_directories((_dev / node).parent_path());
                // Opening the stream for writing creates an empty ordinary file, so the lookup
                // cannot ask for a real device node here.
                std::ofstream(_dev / node);
            }
        }
    }
    fs::path _dev;
};

TEST_F(GraphicsDevicesTest, ADrmNodeOrAVendorsDeviceMeansAGraphicsProcessor) {
    struct Case {
        std::vector<std::string> nodes;
        bool gpu;
    };
    for (const Case& c : {
             Case{{}, false},
             Case{{"null", "tty0", "snd/"}, false},
             Case{{"dri/"}, false},  // the folder left without its nodes
             Case{{"dri/renderD128"}, true},
             Case{{"dri/card0"}, true},
             Case{{"nvidiactl"}, true},
             Case{{"mali0"}, true},
             Case{{"galcore"}, true},
         }) {
        // The cases share one folder, so it is emptied each time; a node left from an earlier case
        // would turn a later false into true.
        fs::remove_all(_dev);
        fs::create_directories(_dev);
        make(c.nodes);
        EXPECT_EQ(GraphicsDevices::anyIn(_dev.string()), c.gpu) << (c.nodes.empty() ? "none" : c.nodes.back());
    }
}

TEST_F(GraphicsDevicesTest, AMissingDeviceFolderHasNone) {
    EXPECT_FALSE(GraphicsDevices::anyIn((_dev / "absent").string()));
}

}  // namespace
}  // namespace ke
