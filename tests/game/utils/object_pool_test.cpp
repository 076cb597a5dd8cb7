/*
 * Tests a pool that makes copies of one or more templates up front, lends them and takes them
 * back. Idle copies wait in a queue: Get takes from the front and ReturnToPool adds at the back,
 * so the order of calls decides which object comes next. A flag given at construction decides
 * whether an exhausted pool makes another copy or returns null. The Marker component carries a
 * number from its template, by which the tests tell where a copy came from. The pool is also tried
 * with dead, null and repeated returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/utils/object_pool.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

using DefaultNamespace::Utils::ObjectPool;

namespace {

// A pooled component that remembers which template it was copied from.
class Marker : public platform::ComponentOf<Marker> {
 public:
  int kind = 0;
  void declareFields(platform::FieldVisitor& v) override { v.field("kind", kind); }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The returned component sits on the template itself, and the pool takes it as the thing to
  // copy.
  Marker& makeTemplate(const std::string& name, int kind, platform::Vec3 position = {}) {
    platform::SceneObject& t = world.createTemplate(name);
    t.transform().setPosition(position);
    Marker& m = t.addComponent<Marker>();
    m.kind = kind;
    return m;
  }
  platform::World world;
};

}  // namespace

TEST_F(ObjectPoolTest, MakesInactiveCopiesUnderANamedHolderAndHandsOutTheOldestFirst) {
  Marker& templ = makeTemplate("Spark", 1, {1, 2, 3});
  // The arguments are the template, the number of copies made at once, the holder's name and
  // whether the pool may grow.
  ObjectPool<Marker> pool(templ, 3, "", true);
  EXPECT_EQ(pool.poolName, "");
  ASSERT_NE(pool.holder(), nullptr);
  // Without a name given, the holder is named after the template, while poolName stays as it was
  // passed.
  EXPECT_EQ(pool.holder()->name, "ObjectPool Spark");
  EXPECT_EQ(pool.Count(), 3);

  Marker* a = pool.Get();
  Marker* b = pool.Get();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->object().activeSelf()) << "handed out inactive; the caller activates it";
  EXPECT_EQ(a->object().transform().parent(), &pool.holder()->transform());
  EXPECT_EQ(a->object().transform().position(), platform::Vec3(1, 2, 3)) << "the template's world pose";
  EXPECT_EQ(a->kind, 1);

  a->object().setActive(true);
  // Contains asks whether an object is idle in the queue. A lent object is not contained, although
  // the pool made it.
  EXPECT_FALSE(pool.Contains(a));
  // Returning also switches the object off. It goes behind the third copy, which is still waiting,
  // so the next two calls of Get give the third copy and then a.
  pool.ReturnToPool(a);
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_TRUE(pool.Contains(a));
  EXPECT_EQ(pool.Count(), 2);
  Marker* c = pool.Get();  // the third original copy: idle before a came back
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pool.Get(), a);
}

TEST_F(ObjectPoolTest, ANamedPoolNamesItsHolder) {
  ObjectPool<Marker> pool(makeTemplate("Coin", 1), 1, "Coins", true);
  EXPECT_EQ(pool.holder()->name, "Coins");
  EXPECT_EQ(pool.poolName, "Coins");
}

TEST_F(ObjectPoolTest, GrowthOnAndOff) {
  Marker& templ = makeTemplate("Burn", 1);
  ObjectPool<Marker> fixed(templ, 2, "", false);
  Marker* a = fixed.Get();
  Marker* b = fixed.Get();
  EXPECT_TRUE(a && b);
  EXPECT_EQ(fixed.Get(), nullptr) << "a pool that does not grow lends at most its initial size";
  fixed.ReturnToPool(b);
  // A return makes room again: the pool at its limit lends the same object once more.
  EXPECT_EQ(fixed.Get(), b);

  ObjectPool<Marker> empty(templ, 0, "", false);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.Get(), nullptr);

  ObjectPool<Marker> growing(templ, 0, "", true);
  Marker* made = growing.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->object().activeSelf());
  EXPECT_EQ(made->object().transform().parent(), &growing.holder()->transform());
  EXPECT_EQ(growing.Count(), 0) << "a new copy is lent, not queued";
  growing.ReturnToPool(made);
  EXPECT_EQ(growing.Count(), 1);
}

TEST_F(ObjectPoolTest, SeveralTemplatesTakeTurnsThenGrowAtRandom) {
  // The kinds 0, 1 and 2 match the positions in the list, so a kind names the template used.
  std::vector<Marker*> templates = {&makeTemplate("CarA", 0), &makeTemplate("CarB", 1), &makeTemplate("CarC", 2)};
  ObjectPool<Marker> pool(templates, 7, "", true);
  EXPECT_EQ(pool.holder()->name, "ObjectPool CarA");
  std::vector<int> kinds;
  for (int i = 0; i < 7; ++i) kinds.push_back(pool.Get()->kind);
  // The seven first copies go round the list, copy i using template i % 3, and the queue hands
  // them out in the order made.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));

  std::set<int> grown;
  // Nothing is returned, so all 60 calls make a new copy. With even odds, the chance of missing a
  // kind is about 3 x (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) grown.insert(pool.Get()->kind);
  EXPECT_EQ(grown, (std::set<int>{0, 1, 2})) << "copies made later take their template at random";
}

TEST_F(ObjectPoolTest, ClearForgetsTheIdleObjectsWithoutDestroyingThem) {
  ObjectPool<Marker> pool(makeTemplate("Light", 1), 3, "", false);
  // These references can tell whether their object still exists, which a plain pointer could not.
  std::vector<platform::Ref<Marker>> idle;
  // The copies are inactive; passing true makes the search find them all the same.
  for (auto* child : pool.holder()->getComponentsInChildren<Marker>(true)) idle.emplace_back(child);
  ASSERT_EQ(idle.size(), 3u);
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0);
  // The pool may not grow, so after Clear it has nothing left to lend, even though its three
  // copies still exist.
  EXPECT_EQ(pool.Get(), nullptr);
  for (auto& m : idle) {
    ASSERT_TRUE(m) << "still in the scene";
    EXPECT_FALSE(pool.Contains(m.get()));
    EXPECT_FALSE(m->object().activeSelf());
  }
}

TEST_F(ObjectPoolTest, DoubleAndDeadReturnsAreIgnoredAndDestroyedIdleObjectsSkipped) {
  ObjectPool<Marker> pool(makeTemplate("Boom", 1), 2, "", false);
  Marker* a = pool.Get();
  pool.ReturnToPool(a);
  pool.ReturnToPool(a);
  EXPECT_EQ(pool.Count(), 2) << "a second return of the same object is ignored";
  pool.ReturnToPool(nullptr);
  EXPECT_EQ(pool.Count(), 2);

  // Destroy the idle object at the front of the queue: Get skips it.
  auto copies = pool.holder()->getComponentsInChildren<Marker>(true);
  // The order of the children is not relied on. a went to the back when it was returned, so
  // whichever copy is not a stands at the front.
  Marker* front = copies[0] == a ? copies[1] : copies[0];
  world.destroyImmediate(front->object());
  Marker* got = pool.Get();
  EXPECT_EQ(got, a);
  // A fixed pool does not replace a destroyed copy: of the two made, one is gone and one is lent.
  EXPECT_EQ(pool.Get(), nullptr);

  world.destroyImmediate(a->object());
  pool.ReturnToPool(a);  // a dead object's memory may already be gone: it must not be touched
  EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, AnEmptyTemplateListIsRejected) {
  platform::LogCapture log;
  ObjectPool<Marker> pool(std::vector<Marker*>{}, 5, "", true);
  EXPECT_EQ(pool.holder(), nullptr);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_GE(log.count(platform::log::Level::Error), 1u);
  // The cast gives the null a pointer type, which selects the constructor for a single template.
  ObjectPool<Marker> none(static_cast<Marker*>(nullptr), 5, "", true);
  EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(ObjectPoolTest, PoolsOfPlainSceneObjects) {
  platform::SceneObject& templ = world.createTemplate("Rapid");
  // The pooled type may be the scene object itself, in which case Get returns the object and no
  // component is involved.
  ObjectPool<platform::SceneObject> pool(templ, 2, "", true);
  platform::SceneObject* a = pool.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Rapid");
  EXPECT_FALSE(a->activeSelf());
  pool.ReturnToPool(a);
  EXPECT_TRUE(pool.Contains(a));
}
