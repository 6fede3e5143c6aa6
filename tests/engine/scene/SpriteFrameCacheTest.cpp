/*
 * Loads sprite atlases and pictures from the fixture folder and checks what the two caches hand
 * out. An atlas plist fills the frame cache with named frames, and the picture behind them comes
 * from the texture cache. Both caches are singletons shared by the whole test program, so they are
 * destroyed after each test and the next one starts with nothing loaded. Several checks compare
 * pointers, which tells a cached object from one that was built again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace ke {
namespace {

const std::string kAtlas = std::string(KE_TEST_DIR) + "/fixtures/engine/frames.plist";

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    // The caches go first and the autorelease pool last, so that objects still waiting in the pool
    // are let go before the next test begins.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
    }
};

// Three frames cover the three ways a picture can be packed: whole, with its empty border cut
// away, and turned on its side.
TEST_F(SpriteFrameCacheTest, FramesKeepRectOffsetOriginalSizeAndRotation) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas));
    struct Case {
        const char* name;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated;
    };
    // For plain.png the rect and the original size agree. For trimmed.png a 24x20 piece remains of
    // a 40x30 picture, and the offset (-4, 3) says where it belongs. For turned.png the rect reads
    // 20x40, upright like its 30x50 original, and only the flag tells that it is rotated.
    for (const Case& c : {
             Case{"plain.png", {0, 0, 20, 10}, {0, 0}, {20, 10}, false},
             Case{"trimmed.png", {22, 0, 24, 20}, {-4, 3}, {40, 30}, false},
             Case{"turned.png", {48, 0, 20, 40}, {5, 0}, {30, 50}, true},
         }) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        ASSERT_NE(frame->getTexture(), nullptr);
        // 128 is the width of the whole sheet, so the frame refers to the shared atlas picture and
        // not to a cut-out of its own.
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), 128);
    }
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(kAtlas));
}

// The order matters: plain.png is asked for before the atlas is loaded and again after it is
// removed, so the same name gives null at both ends, with a successful load in between.
TEST_F(SpriteFrameCacheTest, MissingNamesAndFilesGiveNothing) {
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("no/such/atlas.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nothing.png"), nullptr);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain.png"), nullptr);
}

// Spaces after the commas, negative numbers and fractions are all accepted. Text of the wrong
// shape, such as a point where a rect is expected, gives the zero value and no error.
TEST_F(SpriteFrameCacheTest, GeometryStringsAsAtlasesWriteThem) {
    EXPECT_EQ(rectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    EXPECT_EQ(rectFromString("{{-1.5, 2}, {3, 4}}"), Rect(-1.5f, 2, 3, 4));
    EXPECT_EQ(rectFromString("{1,2}"), Rect::ZERO);
    EXPECT_EQ(pointFromString("{-4,3}"), Vec2(-4, 3));
    EXPECT_EQ(sizeFromString("{40,30}"), Size(40, 30));
    EXPECT_EQ(sizeFromString("garbage"), Size::ZERO);
}

TEST_F(SpriteFrameCacheTest, TextureCacheDecodesOnceAndReportsMissingFiles) {
    const std::string png = std::string(KE_TEST_DIR) + "/fixtures/engine/frames.png";
    Texture2D* first = TextureCache::getInstance()->addImage(png);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(png), first);
    EXPECT_EQ(first->getContentSize(), Size(128, 128));
    EXPECT_EQ(TextureCache::getInstance()->addImage("missing.png"), nullptr);
}

// Decoded side by side, the pictures come out as decoded one by one; a missing file is left out.
TEST_F(SpriteFrameCacheTest, ManyPicturesAtOnceMatchOneByOne) {
    const std::string dir = std::string(KE_TEST_DIR) + "/fixtures/engine/";
    // arrow.png is listed twice to cover a repeated path within one batch. The first four entries
    // are the distinct files that exist, which is why the loop below stops at 4.
    const std::vector<std::string> files = {dir + "frames.png", dir + "arrow.png", dir + "digits.png",
                                            dir + "panel9.png", dir + "arrow.png", "missing.png"};
    TextureCache* cache = TextureCache::getInstance();
    cache->addImages(files);
    EXPECT_EQ(cache->getTextureForKey("missing.png"), nullptr);
    for (size_t i = 0; i < 4; ++i) {
        Texture2D* together = cache->getTextureForKey(files[i]);
        ASSERT_NE(together, nullptr) << files[i];
        // This decodes the file directly, without the cache, to get an independent size to compare
        // with.
        const Image alone = Image::decode(FileUtils::getInstance()->getDataFromFile(files[i]), files[i]);
        EXPECT_EQ(together->getPixelsWide(), alone.width) << files[i];
        EXPECT_EQ(together->getPixelsHigh(), alone.height) << files[i];
    }
}

TEST_F(SpriteFrameCacheTest, AtlasesReadTogetherGiveTheirFramesAndAreNotReadTwice) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The missing atlas must neither stop the good one beside it from loading nor be recorded as
    // loaded.
    frames->addSpriteFramesWithFiles({kAtlas, "no/such/atlas.plist"});
    SpriteFrame* plain = frames->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 20, 10));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(kAtlas));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("no/such/atlas.plist"));
    frames->addSpriteFramesWithFiles({kAtlas});
    // The same pointer as before shows that the second request left the existing frames in place.
    // Frames built anew would strand the pointers that sprites and callers already hold.
    EXPECT_EQ(frames->getSpriteFrameByName("plain.png"), plain);
}

}  // namespace
}  // namespace ke
