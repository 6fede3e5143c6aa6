/*
 * Builds animations and a curved move through AnimationUtil and checks the order of frames,
 * timing, loop count and final position. The fixture first fills the sprite frame cache with small
 * frames under chosen names, since the animations are looked up there by name. It also remembers
 * which name each frame pointer got, so that a finished animation can be turned back into a list
 * of names and compared with the expected order. The last test runs its move on a node in the
 * scene instead.
 */
#include "game/units/AnimationUtil.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/BezierTo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/SceneTest.h"

namespace {

class AnimationUtilTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The run stops at 4 with no frame 5, so an open-ended search has a place to end. A new
        // "run" frame added here would lengthen the expected lists below.
        for (int n = 0; n <= 4; ++n) addFrame("run" + std::to_string(n) + ".png");
        addFrame("blast1.png");
        addFrame("blast2.png.png");
        addFrame("blast3.png");
        // Numbering starts at 48, so a search from 1 finds nothing and must give an empty
        // animation.
        for (int n = 48; n <= 58; ++n) addFrame("wing_anim_" + std::to_string(n) + ".png");
        for (int n = 0; n <= 8; ++n) addFrame("jinguyu_attack_0" + std::to_string(n) + ".png");
    }

    // Each frame's name is kept as its own so the play order can be read back.
    void addFrame(const std::string& name) {
        ke::SpriteFrame* frame = ke::SpriteFrame::create("frames.png", ke::Rect(0, 0, 8, 8));
        ke::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        m_names.push_back({frame, name});
    }

    // Matches frames by pointer, not by content, as all of them show the same rectangle of the
    // same picture. A frame that addFrame did not register is left out, so the list comes out
    // shorter than the animation.
    std::vector<std::string> names(const ke::Animation* animation) const {
        std::vector<std::string> order;
        for (const ke::AnimationFrame* frame : animation->getFrames()) {
            for (const auto& [known, name] : m_names)
                if (known == frame->getSpriteFrame()) order.push_back(name);
        }
        return order;
    }

    static std::vector<std::string> numbered(const std::string& prefix, const std::vector<int>& numbers) {
        std::vector<std::string> order;
        for (int n : numbers) order.push_back(prefix + std::to_string(n) + ".png");
        return order;
    }

  private:
    std::vector<std::pair<const ke::SpriteFrame*, std::string>> m_names;
};

TEST_F(AnimationUtilTest, NumberedRunsStopAtTheFirstMissingFrame) {
    struct Case {
        const char* what;
        ke::Animation* animation;
        std::vector<std::string> frames;
    };
    // The animations are made while this table is filled, which works because SetUp has already
    // registered the frames.
    const Case cases[] = {
        {"from 1", AnimationUtil::createAnimWithSingleFrameNFrom1("run", 0.1f, 1),
         numbered("run", {1, 2, 3, 4})},
        {"from 0", AnimationUtil::createAnimWithSingleFrameN("run", 0.1f, 1),
         numbered("run", {0, 1, 2, 3, 4})},
        {"no frame 1", AnimationUtil::createAnimWithSingleFrameNFrom1("wing_anim_", 0.1f, 1), {}},
        {"with the doubled suffix",
         AnimationUtil::createAnimWithFrameNameAndNum("blast", 5, 0.1f, 1),
         {"blast1.png", "blast2.png.png", "blast3.png"}},
        {"up to num", AnimationUtil::createAnimWithFrameNameAndNum("run", 2, 0.1f, 1),
         numbered("run", {1, 2})},
        {"down and up again", AnimationUtil::createAnimWithFrameNameAndNumStart("run", 2, 1, 0.1f, 1),
         numbered("run", {3, 2, 1, 1, 2, 3})},
        {"negative num", AnimationUtil::createAnimWithFrameNameAndNumStart("run", -1, 1, 0.1f, 1), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.animation), c.frames) << c.what;
}

TEST_F(AnimationUtilTest, WingsPlayFiftyEightDownToFortyEightAndBack) {
    // The top number is start plus num, 48 + 10 = 58. Eleven frames down and eleven up make 22,
    // with 48 shown twice in the middle.
    ke::Animation* wings =
        AnimationUtil::createAnimWithFrameNameAndNumStart("wing_anim_", 10, 48, 0.1f, UINT_MAX);
    EXPECT_EQ(names(wings), numbered("wing_anim_", {58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48,
                                                    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58}));
    EXPECT_FLOAT_EQ(wings->getDelayPerUnit(), 0.1f);
    // The loop count goes in as UINT_MAX and reads back as the signed value -1.
    EXPECT_EQ(wings->getLoops(), -1) << "plays for ever";
    EXPECT_TRUE(wings->getRestoreOriginalFrame());
}

TEST_F(AnimationUtilTest, GuardStrikeHoldsItsLastFrame) {
    ke::Animation* strike = AnimationUtil::createAnimWithAttack();
    // Frame 8 appears five times in a row between the way up and the way back, 21 frames in all.
    EXPECT_EQ(names(strike),
              numbered("jinguyu_attack_0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FLOAT_EQ(strike->getDelayPerUnit(), 0.13f);
    EXPECT_EQ(strike->getLoops(), 1);
    EXPECT_TRUE(strike->getRestoreOriginalFrame());
}

TEST_F(AnimationUtilTest, BezierMoveEndsAtItsEnd) {
    ke::BezierTo* path =
        AnimationUtil::createBezierWithPoint(ke::Vec2(0, 100), ke::Vec2(100, 100), ke::Vec2(100, 0), 0.5f);
    EXPECT_FLOAT_EQ(path->getDuration(), 0.5f);
    ke::Node* node = ke::Node::create();
    scene()->addChild(node);
    node->runAction(path);
    advance(0.25f);
    // Halfway through, a straight line from the node's start at (0, 0) to (100, 0) would still be
    // at height 0; the control points at height 100 lift the path.
    EXPECT_GT(node->getPositionY(), 50.0f);
    // Together the two steps make 0.55 seconds, past the duration of 0.5, so the move has
    // finished.
    advance(0.3f);
    EXPECT_EQ(node->getPosition(), ke::Vec2(100, 0));
}

}  // namespace
