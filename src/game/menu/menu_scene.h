// The menu between runs: the coin balance, the three equipment slots with their upgrade panels,
// rotation of a slot's equipment through the owned items, and the gacha's sale.
#pragma once

#include <memory>
#include <vector>

#include "game/menu/menu_widgets.h"
#include "game/menu/single_upgrade_ui.h"
#include "game/progression/player_equipment.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace DefaultNamespace {

struct SaveData;

class MenuScene : public platform::ComponentOf<MenuScene> {
 public:
  using CurrentEquipment = PlayerEquipment::CurrentEquipment;

  // The live menu controller; every newly created one takes it over.
  static platform::Ref<MenuScene> Instance;

  platform::Ref<MenuWidgets::FeedbackPlayer> sceneSwitchGachaFeedback;
  platform::Ref<MenuWidgets::FeedbackPlayer> noEnoughCoinFeedback;
  platform::Ref<MenuWidgets::TextLabel> coinText;
  platform::Ref<MenuWidgets::LayoutRect> upgradeUIParent;
  platform::Ref<SingleUpgradeUI> upgradeUITemplate;
  platform::Ref<MenuWidgets::TextLabel> weaponNameUI;
  std::vector<platform::Ref<SingleUpgradeUI>> upgradeUIs;
  CurrentEquipment currentEquipment = CurrentEquipment::LeftEyeLaser;
  platform::Ref<MenuWidgets::TouchButton> leftButton;
  platform::Ref<MenuWidgets::TouchButton> rightButton;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onUpdate() override;

  void Gacha();
  void SwitchCurrentEquipmentToLeft();
  void SwitchCurrentEquipmentToRight();
  void SwitchCurrentEquipmentToBody();
  void ChangeEquipmentToNext();
  void ChangeEquipmentToPrevious();

 private:
  void CleanUpgradeUIs();
  // Clears the panel, selects a laser slot and builds its panel.
  void ShowLaserSlot(CurrentEquipment slot);
  void SetUpEyeLaserUpgradePanel(std::shared_ptr<EyeLaserInfo>& eyeLaserInfo);
  // A new row from the template under the parent, placed at index `i` from the top; nullptr
  // (logged) when the scene data lacks the template or the parent.
  SingleUpgradeUI* AddRow(int i);
  void SetRotationButtons(bool interactable);
  // One step of the ring (equipped item, inventory...): forward for Next, back for Previous.
  void Rotate(bool forward);
  // The progress the menu works on, or nullptr (logged) without a game-flow object.
  SaveData* Progress() const;
};

}  // namespace DefaultNamespace
