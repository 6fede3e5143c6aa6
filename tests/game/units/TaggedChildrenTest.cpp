#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/units/TaggedChildren.h"

namespace {

// A parent whose children are added out of tag order and drawn in yet another (z) order.
class TaggedChildren : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = ke::Node::create();
        parent->retain();
    }
    void TearDown() override {
        parent->release();
        ke::AutoreleasePool::getInstance()->clear();
    }
    ke::Layer* unit(int tag, int z) {
        ke::Layer* layer = ke::Layer::create();
        parent->addChild(layer, z, tag);
        return layer;
    }
    ke::Node* parent = nullptr;
};

TEST_F(TaggedChildren, UnitsComeInTagOrderWhateverTheirDrawOrder) {
    ke::Layer* three = unit(3, -1);
    ke::Layer* zero = unit(0, 5);
    ke::Layer* one = unit(1, 0);
    // Another kind under a tag in range, and units outside the range, are left out.
    parent->addChild(ke::Sprite::create(), 0, 2);
    unit(4, 0);
    unit(ke::Node::INVALID_TAG, 0);
    EXPECT_EQ(childrenInTagOrder<ke::Layer>(*parent, 4), (std::vector<ke::Layer*>{zero, one, three}));
    EXPECT_TRUE(childrenInTagOrder<ke::Layer>(*parent, 0).empty());
}

// As getChildByTag: of two children under one tag, the one drawn first.
TEST_F(TaggedChildren, OfTwoChildrenUnderOneTagTheOneDrawnFirstCounts) {
    unit(0, 1);
    ke::Layer* behind = unit(0, 0);
    EXPECT_EQ(childrenInTagOrder<ke::Layer>(*parent, 1), (std::vector<ke::Layer*>{behind}));
    EXPECT_EQ(parent->getChildByTag(0), behind);
}

TEST_F(TaggedChildren, AFreedTagIsReusedBeforeANewOne) {
    EXPECT_EQ(firstFreeTag(*parent, 0), 0);
    unit(0, 0);
    ke::Layer* one = unit(1, 0);
    parent->addChild(ke::Sprite::create(), 0, 2);
    EXPECT_EQ(firstFreeTag(*parent, 3), 3);
    parent->removeChild(one);
    EXPECT_EQ(firstFreeTag(*parent, 3), 1);
}

}  // namespace
