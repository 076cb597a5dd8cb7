// Bodies on real simulated worlds: pushes, sleep, freezing and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/sim_test_helpers.h"

using namespace platform;
using namespace platform::sim;
using namespace platform::sim::testing;

namespace {

// One unit box in an otherwise empty world, without gravity or angular drag, so that changes in
// its motion come from what a test applies. The address of colliderTag identifies the collider and
// body points into world, so use the struct where it was made and do not copy it.
struct Floating {
  SimWorld world;
  int colliderTag = 0;
  SimObject* body = nullptr;
  explicit Floating(float mass) {
    BodySettings s;
    s.mass = mass;
    s.useGravity = false;
    s.angularDrag = 0.0f;
    body = addBody(world, ObjectKind::Dynamic, Vec3(0, 5, 0), boxPart(Vec3::one(), &colliderTag), s);
  }
};

}  // namespace

TEST(SimBody, PushChangesVelocityByForceTimesStepOverMassForOneStepOnly) {
  struct Case {
    float mass;
    Vec3 force;
  };
  for (Case c : {Case{1.0f, Vec3(10, 0, 0)}, Case{2.5f, Vec3(0, 300, -40)}, Case{0.1f, Vec3(-1, 2, 3)}}) {
    Floating f(c.mass);
    ASSERT_TRUE(f.body->addForce(c.force, ForceMode::Force));
    f.world.step();
    // For mass 2.5 and force (0, 300, -40) this is (0, 2.4, -0.32). The checks allow an error that
    // grows with each component.
    Vec3 expected = c.force * (f.world.fixedStep() / c.mass);
    Vec3 v = f.body->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-5f * (1 + std::fabs(expected.x)));
    EXPECT_NEAR(v.y, expected.y, 1e-5f * (1 + std::fabs(expected.y)));
    EXPECT_NEAR(v.z, expected.z, 1e-5f * (1 + std::fabs(expected.z)));
    f.world.step();
    EXPECT_EQ(f.body->velocity(), v) << "the force must not act in a second step";
  }
}

TEST(SimBody, AccelerationModeIgnoresMass) {
  for (float mass : {0.5f, 4.0f}) {
    Floating f(mass);
    f.body->addForce(Vec3(0, 0, 100), ForceMode::Acceleration);
    f.world.step();
    // Both masses must reach 2 units per second; a plain force would give 4 and 0.5.
    EXPECT_NEAR(f.body->velocity().z, 100 * f.world.fixedStep(), 1e-4f);
  }
}

TEST(SimBody, SleepingBodyHangsInMidAirUntilWoken) {
  SimWorld w;
  int g = 0, b = 0;
  addGround(w, &g);
  SimObject* box = addBody(w, ObjectKind::Dynamic, Vec3(0, 3, 0), boxPart(Vec3::one(), &b));
  for (int i = 0; i < 5; ++i) w.step();
  // After five steps the box has dropped about 0.06 units. It is moving when sleep is called, so
  // the checks show that sleep stops a falling body.
  float fallen = box->pose().position.y;
  EXPECT_LT(fallen, 3.0f);
  box->sleep();
  EXPECT_TRUE(box->isSleeping());
  for (int i = 0; i < 100; ++i) w.step();
  EXPECT_EQ(box->pose().position.y, fallen);
  // Sleep discards the velocity, so the box starts again from rest once woken.
  EXPECT_EQ(box->velocity(), Vec3::zero());
  box->wakeUp();
  EXPECT_FALSE(box->isSleeping());
  for (int i = 0; i < 10; ++i) w.step();
  EXPECT_LT(box->pose().position.y, fallen);
}

TEST(SimBody, FrozenBodyStaysAndFallsOnceUnfrozenAndWoken) {
  SimWorld w;
  int b = 0;
  BodySettings s;
  s.constraints = freeze::kAll;
  SimObject* box = addBody(w, ObjectKind::Dynamic, Vec3(0, 3, 0), boxPart(Vec3::one(), &b), s);
  box->addForce(Vec3(100, 100, 100), ForceMode::Force);
  // A torque is added as well, because the full freeze covers rotation and not just position.
  box->addTorque(Vec3(50, 0, 0));
  for (int i = 0; i < 50; ++i) w.step();
  // Compared exactly: a frozen body must not drift even by a rounding error over 50 steps.
  EXPECT_EQ(box->pose().position, Vec3(0, 3, 0));
  EXPECT_EQ(box->pose().rotation, Quat::identity());
  box->sleep();
  box->setConstraints(freeze::kNone);
  box->wakeUp();
  for (int i = 0; i < 10; ++i) w.step();
  EXPECT_LT(box->pose().position.y, 3.0f);
}

TEST(SimBody, FreezingOneAxisKeepsThatCoordinate) {
  SimWorld w;
  int b = 0;
  BodySettings s;
  // The flags combine bit by bit. Height and rotation are held, while x and z stay free.
  s.constraints = freeze::kPositionY | freeze::kRotation;
  SimObject* box = addBody(w, ObjectKind::Dynamic, Vec3(0, 3, 0), boxPart(Vec3::one(), &b), s);
  // The upward 5 must be ignored, as must gravity, while the 1 along x goes on: 20 steps of 0.02 s
  // carry the box about 0.4 units.
  box->setVelocity(Vec3(1, 5, 0));
  for (int i = 0; i < 20; ++i) w.step();
  EXPECT_EQ(box->pose().position.y, 3.0f);
  EXPECT_GT(box->pose().position.x, 0.3f);
}

TEST(SimBody, MassChangeRecomputesInertia) {
  Floating f(1.0f);
  // The mass changes before the torque is applied. For one and the same shape inertia grows in
  // step with mass, so eight times the mass gives an eighth of the spin, and multiplying by 8 must
  // match the untouched body.
  f.body->setMass(8.0f);
  f.body->addTorque(Vec3(0, 10, 0));
  f.world.step();
  float slow = f.body->angularVelocity().y;
  Floating g(1.0f);
  g.body->addTorque(Vec3(0, 10, 0));
  g.world.step();
  EXPECT_NEAR(slow * 8.0f, g.body->angularVelocity().y, 1e-4f);
}

TEST(SimBody, BadInputIsRefusedAndLeavesASaneBody) {
  Floating f(2.0f);
  const float nan = std::nanf("");
  // Zero, negative, NaN and infinite masses are refused through the return value, and the mass set
  // before stays in force.
  for (float bad : {0.0f, -1.0f, nan, INFINITY}) EXPECT_FALSE(f.body->setMass(bad));
  EXPECT_EQ(f.body->mass(), 2.0f);
  EXPECT_FALSE(f.body->setPose(Pose{Vec3(nan, 0, 0), Quat::identity()}));
  EXPECT_FALSE(f.body->setPose(Pose{Vec3(0, 0, 0), Quat(nan, 0, 0, 1)}));
  EXPECT_FALSE(f.body->addForce(Vec3(0, nan, 0), ForceMode::Force));
  EXPECT_FALSE(f.body->addTorque(Vec3(INFINITY, 0, 0)));
  EXPECT_FALSE(f.body->setVelocity(Vec3(nan, 0, 0)));
  EXPECT_FALSE(f.body->setDrag(-1.0f));
  for (int i = 0; i < 10; ++i) f.world.step();
  EXPECT_TRUE(f.body->pose().position.isFinite());
  // Had any refused value been stored in part, ten steps would move the body or make its position
  // non-finite.
  EXPECT_EQ(f.body->pose().position, Vec3(0, 5, 0));
  // A valid push afterwards shows that the body still responds normally: 2 * 0.02 / 2 gives 0.02.
  f.body->addForce(Vec3(2, 0, 0), ForceMode::Force);
  f.world.step();
  EXPECT_NEAR(f.body->velocity().x, 2 * 0.02f / 2.0f, 1e-6f);
}

TEST(SimBody, DragSlowsByItsShareEachStep) {
  Floating f(1.0f);
  f.body->setDrag(5.0f);
  f.body->setVelocity(Vec3(10, 0, 0));
  f.world.step();
  // Drag divides the speed by 1 + drag * step, here 10 / 1.1 or about 9.09. In this form even a
  // very large drag cannot turn the motion around.
  EXPECT_NEAR(f.body->velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
}

TEST(SimBody, GravityIsPerBody) {
  SimWorld w;
  int a = 0, b = 0;
  BodySettings off;
  off.useGravity = false;
  SimObject* falling = addBody(w, ObjectKind::Dynamic, Vec3(0, 5, 0), boxPart(Vec3::one(), &a));
  SimObject* floating = addBody(w, ObjectKind::Dynamic, Vec3(5, 5, 0), boxPart(Vec3::one(), &b), off);
  w.step();
  // One step of gravity gives -0.1962. The second body is made without gravity in the same world
  // and must stay at exactly zero.
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-5f);
  EXPECT_EQ(floating->velocity().y, 0.0f);
  // The setting can change on a living body and takes effect with the next step.
  floating->setUseGravity(true);
  w.step();
  EXPECT_LT(floating->velocity().y, 0.0f);
}

TEST(SimBody, TeleportMovesABodyAndQueriesSeeItAtOnce) {
  SimWorld w;
  int b = 0;
  SimObject* box = addBody(w, ObjectKind::Dynamic, Vec3(0, 5, 0), boxPart(Vec3::one(), &b));
  box->setPose(Pose{Vec3(20, 5, 0), Quat::identity()});
  // Asked before any step, so the query must already use the new pose. The mask ~0u lets every
  // layer through.
  auto hit = w.raycast(Vec3(20, 10, 0), Vec3::down(), 100, ~0u, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, box);
  // There is no ground in this world, so a hit here could only be the box left behind at its
  // former place.
  EXPECT_FALSE(w.raycast(Vec3(0, 10, 0), Vec3::down(), 100, ~0u, true).has_value());
}
