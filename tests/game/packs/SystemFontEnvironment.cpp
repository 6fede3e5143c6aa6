// Gift packs write their texts in the system font, and any battle test may open one. The engine keeps
// the font open for the whole process; closing it before the process ends keeps the leak check on
// our own objects.
#include <gtest/gtest.h>

#include "engine/render/TextRasterizer.h"

namespace {

class SystemFontEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { ke::TextRasterizer::shutdown(); }
};

const ::testing::Environment* const systemFont =
    ::testing::AddGlobalTestEnvironment(new SystemFontEnvironment);

}  // namespace
