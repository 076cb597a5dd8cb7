// Destructible objects: contact damage, destruction, the copy switched in, the activation window
// and the restoring of a reused object.
#include <gtest/gtest.h>

#include <set>

#include "fracture/components/unfreeze_fragment.h"
#include "game/run/scene_collidable.h"
#include "platform/async/tween_service.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Hands contacts straight to the destructible objects, so damage can be counted without waiting
// for the physics to report it. A contact lowers the health at once, while destruction, score,
// explosion and activation follow in the next frame, which is why tests run a frame between the
// two. makeObject gives a lone object and makePreFractured one with a broken copy to switch in.
// Each test starts with the manager and the player running and one frame done.
class Destructible : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build({.withBox = false});
    activate();
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
    // Burning is a matter of chance and would add damage of its own. Set after activation, which
    // fills the right side's value, among others, from the equipment.
    player->leftLightBurnProbability = player->rightLightBurnProbability = 0.0f;
    frames(1);
  }

  // Placed away from the player at the origin, so that no real contact adds to those the test
  // hands in.
  SceneCollidable& makeObject(float health = 100.0f, platform::Vec3 at = {20, 1, 20}) {
    platform::SceneObject& o = world_->createObject("Car");
    // Kept inactive until the health and name are set, so the creation steps see the final values.
    o.setActive(false);
    o.transform().setPosition(at);
    o.addComponent<platform::BoxCollider>().setSize({2, 2, 4});
    SceneCollidable& c = o.addComponent<SceneCollidable>();
    c.health = health;
    c.objectName = "Car";
    o.setActive(true);
    return c;
  }

  // A car with a copy of three bodies beside it, in the layout the authoring leaves.
  SceneCollidable& makePreFractured() {
    // The car and its copy are siblings under this parent, so hiding the one does not hide the
    // other.
    platform::SceneObject& parent = world_->createObject("CarFragmentsParent");
    parent.transform().setPosition({20, 1, 20});
    platform::SceneObject& car = world_->createObject("Car", &parent.transform());
    car.setActive(false);
    car.addComponent<platform::BoxCollider>().setSize({2, 2, 4});
    platform::SceneObject& copy = world_->createObject("CarFragments", &parent.transform());
    for (int i = 0; i < 3; ++i) {
      platform::SceneObject& f = world_->createObject("Fragment" + std::to_string(i), &copy.transform());
      // Side by side at x = -1, 0 and 1; the restore test expects the first one back at -1.
      f.transform().setLocalPosition({static_cast<float>(i) - 1.0f, 0, 0});
      f.addComponent<platform::BoxCollider>().setSize({1, 1, 1});
      // Fully frozen, the fragments hold their places until something releases them.
      f.addComponent<platform::RigidBody>().setConstraints(platform::RigidbodyConstraints::FreezeAll);
      f.addComponent<fracture::UnfreezeFragment>();
    }
    SceneCollidable& c = car.addComponent<SceneCollidable>();
    c.isPreFrac = true;
    c.preFracObject = &copy;
    c.originalObject = &car;
    // A value that start-up must replace with the size of the intact object.
    c.explosionSizeMultiplier = 99.0f;
    car.setActive(true);
    return c;
  }

  // Fills in the partner alone; the other fields of the collision keep their defaults.
  static platform::Collision touchBy(platform::SceneObject* other) {
    platform::Collision c;
    c.object = other;
    return c;
  }
  platform::Collision leftBeam() const { return touchBy(player->leftConstantLight.get()); }
  platform::Collision rightBeam() const { return touchBy(player->rightConstantLight.get()); }
};

TEST_F(Destructible, LightCoinCountsFollowTheConfiguredHealth) {
  struct Case {
    float health;
    std::set<int> allowed;
  };
  // Below 100, negative health included, the count lies between 0 and 4. From 100 on it starts at
  // health / 100 and reaches at most 2 more, capped at 50: 4950 allows 49 and 50, and 1e30 must
  // end at the cap as well.
  const Case cases[] = {{99.0f, {0, 1, 2, 3, 4}}, {100.0f, {1, 2, 3}}, {4950.0f, {49, 50}}, {5000.0f, {50}},
                        {1e30f, {50}},            {-5.0f, {0, 1, 2, 3, 4}}};
  SceneCollidable& c = makeObject();
  for (const Case& k : cases) {
    c.health = k.health;
    std::set<int> seen;
    // The set must match exactly, so there have to be enough draws for each allowed count to turn
    // up.
    for (int i = 0; i < 400; ++i) seen.insert(c.LightCoinContain());
    EXPECT_EQ(seen, k.allowed) << "health " << k.health;
  }
}

TEST_F(Destructible, BeamsAndBodyDamageOncePerContactAndHealThePlayer) {
  SceneCollidable& c = makeObject(100.0f);
  frames(1);
  // Equal pairs fix the damage: 4 + 6 + 2 = 12, which leaves 88 of 100. With a ratio of 0.5 the
  // player gains 6.
  player->leftConstantLightDamage = {4, 4};
  player->rightConstantLightDamage = {6, 6};
  player->impactDamage = 2.0f;
  player->damageToHealthRatio = 0.5f;
  // No frame runs between this reading and the last check, so the player's drain cannot blur the
  // gain.
  const float healthBefore = player->currentHealth();
  // Two beams in the same step: two contacts, two texts.
  c.onCollisionStay(leftBeam());
  c.onCollisionStay(rightBeam());
  c.onCollisionStay(touchBy(playerObject));
  EXPECT_FLOAT_EQ(c.currentHealth(), 88.0f);
  EXPECT_EQ(plays(floatingText()), 3);
  EXPECT_EQ(plays(*manager->damageFeedback), 3);
  EXPECT_FLOAT_EQ(player->currentHealth() - healthBefore, 6.0f);
}

TEST_F(Destructible, UntaggedOrUnmatchedPartnersDealNothing) {
  SceneCollidable& c = makeObject(100.0f);
  frames(1);
  platform::SceneObject& stranger = world_->createObject("Stranger");
  c.onCollisionStay(touchBy(&stranger));
  // The tag alone is not enough: the partner must also be one of the player's beams or the player
  // itself.
  stranger.tag = "Player";
  c.onCollisionStay(touchBy(&stranger));
  EXPECT_EQ(c.currentHealth(), 100.0f);
  EXPECT_EQ(plays(floatingText()), 0);
}

TEST_F(Destructible, AHealthLandingOnZeroIsDestroyedOnceInTheNextFrame) {
  SceneCollidable& c = makeObject(8.0f);
  frames(1);
  player->leftConstantLightDamage = {4, 4};
  int activations = 0;
  c.onActivation.addListener([&](SceneCollidable*) { ++activations; });
  // Two hits of 4 bring 8 exactly to zero, the edge at which an object counts as spent.
  c.onCollisionStay(leftBeam());
  c.onCollisionStay(leftBeam());
  EXPECT_EQ(c.currentHealth(), 0.0f);
  // At or below zero: no more damage and no text, even before the destruction has run.
  c.onCollisionStay(leftBeam());
  EXPECT_EQ(c.currentHealth(), 0.0f);
  EXPECT_EQ(plays(floatingText()), 2);
  // Contacts only lower the health; the destruction itself waits for the next frame.
  EXPECT_FALSE(c.isDestroyed());
  const float scoreBefore = manager->score;
  frames(1);
  EXPECT_TRUE(c.isDestroyed());
  EXPECT_TRUE(c.isActivated);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(manager->idleExplosions(), 9);
  EXPECT_EQ(plays(*manager->tinyExplosionFeedback), 1);
  EXPECT_EQ(manager->tinyExplosionFeedback->playIntensity(), 5.0f);
  // A further frame must not raise the activation again.
  frames(1);
  EXPECT_EQ(activations, 1);
  EXPECT_GT(manager->score, scoreBefore);
}

TEST_F(Destructible, TheBodySleepsOutsideTheWindowAndThePushFliesWithinIt) {
  SceneCollidable& c = makeObject(100.0f, {20, 1.0f, 20});
  c.activationTime = 0.5;
  frames(2);
  platform::RigidBody* body = c.body();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isSleeping());
  const platform::Vec3 restingAt = c.transform().position();
  body->wakeUp();
  // A push from outside the activation window, which the next frame has to stop.
  body->setVelocity({0, 5, 0});
  frames(1);
  EXPECT_TRUE(body->isSleeping());  // put back to sleep every frame
  c.Fraction();                     // no copy: nothing, no activation
  EXPECT_FALSE(c.isActivated);
  player->leftConstantLightDamage = {200, 200};
  c.onCollisionStay(leftBeam());
  // The first frame destroys the object and opens the window; the second gives the push time to
  // show in the position.
  frames(2);
  EXPECT_TRUE(c.isActivated);
  EXPECT_GT(c.transform().position().y, restingAt.y);  // the push acts during one step
  // With the two frames before, 32 × 0.02 = 0.64 s have passed.
  frames(30);                                          // past 0.5 s
  EXPECT_FALSE(c.isActivated);
  EXPECT_TRUE(body->isSleeping());
}

TEST_F(Destructible, AWindowOpenedByTheSceneDataClosesAfterActivationTimeFromZero) {
  platform::SceneObject& o = world_->createObject("Crate");
  o.setActive(false);
  o.addComponent<platform::BoxCollider>();
  SceneCollidable& c = o.addComponent<SceneCollidable>();
  c.isActivated = true;
  // No opening moment is recorded for a window set by the data, so the time is measured from zero
  // on the world's clock. The limit is therefore the current time plus 0.1 s, about five frames
  // away.
  c.activationTime = world_->time().time + 0.1;
  o.setActive(true);
  frames(1);
  EXPECT_TRUE(c.isActivated);
  frames(6);
  EXPECT_FALSE(c.isActivated);
}

TEST_F(Destructible, AnObjectWithACopyIsActivatedTwiceAndSizedByItsIntactObject) {
  SceneCollidable& c = makePreFractured();
  frames(1);
  EXPECT_FALSE(c.preFracObject->activeSelf());
  // Gathered before the intact object was given a body of its own: none here.
  EXPECT_TRUE(c.childBodies().empty());
  // The square root of 4 + 4 + 16, about 4.9, in place of the 99 set before.
  EXPECT_FLOAT_EQ(c.explosionSizeMultiplier, platform::Vec3(2, 2, 4).magnitude());
  int activations = 0;
  c.onActivation.addListener([&](SceneCollidable*) { ++activations; });
  player->leftConstantLightDamage = {500, 500};
  c.onCollisionStay(leftBeam());
  frames(1);
  // One more than for an object without a copy, which raises the event once.
  EXPECT_EQ(activations, 2);
  EXPECT_TRUE(c.preFracObject->activeSelf());
  EXPECT_FALSE(c.originalObject->activeSelf());
  // Either size of explosion may be chosen, but exactly one is played.
  EXPECT_EQ(plays(*manager->bigExplosionFeedback) + plays(*manager->tinyExplosionFeedback), 1);
  // The copy shrinks from 10 s on and is hidden at 70 s.
  frames(490);  // 9.8 s
  EXPECT_EQ(c.preFracObject->transform().localScale(), platform::Vec3::one());
  // Another 62 s bring the total to about 71.8 s, past the hiding at 70 s.
  frames(3100);
  EXPECT_FALSE(c.preFracObject->activeSelf());
}

TEST_F(Destructible, AReusedObjectIsRestoredAsNew) {
  SceneCollidable& c = makePreFractured();
  frames(1);
  player->leftConstantLightDamage = {500, 500};
  c.onCollisionStay(leftBeam());
  // 20 s, well inside the shrinking, so the restore meets a tween that is still running.
  frames(1000);  // shrinking
  platform::SceneObject& copy = *c.preFracObject;
  platform::SceneObject& fragment = copy.transform().child(0)->object();
  auto* unfreeze = fragment.getComponent<fracture::UnfreezeFragment>();
  ASSERT_NE(unfreeze, nullptr);
  // Disturbs the fragment by hand, so that its constraints and position can only be right again if
  // the restore resets them.
  fragment.getComponent<platform::RigidBody>()->setConstraints(platform::RigidbodyConstraints::None);
  fragment.transform().setLocalPosition({5, 5, 5});
  EXPECT_NE(copy.transform().localScale(), platform::Vec3::one());
  c.RestoreForReuse();
  EXPECT_EQ(c.currentHealth(), 100.0f);
  EXPECT_FALSE(c.isDestroyed());
  EXPECT_FALSE(c.isActivated);
  EXPECT_TRUE(c.originalObject->activeSelf());
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.transform().localScale(), platform::Vec3::one());
  EXPECT_EQ(fragment.transform().localPosition(), platform::Vec3(-1, 0, 0));
  EXPECT_TRUE(unfreeze->isFrozen());
  EXPECT_EQ(fragment.getComponent<platform::RigidBody>()->constraints(), platform::RigidbodyConstraints::FreezeAll);
  // 80 s, longer than the whole shrinking, so a tween left over would have changed the scale or
  // hidden the copy by now.
  frames(4000);  // no tween left running: the copy keeps its scale
  EXPECT_EQ(copy.transform().localScale(), platform::Vec3::one());
  // And it can be destroyed and scored again.
  c.onCollisionStay(leftBeam());
  frames(1);
  EXPECT_TRUE(c.isDestroyed());
}

TEST_F(Destructible, ADestroyedBuildingLeavesTheCameraObstaclesUntilItIsReused) {
  SceneCollidable& building = makeObject(100.0f);
  // Only the building is an obstacle. The car keeps the default layer, which shows that the
  // restore returns each object to its own layer.
  building.object().layer = platform::layers::kObstacle;
  SceneCollidable& car = makeObject(100.0f, {-20, 1, -20});
  frames(1);
  player->leftConstantLightDamage = {500, 500};
  building.onCollisionStay(leftBeam());
  car.onCollisionStay(leftBeam());
  frames(1);
  ASSERT_TRUE(building.isDestroyed() && car.isDestroyed());
  EXPECT_EQ(building.object().layer, platform::layers::kDefault) << "debris, thrown about like fragments";
  EXPECT_EQ(car.object().layer, platform::layers::kDefault);
  building.RestoreForReuse();
  car.RestoreForReuse();
  EXPECT_EQ(building.object().layer, platform::layers::kObstacle);
  EXPECT_EQ(car.object().layer, platform::layers::kDefault);
}

TEST_F(Destructible, WithoutARunManagerContactsAndDestructionSkipWithOneWarning) {
  SceneCollidable& c = makeObject(100.0f);
  frames(1);
  // Taken away after the first frame, so the object has started normally and loses the manager
  // only afterwards.
  GameplayManager::Instance.reset();
  platform::LogCapture log;
  c.onCollisionStay(leftBeam());
  // A second contact, to show that the warning is not repeated for the same object.
  c.onCollisionStay(leftBeam());
  EXPECT_EQ(c.currentHealth(), 100.0f);
  // Health gone by other means: the object is still destroyed, without score or effects.
  platform::SceneObject& o = world_->createObject("Crate");
  o.addComponent<platform::BoxCollider>();
  SceneCollidable& d = o.addComponent<SceneCollidable>();
  // Spent without any contact, so the destruction is reached by the frame loop alone.
  d.health = 0.0f;
  frames(2);
  EXPECT_TRUE(d.isDestroyed());
  EXPECT_EQ(log.count(platform::log::Level::Warning, "no run manager"), 2u);  // one per object
}

}  // namespace
}  // namespace DefaultNamespace::test_support
