// Writing and reading a save document the size of a long-played game (20 lasers, 20 bodies),
// and what a save costs the frame that asks for it: queued for the save worker, or waited for.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game_components.h"
#include "game/progression/save_document.h"
#include "game/progression/save_writer.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/world_definitions.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"

namespace {

using namespace DefaultNamespace;

struct Fixture {
  platform::World world;
  std::shared_ptr<SO::EyeLaser> laser = std::make_shared<SO::EyeLaser>();
  std::shared_ptr<SO::Body> body = std::make_shared<SO::Body>();
  SaveData data;
  Fixture() {
    game::registerGameComponents();
    world.definitions().add("bench/Laser", laser);
    world.definitions().add("bench/Body", body);
    laser->rotateSpeed = {10, 20};
    laser->damageMin = {1, 2};
    body->health = {100, 200};
    data.playerEquipment.leftEyeLaser = laser->GetEyeLaserInfo();
    data.playerEquipment.rightEyeLaser = laser->GetEyeLaserInfo();
    data.playerEquipment.body = body->GetBodyInfo();
    for (int i = 0; i < 20; ++i) {
      data.allEyeLasersInInventory.push_back(laser->GetEyeLaserInfo());
      data.allBodiesInInventory.push_back(body->GetBodyInfo());
    }
    data.coin = 123456;
    data.totalScore = 98765.4f;
  }
};

void BM_SaveDocumentToText(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(saveDataToText(f.data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saveDataToText(f.data).size()));
}
BENCHMARK(BM_SaveDocumentToText);

void BM_SaveDocumentFromText(benchmark::State& state) {
  Fixture f;
  const std::string text = saveDataToText(f.data);
  const DefinitionLookup lookup = definitionsOf(&f.world);
  for (auto _ : state) benchmark::DoNotOptimize(saveDataFromText(text, lookup));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveDocumentFromText);

// The save folder under the temporary folder while it lives.
struct SaveFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()));
  SaveFolder() { platform::paths::setPersistentDataPath(path.string()); }
  ~SaveFolder() {
    save_writer::finishPending();
    platform::paths::setPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The frame's share of a game-over save: the text made and handed to the worker. The write itself
// is waited for outside the measured time.
void BM_SaveOnTheFrameInBackground(benchmark::State& state) {
  Fixture f;
  SaveFolder folder;
  for (auto _ : state) {
    f.data.SaveStateInBackground();
    state.PauseTiming();
    save_writer::finishPending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveOnTheFrameInBackground);

// The same save waited for: the write, the flush to the disk and the rename (wall time, as the
// frame would wait it).
void BM_SaveWaitedForTheDisk(benchmark::State& state) {
  Fixture f;
  SaveFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(f.data.SaveState());
}
BENCHMARK(BM_SaveWaitedForTheDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
