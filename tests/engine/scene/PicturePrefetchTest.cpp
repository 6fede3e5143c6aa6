#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Asked for from the end while the worker starts from the front, the pictures are decoded by both
// threads (the asking one takes the next while the worker is on the one it asked for): each still
// comes out once and whole.
TEST_F(PicturePrefetchTest, PicturesAskedForFromTheEndComeOutOnceWhoeverDecodesThem) {
    const std::vector<std::string> files = {"arrow.png", "frames.png", "panel9.png", "digits.png"};
    std::vector<std::string> paths;
    for (const std::string& file : files) paths.push_back(kDir + file);
    prefetch.start(paths);
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        std::optional<Image> image = prefetch.take(*path);
        ASSERT_TRUE(image) << *path;
        EXPECT_EQ(image->pixels, decoded(*path).pixels) << *path;
    }
    for (const std::string& path : paths) EXPECT_FALSE(prefetch.take(path)) << path;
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
