/*
 * Checks reference counting from creation to destruction by way of `Tracked`, which counts its
 * living instances, and reads the counts of single objects in between. A new object starts with
 * one reference, which the autorelease pool gives up when it is cleared; containers add and drop
 * their own. The pool and `Tracked::alive` are shared by the tests, so the fixture resets the
 * count before each test and empties the pool after it.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace ke {
namespace {

class Tracked : public Ref {
  public:
    static int alive;
    static Tracked* create() { return static_cast<Tracked*>((new Tracked())->autorelease()); }
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override { Tracked::alive = 0; }
    // Clears the pool first, so objects a test left to it do not count as leaks. Whatever is still
    // alive then has a reference that was never given back.
    void TearDown() override {
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Tracked::alive, 0);
    }
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilThePoolIsCleared) {
    Tracked* object = Tracked::create();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(object));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RetainedObjectSurvivesThePool) {
    Tracked* object = Tracked::create();
    object->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(Tracked::alive, 0);
}

class Autoreleaser : public Ref {
  public:
    // Puts a new object into the pool while the pool is busy clearing. A single pass over the old
    // entries would leave that object behind.
    ~Autoreleaser() override { Tracked::create(); }
};

TEST_F(RefTest, ObjectsAutoreleasedWhileClearingAreReleasedToo) {
    (new Autoreleaser())->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(RefTest, VectorHoldsOneReferencePerElement) {
    Tracked* a = Tracked::create();
    Tracked* b = Tracked::create();
    {
        Vector<Tracked*> items{a, b};
        // The same object may be held twice and is counted for each place: one reference from its
        // creation plus two from here makes 3.
        items.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // A copy takes references of its own, two more for `a`, while the move further down hands
        // them over and leaves the count at 4.
        Vector<Tracked*> copy = items;
        EXPECT_EQ(a->getReferenceCount(), 5u);
        EXPECT_EQ(items.getIndex(b), 1);
        EXPECT_TRUE(items.contains(b));
        // Removes just the first match, so the list is now b, a, and `a` is found at index 1.
        items.eraseObject(a);
        EXPECT_EQ(items.getIndex(a), 1);
        EXPECT_EQ(a->getReferenceCount(), 4u);
        Vector<Tracked*> moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(a->getReferenceCount(), 4u);
    }
    // The end of the block gave back one reference from `items` and two from `moved`, leaving the
    // pool's.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(RefTest, VectorKeepsElementsAliveAfterThePool) {
    Vector<Tracked*> items;
    items.pushBack(Tracked::create());
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    items.clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, MapReplacesAndReleasesValues) {
    Map<std::string, Tracked*> byName;
    Tracked* first = Tracked::create();
    Tracked* second = Tracked::create();
    byName.insert("x", first);
    // A second insert under the same key replaces the value and drops the map's reference to
    // `first`, which is down to the pool's one. After the pool is cleared only `second` is left,
    // held by the map.
    byName.insert("x", second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(byName.at("x"), second);
    EXPECT_EQ(byName.at("missing"), nullptr);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(byName.erase("x"));
    EXPECT_FALSE(byName.erase("x"));
}

}  // namespace
}  // namespace ke
