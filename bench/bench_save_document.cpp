// Writing and reading a save document the size of a long-played game (20 lasers, 20 bodies).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/game_components.h"
#include "game/progression/save_document.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/world_definitions.h"
#include "platform/core/world.h"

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

}  // namespace
