#include "game/progression/player_equipment.h"

#include "game/progression/game_flow_manager.h"
#include "game/progression/level_ups.h"
#include "platform/core/log.h"

namespace DefaultNamespace {

// The level-ups take the maximum and the gains from the game-flow object of the moment.
void PlayerEquipment::EyeLaserInfo::UpgradeEyeLaser(EyeLaserUpgradeType upgradeType) {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) {
    platform::log::error("GameFlowManager is null");
    return;
  }
  raiseEyeLaserStat(*this, upgradeType, flow->maxUpgradeLevel, flow->eyeLaserUpgradePerLevel);
}

void PlayerEquipment::BodyInfo::UpgradeBody(BodyUpgradeType upgradeType) {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) {
    platform::log::error("GameFlowManager is null");
    return;
  }
  raiseBodyStat(*this, upgradeType, flow->maxUpgradeLevel, flow->bodyUpgradePerLevel);
}

}  // namespace DefaultNamespace
