/*
 * Builds a tag picture with a number on it and hangs it in the node tree. The object keeps plain
 * pointers to both, so it may go while the tag stays; without pictures, setAmount() does nothing.
 */
#include "game/battle/EnergyTag.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int TAG_Z = 2;
// Where the number starts on the tag: past the bolt, and past the plus of a refund.
constexpr float COST_TEXT_X = 23;
constexpr float REFUND_TEXT_X = 33;

}  // namespace

// A null button gets a dummy position here, and the constructor it delegates to then returns
// early.
EnergyTag::EnergyTag(ke::Node* button, Kind kind)
    : EnergyTag(button, button ? ke::Vec2(button->getContentSize().width / 2, 0) : ke::Vec2(), TAG_Z, kind) {}

EnergyTag::EnergyTag(ke::Node* parent, const ke::Vec2& at, int z, Kind kind) {
    if (!parent) return;
    m_tag = ke::Sprite::create(kind == Kind::REFUND ? "refund_tag.png" : "price_tag.png");
    if (!m_tag) return;
    m_tag->setPosition(at);
    parent->addChild(m_tag, z);
    m_amount = ke::Label::createWithCharMap("num_energy.png", 11, 16, '0');
    if (!m_amount) return;
    // Anchored at its left edge, the number grows to the right, clear of the symbols before it.
    m_amount->setAnchorPoint(ke::Vec2(0, 0.5f));
    m_amount->setPosition(kind == Kind::REFUND ? REFUND_TEXT_X : COST_TEXT_X, m_tag->getContentSize().height / 2);
    m_tag->addChild(m_amount);
}

void EnergyTag::setAmount(int energy) {
    if (m_amount) m_amount->setString(std::to_string(energy));
}
