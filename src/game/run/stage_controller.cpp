/*
 * Sets up the city stage and drives it frame by frame. At the start the road template is measured,
 * the chunk size is derived from it and the block settings, and a check of the limits decides
 * whether chunks may be built; streaming relies on all three results. Each update looks up the
 * player and, once there is one, streams chunks before it runs the traffic, since cars are put at
 * crossroads that streaming has listed. The player lookup also serves the traffic and the tank
 * waves, so they share its single warning.
 */
#include "game/run/stage_controller.h"

#include <cmath>
#include <string>

#include "game/run/player_logic.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace DefaultNamespace {

platform::Ref<StageController> StageController::Instance;

void StageController::declareFields(platform::FieldVisitor& v) {
  v.field("carSpawnPoints", carSpawnPoints);
  v.field("carTemplates", carTemplates);
  v.field("maxCarCount", maxCarCount);
  v.field("spawnRadius", spawnRadius);
  v.field("noSpawnRadius", noSpawnRadius);
  v.field("activeCars", activeCars);
  v.field("carSpeed", carSpeed);
  v.field("carSpawnIntervalRange", carSpawnIntervalRange);
  v.field("carBackSpeedRate", carBackSpeedRate);
  v.field("carBackWhenPlayerIsNearDistance", carBackWhenPlayerIsNearDistance);
  v.field("carBackWhenPlayerIsNearProbability", carBackWhenPlayerIsNearProbability);
  v.field("carDestroyDelay", carDestroyDelay);
  v.field("tankEnemyWave", tankEnemyWave);
  v.field("roadTemplate", roadTemplate);
  v.field("xCrossRoadTemplate", xCrossRoadTemplate);
  v.field("chunksParent", chunksParent);
  v.field("blockTemplates", blockTemplates);
  v.field("blockSize", blockSize);
  // Declared like the others, yet onStart overwrites it with the computed size, so a value set
  // from outside does not last.
  v.field("chunkSize", chunkSize);
  v.field("chunkBlockCountX", chunkBlockCountX);
  v.field("chunkBlockCountZ", chunkBlockCountZ);
}

void StageController::onCreate() {
  // The first stage created becomes the shared instance; a later one finds it taken and has its
  // own object destroyed. The second test spares a stage that already is the instance.
  if (!Instance) {
    Instance = this;
  } else if (Instance.get() != this) {
    world().destroy(object());
  }
  carPool.pool = std::make_unique<Utils::ObjectPool<SceneCollidable>>(carTemplates, maxCarCount, "", true);
}

namespace {

// The size of the world box of the first mesh renderer on the template or below it.
platform::Vec3 MeasuredSize(const platform::SceneObject* templ) {
  // Each failure gives a zero size and no message. For the road, CheckCityLimits later turns that
  // into a refusal, because a length of 0 does not pass.
  if (!templ) return {};
  const platform::MeshRenderer* renderer = templ->getComponentInChildren<platform::MeshRenderer>(true);
  if (!renderer) return {};
  bool found = false;
  // The box follows the world axes, so the result depends on how the template is turned: its x is
  // used as the road's width and its z as the length of one piece.
  const platform::Bounds b = renderer->worldBounds(found);
  return found ? b.size() : platform::Vec3{};
}

}  // namespace

void StageController::onStart() {
  ScheduleWaves();
  _roadSize = MeasuredSize(roadTemplate.get());
  _xCrossRoadSize = MeasuredSize(xCrossRoadTemplate.get());
  const float w = _roadSize.x;
  // One cell is a block plus one road width. Blocks of 40 by 40, a road width of 10 and counts of
  // 2 and 3 give a chunk of 100 by 150, the second number being the extent along world z.
  chunkSize.x = (blockSize.x + w) * static_cast<float>(chunkBlockCountX);
  chunkSize.y = (w + blockSize.z) * static_cast<float>(chunkBlockCountZ);
  // Has to come after the measuring, since it judges the road size found above.
  _cityUsable = CheckCityLimits();
  // Negated so that not-a-number is reported too. A warning is enough here, because
  // OnCarActivation replaces such a value with 0.
  if (!(carDestroyDelay >= 0.0))
    platform::log::warning("StageController: carDestroyDelay " + std::to_string(carDestroyDelay) +
                               " is negative or not a number; destroyed cars return to the pool after 0 s",
                           this);
}

// Values that would make the build loop without end, divide by zero or copy nothing: one error
// naming the field, and the stage builds no chunk (the run still plays).
bool StageController::CheckCityLimits() {
  // Returns false so that a check can report and leave in one statement; the first failed check
  // ends the method, hence a single error.
  auto refuse = [this](const std::string& field, const std::string& why) {
    platform::log::error("StageController: " + field + " " + why + "; the city is not built", this);
    return false;
  };
  const float w = _roadSize.x;
  const float l = _roadSize.z;
  if (!roadTemplate) return refuse("roadTemplate", "is missing");
  // BuildChunk divides by this length to count road pieces, so 0 would give an infinite count. The
  // width is tested here as well, which lets the pitch checks below test only the block size for
  // being finite.
  if (!(l > 0.0f) || !std::isfinite(l) || !std::isfinite(w))
    return refuse("roadTemplate", "has no mesh renderer of positive length");
  if (!xCrossRoadTemplate) return refuse("xCrossRoadTemplate", "is missing");
  if (chunkBlockCountX < 1) return refuse("chunkBlockCountX", "is below 1");
  if (chunkBlockCountZ < 1) return refuse("chunkBlockCountZ", "is below 1");
  // The sum is tested, not the block size alone: -3 with a road width of 10 leaves a pitch of 7
  // and passes. Together with a count of at least 1 this keeps chunkSize above 0, the divisor in
  // UpdateChunks.
  if (!(blockSize.x + w > 0.0f) || !std::isfinite(blockSize.x))
    return refuse("blockSize", "with the road's width gives a cell pitch along x of 0 or below");
  if (!(blockSize.z + w > 0.0f) || !std::isfinite(blockSize.z))
    return refuse("blockSize", "with the road's width gives a cell pitch along z of 0 or below");
  if (blockTemplates.empty()) return refuse("blockTemplates", "is empty");
  return true;
}

bool StageController::PlayerPosition(platform::Vec3& out) {
  const GameplayManager* manager = GameplayManager::Instance.get();
  const Player::PlayerLogic* player = manager ? manager->playerLogic.get() : nullptr;
  if (player) {
    out = player->transform().position();
    return true;
  }
  // The flag is not reset when a player turns up, so a stage warns once even if the player goes
  // missing again.
  if (!_warnedNoPlayer) {
    _warnedNoPlayer = true;
    platform::log::warning("StageController: no run manager with a registered player; the city waits for one", this);
  }
  return false;
}

void StageController::onUpdate() {
  platform::Vec3 playerPos;
  // Without a player the car spawn timer stands still as well, because it only counts down in
  // CarControl.
  if (!PlayerPosition(playerPos)) return;
  UpdateChunks(playerPos);
  CarControl();
}

}  // namespace DefaultNamespace
