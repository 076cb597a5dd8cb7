#include "game/progression/player_equipment.h"

#include "game/progression/game_flow_manager.h"
#include "game/progression/level_ups.h"
#include "platform/core/log.h"

namespace DefaultNamespace {

namespace {

// The level-ups take the maximum and the gains from the game-flow object of the moment.
GameFlowManager* liveGameFlow() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) platform::log::error("GameFlowManager is null");
  return flow;
}

}  // namespace

void PlayerEquipment::EyeLaserInfo::UpgradeEyeLaser(EyeLaserUpgradeType upgradeType) {
  if (GameFlowManager* flow = liveGameFlow())
    raiseEyeLaserStat(*this, upgradeType, flow->maxUpgradeLevel, flow->eyeLaserUpgradePerLevel);
}

void PlayerEquipment::BodyInfo::UpgradeBody(BodyUpgradeType upgradeType) {
  if (GameFlowManager* flow = liveGameFlow()) raiseBodyStat(*this, upgradeType, flow->maxUpgradeLevel, flow->bodyUpgradePerLevel);
}

void PlayerEquipment::EyeLaserInfo::declareFields(platform::FieldVisitor& v) {
  v.field("laserSo", laserSo);
  v.field("rotateSpeedLevel", rotateSpeedLevel);
  v.field("rotateSpeed", rotateSpeed);
  v.field("damageLevel", damageLevel);
  v.field("damage", damage);
  v.field("burnProbabilityLevel", burnProbabilityLevel);
  v.field("burnProbability", burnProbability);
  v.field("burnDamageLevel", burnDamageLevel);
  v.field("burnDamage", burnDamage);
  v.field("burnRadiusLevel", burnRadiusLevel);
  v.field("burnRadius", burnRadius);
  v.field("lengthLimitLevel", lengthLimitLevel);
  v.field("lengthLimit", lengthLimit);
}

void PlayerEquipment::BodyInfo::declareFields(platform::FieldVisitor& v) {
  v.field("bodySo", bodySo);
  v.field("impactDamageLevel", impactDamageLevel);
  v.field("impactDamage", impactDamage);
  v.field("healthLevel", healthLevel);
  v.field("health", health);
  v.field("damageToHealthRatioLevel", damageToHealthRatioLevel);
  v.field("damageToHealthRatio", damageToHealthRatio);
  v.field("naturalBloodLossSpeedLevel", naturalBloodLossSpeedLevel);
  v.field("naturalBloodLossSpeed", naturalBloodLossSpeed);
  v.field("lightCoinAbsorbRadiusLevel", lightCoinAbsorbRadiusLevel);
  v.field("lightCoinAbsorbRadius", lightCoinAbsorbRadius);
  v.field("speedLevel", speedLevel);
  v.field("speed", speed);
  v.field("accelerationLevel", accelerationLevel);
  v.field("acceleration", acceleration);
}

}  // namespace DefaultNamespace
