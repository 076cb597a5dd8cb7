// A run scene with a city stage: road pieces w wide and L long, crossroads, block templates and
// cars, all made in code.
#pragma once

#include "game/run/stage_controller.h"
#include "game/run/tank_enemy.h"
#include "platform/primitive_objects.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {

class StageTest : public RunSceneTest {
 protected:
  void TearDown() override {
    StageController::Instance.reset();
    RunSceneTest::TearDown();
  }

  // A template whose first mesh renderer is a cube of this size.
  platform::SceneObject& sizedTemplate(const std::string& name, platform::Vec3 size) {
    platform::SceneObject& t = world_->createTemplate(name);
    platform::SceneObject& cube = platform::createPrimitive(*world_, platform::PrimitiveType::Cube, &t.transform());
    cube.transform().setLocalScale(size);
    return t;
  }

  // The stage, inactive, with the test city's tuning; `start` activates it.
  void makeStage(float w = 4.0f, float l = 8.0f) {
    build({.withBox = false});
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
    stageObject = &world_->createObject("Stage");
    stageObject->setActive(false);
    stage = &stageObject->addComponent<StageController>();
    stage->roadTemplate = &sizedTemplate("Road", {w, 0.1f, l});
    stage->xCrossRoadTemplate = &sizedTemplate("XCrossRoad", {w, 0.1f, w});
    stage->blockTemplates = {&sizedTemplate("BlockA", {20, 5, 12}), &sizedTemplate("BlockB", {20, 8, 12})};
    stage->blockSize = {20, 0, 12};
    stage->chunkBlockCountX = 3;
    stage->chunkBlockCountZ = 2;
    stage->chunksParent = &world_->createObject("Chunks").transform();
    platform::SceneObject& car = world_->createTemplate("CarTemplate");
    car.addComponent<platform::BoxCollider>().setSize({2, 1.5f, 4});
    car.addComponent<platform::RigidBody>();
    carTemplate = &car.addComponent<SceneCollidable>();
    carTemplate->health = 100.0f;
    stage->carTemplates = {carTemplate};
    stage->maxCarCount = 5;
    stage->spawnRadius = 200.0f;  // every crossroad of the nine chunks is near enough
    stage->noSpawnRadius = 10.0f;
    stage->carSpeed = {3, 6};
    stage->carSpawnIntervalRange = {0.5f, 1.0f};
    stage->carBackSpeedRate = 2.0f;
    stage->carBackWhenPlayerIsNearDistance = 8.0f;
    stage->carBackWhenPlayerIsNearProbability = 0.5f;
    stage->carDestroyDelay = 1.0;
  }

  void start() {
    activate();
    stageObject->setActive(true);
  }

  // The stage started with `templ` as its only car, one at a time: the car it spawns in the first
  // frame (nullptr when none).
  SceneCollidable* startWithOneCar(SceneCollidable& templ, ValueRange interval, double destroyDelay) {
    stage->carTemplates = {&templ};
    stage->maxCarCount = 1;
    stage->carSpawnIntervalRange = interval;
    stage->carDestroyDelay = destroyDelay;
    start();
    frames(1);
    return onlyCar();
  }
  SceneCollidable* onlyCar() { return stage->activeCars.empty() ? nullptr : stage->activeCars[0].get(); }

  platform::Vec3 cellPitch() const { return {stage->blockSize.x + 4.0f, 0, stage->blockSize.z + 4.0f}; }
  const StageController::Chunk& chunk(std::int32_t x, std::int32_t y) { return stage->chunks.at({x, y}); }

  platform::SceneObject* stageObject = nullptr;
  StageController* stage = nullptr;
  SceneCollidable* carTemplate = nullptr;
};

}  // namespace DefaultNamespace::test_support
