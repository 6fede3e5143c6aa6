#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace ke {

// Holds particle systems that share one texture, so their particles reach the renderer one after
// another and are merged into a single draw call per blend mode. Systems added to it take its texture.
class ParticleBatchNode : public Node {
  public:
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    ~ParticleBatchNode() override;

    bool initWithTexture(Texture2D* texture, int capacity);
    Texture2D* getTexture() const { return _texture; }
    int getCapacity() const { return _capacity; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

  private:
    void adopt(Node* child);

    Texture2D* _texture = nullptr;
    int _capacity = 0;
};

}  // namespace ke
