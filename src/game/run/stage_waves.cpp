// Tank waves: every wave is scheduled at the stage's start and brings its tanks, all in one
// frame, to crossroads of the active chunks away from the player.
#include <cmath>
#include <string>

#include "game/run/stage_controller.h"
#include "platform/async/routine_service.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

void StageController::ScheduleWaves() {
  // Iterates over copies, so correcting a spawnTime below leaves the declared field as it was.
  for (SpawnWave::Wave wave : tankEnemyWave.waves) {
    if (!(wave.spawnTime >= 0.0)) {
      platform::log::warning("StageController: a wave's spawnTime " + std::to_string(wave.spawnTime) +
                                 " is negative or not a number; it counts as 0",
                             this);
      wave.spawnTime = 0.0;
    }
    // Each wave runs as its own task and all waits begin together: times of 5 and 20 mean 5 and 20
    // seconds after the start, not 5 and 25.
    RunWave(this, wave).forget();
  }
}

platform::Task<> StageController::RunWave(platform::Ref<StageController> stage, SpawnWave::Wave wave) {
  co_await stage->world().service<platform::RoutineService>().delay(wave.spawnTime);
  // The stage may be gone after the wait, so it is fetched again before use.
  StageController* s = stage.get();
  if (!s) co_return;
  platform::Random& random = s->world().random();
  // The amount is drawn anew on each pass and compared with the tanks so far. A range of 2 to 4
  // gives at least two tanks, since any draw exceeds 0 and 1, and at most four, since none exceeds
  // 4.
  for (std::int32_t i = 0;; ++i) {
    const float r = random.range(wave.spawnAmountRange.min, wave.spawnAmountRange.max);
    if (!(r > static_cast<float>(i))) break;
    // Tested after the draw, so a wave that ends at exactly 1000 tanks gives no warning.
    if (i >= kMaxTanksPerWave) {
      platform::log::warning("StageController: a wave would bring more than " + std::to_string(kMaxTanksPerWave) +
                                 " tanks in one frame; it stops there",
                             s);
      break;
    }
    s->SpawnTankEnemy();
  }
}

void StageController::SpawnTankEnemy() {
  platform::Vec3 p;
  if (!PlayerPosition(p)) return;
  const platform::SceneObject* templ = tankEnemyWave.enemyTemplate.get();
  if (!templ) {
    platform::log::error("StageController: tankEnemyWave.enemyTemplate is missing; no tank is placed", this);
    return;
  }
  platform::Transform* point = ChooseSpawnPoint(carSpawnPoints, p, noSpawnRadius, world().random());
  if (!point) return;
  // Created without a parent, so switching off the chunk it stands on does not switch off the
  // tank.
  platform::SceneObject& tank = world().instantiate(*templ, point->position(), platform::Quat::identity(), nullptr);
  tank.transform().setPosition(point->position());
}

}  // namespace DefaultNamespace
