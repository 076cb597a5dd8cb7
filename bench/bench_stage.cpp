// Costs of the city stage on the test city (3 x 2 cells a chunk, 20 cars): building chunks, one
// stage frame (streaming and traffic), and the frames of a destruction that switches in a copy
// of 15 fragments (the first physics step after the switch included).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fracture/components/unfreeze_fragment.h"
#include "game/game_components.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "game/run/scene_collidable.h"
#include "game/run/stage_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/register_components.h"

namespace {

using DefaultNamespace::SceneCollidable;
using DefaultNamespace::StageController;

struct CityScene {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench-stage-" + std::to_string(::getpid()));
  platform::World world;
  DefaultNamespace::GameplayManager* manager = nullptr;
  Player::PlayerLogic* player = nullptr;
  StageController* stage = nullptr;
  static constexpr float kDt = 0.02f;

  CityScene() {
    platform::log::setEcho(false);
    platform::paths::setPersistentDataPath(folder.string());
    platform::registerPlatformComponents();
    game::registerGameComponents();
    world.loadScene("city_test");
    manager = DefaultNamespace::GameplayManager::Instance.get();
    stage = StageController::Instance.get();
    world.runFrame(kDt);
    player = manager->playerLogic.get();
    manager->timeLeft = 1e12;  // no game over while measuring
    player->naturalBloodLossSpeed = 0.0f;
    player->object().getComponent<platform::RigidBody>()->setKinematic(true);
    // The beams point away from the city, so that nothing is destroyed while measuring.
    player->leftConstantLightDamage = player->rightConstantLightDamage = {0, 0};
  }
  ~CityScene() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// Each step moves the window one chunk column on: three chunks of 6 cells are built (and three
// deactivated). Reported per chunk.
void BM_BuildChunk(benchmark::State& state) {
  CityScene scene;
  float x = 0.0f;
  for (auto _ : state) {
    x += scene.stage->chunkSize.x;
    scene.stage->UpdateChunks({x, 0, 0});
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 3);
  state.counters["per_chunk_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 3.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BuildChunk)->Iterations(200)->Unit(benchmark::kMicrosecond);

// One stage frame with 20 cars on the road and the player standing in the city.
void BM_StageFrame(benchmark::State& state) {
  CityScene scene;
  for (int i = 0; i < 600 && scene.stage->activeCars.size() < 20; ++i) scene.world.runFrame(CityScene::kDt);
  state.counters["cars"] = static_cast<double>(scene.stage->activeCars.size());
  for (auto _ : state) scene.stage->onUpdate();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// A destructible object with a copy of 15 frozen fragment bodies: the slower of the frame of its
// destruction (the copy switched in, two pushes) and the next frame (the first physics step with
// the copy's bodies). Manual time: the slowest frame of each destruction.
void BM_DestructionWithCopy(benchmark::State& state) {
  CityScene scene;
  platform::World& w = scene.world;
  std::vector<double> slowestFrames;
  double frameTotals[2] = {0.0, 0.0};
  for (auto _ : state) {
    platform::SceneObject& parent = w.createObject("CrateFragmentsParent");
    parent.transform().setPosition({0, 1, 30});
    platform::SceneObject& original = w.createObject("Crate", &parent.transform());
    original.setActive(false);
    original.addComponent<platform::BoxCollider>().setSize({3, 2, 3});
    original.addComponent<platform::RigidBody>();
    platform::SceneObject& copy = w.createObject("CrateFragments", &parent.transform());
    for (int i = 0; i < 15; ++i) {
      platform::SceneObject& f = w.createObject("Fragment" + std::to_string(i), &copy.transform());
      f.transform().setLocalPosition({static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 3) * 0.4f, 0});
      f.addComponent<platform::BoxCollider>().setSize({0.9f, 0.35f, 2.8f});
      f.addComponent<platform::RigidBody>().setConstraints(platform::RigidbodyConstraints::FreezeAll);
      f.addComponent<fracture::UnfreezeFragment>();
    }
    SceneCollidable& c = original.addComponent<SceneCollidable>();
    c.isPreFrac = true;
    c.preFracObject = &copy;
    c.originalObject = &original;
    c.health = 500.0f;
    original.setActive(true);
    w.runFrame(CityScene::kDt);
    scene.player->leftConstantLightDamage = {1000, 1000};
    platform::Collision hit;
    hit.object = scene.player->leftConstantLight.get();
    c.onCollisionStay(hit);
    scene.player->leftConstantLightDamage = {0, 0};
    double slowest = 0.0;
    for (int frame = 0; frame < 2; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      w.runFrame(CityScene::kDt);
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      frameTotals[frame] += took;
      slowest = std::max(slowest, took);
    }
    state.SetIterationTime(slowest);
    slowestFrames.push_back(slowest);
    w.destroy(parent);
    w.runFrame(CityScene::kDt);
  }
  // On a shared machine single frames are sometimes descheduled: the 95th percentile beside the worst.
  std::sort(slowestFrames.begin(), slowestFrames.end());
  if (!slowestFrames.empty()) {
    state.counters["p95_ms"] = slowestFrames[slowestFrames.size() * 95 / 100] * 1000.0;
    state.counters["worst_ms"] = slowestFrames.back() * 1000.0;
    state.counters["switch_frame_ms"] = frameTotals[0] * 1000.0 / static_cast<double>(slowestFrames.size());
    state.counters["next_frame_ms"] = frameTotals[1] * 1000.0 / static_cast<double>(slowestFrames.size());
  }
}
BENCHMARK(BM_DestructionWithCopy)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The whole frame of the test city with nothing destroyed: the ground the destruction frames
// stand on.
void BM_CityFrame(benchmark::State& state) {
  CityScene scene;
  for (int i = 0; i < 600 && scene.stage->activeCars.size() < 20; ++i) scene.world.runFrame(CityScene::kDt);
  for (auto _ : state) scene.world.runFrame(CityScene::kDt);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);

}  // namespace
