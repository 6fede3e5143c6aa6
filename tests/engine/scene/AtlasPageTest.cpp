#include "SceneTestBase.h"

#include "engine/render/NullRenderer.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace ke {
namespace {

// Keeps the texture coordinates that reach the device.
class UvRenderer : public NullRenderer {
  public:
    std::vector<RenderVertex> vertices;
    std::vector<TextureId> textures;

  protected:
    void submit(TextureId texture, BlendMode, const std::vector<RenderVertex>& batch,
                const std::vector<int>&) override {
        textures.push_back(texture);
        vertices.insert(vertices.end(), batch.begin(), batch.end());
    }
};

// A page holds two loose pictures (bar.png, the character map digits.png) and stands in for an atlas
// it was packed from.
class AtlasPageTest : public test::SceneTestBase {
  protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(test::fixture("page.plist")));
        page = SpriteFrameCache::getInstance()->getSpriteFrameByName("bar.png")->getTexture();
    }
    Texture2D* page = nullptr;
};

TEST_F(AtlasPageTest, SpritesMadeFromPackedFilesDrawThePagesFrames) {
    Sprite* whole = Sprite::create("bar.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getTexture(), page);
    EXPECT_EQ(whole->getTextureRect(), Rect(2, 36, 20, 10));
    EXPECT_EQ(whole->getContentSize(), Size(20, 10));
    // A rectangle of the picture moves with it; keeping the origin and narrowing the width (a
    // hit-point bar) cuts the picture where it lies on the page.
    Sprite* part = Sprite::create("bar.png", Rect(5, 0, 10, 10));
    EXPECT_EQ(part->getTextureRect(), Rect(7, 36, 10, 10));
    Rect bar = whole->getTextureRect();
    bar.size.width = 8;
    whole->setTextureRect(bar);
    EXPECT_EQ(whole->getTextureRect(), Rect(2, 36, 8, 10));

    Sprite* switched = Sprite::create(test::fixture("arrow.png"));
    switched->setTexture("bar.png");
    EXPECT_EQ(switched->getTexture(), page);
    EXPECT_EQ(switched->getContentSize(), Size(20, 10));

    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("bar.png");
    ASSERT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(animation->getFrames().at(0)->getSpriteFrame()->getTexture(), page);
}

TEST_F(AtlasPageTest, ACharacterMapOnAPageReadsItsGlyphsFromItsFrame) {
    Label* digits = Label::createWithCharMap("digits.png", 24, 32, '0');
    digits->setString("1");
    Node* row = Node::create();
    row->addChild(digits);
    row->addChild(Sprite::create("bar.png"));
    UvRenderer renderer;
    renderer.beginFrame();
    row->visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCalls(), 1) << "the number and the picture share the page";
    ASSERT_GE(renderer.vertices.size(), 4u);
    float left = 1, right = 0, top = 1, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        left = std::min(left, renderer.vertices[i].u);
        right = std::max(right, renderer.vertices[i].u);
        top = std::min(top, renderer.vertices[i].v);
        bottom = std::max(bottom, renderer.vertices[i].v);
    }
    // Glyph "1" is the second cell of 24 x 32, and the map starts at 2, 2 on the 280 x 48 page.
    EXPECT_FLOAT_EQ(left * 280, 26);
    EXPECT_FLOAT_EQ(right * 280, 50);
    EXPECT_FLOAT_EQ(top * 48, 2);
    EXPECT_FLOAT_EQ(bottom * 48, 34);
}

TEST_F(AtlasPageTest, PackedAtlasesAreNotReadAgainAndUnloadingThePageEndsItsStandIns) {
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("packed_elsewhere.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getPictureFrame("frames.png"), nullptr);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(test::fixture("page.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("packed_elsewhere.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getPictureFrame("bar.png"), nullptr);
}

}  // namespace
}  // namespace ke
