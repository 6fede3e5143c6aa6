#pragma once

namespace ke {

// Intrusive reference count shared by every node and every reference-counted record.
// An object starts with one reference owned by whoever created it; autorelease() hands that
// reference to the current pool, which gives it up after the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned _referenceCount = 1;
};

// What every create() returns: the freshly made object autoreleased, or nullptr (the object freed)
// when its init failed.
template <class T>
T* autoreleased(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace ke
