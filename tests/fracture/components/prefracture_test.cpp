// Pre-fracture while editing, frozen fragments, and their release.
#include <gtest/gtest.h>

#include "fracture/components/fragment_setup.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/unfreeze_fragment.h"
#include "fracture_scene.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"

namespace fracture {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::FractureWorld;

// Exercises pre-fracture of a crate in a scene that is in the editor and not playing, then the
// release of the frozen fragments it leaves behind. The fixture builds the crate under a moved
// parent with its own rotation, scale and velocity, so each inherited or dropped property shows up
// in a check. A derived fixture runs the pre-fracture first and then switches the world to play,
// and its tests call the collision and trigger handlers directly. Completion is counted through
// listeners on one shared event, so the moment a listener is added decides what it counts.
struct Shelf {
  FractureWorld w;
  SceneObject* shelf;
  SceneObject* crate;
  Prefracture* prefracture;
  int completed = 0;

  Shelf() {
    w.world.setEditor(true);
    w.world.setPlaying(false);
    shelf = &w.world.createObject("Shelf");
    shelf->transform().setPosition({0, 1, 0});
    crate = &w.makeSource("Crate", platform::makeBoxMesh({1, 1, 1}), 2.0f, &shelf->transform());
    crate->transform().setLocalPosition({3, 0.5f, 0});
    crate->transform().setLocalRotation(platform::Quat::euler({0, 30, 0}));
    crate->transform().setLocalScale({1, 2, 1});
    crate->getComponent<platform::RigidBody>()->setVelocity({4, 0, 0});
    prefracture = &crate->addComponent<Prefracture>();
    prefracture->fractureOptions->fragmentCount = 5;
    // The listener captures this, so a Shelf has to stay where it was built; a copy would still
    // count into the first one.
    prefracture->callbackOptions->onCompleted.addListener([this] { ++completed; });
  }
  // Looked up by name on each call, so it gives null until a set of fragments has been made, and
  // fragments() is then empty.
  SceneObject* root() { return w.findAny("CrateFragments"); }
  std::vector<SceneObject*> fragments() { return root() ? FractureWorld::children(*root()) : std::vector<SceneObject*>{}; }
  void play() {
    w.world.setEditor(false);
    w.world.setPlaying(true);
  }
};

// One contact point is added because a collision without points is ignored whatever its impulse.
platform::Collision contactWith(platform::Collider& other, Vec3 impulse) {
  platform::Collision c;
  c.collider = &other;
  c.impulse = impulse;
  platform::ContactPoint p;
  p.otherCollider = &other;
  c.contacts.push_back(p);
  return c;
}

TEST(Prefracture, DoesNothingWhilePlayingOrOutsideTheEditor) {
  // The one combination left out, editor on and playing off, is what Shelf sets up and the only
  // one in which the other tests fracture.
  for (auto [editor, playing] : {std::pair{true, true}, std::pair{false, false}, std::pair{false, true}}) {
    Shelf s;
    s.w.world.setEditor(editor);
    s.w.world.setPlaying(playing);
    s.prefracture->ComputeFracture();
    EXPECT_EQ(s.root(), nullptr);
    EXPECT_TRUE(s.crate->activeSelf());
    EXPECT_EQ(s.completed, 0);
  }
}

TEST(Prefracture, MakesFrozenFragmentsUnderARootBesideTheObject) {
  Shelf s;
  s.prefracture->ComputeFracture();
  SceneObject* root = s.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform().parent(), &s.shelf->transform()) << "a sibling of the object";
  // The shelf at (0, 1, 0) plus the local offset (3, 0.5, 0) puts both at (3, 1.5, 0).
  EXPECT_TRUE(Vec3::coincident(root->transform().position(), s.crate->transform().position()));
  // The root stays unscaled; the crate's (1, 2, 1) is carried by each fragment instead, as the
  // last check of the loop shows.
  EXPECT_EQ(root->transform().localScale(), Vec3::one());
  EXPECT_FALSE(s.crate->activeSelf());
  EXPECT_EQ(s.completed, 1);
  const auto fragments = s.fragments();
  ASSERT_EQ(fragments.size(), 5u);
  for (size_t k = 0; k < fragments.size(); ++k) {
    SceneObject* f = fragments[k];
    EXPECT_EQ(f->name, "Fragment" + std::to_string(k));
    auto* body = f->getComponent<platform::RigidBody>();
    EXPECT_EQ(body->constraints(), platform::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body->velocity(), Vec3::zero()) << "velocities are not copied";
    auto* unfreeze = f->getComponent<UnfreezeFragment>();
    ASSERT_NE(unfreeze, nullptr);
    EXPECT_TRUE(unfreeze->isFrozen());
    EXPECT_TRUE(unfreeze->unfreezeAll);
    // Compares the pointers, not the contents, so a later change to the trigger options reaches
    // the fragments too.
    EXPECT_EQ(unfreeze->triggerOptions, s.prefracture->triggerOptions) << "the same record";
    EXPECT_EQ(f->transform().localScale(), Vec3(1, 2, 1));
  }
}

TEST(Prefracture, ASecondCallMakesNoSecondSet) {
  Shelf s;
  s.prefracture->ComputeFracture();
  // Capturing starts after the first call, so the one warning counted comes from the second.
  platform::LogCapture log;
  s.prefracture->ComputeFracture();
  EXPECT_EQ(s.fragments().size(), 5u);
  EXPECT_EQ(s.completed, 1);
  EXPECT_EQ(log.count(platform::log::Level::Warning, "already pre-fractured"), 1u);
}

TEST(Prefracture, SettingsCheckWarnsAboutANonUniformParentOnly) {
  Shelf s;
  // The crate itself is scaled (1, 2, 1) in both rows, so the zero warnings in the first show that
  // only the parent's scale counts.
  for (auto [scale, warnings] : {std::pair{Vec3(2, 2, 2), 0u}, std::pair{Vec3(1, 2, 1), 1u}}) {
    s.shelf->transform().setLocalScale(scale);
    platform::LogCapture log;
    s.prefracture->onCheckSettings();
    EXPECT_EQ(log.count(platform::log::Level::Warning, kParentScaleWarning), warnings);
  }
}

struct Released : Shelf {
  int events = 0;
  SceneObject* ball;
  platform::SphereCollider* ballCollider;
  // The options must be set before ComputeFracture and play() must come after it, since
  // pre-fracture does nothing in a playing world. An empty tag list leaves the filter off.
  explicit Released(bool unfreezeAll, std::vector<std::string> tags = {}) {
    prefracture->prefractureOptions->unfreezeAll = unfreezeAll;
    if (!tags.empty()) {
      prefracture->triggerOptions->filterCollisionsByTag = true;
      prefracture->triggerOptions->triggerAllowedTags = tags;
    }
    prefracture->ComputeFracture();
    play();
    // Every fragment holds the same event: one listener counts each invocation once.
    fragments().front()->getComponent<UnfreezeFragment>()->onFractureCompleted->addListener([this] { ++events; });
    ball = &w.world.createObject("Ball");
    ball->tag = "Player";
    ballCollider = &ball->addComponent<platform::SphereCollider>();
  }
  // The index follows the child order under the root, which matches the numbers in the fragment
  // names; k must be below 5.
  UnfreezeFragment& unfreeze(size_t k) { return *fragments()[k]->getComponent<UnfreezeFragment>(); }
  std::vector<bool> frozen() {
    std::vector<bool> out;
    for (SceneObject* f : fragments()) out.push_back(f->getComponent<UnfreezeFragment>()->isFrozen());
    return out;
  }
};

TEST(UnfreezeFragment, UnfreezeAllReleasesEveryActiveSiblingOnceAndFiresOnce) {
  Released r(true);
  // Deactivated before the hit, it is still listed among the children, so frozen() keeps five
  // entries.
  r.fragments()[3]->setActive(false);
  // A tiny impulse is enough, because the default minimum is 0 and the force only has to exceed
  // it.
  r.unfreeze(1).onCollisionEnter(contactWith(*r.ballCollider, {0, 0.1f, 0}));
  EXPECT_EQ(r.frozen(), (std::vector<bool>{false, false, false, true, false})) << "the inactive one stays frozen";
  EXPECT_EQ(r.events, 1);
  // These two were never hit themselves; they were freed by the hit on fragment 1.
  for (size_t k : {0u, 2u}) {
    EXPECT_EQ(r.fragments()[k]->getComponent<platform::RigidBody>()->constraints(),
              platform::RigidbodyConstraints::None);
  }
  r.unfreeze(0).onCollisionEnter(contactWith(*r.ballCollider, {0, 1, 0}));
  r.unfreeze(2).onTriggerEnter(*r.ballCollider);
  EXPECT_EQ(r.events, 1) << "released fragments ignore further hits";
}

TEST(UnfreezeFragment, WithoutUnfreezeAllEachFragmentGoesByItsOwnHit) {
  Released r(false);
  r.unfreeze(0).onCollisionEnter(contactWith(*r.ballCollider, {0, 1, 0}));
  EXPECT_EQ(r.frozen(), (std::vector<bool>{false, true, true, true, true}));
  // Each release raises the event separately here, so the hits on 0 and 4 make two events.
  r.unfreeze(4).onTriggerEnter(*r.ballCollider);
  EXPECT_EQ(r.frozen(), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(r.events, 2);
}

TEST(UnfreezeFragment, TheTagFilterNarrowsToTheAllowedTags) {
  Released r(true, {"Player"});
  SceneObject& enemy = r.w.world.createObject("Enemy");
  enemy.tag = "Enemy";
  auto& enemyCollider = enemy.addComponent<platform::SphereCollider>();
  // The force is ample, so only the tag can be what refuses this hit.
  r.unfreeze(0).onCollisionEnter(contactWith(enemyCollider, {0, 5, 0}));
  r.unfreeze(0).onTriggerEnter(enemyCollider);
  r.unfreeze(0).onCollisionEnter(contactWith(*r.ballCollider, {0, 0, 0}));  // no force
  EXPECT_EQ(r.events, 0);
  r.unfreeze(0).onTriggerEnter(*r.ballCollider);  // a trigger entry needs no force
  EXPECT_EQ(r.events, 1);
  EXPECT_EQ(r.frozen(), std::vector<bool>(5, false));
}

TEST(UnfreezeFragment, RaisesThePrefracturesOwnCompletionEventWithItsRuntimeListeners) {
  Released r(true);
  EXPECT_EQ(r.completed, 1) << "the pre-fracture itself";
  // The fragments point at the event inside the callback options rather than at a copy, which is
  // why listeners added at any time are reached.
  for (SceneObject* f : r.fragments())
    EXPECT_EQ(f->getComponent<UnfreezeFragment>()->onFractureCompleted.get(), &r.prefracture->callbackOptions->onCompleted);
  int added = 0;
  r.prefracture->callbackOptions->onCompleted.addListener([&] { ++added; });
  r.unfreeze(2).onCollisionEnter(contactWith(*r.ballCollider, {0, 1, 0}));
  // One call came from ComputeFracture and one from the release.
  EXPECT_EQ(r.completed, 2) << "a listener added before the pre-fracture";
  EXPECT_EQ(added, 1) << "a listener added after it";
  EXPECT_EQ(r.events, 1);
}

}  // namespace
}  // namespace fracture
