// Contact and trigger calls reach only the components whose type has the hook of its own, and
// the collision force is the step's impulse over the step.
#include <gtest/gtest.h>

#include "platform/physics/physics_test_helpers.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Has a single hook, so its declared mask must be that one bit and nothing more.
struct TriggerEntriesOnly : ComponentOf<TriggerEntriesOnly> {
  int entries = 0;
  void onTriggerEnter(Collider&) override { ++entries; }
};

// A hook inherited from a base other than Component still counts as the type's own.
struct LandingCounter : Component {
  int landings = 0;
  void onCollisionEnter(const Collision&) override { ++landings; }
};
// Adds no hook itself; the base passed as second argument supplies onCollisionEnter, and the mask
// has to include it.
struct NamedLandingCounter : ComponentOf<NamedLandingCounter, LandingCounter> {};

}  // namespace

TEST(ContactHooks, ATypeDeclaresExactlyTheHooksItHasOfItsOwn) {
  using namespace contact_hooks;
  EXPECT_EQ(ContactRecorder().declaredContactHooks(), kAll);
  EXPECT_EQ(TriggerEntriesOnly().declaredContactHooks(), kTriggerEnter);
  EXPECT_EQ(NamedLandingCounter().declaredContactHooks(), kCollisionEnter);
  // Colliders and bodies handle no contact calls themselves, so their mask is empty.
  EXPECT_EQ(BoxCollider().declaredContactHooks(), 0);
  EXPECT_EQ(RigidBody().declaredContactHooks(), 0);
}

TEST(ContactHooks, HandlersOnTheColliderAndTheBodyObjectsHearTheirHooks) {
  PhysicsScene s;
  s.ground();
  SceneObject& crate = s.world.createObject("Crate");
  crate.transform().setPosition(Vec3(0, 0.6f, 0));
  // The body sits on the crate and the collider on its child, so one contact has to reach the
  // components of both objects.
  crate.addComponent<RigidBody>();
  auto& counter = crate.addComponent<NamedLandingCounter>();
  auto& triggers = crate.addComponent<TriggerEntriesOnly>();
  SceneObject& shell = s.world.createObject("Shell", &crate.transform());
  shell.addComponent<BoxCollider>();
  auto& recorder = shell.addComponent<ContactRecorder>();
  SceneObject& zone = s.world.createObject("Zone");
  zone.addComponent<SphereCollider>().setTrigger(true);
  // The zone surrounds the crate from the start; an overlap that exists in the first step still
  // counts as one enter.
  zone.transform().setPosition(Vec3(0, 0.6f, 0));
  s.step(20);
  EXPECT_EQ(counter.landings, 1);
  EXPECT_EQ(triggers.entries, 1);
  EXPECT_EQ(recorder.collisionEnters, 1);
  EXPECT_EQ(recorder.triggerEnters, 1);
  EXPECT_GT(recorder.collisionStays, 5);
}

TEST(Collision, ForceIsTheImpulseLengthOverTheFixedStep) {
  struct Row {
    Vec3 impulse;
    float step;
    float force;
  };
  // The length of (3, 4, 0) is 5, and 5 / 0.02 = 250. A step of zero or less gives a force of 0
  // instead of infinity or a negative value.
  for (const Row& r : {Row{{3, 4, 0}, 0.02f, 250.0f}, Row{{0, 0, 0}, 0.02f, 0.0f}, Row{{1, 0, 0}, 0.0f, 0.0f},
                       Row{{1, 0, 0}, -0.02f, 0.0f}}) {
    Collision c;
    c.impulse = r.impulse;
    c.fixedDeltaTime = r.step;
    EXPECT_FLOAT_EQ(c.collisionForce(), r.force) << r.impulse.x << " over " << r.step;
  }
}
