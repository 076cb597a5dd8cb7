// Chunk streaming: the 3 x 3 chunks around the player's chunk are active; chunks are built once
// and afterwards only deactivated and reactivated.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/run/stage_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

namespace {

// Truncation toward zero, kept inside the int32 range (not a number gives 0).
std::int32_t TruncatedChunkIndex(float quotient) {
  // The comparison is negated so that not-a-number, for which every comparison is false, takes
  // this branch along with huge and infinite quotients; casting any of those to an integer would
  // be undefined. The limit of 2000000000 also leaves room below the int32 maximum of 2147483647,
  // so adding the window's offset of 1 to a coordinate cannot overflow.
  if (!(std::fabs(quotient) < 2.0e9f)) return std::isnan(quotient) ? 0 : (quotient > 0 ? 2000000000 : -2000000000);
  return static_cast<std::int32_t>(quotient);
}

}  // namespace

// Adds the missing chunks of the window first and then drops the active ones outside it. When the
// player's index moves by one along x, three chunks come in, three go out and six are left
// untouched.
void StageController::UpdateChunks(platform::Vec3 playerPos) {
  // The flag is set at the end of onStart, so a pass before that, or after a failed limits check,
  // does nothing; it also keeps a chunk size of zero out of the divisions below.
  if (!_cityUsable) return;
  // Chunk centres lie at multiples of the chunk size, and the quotient is cut toward zero: with
  // chunks 100 wide, an x of 150 gives 1, while -99 and 99 both give 0. The y member holds the
  // extent and index along world z.
  currentChunkPos = {TruncatedChunkIndex(playerPos.x / chunkSize.x), TruncatedChunkIndex(playerPos.z / chunkSize.y)};
  for (std::int32_t dx = -1; dx <= 1; ++dx)
    for (std::int32_t dz = -1; dz <= 1; ++dz) SpawnChunk(currentChunkPos + ChunkCoordinate{dx, dz});
  for (std::size_t i = 0; i < activeChunks.size(); ++i) {
    // Taken by value, because the erase below shifts the entries and a reference would then name
    // another chunk.
    const ChunkCoordinate c = activeChunks[i];
    // Widened to 64 bits before subtracting: a jump from index -2000000000 to 2000000000 differs
    // by 4000000000, which does not fit into int32.
    if (std::abs(static_cast<std::int64_t>(c.x) - currentChunkPos.x) > 1 ||
        std::abs(static_cast<std::int64_t>(c.y) - currentChunkPos.y) > 1) {
      activeChunks.erase(activeChunks.begin() + static_cast<std::ptrdiff_t>(i));
      --i;  // wraps below zero and back with the loop's step, so no entry is skipped
      // The entry has already left activeChunks, so what remains for this call is to switch the
      // chunk off and withdraw its spawn points.
      DespawnChunk(c);
    }
  }
}

// Makes a chunk active and offers its crossroads to the traffic and the tank waves through
// carSpawnPoints.
void StageController::SpawnChunk(ChunkCoordinate chunkPos) {
  // UpdateChunks asks for all nine chunks on each pass; without this return, an active chunk's
  // crossroads would be added to carSpawnPoints again every frame.
  if (std::find(activeChunks.begin(), activeChunks.end(), chunkPos) != activeChunks.end()) return;
  auto found = chunks.find(chunkPos);
  if (found != chunks.end()) {
    if (platform::Transform* t = found->second.chunkTransform.get()) t->object().setActive(true);
  } else {
    // The finished chunk stays in the map after it is despawned, so on a later visit the same
    // randomly picked blocks come back, and the map grows with the number of different chunks
    // visited.
    found = chunks.emplace(chunkPos, BuildChunk(chunkPos)).first;
  }
  for (const platform::TransformRef& crossRoad : found->second.crossRoads) carSpawnPoints.push_back(crossRoad);
  if (std::find(activeChunks.begin(), activeChunks.end(), chunkPos) == activeChunks.end())
    activeChunks.push_back(chunkPos);
}

// Reverses SpawnChunk but keeps the map entry, which is what allows the chunk to be switched on
// again without a rebuild.
void StageController::DespawnChunk(ChunkCoordinate chunkPos) {
  if (auto found = chunks.find(chunkPos); found != chunks.end()) {
    const Chunk& chunk = found->second;
    if (platform::Transform* t = chunk.chunkTransform.get()) t->object().setActive(false);
    // Only points that belong to this chunk are removed, so those of other chunks, and any the
    // list was given from outside, stay in it.
    std::erase_if(carSpawnPoints, [&](const platform::TransformRef& point) {
      return std::find(chunk.crossRoads.begin(), chunk.crossRoads.end(), point) != chunk.crossRoads.end();
    });
  }
  std::erase(activeChunks, chunkPos);
}

// Lays out a grid of cells, each with a block, a crossroad at its +x +z corner and road rows on
// its +z and +x sides. The other two sides are covered by the neighbouring cells or chunks, so no
// road is laid twice.
StageController::Chunk StageController::BuildChunk(ChunkCoordinate chunkPos) {
  platform::World& w = world();
  const float bx = blockSize.x;
  const float bz = blockSize.z;
  const float road = _roadSize.x;
  const float l = _roadSize.z;
  Chunk chunk;
  platform::SceneObject& chunkObject =
      w.createObject("Chunk (" + std::to_string(chunkPos.x) + ", " + std::to_string(chunkPos.y) + ")");
  const platform::Vec3 centre{chunkSize.x * static_cast<float>(chunkPos.x), 0.0f,
                              chunkSize.y * static_cast<float>(chunkPos.y)};
  chunkObject.transform().setPosition(centre);
  // The position set above is a world position; keeping it while reparenting stops a parent that
  // is away from the origin from shifting the chunk.
  if (platform::Transform* parent = chunksParent.get()) chunkObject.transform().setParent(parent, /*keepWorld=*/true);
  platform::Transform* chunkTransform = &chunkObject.transform();
  chunk.chunkTransform = chunkTransform;

  // Centre of the first block, at the low x and low z corner. With blocks of 40, a road width of
  // 10 and two cells, the chunk is 100 wide, so in chunk 0 the blocks sit at -25 and 25 and the
  // crossroads at 0 and 50.
  const platform::Vec3 chunkLeftUp = centre - platform::Vec3{chunkSize.x / 2.0f, 0.0f, chunkSize.y / 2.0f} +
                                     platform::Vec3{bx / 2.0f + road / 2.0f, 0.0f, road / 2.0f + bz / 2.0f};
  const platform::Quat alongX = platform::Quat::euler(0.0f, 90.0f, 0.0f);
  const platform::Quat none = platform::Quat::identity();
  const platform::SceneObject* crossRoadTemplate = xCrossRoadTemplate.get();
  const platform::SceneObject* roadPiece = roadTemplate.get();
  for (std::int32_t i = 0; i < chunkBlockCountX; ++i) {
    for (std::int32_t j = 0; j < chunkBlockCountZ; ++j) {
      const platform::Vec3 base =
          chunkLeftUp + platform::Vec3{(bx + road) * static_cast<float>(i), 0.0f, (bz + road) * static_cast<float>(j)};
      PlaceBlock(chunk, base);
      // The limits check saw both templates at the start, but a reference can become empty later,
      // so they are tested again before use.
      if (crossRoadTemplate) {
        platform::SceneObject& crossRoad = w.instantiate(
            *crossRoadTemplate, base + platform::Vec3{bx / 2.0f + road / 2.0f, 0.0f, bz / 2.0f + road / 2.0f}, none,
            chunkTransform);
        chunk.crossRoads.emplace_back(&crossRoad.transform());
      }
      if (!roadPiece) continue;
      // Lays as many pieces as are needed to cover the block's side, rounding up: a side of 40
      // with pieces of 15 gives 2.67, so t runs 0, 1, 2 and the last piece reaches 5 past the
      // block's edge. A piece length of 0 would make this loop endless, which CheckCityLimits
      // rules out.
      for (int t = 0; static_cast<float>(t) < bx / l; ++t) {
        // Half a piece is added because pieces are placed by their centre; the row starts at the
        // block's +x edge and runs toward -x.
        const platform::Vec3 at{base.x + bx / 2.0f - (static_cast<float>(t) + 0.5f) * l, base.y,
                                base.z + bz / 2.0f + road / 2.0f};
        chunk.roads.emplace_back(&w.instantiate(*roadPiece, at, alongX, chunkTransform));
      }
      // The same tiling along z, on the block's +x side; the piece is not rotated, since its
      // length is measured along z.
      for (int t = 0; static_cast<float>(t) < bz / l; ++t) {
        const platform::Vec3 at{base.x + bx / 2.0f + road / 2.0f, base.y,
                                base.z + bz / 2.0f - (static_cast<float>(t) + 0.5f) * l};
        chunk.roads.emplace_back(&w.instantiate(*roadPiece, at, none, chunkTransform));
      }
    }
  }
  return chunk;
}

// Expects chunkTransform to be set already, because the block is placed under it.
void StageController::PlaceBlock(Chunk& chunk, platform::Vec3 at) {
  const auto count = static_cast<int>(blockTemplates.size());
  const int index = world().random().range(0, count);
  // The city check only refuses an empty list, so a single entry may still be empty; it is caught
  // here, cell by cell.
  const platform::SceneObject* templ = count > 0 ? blockTemplates[static_cast<std::size_t>(index)].get() : nullptr;
  if (!templ) {
    // The cell stays without a block; the rest of the chunk is built.
    platform::log::error("StageController: block template " + std::to_string(index) + " is missing", this);
    return;
  }
  chunk.blocks.emplace_back(&world().instantiate(*templ, at, platform::Quat::identity(), chunk.chunkTransform.get()));
}

}  // namespace DefaultNamespace
