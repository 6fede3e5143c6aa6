/*
 * Hands the batch's texture to each particle system just before Node inserts it as a child;
 * children of other types go in unchanged. The texture is retained at initialisation and released
 * in the destructor.
 */
#include "engine/scene/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"

namespace ke {

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    // A failed load is only logged. The batch is still created, without a texture, and systems
    // added to it then keep their own.
    if (!texture) ke::log("ParticleBatchNode: cannot load image %s", imageFile.c_str());
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* node = new ParticleBatchNode();
    return autoreleased(node, node->initWithTexture(texture, capacity));
}

ParticleBatchNode::~ParticleBatchNode() {
    if (_texture) _texture->release();
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!Node::init()) return false;
    if (texture) texture->retain();
    _texture = texture;
    _capacity = capacity;
    return true;
}

// Must run before the Node insertion in every addChild overload, so that a system enters the child
// list with its texture already swapped. The cast yields null for a null child or another node
// type, which skips the swap.
void ParticleBatchNode::adopt(Node* child) {
    if (auto* system = dynamic_cast<ParticleSystem*>(child); system && _texture) system->setTexture(_texture);
}

void ParticleBatchNode::addChild(Node* child) {
    adopt(child);
    Node::addChild(child);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder) {
    adopt(child);
    Node::addChild(child, localZOrder);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
    adopt(child);
    Node::addChild(child, localZOrder, tag);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    adopt(child);
    Node::addChild(child, localZOrder, name);
}

}  // namespace ke
