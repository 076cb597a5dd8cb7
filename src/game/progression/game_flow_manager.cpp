#include "game/progression/game_flow_manager.h"

#include <string>

#include "game/progression/save_file.h"
#include "game/progression/save_writer.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/io/files.h"

namespace DefaultNamespace {

platform::Ref<GameFlowManager> GameFlowManager::Instance;

namespace {

// A bad save file is kept under a new name and the game starts anew; the player's old progress
// stays on disk for inspection instead of being overwritten. When it cannot be moved, it is marked
// refused so that no later save of this run replaces it.
void setBadSaveAside(const std::string& file, const std::string& why) {
  platform::log::error("The save file " + file + " cannot be used (" + why + ")");
  std::string error;
  if (auto moved = save_file::moveAside(file, error)) {
    platform::log::error("The bad save file was kept as " + moved->string());
    return;
  }
  save_file::refuse(file);
  platform::log::error(error + "; it stays where it is and no save will replace it");
}

// One line for the run's output: which progress the game goes on with.
void reportProgress(const char* what, const std::string& file, const SaveData& data) {
  auto laserName = [](const std::shared_ptr<EyeLaserInfo>& laser) {
    return laser && laser->laserSo ? laser->laserSo->laserName : std::string("none");
  };
  platform::log::info(std::string("GameFlowManager: ") + what + " " + file + ": " +
                      platform::text::integer(data.coin) + " coins, total score " +
                      platform::text::general(data.totalScore) + ", lasers " +
                      laserName(data.playerEquipment.leftEyeLaser) + " / " +
                      laserName(data.playerEquipment.rightEyeLaser) + ", " +
                      platform::text::integer(static_cast<long long>(data.allEyeLasersInInventory.size())) +
                      " lasers and " +
                      platform::text::integer(static_cast<long long>(data.allBodiesInInventory.size())) +
                      " bodies in the inventory");
}

}  // namespace

void GameFlowManager::declareFields(platform::FieldVisitor& v) {
  v.field("gameTime", gameTime);
  v.field("defaultEyeLaser", defaultEyeLaser);
  v.field("defaultBody", defaultBody);
  v.field("allEyeLasersForGacha", allEyeLasersForGacha);
  v.field("allBodiesForGacha", allBodiesForGacha);
  v.field("maxUpgradeLevel", maxUpgradeLevel);
  v.field("upgradeCostMultiplierPerLevel", upgradeCostMultiplierPerLevel);
  v.field("upgradeBaseCost", upgradeBaseCost);
  v.field("gachaPrice", gachaPrice);
  v.field("eyeLaserUpgradePerLevel", eyeLaserUpgradePerLevel);
  v.field("bodyUpgradePerLevel", bodyUpgradePerLevel);
}

SaveData GameFlowManager::NewGameProgress(SaveData::GameSettings settings) const {
  SaveData data;
  data.gameSettings = settings;
  if (defaultEyeLaser) {
    data.playerEquipment.leftEyeLaser = defaultEyeLaser->GetEyeLaserInfo();
    data.playerEquipment.rightEyeLaser = defaultEyeLaser->GetEyeLaserInfo();
  } else {
    // Still two records, so that every reader of the equipment finds them.
    platform::log::error("GameFlowManager: no defaultEyeLaser; the new game's lasers are empty records", this);
    data.playerEquipment.leftEyeLaser = std::make_shared<EyeLaserInfo>();
    data.playerEquipment.rightEyeLaser = std::make_shared<EyeLaserInfo>();
  }
  if (defaultBody) {
    data.playerEquipment.body = defaultBody->GetBodyInfo();
  } else {
    platform::log::error("GameFlowManager: no defaultBody; the new game's body is an empty record", this);
  }
  return data;
}

void GameFlowManager::onCreate() {
  // Authoring a scene is not playing it: no progress is read or written then.
  if (!world().isPlaying()) return;
  if (Instance) {
    // A later copy (the first scene loaded again): it has no effect but removing itself.
    world().destroy(object());
    return;
  }
  Instance = this;
  world().keepAcrossLoads(object());

  // The main file first; the fallback holds what was saved while a refused main file stood in
  // the way, and is read when the main file is missing or bad.
  for (const std::string& file : {SaveData::SaveFilePath(), SaveData::FallbackSaveFilePath()}) {
    if (!platform::files::anyEntryAt(file)) continue;
    std::string why;
    if (std::optional<SaveData> loaded = SaveData::LoadStateFrom(file, &why)) {
      saveData = std::move(*loaded);
      reportProgress("progress loaded from", file, saveData);
      return;
    }
    setBadSaveAside(file, why);
  }
  platform::log::info("GameFlowManager: starting a new game");
  saveData = NewGameProgress(SaveData::GameSettings(false, false, false, false));
  if (saveData.SaveState()) reportProgress("new game saved to", SaveData::SavePath(), saveData);
  else reportProgress("new game (not saved) for", SaveData::SavePath(), saveData);
}

void GameFlowManager::onDestroy() { save_writer::finishPending(); }

}  // namespace DefaultNamespace
