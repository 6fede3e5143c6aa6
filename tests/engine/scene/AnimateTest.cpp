/*
 * Plays sprite frame animations on a sprite and checks which frame is up at chosen times. The
 * fixture loads the atlas and puts a sprite into the scene; each test runs an Animate on a sprite,
 * steps the scene by whole frames of 1/60 s and looks up the name of the frame shown. Time adds up
 * over these steps within a test, and the tests also cover looping, stopping and getting the
 * original picture back.
 */
#include "SceneTestBase.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

namespace ke {
namespace {

// Three frames of the test atlas: plain for 1 unit, trimmed for 2, turned for 1; 0.1 s a unit.
class AnimateTest : public test::SceneTestBase {
  protected:
    void SetUp() override {
        // The base class goes first, since the scene is used below. The atlas must be loaded
        // before a sprite can be made from one of its frame names.
        SceneTestBase::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(test::fixture("frames.plist")));
        cache = SpriteFrameCache::getInstance();
        sprite = Sprite::createWithSpriteFrameName("turned.png");
        scene->addChild(sprite);
    }

    // One pass lasts (1 + 2 + 1) * 0.1 = 0.4 s, with changes at 0.1 s and 0.3 s. A loop count of
    // -1 repeats without end.
    Animation* animation(int loops, bool restore) {
        Animation* a = Animation::create();
        a->addSpriteFrame(cache->getSpriteFrameByName("plain.png"), 1);
        a->addSpriteFrame(cache->getSpriteFrameByName("trimmed.png"), 2);
        a->addSpriteFrame(cache->getSpriteFrameByName("turned.png"), 1);
        a->setDelayPerUnit(0.1f);
        a->setLoops(loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // The frame shown after each of `frameCounts` frames of 1/60 s, cumulatively.
    std::vector<std::string> shownAfter(const std::vector<int>& frameCounts) {
        std::vector<std::string> names;
        for (int count : frameCounts) {
            frames(count);
            names.push_back(nameOf(sprite->getSpriteFrame()));
        }
        return names;
    }

    std::string nameOf(SpriteFrame* frame) const {
        for (const char* name : {"plain.png", "trimmed.png", "turned.png"}) {
            // Frames are compared by address, which relies on the cache giving out the same object
            // for a name each time.
            if (cache->getSpriteFrameByName(name) == frame) return name;
        }
        return "?";
    }

    SpriteFrameCache* cache = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, EachFrameStaysUpForItsDelayUnits) {
    auto* animate = Animate::create(animation(1, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    // After 3, 9, 15, 21 and 30 frames: 0.05 s, 0.15 s, 0.25 s, 0.35 s, 0.5 s.
    EXPECT_EQ(
        shownAfter({3, 6, 6, 6, 9}),
        (std::vector<std::string>{"plain.png", "trimmed.png", "trimmed.png", "turned.png", "turned.png"}));
    // At 0.5 s the 0.4 s pass is over, and the finished action has been removed from the sprite.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize().width, 30) << "a frame sprite is as large as the untrimmed frame";
}

TEST_F(AnimateTest, LoopsRepeatThePassesAndMinusOneNeverEnds) {
    auto* twice = Animate::create(animation(2, false));
    EXPECT_FLOAT_EQ(twice->getDuration(), 0.8f);
    sprite->runAction(twice);
    // 0.45 s is in the second pass's first frame; past 0.8 s the last frame stays.
    EXPECT_EQ(shownAfter({27, 30}), (std::vector<std::string>{"plain.png", "turned.png"}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    sprite->runAction(Animate::create(animation(-1, false)));
    // 10 s in (600 frames) is a whole number of passes: back at the first frame, still running.
    EXPECT_EQ(shownAfter({600, 9}), (std::vector<std::string>{"plain.png", "trimmed.png"}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAskedAndWhenStopped) {
    sprite->runAction(Animate::create(animation(1, true)));
    EXPECT_EQ(shownAfter({12, 30}), (std::vector<std::string>{"trimmed.png", "turned.png"}));
    // Starting from a frame that the animation does not end on makes it visible whether the
    // original comes back. After 15 frames, 0.25 s, the action is stopped in its first pass of
    // three.
    sprite->setSpriteFrame("plain.png");
    auto* running = sprite->runAction(Animate::create(animation(3, true)));
    frames(15);
    EXPECT_EQ(nameOf(sprite->getSpriteFrame()), "trimmed.png");
    sprite->stopAction(running);
    EXPECT_EQ(nameOf(sprite->getSpriteFrame()), "plain.png");

    sprite->runAction(Animate::create(animation(1, false)));
    frames(30);
    EXPECT_EQ(nameOf(sprite->getSpriteFrame()), "turned.png") << "without restoring, the last frame stays";
}

TEST_F(AnimateTest, AFileSpriteGetsItsPictureBack) {
    Sprite* picture = Sprite::create(test::fixture("arrow.png"));
    scene->addChild(picture);
    picture->runAction(Animate::create(animation(1, true)));
    frames(3);
    // At 0.05 s the sprite has the size of the plain frame; once the pass is over, the picture's
    // own size and texture must both return.
    EXPECT_EQ(picture->getContentSize(), Size(20, 10));
    frames(30);
    EXPECT_EQ(picture->getContentSize(), Size(60, 80));
    EXPECT_EQ(picture->getTexture(), TextureCache::getInstance()->addImage(test::fixture("arrow.png")));
}

TEST_F(AnimateTest, FramesByNameSkipUnknownNames) {
    Animation* a =
        Animation::createWithSpriteFrameNames({"plain.png", "no-such-frame.png", "turned.png"}, 0.2f);
    // The unknown name takes up no time: the two remaining frames last 0.2 s each, so 0.1 s shows
    // the first, 0.3 s the second, and 0.8 s is past the end.
    ASSERT_EQ(a->getFrames().size(), 2u);
    sprite->runAction(Sequence::create(Animate::create(a), nullptr));
    EXPECT_EQ(shownAfter({6, 12, 30}), (std::vector<std::string>{"plain.png", "turned.png", "turned.png"}));
}

}  // namespace
}  // namespace ke
