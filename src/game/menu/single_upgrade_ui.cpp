/*
 * Shows one stat of the equipped laser or body and sells its next level. SetUpgradeType binds the
 * row to a record and a stat, and its last call decides which branch Upgrade takes. Both branches
 * hand their level to Buy, which checks the limit and the balance, takes the coins, raises the
 * record and refreshes the row through SetUpgradeType again. The record is the equipped one
 * itself, so a purchase takes effect in the progress directly.
 */
#include "game/menu/single_upgrade_ui.h"

#include "game/menu/equipment_texts.h"
#include "game/progression/game_flow_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

namespace texts = EquipmentTexts;

void SingleUpgradeUI::declareFields(platform::FieldVisitor& v) {
  v.field("rowRect", rowRect);
  v.field("progressBar", progressBar);
  v.field("description", description);
  v.field("buttonLabel", buttonLabel);
  v.field("equipmentType", equipmentType);
  v.field("laserUpgradeType", laserUpgradeType);
  v.field("bodyUpgradeType", bodyUpgradeType);
}

void SingleUpgradeUI::ShowStat(const std::string& text, std::int32_t level) {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (description) description->text = text;
  // The price and the bar depend on the game-flow object's settings; without it only the
  // description is updated.
  if (!flow) return;
  if (buttonLabel)
    buttonLabel->text = texts::PriceLabel(texts::UpgradeCost(flow->upgradeBaseCost, flow->upgradeCostMultiplierPerLevel, level));
  if (progressBar) progressBar->setValue(texts::LevelProgress(level, flow->maxUpgradeLevel));
}

void SingleUpgradeUI::SetButtonLabel(const char* text) {
  if (buttonLabel && text) buttonLabel->text = text;
}

void SingleUpgradeUI::SetUpgradeType(EyeLaserUpgradeType type, std::shared_ptr<EyeLaserInfo>& laserInfo) {
  laserUpgradeType = type;
  eyeLaserInfo = laserInfo;
  if (!eyeLaserInfo) platform::log::error("SingleUpgradeUI: the laser slot holds no laser", this);
  else if (auto text = texts::LaserStatText(*eyeLaserInfo, type))
    ShowStat(*text, texts::LaserStatLevel(*eyeLaserInfo, type));
  equipmentType = EquipmentType::EyeLaser;
}

void SingleUpgradeUI::SetUpgradeType(BodyUpgradeType type, BodyInfo& bodyEquipmentInfo) {
  bodyUpgradeType = type;
  bodyInfo = &bodyEquipmentInfo;
  // bodyInfo is a plain pointer into the game-flow object's progress and cannot tell when its
  // target is gone. This reference to the owner can, and LiveBody consults it before handing the
  // pointer out.
  bodyOwner_ = GameFlowManager::Instance;
  if (auto text = texts::BodyStatText(bodyEquipmentInfo, type))
    ShowStat(*text, texts::BodyStatLevel(bodyEquipmentInfo, type));
  equipmentType = EquipmentType::Body;
}

BodyInfo* SingleUpgradeUI::LiveBody() const { return bodyOwner_ ? bodyInfo : nullptr; }

void SingleUpgradeUI::Upgrade() {
  if (equipmentType == EquipmentType::Body) UpgradeBody();
  else UpgradeLaser();
}

template <class Raise, class Refresh>
void SingleUpgradeUI::Buy(std::int32_t level, Raise raise, Refresh refresh) {
  // Callers must have checked the game-flow object, since it is used here without a test.
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (level >= flow->maxUpgradeLevel) {
    SetButtonLabel(texts::kMaxLevelLabel);
    return;
  }
  std::int32_t& coin = flow->saveData.coin;
  const float cost = texts::UpgradeCost(flow->upgradeBaseCost, flow->upgradeCostMultiplierPerLevel, level);
  if (!(cost <= static_cast<float>(coin))) {  // NaN counts as too dear
    SetButtonLabel(texts::kNotEnoughCoinsLabel);
    return;
  }
  // The cost may have a fraction, the balance cannot: a cost of 20.7 needs 21 coins but takes 20.
  // The cost was computed from the level before the raise.
  coin -= texts::CoinsForCost(cost);
  raise();
  refresh();
  // The refresh writes the next price on the button, so the warnings must come after it. With base
  // 10, step 5, maximum 3, level 1 and 30 coins: 15 are taken, the next level costs 20, and the
  // remaining 15 bring up the shortage label. At level 2 with 20 coins nothing remains, but level
  // 3 is the maximum and its label replaces the shortage.
  const float next = texts::UpgradeCost(flow->upgradeBaseCost, flow->upgradeCostMultiplierPerLevel, level + 1);
  if (next > static_cast<float>(coin)) SetButtonLabel(texts::kNotEnoughCoinsLabel);
  // Last, so that at the maximum level it wins over the shortage.
  if (level + 1 >= flow->maxUpgradeLevel) SetButtonLabel(texts::kMaxLevelLabel);
}

void SingleUpgradeUI::UpgradeLaser() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow || !eyeLaserInfo) {
    platform::log::error("SingleUpgradeUI: no game-flow object or laser to upgrade", this);
    return;
  }
  std::shared_ptr<EyeLaserInfo> laser = eyeLaserInfo;  // the slot's object; kept alive over the call
  Buy(texts::LaserStatLevel(*laser, laserUpgradeType),
      [&] { laser->UpgradeEyeLaser(laserUpgradeType, flow->maxUpgradeLevel, flow->eyeLaserUpgradePerLevel); },
      [&] { SetUpgradeType(laserUpgradeType, laser); });
}

void SingleUpgradeUI::UpgradeBody() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  BodyInfo* body = LiveBody();
  if (!flow || !body) {
    platform::log::error("SingleUpgradeUI: no game-flow object or body to upgrade", this);
    return;
  }
  Buy(texts::BodyStatLevel(*body, bodyUpgradeType),
      [&] { body->UpgradeBody(bodyUpgradeType, flow->maxUpgradeLevel, flow->bodyUpgradePerLevel); },
      [&] { SetUpgradeType(bodyUpgradeType, *body); });
}

// Destroys the object this component belongs to, so the row must not be used after the call.
void SingleUpgradeUI::Close() { world().destroyImmediate(object()); }

}  // namespace DefaultNamespace
