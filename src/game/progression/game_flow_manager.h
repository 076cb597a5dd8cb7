// The game-flow object: lives across scenes, owns the saved progress and the progression tuning.
#pragma once

#include <cstdint>
#include <vector>

#include "game/progression/save_data.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/upgrade_gains.h"
#include "platform/core/component.h"
#include "platform/core/def_ref.h"
#include "platform/core/object.h"

namespace DefaultNamespace {

class GameFlowManager : public platform::ComponentOf<GameFlowManager> {
 public:
  using EyeLaserUpgradePerLevel = DefaultNamespace::EyeLaserUpgradePerLevel;
  using BodyUpgradePerLevel = DefaultNamespace::BodyUpgradePerLevel;

  // The single live game-flow object; empty when there is none or it was destroyed.
  static platform::Ref<GameFlowManager> Instance;

  double gameTime = 0.0;
  SaveData saveData;  // replaced at creation, whatever the scene data says
  platform::DefRef<SO::EyeLaser> defaultEyeLaser;
  platform::DefRef<SO::Body> defaultBody;
  std::vector<platform::DefRef<SO::EyeLaser>> allEyeLasersForGacha;
  std::vector<platform::DefRef<SO::Body>> allBodiesForGacha;
  std::int32_t maxUpgradeLevel = 10;
  float upgradeCostMultiplierPerLevel = 1.2f;
  float upgradeBaseCost = 100.0f;
  std::int32_t gachaPrice = 100;
  EyeLaserUpgradePerLevel eyeLaserUpgradePerLevel;
  BodyUpgradePerLevel bodyUpgradePerLevel;

  void declareFields(platform::FieldVisitor& v) override;
  // Start-up: become Instance (or remove a later copy), survive scene loads, then read the saved
  // progress or make and save a new game.
  void onCreate() override;
  // Quitting, closing the window or unloading the world: the saves still queued are written first.
  void onDestroy() override;

  // The progress of a new game rolled from the default definitions, left eye, right eye, body.
  SaveData NewGameProgress(SaveData::GameSettings settings) const;
};

}  // namespace DefaultNamespace
