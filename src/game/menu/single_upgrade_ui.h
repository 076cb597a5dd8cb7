// One row of the menu's upgrade panel: one stat of the equipped laser or body, its value, the
// price of its next level, its level against the maximum, and a button that buys one level.
#pragma once

#include <memory>

#include "game/menu/menu_widgets.h"
#include "game/progression/player_equipment.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace DefaultNamespace {

class GameFlowManager;

class SingleUpgradeUI : public platform::ComponentOf<SingleUpgradeUI> {
 public:
  using EquipmentType = PlayerEquipment::EquipmentType;

  platform::Ref<MenuWidgets::LayoutRect> rowRect;
  platform::Ref<MenuWidgets::ProgressBar> progressBar;
  platform::Ref<MenuWidgets::TextLabel> description;
  platform::Ref<MenuWidgets::TextLabel> buttonLabel;
  EquipmentType equipmentType = EquipmentType::EyeLaser;
  EyeLaserUpgradeType laserUpgradeType = EyeLaserUpgradeType::RotateSpeed;
  // The equipped laser itself (shared, not copied).
  std::shared_ptr<EyeLaserInfo> eyeLaserInfo;
  BodyUpgradeType bodyUpgradeType = BodyUpgradeType::ImpactDamage;
  // The equipped body itself, inside the game-flow object's progress; used only while that
  // object lives (bodyOwner).
  BodyInfo* bodyInfo = nullptr;

  void declareFields(platform::FieldVisitor& v) override;

  // Sets up or refreshes the row for one stat of the laser the slot holds.
  void SetUpgradeType(EyeLaserUpgradeType type, std::shared_ptr<EyeLaserInfo>& laserInfo);
  // Sets up or refreshes the row for one stat of the equipped body.
  void SetUpgradeType(BodyUpgradeType type, BodyInfo& bodyEquipmentInfo);
  // The row's button: buys one level of the row's stat.
  void Upgrade();
  // Destroys the row's object at once.
  void Close();

 private:
  void UpgradeLaser();
  void UpgradeBody();
  // The shared purchase rule for a stat at `level`; `raise` levels the record up, `refresh`
  // shows it again.
  template <class Raise, class Refresh>
  void Buy(std::int32_t level, Raise raise, Refresh refresh);
  void ShowStat(const std::string& text, std::int32_t level);
  void SetButtonLabel(const char* text);
  BodyInfo* LiveBody() const;

  platform::Ref<GameFlowManager> bodyOwner_;
};

}  // namespace DefaultNamespace
