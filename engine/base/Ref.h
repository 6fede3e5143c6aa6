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

}  // namespace ke
