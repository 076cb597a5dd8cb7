// Bodies as components on real worlds: pushes, sleep, freezing, sync with transforms, bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_test_helpers.h"

namespace platform::testing {
namespace {

TEST(RigidBodyComponent, PushChangesVelocityByForceTimesStepOverMassForOneStepOnly) {
  for (float mass : {1.0f, 3.0f, 0.25f}) {
    PhysicsScene s;
    SceneObject& o = s.body("Box", Vec3(0, 5, 0), mass);
    auto* rb = o.getComponent<RigidBody>();
    rb->setUseGravity(false);
    // A step before the push puts the body into the simulation with no motion, so the next step
    // shows the force alone.
    s.step();
    rb->addForce(Vec3(0, 0, 10000));
    s.step();
    // For mass 3 this is 10000 * 0.02 / 3, about 66.7; for mass 0.25 it is 800. The tolerance
    // below grows with it, as float errors do.
    float expected = 10000 * 0.02f / mass;
    EXPECT_NEAR(rb->velocity().z, expected, expected * 1e-5f);
    Vec3 after = rb->velocity();
    s.step(3);
    // Exact equality works because no gravity or contact acts here. A force that was kept after
    // its step would add the same amount again.
    EXPECT_EQ(rb->velocity(), after);
    // Four steps of motion, not three: the step that takes up the force already moves the body at
    // its new speed. For mass 1 that is 200 * 0.02 * 4 = 16 units.
    EXPECT_NEAR(o.transform().position().z, expected * 0.02f * 4, 1e-3f) << "the body's motion moves its object";
  }
}

TEST(RigidBodyComponent, RelativeForceActsInTheBodysAxesAndAccelerationIgnoresMass) {
  PhysicsScene s;
  SceneObject& o = s.body("Box", Vec3(0, 5, 0), 4.0f);
  // With a quarter turn the body's forward no longer matches the world's z axis, so a force
  // applied in world axes would fail the checks.
  o.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  auto* rb = o.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->addRelativeForce(Vec3(0, 0, 100), ForceMode::Acceleration);
  s.step();
  // The speed is 2 whatever the mass. Treated as a plain force, 100 on mass 4 would give only 0.5.
  // Taking the direction from the object avoids assuming which way a positive turn goes.
  Vec3 expected = o.transform().forward() * (100 * 0.02f);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, expected.z, 1e-3f);
}

TEST(RigidBodyComponent, SleepingBodyHangsInMidAirUntilWoken) {
  PhysicsScene s;
  s.ground();
  SceneObject& o = s.body("Box", Vec3(0, 4, 0));
  auto* rb = o.getComponent<RigidBody>();
  s.step(3);
  rb->sleep();
  // Read after the sleep call, with the body already falling, so any later change in position
  // means that it did not really stop.
  Vec3 held = o.transform().position();
  s.step(60);
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_EQ(o.transform().position(), held);
  rb->wakeUp();
  s.step(10);
  // Ten steps from rest drop the body by about 0.2 units, twice what is asked for.
  EXPECT_LT(o.transform().position().y, held.y - 0.1f);
}

TEST(RigidBodyComponent, FrozenBodyStaysAndFallsOnceUnfrozenAndWoken) {
  PhysicsScene s;
  SceneObject& o = s.body("Fragment", Vec3(0, 4, 0));
  auto* rb = o.getComponent<RigidBody>();
  rb->setConstraints(RigidbodyConstraints::FreezeAll);
  // The push has an upward part that must be lost while frozen. If it were kept until the release,
  // the body would rise instead of falling below 3.9.
  rb->addForce(Vec3(500, 500, 0));
  s.step(30);
  EXPECT_EQ(o.transform().position(), Vec3(0, 4, 0));
  // The constraints are lifted while the body sleeps, and the wake-up that follows lets gravity
  // act on it again.
  rb->sleep();
  rb->setConstraints(RigidbodyConstraints::None);
  rb->wakeUp();
  s.step(10);
  EXPECT_LT(o.transform().position().y, 3.9f);
}

TEST(RigidBodyComponent, MovingTheObjectTeleportsTheBody) {
  PhysicsScene s;
  SceneObject& o = s.body("Box", Vec3(0, 5, 0));
  o.getComponent<RigidBody>()->setUseGravity(false);
  s.step();
  o.transform().setPosition(Vec3(30, 5, 0));
  // No step lies between the move and this query, so the new transform has to reach the simulation
  // by the time of the query.
  auto hit = s.physics().raycast(Vec3(30, 10, 0), Vec3::down(), 20);
  ASSERT_TRUE(hit.has_value()) << "queries see a teleport at once";
  EXPECT_EQ(hit->collider->object().name, "Box");
  EXPECT_EQ(hit->rigidbody, o.getComponent<RigidBody>());
  s.step();
  // The step must take over the moved transform and not write the body's former position back over
  // it.
  EXPECT_EQ(o.transform().position(), Vec3(30, 5, 0));
}

TEST(RigidBodyComponent, InactiveObjectsLeaveTheWorldAndComeBack) {
  PhysicsScene s;
  s.ground();
  SceneObject& o = s.body("Box", Vec3(0, 3, 0));
  s.step();
  // Compared as a difference, so the test does not depend on how many entries the ground adds.
  size_t before = s.physics().simulatedCount();
  o.setActive(false);
  EXPECT_EQ(s.physics().simulatedCount(), before - 1);
  // The ray has to hit something for the result to be read, and that is the ground now that the
  // box is gone.
  EXPECT_FALSE(s.physics().raycast(Vec3(0, 10, 0), Vec3::down(), 20, layers::kAllLayers)->collider->object().name ==
               "Box");
  // The bounds stay defined while inactive.
  Bounds b = o.getComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);
  s.step(20);
  o.setActive(true);
  s.step();
  // Compared after 20 steps spent inactive, so coming back must restore the count without leaving
  // a second entry.
  EXPECT_EQ(s.physics().simulatedCount(), before);
  EXPECT_EQ(s.physics().raycast(Vec3(0, 10, 0), Vec3::down(), 20)->collider->object().name, "Box");
}

TEST(RigidBodyComponent, ChildCollidersMakeTheBodysShapeAndTheirContactsReachTheBodysObject) {
  PhysicsScene s;
  s.ground();
  SceneObject& car = s.world.createObject("Car");
  car.transform().setPosition(Vec3(0, 3, 0));
  auto& rb = car.addComponent<RigidBody>();
  auto& carRecorder = car.addComponent<ContactRecorder>();
  // The car has a body but no collider and the wheel a collider but no body, so the wheel's sphere
  // must become the shape of its parent's body.
  SceneObject& wheel = s.world.createObject("Wheel", &car.transform());
  wheel.transform().setLocalPosition(Vec3(0, -1, 0));
  wheel.addComponent<SphereCollider>();
  auto& wheelRecorder = wheel.addComponent<ContactRecorder>();
  s.step(120);
  EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.05f);
  // The sphere rests with its centre at 0.5 and sits 1 unit below the car's origin, which puts the
  // car at 1.5.
  EXPECT_NEAR(car.transform().position().y, 1.5f, 0.05f);
  EXPECT_EQ(wheel.getComponent<SphereCollider>()->attachedRigidbody(), &rb);
  // One touch is reported to the object with the body and to the object with the collider, once to
  // each, not once per object in the hierarchy for both.
  EXPECT_EQ(carRecorder.collisionEnters, 1);
  EXPECT_EQ(wheelRecorder.collisionEnters, 1);
}

TEST(RigidBodyComponent, BadInputLogsAnErrorAndLeavesASaneBody) {
  PhysicsScene s;
  s.ground();
  // The three bodies stand well apart, at x -5, 0 and 5, so that none lands on another and spoils
  // the resting height checked at the end.
  SceneObject& o = s.body("Box", Vec3(-5, 3, 0), 2.0f);
  auto* rb = o.getComponent<RigidBody>();
  const float nan = std::nanf("");
  {
    // Each capture lives in its own block, so the errors of one kind of bad input do not enter the
    // count of the next.
    LogCapture log;
    rb->setMass(0.0f);
    rb->setMass(-3.0f);
    rb->setMass(nan);
    EXPECT_EQ(log.count(log::Level::Error, "mass"), 3u);
  }
  EXPECT_EQ(rb->mass(), 2.0f);
  {
    LogCapture log;
    rb->addForce(Vec3(nan, 0, 0));
    rb->setVelocity(Vec3(0, INFINITY, 0));
    EXPECT_EQ(log.count(log::Level::Error), 2u);
  }
  {
    LogCapture log;
    // Here the bad value comes in through the transform and not through a setter, so it is for the
    // step to notice it. The box must still come to rest on the ground afterwards.
    o.transform().setPosition(Vec3(nan, 0, 0));
    s.step();
    EXPECT_GE(log.count(log::Level::Error, "non-finite"), 1u);
  }
  // A body made on an object standing at a non-finite place starts at the origin.
  LogCapture log;
  SceneObject& lost = s.world.createObject("Lost");
  lost.transform().setPosition(Vec3(nan, nan, nan));
  lost.addComponent<SphereCollider>();
  lost.addComponent<RigidBody>();
  SceneObject& hollow = s.world.createObject("Hollow");
  hollow.transform().setPosition(Vec3(5, 3, 0));
  hollow.addComponent<MeshCollider>().setConvex(true);
  auto& hollowBody = hollow.addComponent<RigidBody>();
  s.step(100);
  EXPECT_GE(log.count(log::Level::Error, "no mesh"), 1u);
  EXPECT_GE(log.count(log::Level::Error, "not finite"), 1u);
  // All objects are checked, since one non-finite value can spread to other bodies through
  // contacts.
  for (SceneObject* x : s.world.objects()) {
    EXPECT_TRUE(x->transform().position().isFinite()) << x->name;
    if (auto* b = x->getComponent<RigidBody>()) {
      EXPECT_TRUE(b->velocity().isFinite()) << x->name;
    }
  }
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f) << "the box still rests on the ground";
  // Without a shape nothing holds the body, so in 2 s it drops from y 3 far below the ground.
  EXPECT_LT(hollowBody.position().y, 0.0f) << "a mesh collider without a mesh collides with nothing";
}

TEST(RigidBodyComponent, ACopyHasItsOwnBodyWithTheOriginalsSettingsAndVelocity) {
  PhysicsScene s;
  SceneObject& o = s.body("Box", Vec3(0, 5, 0), 3.0f);
  auto* rb = o.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->setDrag(0.5f);
  rb->setVelocity(Vec3(1, 0, 0));
  s.step();
  // Copied after a step, so it is the current velocity that must carry over: drag has already cut
  // it from 1 to about 0.99. That is why the check compares with the original body and not with 1.
  SceneObject& copy = s.world.instantiate(o);
  auto* crb = copy.getComponent<RigidBody>();
  EXPECT_EQ(crb->mass(), 3.0f);
  EXPECT_EQ(crb->drag(), 0.5f);
  EXPECT_FALSE(crb->useGravity());
  EXPECT_NEAR(crb->velocity().x, rb->velocity().x, 1e-6f);
  // The copy is moved aside before the next step, because two boxes in one place would push each
  // other apart.
  copy.transform().setPosition(Vec3(0, 5, 10));
  s.step();
  EXPECT_GT(copy.transform().position().x, 0.0f);
  EXPECT_NEAR(copy.transform().position().z, 10.0f, 1e-5f);
  // The original keeps its z while the copy stands at 10, so the two do not share a body.
  EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(RigidBodyComponent, WithoutItsBodyAColliderStaysWhereItIs) {
  PhysicsScene s;
  SceneObject& o = s.body("Box", Vec3(0, 5, 0));
  s.step(5);
  float y = o.transform().position().y;
  // Removes only the body. The object and its collider remain, and the checks below expect the
  // collider to stand still without an owner and to be found by rays.
  s.world.destroyImmediate(*o.getComponent<RigidBody>());
  s.step(20);
  EXPECT_EQ(o.transform().position().y, y);
  EXPECT_EQ(o.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(s.physics().raycast(Vec3(0, 10, 0), Vec3::down(), 20)->collider, o.getComponent<BoxCollider>());
}

TEST(RigidBodyComponent, AKinematicBodyFollowsItsObjectAndCarriesWhatItPushes) {
  PhysicsScene s;
  s.ground();
  SceneObject& pusher = s.body("Pusher", Vec3(-2, 0.5f, 0));
  pusher.getComponent<RigidBody>()->setKinematic(true);
  SceneObject& crate = s.body("Crate", Vec3(0, 0.5f, 0));
  for (int i = 0; i < 50; ++i) {
    // Moves 0.05 per step, which is 2.5 units per second, and ends at -2 + 0.05 * 49 = 0.45. The
    // faces meet when the pusher's centre reaches -1, after about 20 steps.
    pusher.transform().setPosition(Vec3(-2 + 0.05f * static_cast<float>(i), 0.5f, 0));
    s.step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.45f, 1e-4f);
  // The pusher's front face ends at 0.95, so a crate pushed ahead of it has its centre near 1.45.
  EXPECT_GT(crate.transform().position().x, 1.0f) << "a moving kinematic body pushes an awake body";
}

TEST(RigidBodyComponent, ASceneWrittenBackKeepsTheBodySettings) {
  registerPhysicsComponents();
  PhysicsScene s;
  SceneObject& o = s.body<CapsuleCollider>("Pill", Vec3(0, 2, 0), 4.0f);
  auto* rb = o.getComponent<RigidBody>();
  rb->setConstraints(RigidbodyConstraints::FreezeRotation);
  rb->setDrag(0.25f);
  o.getComponent<CapsuleCollider>()->setHeight(3.0f);
  World again;
  // The second world shares nothing with the first except the JSON text, so settings found there
  // must have been written and read back.
  ASSERT_TRUE(again.loadSceneText(s.world.sceneToJson(), "written.json"));
  SceneObject* copy = again.find("Pill");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getComponent<RigidBody>()->mass(), 4.0f);
  EXPECT_EQ(copy->getComponent<RigidBody>()->drag(), 0.25f);
  EXPECT_EQ(copy->getComponent<RigidBody>()->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(copy->getComponent<CapsuleCollider>()->height(), 3.0f);
}

TEST(RigidBodyComponent, BodiesPlacedAfterTheyWereAddedJoinWhereTheyWerePlaced) {
  // A spawner adds the body, then places it: the body starts there, it does not come from the
  // origin (a kinematic body would sweep across and hit what lies between).
  PhysicsScene s;
  s.ground();
  SceneObject& crate = s.body("Crate", Vec3(0, 0.5f, 0));
  SceneObject& pusher = s.world.createObject("Pusher");
  // The body is added while the object is still at the origin, where the crate stands, and no step
  // runs before it is placed.
  pusher.addComponent<RigidBody>().setKinematic(true);
  pusher.addComponent<BoxCollider>();
  pusher.transform().setPosition(Vec3(6, 0.5f, 0));
  SceneObject& faller = s.world.createObject("Faller");
  faller.addComponent<RigidBody>();
  faller.addComponent<SphereCollider>();
  faller.transform().setPosition(Vec3(-6, 3, 0));
  s.step();
  // Had the body joined at the origin, the 6 units to its place in one step would count as a speed
  // of 300 units per second.
  EXPECT_EQ(pusher.getComponent<RigidBody>()->velocity(), Vec3::zero());
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f) << "nothing swept through the crate";
  EXPECT_NEAR(faller.transform().position().x, -6.0f, 1e-4f);
  EXPECT_LT(faller.transform().position().y, 3.0f);
  // One step of gravity lowers it by only about 0.004 units, so the body falls from where it was
  // placed and from rest.
  EXPECT_GT(faller.transform().position().y, 2.9f);
}

}  // namespace
}  // namespace platform::testing
