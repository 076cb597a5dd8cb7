// Contacts and triggers reported to components on real worlds.
#include <gtest/gtest.h>

#include "platform/async/tween_service.h"
#include "platform/physics/physics_test_helpers.h"

namespace platform::testing {
namespace {

TEST(ContactComponents, KinematicBeamGivesASleepingBoxStayEveryStepItTouchesAndEnterAndExitOnce) {
  PhysicsScene s;
  s.ground();
  SceneObject& box = s.body("Car", Vec3(0, 0.5f, 0), 5.0f);
  auto& carRecorder = box.addComponent<ContactRecorder>();
  // The box also rests on the ground; without this filter those contacts would be counted as well.
  carRecorder.only = "Beam";
  // Lets the box settle, so that the position noted below is really its rest position.
  s.step(10);
  auto* rb = box.getComponent<RigidBody>();
  SceneObject& beam = s.world.createObject("Beam");
  beam.tag = "Player";
  beam.transform().setPosition(Vec3(-3, 0.5f, 0));
  // The beam is 1 long in x, like the box, so the two touch while their centres are at most 1
  // apart. Moving from x = -3 in steps of 0.1, that is from about step 20 to step 40.
  beam.transform().setLocalScale(Vec3(1.0f, 0.1f, 0.1f));
  beam.addComponent<BoxCollider>();
  beam.addComponent<RigidBody>().setKinematic(true);
  auto& beamRecorder = beam.addComponent<ContactRecorder>();
  Vec3 rest = box.transform().position();
  int enterStep = -1, exitStep = -1;
  for (int i = 0; i <= 60; ++i) {
    rb->sleep();  // kept asleep every frame, as a resting destructible object is
    // The count before the step, so that the check below sees only what this one step added.
    int stays = carRecorder.collisionStays;
    beam.transform().setPosition(Vec3(-3 + 0.1f * i, 0.5f, 0));
    s.step();
    if (enterStep < 0 && carRecorder.collisionEnters) enterStep = i;
    if (exitStep < 0 && carRecorder.collisionExits) exitStep = i;
    EXPECT_EQ(carRecorder.collisionStays - stays, (enterStep >= 0 && exitStep < 0) ? 1 : 0)
        << "stay every step it touches, the first included; step " << i;
  }
  EXPECT_EQ(carRecorder.collisionEnters, 1);
  EXPECT_EQ(carRecorder.collisionExits, 1);
  EXPECT_GT(carRecorder.collisionStays, 10);
  // The enter step has a stay and the exit step has none: entering at step 20 and leaving at step
  // 41 would give 21 stays.
  EXPECT_EQ(carRecorder.collisionStays, exitStep - enterStep);
  EXPECT_EQ(beamRecorder.collisionEnters, 1);
  EXPECT_EQ(beamRecorder.collisionStays, carRecorder.collisionStays);
  EXPECT_EQ(beamRecorder.collisionExits, 1);
  ASSERT_EQ(carRecorder.enters.size(), 1u);
  const Collision& hit = carRecorder.enters[0];
  EXPECT_EQ(hit.object, &beam);
  EXPECT_EQ(hit.object->tag, "Player");
  ASSERT_GT(hit.contactCount(), 0);
  // Each recorder gets the contact from its own side: for the car, "this" is the car and "other"
  // the beam.
  EXPECT_EQ(hit.contacts[0].otherCollider, beam.getComponent<BoxCollider>());
  EXPECT_EQ(hit.contacts[0].otherBody, beam.getComponent<RigidBody>());
  EXPECT_EQ(hit.contacts[0].thisCollider, box.getComponent<BoxCollider>());
  EXPECT_NEAR(box.transform().position().x, rest.x, 1e-4f) << "the sleeping box is not shoved";
}

TEST(ContactComponents, TriggerSphereEnteringABoxReportsToBoth) {
  PhysicsScene s;
  SceneObject& box = s.body("Crate", Vec3(0, 5, 0));
  // Without gravity the box floats in place, so the exact position check at the end can hold.
  box.getComponent<RigidBody>()->setUseGravity(false);
  auto& boxRecorder = box.addComponent<ContactRecorder>();
  SceneObject& burn = s.world.createObject("Burn");
  burn.transform().setPosition(Vec3(-3, 5, 0));
  // The sphere has no RigidBody; the box's body is enough for the pair to be reported.
  burn.addComponent<SphereCollider>().setTrigger(true);
  auto& burnRecorder = burn.addComponent<ContactRecorder>();
  for (int i = 0; i <= 60; ++i) {
    burn.transform().setPosition(Vec3(-3 + 0.1f * i, 5, 0));
    s.step();
  }
  for (ContactRecorder* r : {&boxRecorder, &burnRecorder}) {
    EXPECT_EQ(r->triggerEnters, 1);
    EXPECT_EQ(r->triggerExits, 1);
    EXPECT_GT(r->triggerStays, 5);
    // A trigger pair must not show up as a collision too.
    EXPECT_EQ(r->collisionEnters, 0);
  }
  EXPECT_EQ(boxRecorder.triggerOthers, std::vector<std::string>{"Burn"});
  EXPECT_EQ(burnRecorder.triggerOthers, std::vector<std::string>{"Crate"});
  EXPECT_EQ(box.transform().position(), Vec3(0, 5, 0));
}

TEST(ContactComponents, CollisionForceGrowsWithImpactSpeed) {
  float previous = 0.0f;
  // Each height gets a scene of its own, so nothing carries over from the drop before. The ball's
  // radius of 0.5 is added to the height, which makes the drop the real gap to the ground.
  for (float drop : {0.3f, 1.5f, 6.0f}) {
    PhysicsScene s;
    auto& groundRecorder = s.ground().addComponent<ContactRecorder>();
    SceneObject& ball = s.body<SphereCollider>("Ball", Vec3(0, 0.5f + drop, 0));
    auto& ballRecorder = ball.addComponent<ContactRecorder>();
    // 150 steps of 0.02 s are 3 s, enough for the highest drop to land.
    s.step(150);
    ASSERT_EQ(ballRecorder.enters.size(), 1u) << drop;
    float force = ballRecorder.enters[0].collisionForce();
    EXPECT_GT(force, previous) << "dropped " << drop;
    // Both sides get the same impulse length; the tolerance is relative because the force grows
    // with the drop.
    EXPECT_NEAR(groundRecorder.enters[0].collisionForce(), force, force * 1e-4f);
    EXPECT_GT(ballRecorder.enters[0].impulse.y, 0.0f) << "the ground pushes the ball up";
    EXPECT_EQ(ballRecorder.enters[0].fixedDeltaTime, 0.02f);
    previous = force;
  }
}

TEST(ContactComponents, LayerMatrixKeepsLayersApart) {
  PhysicsScene s;
  s.ground().layer = 3;
  SceneObject& ball = s.body<SphereCollider>("Ghost", Vec3(0, 1, 0));
  // Both layers are assigned after the colliders were added, so physics has to pick up the later
  // value.
  ball.layer = 7;
  s.physics().setLayersCollide(3, 7, false);
  s.step(60);
  // The ground slab spans y = -1 to 0, so a centre below -1 has gone right through it.
  EXPECT_LT(ball.transform().position().y, -1.0f);
  // Asked in the reverse order: a layer pair has no direction.
  EXPECT_FALSE(s.physics().layersCollide(7, 3));
}

TEST(ContactComponents, ASphereColliderFollowsItsScaleWhileItChanges) {
  PhysicsScene s;
  SceneObject& target = s.world.createObject("Target");
  target.transform().setPosition(Vec3(2, 0, 0));
  target.addComponent<BoxCollider>();
  // Asleep, because nothing holds the target up and it would otherwise fall away before the sphere
  // arrives.
  target.addComponent<RigidBody>().sleep();
  auto& recorder = target.addComponent<ContactRecorder>();
  SceneObject& burn = s.world.createObject("Burn");
  burn.addComponent<SphereCollider>().setRadius(1.0f);
  burn.addComponent<RigidBody>().setKinematic(true);
  // The sphere starts with no size at all, which must be accepted and must still grow later.
  burn.transform().setLocalScale(Vec3::zero());
  // As a growing tween does: a little more every frame.
  int firstTouch = -1;
  for (int i = 0; i <= 25; ++i) {
    burn.transform().setLocalScale(Vec3::one() * (0.1f * static_cast<float>(i)));
    s.step();
    if (firstTouch < 0 && recorder.collisionEnters > 0) firstTouch = i;
  }
  // Radius 1 x scale reaches the box face at x = 1.5 when the scale is 1.5.
  EXPECT_GE(firstTouch, 14);
  // One step of slack on either side of i = 15, where the scale is 0.1 x 15 = 1.5.
  EXPECT_LE(firstTouch, 16);
  // A tiny probe at the origin finds just the grown sphere. Its last scale is 0.1 x 25 = 2.5, so
  // its bounds are 2 x 2.5 = 5 wide.
  auto found = s.physics().overlapSphere(Vec3(0, 0, 0), 0.01f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(burn.getComponent<SphereCollider>()->bounds().size().x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// Destroys whatever it first touches, at once, from inside the contact call.
struct Crusher : ComponentOf<Crusher> {
  int calls = 0;
  void onCollisionEnter(const Collision& c) override {
    ++calls;
    // The object can be null, hence the check. After the call the pointer in c is dangling, so
    // nothing may read it again.
    if (c.object) c.object->world().destroyImmediate(*c.object);
  }
  void onTriggerEnter(Collider& other) override {
    ++calls;
    // Deactivated, not destroyed, so the test can still look at the visitor afterwards.
    other.object().setActive(false);
  }
};

TEST(ContactComponents, HooksMayDestroyOrDeactivateTheOtherPartyAtOnce) {
  PhysicsScene s;
  s.ground().addComponent<Crusher>();
  for (int i = 0; i < 5; ++i) {
    // The boxes are 1 wide but only 0.6 apart, so neighbours overlap and one box is in several
    // contacts when it is destroyed.
    SceneObject& b = s.body("Box" + std::to_string(i), Vec3(static_cast<float>(i) * 0.6f, 0.6f, 0));
    // Gives the boxes hooks of their own, so calls may be due to an object that an earlier call
    // has just destroyed.
    b.addComponent<ContactRecorder>();
  }
  SceneObject& zone = s.world.createObject("Zone");
  zone.transform().setPosition(Vec3(10, 1, 0));
  zone.addComponent<BoxCollider>().setTrigger(true);
  auto& zoneCrusher = zone.addComponent<Crusher>();
  SceneObject& visitor = s.body<SphereCollider>("Visitor", Vec3(10, 3, 0));
  s.step(60);
  // Looked up by name, since references to the destroyed boxes would dangle.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.world.find("Box" + std::to_string(i)), nullptr);
  EXPECT_EQ(zoneCrusher.calls, 1);
  EXPECT_FALSE(visitor.activeSelf());
  EXPECT_EQ(s.physics().simulatedCount(), 2u);  // the ground and the zone
}

TEST(ContactComponents, SleepingObjectsGetStayFromKinematicBeamsAndSpheres) {
  for (bool sphere : {false, true}) {
    PhysicsScene s;
    s.ground();
    SceneObject& car = s.body("Car", Vec3(0, 0.5f, 0));
    s.step(5);
    auto& rec = car.addComponent<ContactRecorder>();
    rec.only = "Beam";
    // Put to sleep once, unlike the moving beam test: the overlap must not wake the car in any of
    // the 20 steps.
    car.getComponent<RigidBody>()->sleep();
    SceneObject& beam = s.world.createObject("Beam");
    beam.transform().setPosition(Vec3(0, 0.5f, 0));
    if (sphere) beam.addComponent<SphereCollider>().setRadius(0.3f);
    else beam.addComponent<CapsuleCollider>().setDirection(2);
    beam.addComponent<RigidBody>().setKinematic(true);
    s.step(20);
    EXPECT_TRUE(car.getComponent<RigidBody>()->isSleeping());
    EXPECT_EQ(rec.collisionEnters, 1) << sphere;
    // The beam overlaps the car from the first step, which gives both the enter and a stay, so 20
    // steps make 20 stays.
    EXPECT_EQ(rec.collisionStays, 20) << sphere;
  }
}

TEST(ContactComponents, ATriggerOnABodyMovesWithIt) {
  PhysicsScene s;
  SceneObject& carrier = s.body("Carrier", Vec3(0, 10, 0));
  // The sensor has no RigidBody of its own; it is a child of the carrier and must fall along with
  // it.
  SceneObject& sensor = s.world.createObject("Sensor", &carrier.transform());
  auto& sensorSphere = sensor.addComponent<SphereCollider>();
  sensorSphere.setTrigger(true);
  // The sphere reaches 1 below the carrier's centre and the carrier's box only 0.5, so the sensor
  // meets the post before the box lands.
  sensorSphere.setRadius(1.0f);
  SceneObject& post = s.world.createObject("Post");
  post.transform().setPosition(Vec3(0, 2, 0));
  post.addComponent<BoxCollider>().setSize(Vec3(0.2f, 0.2f, 0.2f));
  auto& rec = post.addComponent<ContactRecorder>();
  s.step(100);
  // The post's top is at 2.1 and the carrier's half height is 0.5, so it comes to rest near 2.6.
  EXPECT_LT(carrier.transform().position().y, 2.7f) << "the carrier came down onto the post";
  EXPECT_EQ(rec.triggerEnters, 1);
  EXPECT_EQ(rec.triggerOthers, std::vector<std::string>{"Sensor"});
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(ContactComponents, ABurnSphereGrownByATweenStartsTouchingWhenItsScaleReachesTheTarget) {
  PhysicsScene s;
  SceneObject& car = s.world.createObject("Car");
  car.transform().setPosition(Vec3(2, 0, 0));
  car.addComponent<BoxCollider>();
  car.addComponent<RigidBody>().setUseGravity(false);
  car.getComponent<RigidBody>()->sleep();
  auto& rec = car.addComponent<ContactRecorder>();
  SceneObject& burn = s.world.createObject("Burn");
  burn.addComponent<SphereCollider>().setRadius(1.0f);
  burn.addComponent<RigidBody>().setKinematic(true);
  burn.transform().setLocalScale(Vec3::zero());
  s.world.service<TweenService>().scaleTo(burn.transform(), Vec3::one() * 3.0f, 1.0f).setEase(Ease::Linear);
  int framesToTouch = -1;
  // Stops at the first touch. If none comes, framesToTouch stays -1 and the lower bound below
  // fails.
  for (int i = 1; i <= 60 && framesToTouch < 0; ++i) {
    s.step();
    if (rec.collisionEnters > 0) framesToTouch = i;
  }
  // The sphere's radius reaches the box face (1.5 away) at a scale of 1.5, half way through the
  // tween: about 25 frames, one more for the step that sees it.
  EXPECT_GE(framesToTouch, 24);
  EXPECT_LE(framesToTouch, 28);
  // Compared exactly: the sleeping car has not been moved by the first touch.
  EXPECT_EQ(car.transform().position(), Vec3(2, 0, 0));
}

}  // namespace
}  // namespace platform::testing
