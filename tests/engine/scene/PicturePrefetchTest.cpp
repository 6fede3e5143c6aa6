#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PicturePrefetch.h"
#include "engine/scene/TextureCache.h"

namespace ke {
namespace {

const std::string kDir = std::string(KE_TEST_DIR) + "/fixtures/engine/";

Image decoded(const std::string& file) {
    return Image::decode(FileUtils::getInstance()->getDataFromFile(file), file);
}

class PicturePrefetchTest : public ::testing::Test {
  protected:
    void TearDown() override {
        prefetch.finish();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
    }
    PicturePrefetch& prefetch = PicturePrefetch::getInstance();
};

// An atlas stands for the picture it names; each picture is handed out once, as decoded alone.
TEST_F(PicturePrefetchTest, PicturesAndAtlasesComeOutOnceAsDecodedAlone) {
    prefetch.start({kDir + "arrow.png", kDir + "frames.plist", kDir + "missing.png"});
    for (const char* name : {"arrow.png", "frames.png"}) {
        std::optional<Image> image = prefetch.take(kDir + name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->pixels, decoded(kDir + name).pixels) << name;
        EXPECT_FALSE(prefetch.take(kDir + name)) << name;
    }
    EXPECT_FALSE(prefetch.take(kDir + "digits.png"));
    std::optional<Image> missing = prefetch.take(kDir + "missing.png");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->pixels.empty());
}

TEST_F(PicturePrefetchTest, TheTextureCacheTakesWhatWasPrefetched) {
    prefetch.start({kDir + "panel9.png"});
    Texture2D* texture = TextureCache::getInstance()->addImage(kDir + "panel9.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), decoded(kDir + "panel9.png").width);
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_FALSE(prefetch.take(kDir + "panel9.png"));
}

}  // namespace
}  // namespace ke
