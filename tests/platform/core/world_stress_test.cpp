// Random sequences of the world's operations, some made from inside hooks: afterwards the active
// flags, the component states and the handles agree with each other (and, under the sanitizers,
// nothing touches freed memory).
#include <gtest/gtest.h>

#include "test_components.h"

namespace platform::testing {
namespace {

// Does one random operation per update on the objects it is given.
class Chaos : public ComponentOf<Chaos> {
 public:
  // Shared with the test loop and not owned. Copies made by instantiate carry both pointers along,
  // so a copied Chaos goes on working on the same pool and random stream.
  std::vector<Ref<SceneObject>>* pool = nullptr;
  Random* random = nullptr;
  void onUpdate() override {
    // The upper bound is exclusive, so about one update in four goes on to an operation.
    if (!pool || pool->empty() || random->range(0, 4) != 0) return;
    SceneObject* target = (*pool)[static_cast<size_t>(random->range(0, static_cast<int>(pool->size())))].get();
    if (!target) return;
    switch (random->range(0, 5)) {
      case 0: world().destroy(*target); break;
      case 1: target->setActive(!target->activeSelf()); break;
      // This may reallocate the pool while it is in use; target is a plain object pointer taken
      // beforehand, so it is unaffected.
      case 2: pool->push_back(world().instantiate(*target)); break;
      case 3: world().createObject("made", &target->transform()).addComponent<Counter>(); break;
      // The target can be the very object whose update is running, so nothing after the switch
      // touches this component's members.
      case 4: world().destroyImmediate(*target); break;
    }
  }
};

// A failed ASSERT only leaves this function, which is why callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void checkConsistent(World& world) {
  for (SceneObject* o : world.objects()) {
    Transform* p = o->transform().parent();
    // Looking one level up is enough, because the parent is held to the same rule by its own turn
    // in the loop.
    ASSERT_EQ(o->activeInHierarchy(), o->activeSelf() && (!p || p->object().activeInHierarchy())) << o->name;
    for (const auto& c : o->components()) {
      if (!c->alive()) continue;
      ASSERT_EQ(c->isActiveAndEnabled(), c->enabled() && o->activeInHierarchy()) << o->name;
    }
    if (p) {
      ASSERT_TRUE(p->object().alive());
    }
  }
}

TEST(WorldStress, RandomOperationsKeepTheWorldConsistent) {
  // Fixed seeds make a failing sequence repeatable.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Random random(seed);
    World world;
    std::vector<Ref<SceneObject>> pool;
    std::vector<Ref<SceneObject>> everMade;
    for (int i = 0; i < 30; ++i) {
      std::string name = "o";
      name += std::to_string(i);  // (not "o" + ..., which trips a false warning of the optimiser)
      SceneObject& o = world.createObject(name);
      if (i % 3 == 0) {
        auto& chaos = o.addComponent<Chaos>();
        chaos.pool = &pool;
        chaos.random = &random;
      }
      o.addComponent<Counter>();
      pool.push_back(o);
    }
    for (int step = 0; step < 3000; ++step) {
      // Either pointer is null once its object is gone, and both may name the same object.
      SceneObject* a = pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))].get();
      SceneObject* b = pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))].get();
      switch (random.range(0, 10)) {
        case 0:
          if (a) world.destroy(*a);
          break;
        case 1:
          if (a) a->setActive(!a->activeSelf());
          break;
        case 2:
          // Nothing here keeps b from being a itself or one of its descendants, so setParent also
          // receives requests that would close a cycle.
          if (a && b) a->transform().setParent(&b->transform(), random.range(0, 2) == 0);
          break;
        case 3:
        case 7:
          // The limit is tested before copying, so one copy of a large tree can still pass 600.
          if (a && world.objects().size() < 600) pool.push_back(world.instantiate(*a));
          break;
        case 4:
          if (a)
            if (auto* c = a->getComponent<Counter>()) c->setEnabled(!c->enabled());
          break;
        case 5:
          if (a && a->transform().parent()) a->transform().setParent(nullptr);
          break;
        case 6:
          if (a)
            if (auto* c = a->getComponent<Counter>()) world.destroy(*c);
          break;
        // Draws 8 and 9 land here, so a frame runs in about one step of five and several
        // operations pile up in between.
        default:
          world.runFrame(0.02f);
          ASSERT_NO_FATAL_FAILURE(checkConsistent(world));
          break;
      }
      // Only handles are dropped; the objects stay in the world and are still checked.
      if (pool.size() > 400) pool.erase(pool.begin(), pool.begin() + 200);
    }
    // Destruction is deferred to the end of a frame, so one more frame settles what is pending.
    world.runFrame(0.02f);
    ASSERT_NO_FATAL_FAILURE(checkConsistent(world));
    EXPECT_GT(world.objects().size(), 30u) << "seed " << seed;  // the run did grow the world
    for (auto& r : pool) {
      if (r) {
        EXPECT_TRUE(r->alive());
      }
    }
  }
}

}  // namespace
}  // namespace platform::testing
