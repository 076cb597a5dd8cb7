// The city stage of a run: a grid of chunks (cells of a block, two roads and a crossroad) built
// from templates around the player and kept as the 3 x 3 window around the player's chunk, the
// car traffic on the crossroads of the active chunks, and the timed tank waves.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "game/progression/value_range.h"
#include "game/run/gameplay_manager.h"
#include "game/run/scene_collidable.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {
class Random;
}

namespace DefaultNamespace {

// A chunk of the city grid: x counts chunks along world x, y along world z.
struct ChunkCoordinate {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr bool operator==(const ChunkCoordinate&) const = default;
  constexpr ChunkCoordinate operator+(ChunkCoordinate o) const { return {x + o.x, y + o.y}; }
};

struct ChunkCoordinateHash {
  std::size_t operator()(ChunkCoordinate c) const noexcept {
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                                      static_cast<std::uint32_t>(c.y));
  }
};

// The spawn point for a car or a tank: a uniform pick among the points farther than
// `noSpawnRadius` from `playerPos`, else the nearest one (an earlier one wins a tie); nullptr
// when the list holds no live point.
platform::Transform* ChooseSpawnPoint(const std::vector<platform::TransformRef>& points, platform::Vec3 playerPos,
                                      float noSpawnRadius, platform::Random& random);

// Where a car put at a crossroad faces and sits: the world axis nearest the direction toward the
// player (forward, back, left, right; the earlier one on a tie) and the lane offset, drawing one
// r in [-5, 5] each time an axis takes over.
struct CarPlacement {
  platform::Vec3 axis;
  platform::Vec3 laneOffset;
};
CarPlacement ChooseCarAxis(platform::Vec3 towardPlayer, platform::Random& random);

class StageController : public platform::ComponentOf<StageController> {
 public:
  struct Chunk {
    platform::TransformRef chunkTransform;
    std::vector<platform::Ref<platform::SceneObject>> blocks;
    std::vector<platform::Ref<platform::SceneObject>> roads;
    std::vector<platform::TransformRef> crossRoads;
  };

  struct SpawnWave {
    struct Wave {
      double spawnTime = 0.0;
      ValueRange spawnAmountRange;
      void declareFields(platform::FieldVisitor& v) {
        v.field("spawnTime", spawnTime);
        v.field("spawnAmountRange", spawnAmountRange);
      }
    };
    platform::Ref<platform::SceneObject> enemyTemplate;
    std::vector<Wave> waves;
    void declareFields(platform::FieldVisitor& v) {
      v.field("enemyTemplate", enemyTemplate);
      v.field("waves", waves);
    }
  };

  // A wave never brings more tanks than this in its one frame.
  static constexpr std::int32_t kMaxTanksPerWave = 1000;

  static platform::Ref<StageController> Instance;

  std::vector<platform::TransformRef> carSpawnPoints;
  std::vector<platform::Ref<SceneCollidable>> carTemplates;
  OwnedPool<SceneCollidable> carPool;
  std::int32_t maxCarCount = 0;
  float spawnRadius = 0.0f;
  float noSpawnRadius = 0.0f;
  std::vector<platform::Ref<SceneCollidable>> activeCars;
  ValueRange carSpeed;
  ValueRange carSpawnIntervalRange;
  float carBackSpeedRate = 0.0f;
  float carBackWhenPlayerIsNearDistance = 0.0f;
  float carBackWhenPlayerIsNearProbability = 0.0f;
  double carDestroyDelay = 0.0;
  SpawnWave tankEnemyWave;
  platform::Ref<platform::SceneObject> roadTemplate;
  platform::Ref<platform::SceneObject> xCrossRoadTemplate;
  platform::TransformRef chunksParent;
  std::vector<platform::Ref<platform::SceneObject>> blockTemplates;
  platform::Vec3 blockSize;
  platform::Vec2 chunkSize;
  std::int32_t chunkBlockCountX = 0;
  std::int32_t chunkBlockCountZ = 0;
  std::unordered_map<ChunkCoordinate, Chunk, ChunkCoordinateHash> chunks;
  std::vector<ChunkCoordinate> activeChunks;
  ChunkCoordinate currentChunkPos;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  // The listener put on each car's activation event: a destroyed car leaves the road at once and
  // goes back to the pool after carDestroyDelay.
  void OnCarActivation(SceneCollidable* car);

  // ---- read-outs for tests and tools ----
  platform::Vec3 roadSize() const { return _roadSize; }
  bool cityUsable() const { return _cityUsable; }
  // The three per-car entries, or nullptr for a car off the road.
  const float* carSpeedOf(const SceneCollidable* car) const;
  bool carBacksOff(const SceneCollidable* car) const;
  bool carIsBacking(const SceneCollidable* car) const;
  std::size_t carMapSizes() const {
    return _carSpeedDict.size() + _willThisCarBackWhenPlayerIsNear.size() + _isThisCarBacking.size();
  }
  double carSpawnTimer() const { return _carSpawnTimer; }

  // One streaming pass; public so that tests and tools can stream without a player.
  void UpdateChunks(platform::Vec3 playerPos);

 private:
  void SpawnChunk(ChunkCoordinate chunkPos);
  void DespawnChunk(ChunkCoordinate chunkPos);
  Chunk BuildChunk(ChunkCoordinate chunkPos);
  void PlaceBlock(Chunk& chunk, platform::Vec3 at);
  bool CheckCityLimits();
  void CarControl();
  void SpawnCar();
  void TakeCarOffTheRoad(std::size_t index);
  void ForgetCar(const SceneCollidable* car);
  static platform::Task<> ReturnCarAfterDelay(platform::Ref<StageController> stage, platform::Ref<SceneCollidable> car,
                                              double delay);
  void ScheduleWaves();
  static platform::Task<> RunWave(platform::Ref<StageController> stage, SpawnWave::Wave wave);
  void SpawnTankEnemy();
  // The player's position; false (with one warning) without a run manager and its player.
  bool PlayerPosition(platform::Vec3& out);

  double _carSpawnTimer = 0.0;
  std::vector<std::int32_t> _waveAmount;
  std::unordered_map<const SceneCollidable*, float> _carSpeedDict;
  std::unordered_map<const SceneCollidable*, bool> _willThisCarBackWhenPlayerIsNear;
  std::unordered_map<const SceneCollidable*, bool> _isThisCarBacking;
  platform::Vec3 _roadSize;
  platform::Vec3 _xCrossRoadSize;
  bool _cityUsable = false;
  bool _warnedNoPlayer = false;
};

}  // namespace DefaultNamespace
