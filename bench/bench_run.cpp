// Cost of one run-manager frame (50 light coins out, 10 explosions playing, a full score log)
// and of one player frame plus a physics step with both beam ends touching a building (both
// burn tests find it), on the run scene.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/game_components.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_controller.h"
#include "game/run/player_logic.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"
#include "platform/physics/physics_world.h"
#include "platform/register_components.h"

namespace {

using DefaultNamespace::GameplayManager;

// The run scene, loaded with its save folder under the temporary folder.
struct RunScene {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench-run-" + std::to_string(::getpid()));
  platform::World world;
  GameplayManager* manager = nullptr;
  Player::PlayerLogic* player = nullptr;
  static constexpr float kDt = 1.0f / 60.0f;

  RunScene() {
    platform::log::setEcho(false);
    platform::paths::setPersistentDataPath(folder.string());
    platform::registerPlatformComponents();
    game::registerGameComponents();
    world.loadScene("run");
    manager = GameplayManager::Instance.get();
    world.runFrame(kDt);
    player = manager->playerLogic.get();
    manager->timeLeft = 1e12;  // no game over while measuring
    player->naturalBloodLossSpeed = 0.0f;
  }
  ~RunScene() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_RunManagerFrame(benchmark::State& state) {
  RunScene scene;
  GameplayManager& m = *scene.manager;
  // No decay, so that the combo stays at its level (and the bar is updated) while measuring.
  for (auto& level : m.comboAddScoreRule.comboLevels) level.fallOffSpeed = 0.0;
  // Two seconds of one score a frame fills the log (every line still alive), and lifts the combo.
  for (int i = 0; i < 120; ++i) {
    m.AddScore(60.0f, "Object");
    scene.world.runFrame(RunScene::kDt);
  }
  m.SpawnLightCoin({40, 1, 40}, 50);
  for (int i = 0; i < 10; ++i) m.CallExplosion({0, 1, 10}, 2.0f, 5.0f, GameplayManager::ExplosionFeedbackType::Big);
  scene.world.runFrame(RunScene::kDt);
  for (auto _ : state) m.onUpdate();  // the clock stands still, so the log and the coins stay
  state.counters["coins"] = static_cast<double>(m.activeLightCoins().size());
  state.counters["logLines"] = static_cast<double>(m.scoreLogKeys().size());
  state.counters["comboLevel"] = m.comboLevel();
}
BENCHMARK(BM_RunManagerFrame);

void BM_PlayerFrameAndPhysicsStep(benchmark::State& state) {
  RunScene scene;
  Player::PlayerLogic& p = *scene.player;
  Player::PlayerController& c = *p.playerController;
  p.leftLightBurnProbability = 0.0f;  // both overlap tests run and draw, no burn starts
  p.rightLightBurnProbability = 0.0f;
  scene.manager->laserTarget = {0, 1.5f, 16.5f};  // on the near face of the building ahead
  scene.world.runFrame(RunScene::kDt);
  auto& physics = scene.world.service<platform::PhysicsWorld>();
  for (auto _ : state) {
    p.onUpdate();
    c.onUpdate();
    p.onFixedUpdate();
    physics.fixedStep(0.02f);
  }
}
BENCHMARK(BM_PlayerFrameAndPhysicsStep);

}  // namespace
