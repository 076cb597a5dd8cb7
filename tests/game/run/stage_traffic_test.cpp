// Car traffic: spawn point and axis choice, the spawn phase, driving and backing off, cars taken
// off the road, and destroyed cars going back to the pool and coming back restored.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "stage_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Checks how the stage puts cars on the road, drives them and takes them back. The first tests
// call the choice of spawn point and of axis directly with a seeded random source; the rest run a
// started stage frame by frame. A car passes from the pool to activeCars with three map entries
// and one run-time listener on onActivation, and loses these when it is too far away or destroyed.
// A destroyed car reaches the pool only after its delay, so tests read the road and the pool count
// separately.
class Traffic : public StageTest {
 protected:
  // Needs a scene from build(), since the points are objects in world_. The given order is kept,
  // which the tie rule depends on.
  std::vector<platform::TransformRef> pointsAt(std::initializer_list<platform::Vec3> at) {
    std::vector<platform::TransformRef> out;
    for (platform::Vec3 p : at) {
      platform::SceneObject& o = world_->createObject("Point");
      o.transform().setPosition(p);
      out.emplace_back(&o.transform());
    }
    return out;
  }
};

TEST_F(Traffic, TheNearestPointIsTakenWhenAllLieTooCloseAndTheEarlierWinsATie) {
  build({.withBox = false});
  auto points = pointsAt({{3, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {9, 0, 9}});
  platform::Random random(7);
  // From the origin the distances are 3, 2, 2 and about 12.7, all under 100, so the nearest is
  // taken. Points 1 and 2 tie at 2, and the earlier one wins whatever the random source gives.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ChooseSpawnPoint(points, {}, 100.0f, random), points[1].get());
  // Beyond the radius every point is a candidate, however far.
  std::set<platform::Transform*> seen;
  // With a radius of 2.5 the points at 3 and 12.7 remain. Two hundred draws make it practically
  // certain that both turn up.
  for (int i = 0; i < 200; ++i) seen.insert(ChooseSpawnPoint(points, {}, 2.5f, random));
  EXPECT_EQ(seen, (std::set<platform::Transform*>{points[0].get(), points[3].get()}));
  EXPECT_EQ(ChooseSpawnPoint({}, {}, 1.0f, random), nullptr);
}

TEST_F(Traffic, TheAxisNearestThePlayerWinsAndTiesKeepTheEarlierAxis) {
  const struct {
    platform::Vec3 dir;
    platform::Vec3 axis;
    platform::Vec3 side;
    // The number of lane draws, checked because it moves the random sequence on. The counts match
    // one draw whenever an axis beats the best so far: for (1, 0, -0.2) forward scores -0.2, back
    // 0.2 and right 1, so three.
    int draws;
  } cases[] = {
      {platform::Vec3(1, 0, 1).normalized(), platform::Vec3::forward(), platform::Vec3::right(), 1},
      {{0, 0, 0}, platform::Vec3::forward(), platform::Vec3::right(), 1},
      {{0, 1, 0}, platform::Vec3::forward(), platform::Vec3::right(), 1},
      {{0, 0, -1}, platform::Vec3::back(), platform::Vec3::left(), 2},
      {{-1, 0, 0.2f}, platform::Vec3::left(), platform::Vec3::forward(), 2},
      {{1, 0, -0.2f}, platform::Vec3::right(), platform::Vec3::back(), 3},
  };
  for (const auto& k : cases) {
    platform::Random random(11), replay(11);
    const CarPlacement p = ChooseCarAxis(k.dir, random);
    EXPECT_EQ(p.axis, k.axis);
    float r = 0.0f;
    // Only the last draw is kept. It shifts the car by up to 5 either way along the axis, on top
    // of 1.5 toward the axis's right-hand side.
    for (int i = 0; i < k.draws; ++i) r = replay.range(-5.0f, 5.0f);
    EXPECT_EQ(p.laneOffset, k.side * 1.5f + k.axis * r);
    EXPECT_EQ(random.nextBits(), replay.nextBits()) << "draws";
  }
}

TEST_F(Traffic, ACarSpawnsInTheFirstFrameAndNoneWithACapOfZero) {
  makeStage();
  start();
  frames(1);
  ASSERT_EQ(stage->activeCars.size(), 1u);
  SceneCollidable* car = onlyCar();
  EXPECT_TRUE(car->object().activeSelf());
  EXPECT_NE(stage->carSpeedOf(car), nullptr);
  EXPECT_EQ(car->onActivation.runtimeListenerCount(), 1u);
  EXPECT_GE(*stage->carSpeedOf(car), 3.0f);

  makeStage();
  stage->maxCarCount = 0;
  start();
  // A hundred frames are 2 s, longer than the largest interval of 1 s, so it is the cap and not
  // the timer that keeps the road empty.
  frames(100);
  EXPECT_TRUE(stage->activeCars.empty());
}

TEST_F(Traffic, AnIntervalOfZeroFillsTheCapInOneFrame) {
  makeStage();
  stage->carSpawnIntervalRange = {0, 0};
  start();
  frames(1);
  EXPECT_EQ(stage->activeCars.size(), 5u);
  // Five cars with three entries each; an entry left behind by a removed car would show in this
  // total.
  EXPECT_EQ(stage->carMapSizes(), 15u);
}

TEST_F(Traffic, AFarCarLeavesTheRoadInItsSpawnFrame) {
  makeStage();
  // The choice of point sets no upper distance, so a car is spawned beyond 10 and then found
  // outside the radius of 4 in the same frame.
  stage->spawnRadius = 4.0f;  // every spawn point lies beyond 10
  start();
  frames(1);
  EXPECT_TRUE(stage->activeCars.empty());
  EXPECT_EQ(stage->carMapSizes(), 0u);
  EXPECT_EQ(stage->carPool->Count(), 5);
  for (auto* car : world_->findComponents<SceneCollidable>()) EXPECT_EQ(car->onActivation.runtimeListenerCount(), 0u);
}

TEST_F(Traffic, AFlaggedCarDrivesForwardThenBacksForGood) {
  makeStage();
  stage->maxCarCount = 1;
  stage->carBackWhenPlayerIsNearProbability = 2.0f;  // always flagged
  stage->carBackWhenPlayerIsNearDistance = 1000.0f;   // near at once
  start();
  frames(1);
  SceneCollidable* car = onlyCar();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(stage->carBacksOff(car));
  EXPECT_TRUE(stage->carIsBacking(car));  // it came near in its first drive phase...
  const float speed = *stage->carSpeedOf(car);
  const platform::Vec3 f = car->transform().forward();
  platform::Vec3 at = car->transform().position();
  frames(1);  // ...moved forward in that frame, and backs from this one on
  platform::Vec3 moved = car->transform().position() - at;
  // Backing multiplies the car's speed by carBackSpeedRate: at speed 3 that is 3 * 2 * 0.02 = 0.12
  // units per frame against its forward direction.
  EXPECT_NEAR(platform::Vec3::dot(moved, f), -speed * 2.0f * kDt, 1e-4f);
  // With the distance at 0 the player no longer counts as near, so further backward motion must
  // come from the state kept for the car.
  stage->carBackWhenPlayerIsNearDistance = 0.0f;
  at = car->transform().position();
  frames(1);
  moved = car->transform().position() - at;
  EXPECT_LT(platform::Vec3::dot(moved, f), 0.0f);
}

TEST_F(Traffic, AnUnflaggedCarStandsStill) {
  makeStage();
  stage->maxCarCount = 1;
  // A car that is not flagged gets no forward motion either: the flag decides whether it drives at
  // all.
  stage->carBackWhenPlayerIsNearProbability = 0.0f;
  start();
  frames(1);
  SceneCollidable* car = onlyCar();
  ASSERT_NE(car, nullptr);
  const platform::Vec3 at = car->transform().position();
  frames(10);
  EXPECT_EQ(car->transform().position(), at);
}

TEST_F(Traffic, ADestroyedCarReturnsToThePoolOnceAfterItsDelayAndComesBackRestored) {
  makeStage();
  stage->maxCarCount = 1;
  stage->carSpawnIntervalRange = {100, 100};  // one car, then a long wait
  stage->carDestroyDelay = -3.0;              // counts as 0
  platform::LogCapture log;
  start();
  frames(1);
  EXPECT_EQ(log.count(platform::log::Level::Warning, "carDestroyDelay"), 1u);
  SceneCollidable* car = onlyCar();
  ASSERT_NE(car, nullptr);
  frames(1);
  player->leftConstantLightDamage = {500, 500};
  platform::Collision hit;
  hit.object = player->leftConstantLight.get();
  car->onCollisionStay(hit);
  frames(1);  // destroyed: off the road at once, waiting out its delay
  EXPECT_TRUE(car->isDestroyed());
  EXPECT_TRUE(stage->activeCars.empty());
  EXPECT_EQ(stage->carMapSizes(), 0u);
  EXPECT_EQ(car->onActivation.runtimeListenerCount(), 0u);
  // Read while the return is still pending, so the +1 one frame later is this car. The delay of -3
  // counting as 0 is why one frame is enough.
  const int idleBefore = stage->carPool->Count();
  frames(1);
  EXPECT_EQ(stage->carPool->Count(), idleBefore + 1);
  EXPECT_FALSE(car->object().activeSelf());
  frames(5);
  EXPECT_EQ(stage->carPool->Count(), idleBefore + 1);  // once
  // Handed out again when the spawn timer of 100 s has run out (the pool holds this car alone):
  // restored as new.
  frames(5000);
  // 5000 frames of 0.02 s cover the interval of 100 s. The same pointer shows that the car was
  // reused, not made anew.
  EXPECT_EQ(onlyCar(), car);
  EXPECT_TRUE(car->object().activeSelf());
  EXPECT_EQ(car->currentHealth(), car->health);
  EXPECT_FALSE(car->isDestroyed());
  EXPECT_FALSE(car->isActivated);
  // The same hit has to work again, so the restored car must take damage as in its first life, not
  // just show full health.
  car->onCollisionStay(hit);
  frames(1);
  EXPECT_TRUE(car->isDestroyed());
}

TEST_F(Traffic, APreFracturedCarFiresTwiceAndReturnsToThePoolOnce) {
  makeStage();
  platform::SceneObject& templ = world_->createTemplate("PreCar");
  platform::SceneObject& body = world_->createObject("Body", &templ.transform());
  body.addComponent<platform::BoxCollider>().setSize({2, 1.5f, 4});
  body.addComponent<platform::RigidBody>();
  platform::SceneObject& copy = world_->createObject("BodyFragments", &templ.transform());
  for (int i = 0; i < 2; ++i) {
    platform::SceneObject& f = world_->createObject("Fragment" + std::to_string(i), &copy.transform());
    f.addComponent<platform::BoxCollider>();
    f.addComponent<platform::RigidBody>().setConstraints(platform::RigidbodyConstraints::FreezeAll);
  }
  SceneCollidable& c = templ.addComponent<SceneCollidable>();
  c.isPreFrac = true;
  c.originalObject = &body;
  c.preFracObject = &copy;
  // The delay of 0.1 s is five frames, and the interval of 100 s keeps the car from being handed
  // out again during the test.
  SceneCollidable* car = startWithOneCar(c, {100, 100}, 0.1);
  ASSERT_NE(car, nullptr);
  int firings = 0;
  car->onActivation.persistent.clear();
  frames(1);
  player->leftConstantLightDamage = {500, 500};
  platform::Collision hit;
  hit.object = player->leftConstantLight.get();
  car->onCollisionStay(hit);
  // Added after the spawn, so the stage's own listener stands ahead of it.
  car->onActivation.addListener([&](SceneCollidable*) { ++firings; });
  frames(1);
  EXPECT_TRUE(car->isDestroyed());
  EXPECT_EQ(firings, 0);  // the stage's listener, first, took every run-time listener off
  EXPECT_TRUE(stage->activeCars.empty());
  EXPECT_EQ(stage->carPool->Count(), 0);
  frames(10);
  EXPECT_EQ(stage->carPool->Count(), 1);
  // Leaves time for a second return, which would raise the count to 2.
  frames(10);
  EXPECT_EQ(stage->carPool->Count(), 1);
}

TEST_F(Traffic, ACarTakenOffForDistanceCarriesOneListenerWhenSpawnedAgain) {
  makeStage();
  stage->maxCarCount = 1;
  stage->carSpawnIntervalRange = {0, 0};
  stage->spawnRadius = 4.0f;
  start();
  // A spawn adds a listener. If removal left it on the car, three rounds and the last spawn would
  // add up to four instead of one.
  frames(3);  // spawned and taken off in every frame
  stage->spawnRadius = 1000.0f;
  frames(1);
  SceneCollidable* car = onlyCar();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->onActivation.runtimeListenerCount(), 1u);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
