// What the destructible objects rely on: the beams touch a sleeping body in every physics step of
// the touch, as objects tagged "Player", without waking it; the character's body is a partner too.
#include <gtest/gtest.h>

#include "platform/physics/collision.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

struct PartnerCounter : platform::ComponentOf<PartnerCounter> {
  const Player::PlayerLogic* player = nullptr;
  int beamSteps = 0;  // steps with at least one beam contact
  int bodyContacts = 0;
  std::int64_t lastBeamFrame = -1;
  void onCollisionStay(const platform::Collision& c) override {
    if (!c.object || !c.object->compareTag("Player")) return;
    if (c.object == player->leftConstantLight.get() || c.object == player->rightConstantLight.get()) {
      const auto step = static_cast<std::int64_t>(world().time().fixedTime * 1000.0f + 0.5f);
      if (step != lastBeamFrame) ++beamSteps;
      lastBeamFrame = step;
    } else if (c.object == &player->playerController->object()) {
      ++bodyContacts;
    }
  }
};

using ContactPartners = RunSceneTest;

TEST_F(ContactPartners, BeamsTouchASleepingBodyEveryStepWithoutWakingIt) {
  build({.withBox = false});
  activate();
  playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
  player->leftLightBurnProbability = player->rightLightBurnProbability = 0.0f;

  platform::SceneObject& car = world_->createObject("Car");
  car.transform().setPosition({0, 1.0f, 6});
  car.addComponent<platform::BoxCollider>().setSize({2, 2, 2});
  auto& body = car.addComponent<platform::RigidBody>();
  auto& counter = car.addComponent<PartnerCounter>();
  counter.player = player;
  frames(1);
  body.sleep();
  const platform::Vec3 restingAt = car.transform().position();
  manager->laserTarget = {0, 1.5f, 6.5f};  // inside the car: both beams reach into it
  frames(2);
  const int before = counter.beamSteps;
  frames(10);  // ten steps of 0.02 s
  EXPECT_EQ(counter.beamSteps - before, 10);
  EXPECT_TRUE(body.isSleeping());
  EXPECT_EQ(car.transform().position(), restingAt);
}

TEST_F(ContactPartners, TheCharactersBodyTouchesWhatItWalksInto) {
  build({.withBox = false});
  activate();
  platform::SceneObject& car = world_->createObject("Car");
  car.transform().setPosition({0, 1.0f, 2});
  car.addComponent<platform::BoxCollider>().setSize({2, 2, 2});
  car.addComponent<platform::RigidBody>().setMass(1000.0f);
  auto& counter = car.addComponent<PartnerCounter>();
  counter.player = player;
  for (int i = 0; i < 60; ++i) {
    controller->SetInput({0, 1});
    frames(1);
  }
  EXPECT_GT(counter.bodyContacts, 0);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
