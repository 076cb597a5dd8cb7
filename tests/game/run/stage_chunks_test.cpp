// The city stage's chunk streaming and layout.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "stage_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Checks which city chunks exist and are active around a position, and where blocks, roads and
// crossroads stand inside one. The fixture builds the stage, starts it and runs one frame, so its
// tests begin with the nine chunks around coordinate (0, 0). Tests then call UpdateChunks to move
// the centre directly, without moving the player. Chunks stay in the stage's map once built, while
// activeChunks and carSpawnPoints follow the current centre. A second fixture leaves the stage
// unstarted, for broken limits and for a second stage.
class StageChunks : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makeStage();
    start();
    frames(1);
  }
  // Raw pointers let a test compare identity and order before and after a move, so a point rebuilt
  // at the same place would count as a different one.
  std::vector<platform::Transform*> spawnPoints() const {
    std::vector<platform::Transform*> out;
    for (const auto& p : stage->carSpawnPoints) out.push_back(p.get());
    return out;
  }
};

TEST_F(StageChunks, ChunkSizeComesFromTheBlocksAndTheRoadsWidth) {
  EXPECT_EQ(stage->roadSize(), platform::Vec3(4, 0.1f, 8));
  // The pitch is block plus road width: (20 + 4) * 3 = 72 along x and (12 + 4) * 2 = 32 along z.
  EXPECT_EQ(stage->chunkSize, platform::Vec2(72, 32));
}

TEST_F(StageChunks, TheFirstFrameBuildsNineChunksWithFiftyFourSpawnPoints) {
  EXPECT_EQ(stage->chunks.size(), 9u);
  ASSERT_EQ(stage->activeChunks.size(), 9u);
  const ChunkCoordinate order[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(stage->activeChunks[i], order[i]) << i;
  // A chunk has 3 * 2 = 6 cells, and the crossroad of each cell is a spawn point: 9 * 6 = 54.
  EXPECT_EQ(stage->carSpawnPoints.size(), 54u);
  const StageController::Chunk& c = chunk(0, 0);
  EXPECT_EQ(c.blocks.size(), 6u);
  EXPECT_EQ(c.crossRoads.size(), 6u);
  EXPECT_EQ(c.roads.size(), 6u * (3 + 2));  // 20 / 8 gives three pieces, 12 / 8 two
}

TEST_F(StageChunks, ChunksAreNamedAndCentredOnTheirCoordinate) {
  const StageController::Chunk& c = chunk(-1, 0);
  EXPECT_EQ(c.chunkTransform->object().name, "Chunk (-1, 0)");
  EXPECT_EQ(c.chunkTransform->position(), platform::Vec3(-72, 0, 0));
  EXPECT_EQ(c.chunkTransform->parent(), stage->chunksParent.get());
}

TEST_F(StageChunks, ACellIsABlockWithRoadsOnItsPlusSidesAndACrossroadAtTheCorner) {
  const StageController::Chunk& c = chunk(0, 0);
  // First cell: a margin of w / 2 toward -x and -z.
  const platform::Vec3 base{-36 + 10 + 2, 0, -16 + 2 + 6};
  // base is (-24, 0, -8): the chunk's corner at x = -36, z = -16, plus the margin of 2, plus half
  // a block, 10 and 6.
  EXPECT_EQ(c.blocks[0]->transform().position(), base);
  EXPECT_EQ(c.crossRoads[0]->position(), base + platform::Vec3(12, 0, 8));
  // Road pieces along x start at the block's far edge and run back; the last reaches 4 units
  // into the crossroad beyond the block's -x edge.
  const platform::Vec3 xs[] = {{base.x + 6, 0, base.z + 8}, {base.x - 2, 0, base.z + 8}, {base.x - 10, 0, base.z + 8}};
  for (int t = 0; t < 3; ++t) {
    platform::Transform& road = c.roads[static_cast<std::size_t>(t)]->transform();
    EXPECT_EQ(road.position(), xs[t]) << t;
    // The road template is long in z, so pieces laid along x have to be turned; the tolerance
    // allows for rounding in the rotation.
    const platform::Vec3 f = road.forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    EXPECT_NEAR(f.z, 0.0f, 1e-6f);
  }
  EXPECT_EQ(c.roads[3]->transform().position(), platform::Vec3(base.x + 12, 0, base.z + 2));
  EXPECT_EQ(c.roads[4]->transform().position(), platform::Vec3(base.x + 12, 0, base.z - 6));
  // Column i, row j: the second block of the first column is one pitch along z.
  EXPECT_EQ(c.blocks[1]->transform().position(), base + platform::Vec3(0, 0, 16));
  // Cells are stored column by column, so with two rows index 2 starts the second column, one
  // pitch of 24 along x.
  EXPECT_EQ(c.blocks[2]->transform().position(), base + platform::Vec3(24, 0, 0));
}

TEST_F(StageChunks, ChunkCoordinatesTruncateTowardZero) {
  const struct {
    float x;
    std::int32_t column;
  } cases[] = {{-0.9f * 72.0f, 0}, {72.0f, 1}, {-72.0f, -1}, {71.9f, 0}, {-150.0f, -2}};
  // Truncation makes column 0 cover everything strictly between -72 and 72, so -64.8 gives 0 where
  // rounding down would give -1. -150 / 72 is about -2.08 and gives -2.
  for (const auto& k : cases) {
    stage->UpdateChunks({k.x, 0, 0});
    EXPECT_EQ(stage->currentChunkPos, (ChunkCoordinate{k.column, 0})) << k.x;
    EXPECT_EQ(stage->activeChunks.size(), 9u);
    for (const ChunkCoordinate& c : stage->activeChunks) EXPECT_LE(std::abs(c.x - k.column), 1);
  }
}

TEST_F(StageChunks, StandingStillChangesNothing) {
  const auto points = spawnPoints();
  const auto objects = world_->objects().size();
  frames(5);
  EXPECT_EQ(spawnPoints(), points);
  EXPECT_EQ(stage->chunks.size(), 9u);
  // The traffic may add cars from the pool, which exists already; nothing else is made.
  EXPECT_EQ(world_->objects().size(), objects);
}

TEST_F(StageChunks, CrossingIntoTheNextColumnBuildsDeactivatesAndComesBack) {
  // Taken before the move, while column -1 is still active, and in the order y = -1, 0, 1 in which
  // the points must come back.
  const std::vector<platform::Transform*> leftPoints = [&] {
    std::vector<platform::Transform*> out;
    for (int y = -1; y <= 1; ++y)
      for (const auto& p : chunk(-1, y).crossRoads) out.push_back(p.get());
    return out;
  }();
  stage->UpdateChunks({72.0f, 0, 0});
  // Three chunks are new and the three left behind are only deactivated, so 9 + 3 = 12 stay in the
  // map and the way back builds nothing.
  EXPECT_EQ(stage->chunks.size(), 12u);
  const ChunkCoordinate expected[] = {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}, {2, 1}};
  ASSERT_EQ(stage->activeChunks.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(stage->activeChunks[i], expected[i]) << i;
  for (int y = -1; y <= 1; ++y) EXPECT_FALSE(chunk(-1, y).chunkTransform->object().activeSelf());
  // The new chunks were built in order (2, -1), (2, 0), (2, 1): their spawn points end the list.
  auto points = spawnPoints();
  ASSERT_EQ(points.size(), 54u);
  // Eighteen points left and eighteen came: the 36 kept points fill the front, and the new chunks
  // add six each from index 36.
  EXPECT_EQ(points[36], chunk(2, -1).crossRoads[0].get());
  EXPECT_EQ(points[42], chunk(2, 0).crossRoads[0].get());
  EXPECT_EQ(points[48], chunk(2, 1).crossRoads[0].get());
  for (platform::Transform* p : leftPoints) EXPECT_EQ(std::count(points.begin(), points.end(), p), 0);

  stage->UpdateChunks({0, 0, 0});
  EXPECT_EQ(stage->chunks.size(), 12u);  // nothing rebuilt
  points = spawnPoints();
  ASSERT_EQ(points.size(), 54u);
  EXPECT_EQ(std::vector<platform::Transform*>(points.end() - 18, points.end()), leftPoints);
  for (int y = -1; y <= 1; ++y) EXPECT_TRUE(chunk(-1, y).chunkTransform->object().activeSelf());
  for (int y = -1; y <= 1; ++y) EXPECT_FALSE(chunk(2, y).chunkTransform->object().activeSelf());
}

// Starts nothing in SetUp, because limits have to be broken between makeStage() and start().
class StageLimits : public StageTest {};

TEST_F(StageLimits, BrokenLimitsLogOneErrorNamingTheFieldAndBuildNothing) {
  struct Case {
    const char* field;
    std::function<void(StageController&)> breakIt;
  };
  // Each case takes away something the layout needs. A block width of -4 plus the road width of 4,
  // for example, gives a chunk width of 0.
  const Case cases[] = {
      {"roadTemplate", [this](StageController& s) { s.roadTemplate = &sizedTemplate("Flat", {4, 0.1f, 0}); }},
      {"chunkBlockCountX", [](StageController& s) { s.chunkBlockCountX = 0; }},
      {"chunkBlockCountZ", [](StageController& s) { s.chunkBlockCountZ = -2; }},
      {"blockSize", [](StageController& s) { s.blockSize = {-4, 0, 12}; }},
      {"blockTemplates", [](StageController& s) { s.blockTemplates.clear(); }},
  };
  for (const Case& k : cases) {
    makeStage();
    k.breakIt(*stage);
    // The tank wave also depends on spawn points, so the check covers enemies as well as traffic.
    platform::SceneObject& tank = world_->createTemplate("Tank");
    tank.addComponent<TankEnemy>();
    stage->tankEnemyWave.enemyTemplate = &tank;
    stage->tankEnemyWave.waves = {{0.0, {1, 1}}};
    platform::LogCapture log;
    start();
    frames(3);
    EXPECT_TRUE(world_->findComponents<TankEnemy>().empty()) << k.field;  // no spawn point: no tank
    // The two counts belong together: one error in all, and that one names the field.
    EXPECT_EQ(log.count(platform::log::Level::Error), 1u) << k.field;
    EXPECT_EQ(log.count(platform::log::Level::Error, k.field), 1u) << k.field;
    EXPECT_TRUE(stage->chunks.empty()) << k.field;
    EXPECT_TRUE(stage->activeCars.empty()) << k.field;  // no spawn point: no car
    // The next round makes a new stage. With Instance still held, that stage could count as a
    // second one and remove itself, as the next test shows.
    StageController::Instance.reset();
  }
}

TEST_F(StageLimits, ASecondStageRemovesItself) {
  makeStage();
  start();
  platform::SceneObject& other = world_->createObject("Stage2");
  other.addComponent<StageController>();
  frames(1);
  // The first stage keeps Instance, and the newcomer removes its whole object, not just its
  // component, within one frame.
  EXPECT_EQ(StageController::Instance.get(), stage);
  EXPECT_EQ(world_->find("Stage2"), nullptr);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
