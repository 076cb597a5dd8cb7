/*
 * Creates the progress of a new game, updates coins and inventory, and passes progress to and from
 * the disk. Both ways of saving turn the progress into text during the call and hand over only
 * that text, so later changes to the object do not reach a queued save. Loading waits for the
 * queue, reads with the current world's definitions and logs what was tolerated or refused.
 */
#include "game/progression/save_data.h"

#include <string>
#include <utility>

#include "game/progression/coin_math.h"
#include "game/progression/game_flow_manager.h"
#include "game/progression/save_document.h"
#include "game/progression/save_file.h"
#include "game/progression/save_writer.h"
#include "game/progression/world_definitions.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"

namespace DefaultNamespace {

SaveData::SaveData(GameSettings settings) {
  // NewGameProgress must not build its result through this constructor: while Instance is set, the
  // two would call each other without end.
  if (GameFlowManager* flow = GameFlowManager::Instance.get()) {
    *this = flow->NewGameProgress(settings);
    return;
  }
  platform::log::error("GameFlowManager is null");
  gameSettings = settings;
  // Two separate records, so that upgrading one eye leaves the other alone; the body is a plain
  // value and needs no allocation.
  playerEquipment.leftEyeLaser = std::make_shared<EyeLaserInfo>();
  playerEquipment.rightEyeLaser = std::make_shared<EyeLaserInfo>();
}

void SaveData::AddCoin(int addCoin) { coin = saturatingAdd(coin, addCoin); }

void SaveData::AddToAllEyeLasersInInventory(std::shared_ptr<EyeLaserInfo> info) {
  allEyeLasersInInventory.push_back(std::move(info));
}

void SaveData::AddToAllBodiesInInventory(const BodyInfo& info) { allBodiesInInventory.push_back(info); }

std::string SaveData::SavePath() { return platform::paths::join(platform::paths::persistentDataPath(), "SaveData/"); }

std::string SaveData::SaveFilePath() { return save_file::pathIn(SavePath()); }

bool SaveData::SaveState() const { return save_writer::writeNow(SavePath(), saveDataToText(*this)); }

void SaveData::SaveStateInBackground() const { save_writer::post(SavePath(), saveDataToText(*this)); }

std::string SaveData::FallbackSaveFilePath() { return save_file::fallbackPathIn(SavePath()); }

std::optional<SaveData> SaveData::LoadState(std::string* why) { return LoadStateFrom(SaveFilePath(), why); }

std::optional<SaveData> SaveData::LoadStateFrom(const std::string& file, std::string* why) {
  save_writer::finishPending();  // what was saved last is what is read
  SaveReadResult read = save_file::readFile(file, definitionsOf(platform::World::current()));
  for (const std::string& warning : read.warnings) platform::log::warning("Save file: " + warning);
  if (read.warningCount > read.warnings.size())
    platform::log::warning("Save file: " + std::to_string(read.warningCount - read.warnings.size()) +
                           " more warnings like these not shown (" + std::to_string(read.warningCount) + " in all)");
  if (!read.data) {
    platform::log::error("Save file: " + read.error);
    // Written on failure only; after a successful load the caller's string is as it was.
    if (why) *why = read.error;
  }
  // A member of a local is not moved implicitly, so without std::move the whole progress would be
  // copied.
  return std::move(read.data);
}

}  // namespace DefaultNamespace
