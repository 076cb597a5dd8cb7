// Bodies made while objects are torn down (a world ending, a scene unloading) leave the
// simulation like any other.
#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/physics/physics_test_helpers.h"

namespace platform::testing {
namespace {

// Drops a falling box with a rigid body from its onDestroy.
struct DropsABody : ComponentOf<DropsABody> {
  void onDestroy() override {
    SceneObject& drop = world().createObject("Drop");
    drop.transform().setPosition(Vec3(0, 3, 0));
    drop.addComponent<BoxCollider>();
    drop.addComponent<RigidBody>();
  }
};

TEST(PhysicsTeardown, ABodyMadeWhileTheWorldEndsLeavesTheSimulationFirst) {
  // Under the sanitizer build a body freed before it left the simulation is a use after free.
  auto scene = std::make_unique<PhysicsScene>();
  scene->ground();
  scene->body("Box", Vec3(0, 2, 0)).addComponent<DropsABody>();
  scene->step(2);
  LogCapture log;
  scene.reset();
  EXPECT_EQ(log.count(log::Level::Error), 0u);
}

TEST(PhysicsTeardown, ABodyMadeWhileASceneUnloadsGoesWithTheScene) {
  PhysicsScene s;
  ComponentRegistry::global().add<DropsABody>("DropsABody");
  ASSERT_TRUE(s.world.loadSceneText(R"({"objects": [ { "name": "Box", "components": [ { "type": "DropsABody" } ] } ] })",
                                    "old.json"));
  s.step(2);
  ASSERT_TRUE(s.world.loadSceneText(R"({"objects": [ { "name": "New" } ] })", "new.json"));
  EXPECT_EQ(s.world.find("Drop"), nullptr);
  s.step(5);
  EXPECT_EQ(s.physics().simulatedCount(), 0u);
  EXPECT_FALSE(s.physics().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20));
}

}  // namespace
}  // namespace platform::testing
