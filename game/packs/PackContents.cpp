/*
 * Lays out one pack's PackKind row as sprites and labels in the layer it was given, measured from
 * that layer's origin. build drives the work: the texts, then one or two entries, the extra
 * pictures, the optional note and the title. The two entry overloads choose positions and scales
 * and leave the drawing to addEntry, while addText takes its words from the strings dictionary. A
 * sprite or label that cannot be created is skipped and the rest is still laid out.
 */
#include "game/packs/PackContents.h"

#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/packs/PackKind.h"
#include "game/packs/PackKinds.h"

namespace {

constexpr float SYSTEM_FONT_SIZE = 22;
constexpr float SECOND_TEXT_Y = -220;
constexpr float NOTE_Y = -70;
constexpr float TITLE_Y = 210;
constexpr float SINGLE_SCALE = 1.3f;
constexpr float PAIR_SCALE = 1.04f;
constexpr float PAIR_SIGN_SCALE = 0.8f;
constexpr float GAP_AFTER_PICTURE = 15;
constexpr float GAP_AFTER_SIGN = 10;
const ke::Color3B COUNT_COLOUR(238, 212, 120);
const ke::Color3B FIRST_TEXT_COLOUR(202, 131, 73);
const ke::Color3B SECOND_TEXT_COLOUR(85, 59, 47);

bool isGold(const std::string& picture) {
    return picture == PackKinds::GOLD_PICTURE;
}

}  // namespace

void PackContents::build(const PackKind& kind) {
    if (!kind.isDialog()) create_package_content(kind);
    // Packs without entries, such as kinds 14, 16 and 17, draw nothing here and rely on their
    // extra pictures. A row of three or more entries would match neither branch.
    if (kind.entries.size() == 1) {
        create_content_png(kind.entries[0].picture, kind.entries[0].count, 0);
    } else if (kind.entries.size() == 2) {
        create_content_png(kind.entries[0].picture, kind.entries[0].count, kind.entries[1].picture,
                           kind.entries[1].count, 0, kind.x1, kind.x2);
    }
    for (const PackPicture& extra : kind.pictures) {
        if (ke::Sprite* picture = ke::Sprite::create(extra.file)) {
            // This base must agree with where the pair overload puts the second picture, x2 - 20
            // at height 0. For kind 7, x2 is 80, so a tag offset of (0, 40) lands at (60, 40).
            const ke::Vec2 origin = extra.onSecondEntry ? ke::Vec2(kind.x2 - 20, 0) : ke::Vec2();
            picture->setPosition(origin + extra.at);
            picture->setScale(extra.scale);
            m_layer->addChild(picture, extra.onSecondEntry ? 1 : 0);
        }
    }
    // The check has to come first, because addText takes a std::string, which must not be built
    // from a null pointer.
    if (kind.noteKey) addText(kind.noteKey, NOTE_Y, FIRST_TEXT_COLOUR);
    if (ke::Sprite* title = ke::Sprite::create(kind.title)) {
        title->setPosition(0, kind.isDialog() ? 0 : TITLE_Y);
        title->setName("title");
        m_layer->addChild(title);
    }
}

void PackContents::create_package_content(const PackKind& kind) {
    // The key follows the kind number, not the title picture: kind 13 shows package5.png but reads
    // package13_content1.
    const std::string prefix = "package" + std::to_string(kind.kind);
    addText(prefix + "_content1", kind.firstTextY(), FIRST_TEXT_COLOUR);
    if (kind.hasSecondText()) addText(prefix + "_content2", SECOND_TEXT_Y, SECOND_TEXT_COLOUR);
}

void PackContents::create_content_png(const std::string& picture, int count, float y) {
    const bool gold = isGold(picture);
    addEntry(picture, count, gold ? -70.0f : -30.0f, y, gold ? 1.0f : SINGLE_SCALE, 1.0f, 1.0f);
}

void PackContents::create_content_png(const std::string& picture1, int count1, const std::string& picture2,
                                      int count2, float y, float x1, float x2) {
    // Both pictures move 20 inward, so columns -170 and 100 become -150 and 80. Only the second
    // count is shrunk along with its sign.
    addEntry(picture1, count1, x1 + 20, y, isGold(picture1) ? 1.0f : PAIR_SCALE, PAIR_SIGN_SCALE, 1.0f);
    addEntry(picture2, count2, x2 - 20, y, isGold(picture2) ? 1.0f : PAIR_SCALE, PAIR_SIGN_SCALE,
             PAIR_SIGN_SCALE);
}

std::string PackContents::text(const std::string& key) const {
    const auto found = m_strings.find(key);
    return found == m_strings.end() ? std::string() : found->second.asString();
}

void PackContents::addEntry(const std::string& picture, int count, float x, float y, float pictureScale,
                            float signScale, float countScale) {
    // Running right edge of what is drawn so far. If the picture is missing it stays at x, and the
    // sign and count still appear.
    float right = x;
    if (ke::Sprite* sprite = ke::Sprite::create(picture)) {
        sprite->setPosition(x, y);
        sprite->setScale(pictureScale);
        m_layer->addChild(sprite);
        // The content size is unscaled, hence the factor. A picture 100 wide at x = -30 and scale
        // 1.3 ends at 35, and the gap puts the sign at 50.
        right = x + sprite->getContentSize().width * pictureScale / 2;
    }
    if (!isGold(picture)) right += GAP_AFTER_PICTURE;
    if (ke::Sprite* sign = ke::Sprite::create("packagex.png")) {
        sign->setAnchorPoint(ke::Vec2(0, 0.5f));
        sign->setPosition(right, y);
        sign->setScale(signScale);
        m_layer->addChild(sign);
        right += sign->getContentSize().width * signScale;
    }
    ke::Label* amount =
        ke::Label::createWithCharMap("font16.png", COUNT_GLYPH_WIDTH, COUNT_GLYPH_HEIGHT, '0');
    if (!amount) return;
    amount->setString(std::to_string(count));
    amount->setColor(COUNT_COLOUR);
    amount->setAnchorPoint(ke::Vec2(0, 0.5f));
    amount->setPosition(right + GAP_AFTER_SIGN, y);
    amount->setScale(countScale);
    m_layer->addChild(amount);
}

void PackContents::addText(const std::string& key, float y, const ke::Color3B& colour) {
    ke::Label* label = ke::Label::createWithSystemFont(text(key), "Arial", SYSTEM_FONT_SIZE);
    if (!label) return;
    label->setColor(colour);
    label->setPosition(0, y);
    m_layer->addChild(label);
}
