#pragma once

#include <cstddef>
#include <vector>

namespace ke {

class Ref;

// Holds the references handed over by autorelease() until clear(), which the Director calls after
// every frame. An object autoreleased twice is released twice, as it was retained twice.
class AutoreleasePool {
  public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }
    // Releases everything held, including objects autoreleased by the destructors it runs.
    void clear();

  private:
    std::vector<Ref*> _objects;
};

}  // namespace ke
