/*
 * Runs the menu between runs directly on the game-flow object's progress, without a copy of its
 * own. Choosing a slot destroys the old upgrade rows, builds six new ones bound to the equipped
 * item, and enables the rotation buttons only if there is something to rotate to. Rotating swaps
 * the equipped item with the inventory and then rebuilds the same panel. The coin text is read
 * afresh on each update, so purchases made by the rows or by Gacha show up without any
 * notification.
 */
#include "game/menu/menu_scene.h"

#include <string>
#include <utility>

#include "game/menu/equipment_texts.h"
#include "game/progression/game_flow_manager.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

platform::Ref<MenuScene> MenuScene::Instance;

namespace {

// One step of a ring formed by `equipped` followed by `inventory`. An empty inventory leaves
// the equipped item as it was.
template <class T>
void RotateRing(T& equipped, std::vector<T>& inventory, bool forward) {
  // The old item is stored before the slot is overwritten, so no item is lost. Forward with A
  // equipped and [B, C] owned: the list becomes [B, C, A], B is equipped and [C, A] remains.
  // Backward from there: [B, C, A] again, A is taken from the end and [B, C] remains, which undoes
  // the step.
  if (inventory.empty()) return;
  if (forward) {
    inventory.push_back(std::move(equipped));
    equipped = inventory.front();
    inventory.erase(inventory.begin());
  } else {
    inventory.insert(inventory.begin(), std::move(equipped));
    equipped = inventory.back();
    inventory.pop_back();
  }
}

}  // namespace

void MenuScene::declareFields(platform::FieldVisitor& v) {
  v.field("sceneSwitchGachaFeedback", sceneSwitchGachaFeedback);
  v.field("noEnoughCoinFeedback", noEnoughCoinFeedback);
  v.field("coinText", coinText);
  v.field("upgradeUIParent", upgradeUIParent);
  v.field("upgradeUITemplate", upgradeUITemplate);
  v.field("weaponNameUI", weaponNameUI);
  v.field("currentEquipment", currentEquipment);
  v.field("leftButton", leftButton);
  v.field("rightButton", rightButton);
}

void MenuScene::onCreate() { Instance = this; }

// The pointer leads into the game-flow object, so changes made through it are changes to the live
// progress, and it is valid only as long as that object is.
SaveData* MenuScene::Progress() const {
  if (GameFlowManager* flow = GameFlowManager::Instance.get()) return &flow->saveData;
  platform::log::error("MenuScene: GameFlowManager is null", this);
  return nullptr;
}

void MenuScene::onUpdate() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (flow && coinText) coinText->text = platform::text::integer(flow->saveData.coin);
}

void MenuScene::Gacha() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) {
    platform::log::error("MenuScene: GameFlowManager is null", this);
    return;
  }
  // A balance equal to the price is enough: 30 coins at a price of 30 leave 0. With less, nothing
  // is deducted and only the shortage feedback plays.
  if (flow->saveData.coin < flow->gachaPrice) {
    if (noEnoughCoinFeedback) noEnoughCoinFeedback->play();
    return;
  }
  flow->saveData.coin -= flow->gachaPrice;
  if (sceneSwitchGachaFeedback) sceneSwitchGachaFeedback->play();
  else platform::log::error("MenuScene: no sceneSwitchGachaFeedback to play", this);
}

void MenuScene::CleanUpgradeUIs() {
  // Rows are destroyed at once, so the references are dropped right after. Calling this on an
  // already empty list does nothing, which is why callers may clean twice.
  for (auto& row : upgradeUIs)
    if (row) row->Close();
  upgradeUIs.clear();
}

SingleUpgradeUI* MenuScene::AddRow(int i) {
  if (!upgradeUITemplate || !upgradeUIParent) {
    platform::log::error("MenuScene: upgradeUITemplate or upgradeUIParent is missing", this);
    return nullptr;
  }
  SingleUpgradeUI& row = world().instantiate(*upgradeUITemplate, &upgradeUIParent->object().transform());
  upgradeUIs.emplace_back(row);
  row.object().name = "Row" + std::to_string(i);  // scripts and tests click "Row2/UpgradeButton"
  const float parentHeight = upgradeUIParent->height();
  const float rowHeight = row.rowRect ? row.rowRect->height() : 0.0f;
  // Rows stack downward from the parent's upper edge, measured from its centre. With a parent
  // height of 600 and a row height of 100, row 0 sits at y = 250, row 1 at 150 and row 5 at -250.
  // Without a rowRect the height counts as 0.
  row.object().transform().setLocalPosition(
      {0.0f, parentHeight / 2 - rowHeight / 2 - static_cast<float>(i) * rowHeight, 0.0f});
  return &row;
}

void MenuScene::SetRotationButtons(bool interactable) {
  if (leftButton) leftButton->interactable = interactable;
  if (rightButton) rightButton->interactable = interactable;
}

// Row i shows the upgrade type with value i, so the panel follows the order of the enumeration.
// The parameter is the slot's own pointer, and each row keeps a share of the laser it points to.
void MenuScene::SetUpEyeLaserUpgradePanel(std::shared_ptr<EyeLaserInfo>& eyeLaserInfo) {
  CleanUpgradeUIs();
  if (weaponNameUI) weaponNameUI->text = EquipmentTexts::LaserName(eyeLaserInfo.get());
  for (int i = 0; i < 6; ++i)
    if (SingleUpgradeUI* row = AddRow(i)) row->SetUpgradeType(static_cast<EyeLaserUpgradeType>(i), eyeLaserInfo);
  // With an empty inventory RotateRing would change nothing, so the buttons are switched off.
  if (SaveData* data = Progress()) SetRotationButtons(!data->allEyeLasersInInventory.empty());
}

void MenuScene::ShowLaserSlot(CurrentEquipment slot) {
  SaveData* data = Progress();
  if (!data) return;
  CleanUpgradeUIs();
  currentEquipment = slot;
  PlayerEquipment& equipment = data->playerEquipment;
  SetUpEyeLaserUpgradePanel(slot == CurrentEquipment::LeftEyeLaser ? equipment.leftEyeLaser : equipment.rightEyeLaser);
}

void MenuScene::SwitchCurrentEquipmentToLeft() { ShowLaserSlot(CurrentEquipment::LeftEyeLaser); }
void MenuScene::SwitchCurrentEquipmentToRight() { ShowLaserSlot(CurrentEquipment::RightEyeLaser); }

void MenuScene::SwitchCurrentEquipmentToBody() {
  SaveData* data = Progress();
  if (!data) return;
  CleanUpgradeUIs();
  if (weaponNameUI) weaponNameUI->text = "Body";
  currentEquipment = CurrentEquipment::Body;
  // The display order is chosen here and differs from the enumeration's, so a cast of i as in the
  // laser panel would show other stats. Acceleration has a stat but no row.
  static constexpr BodyUpgradeType kRows[] = {
      BodyUpgradeType::Health, BodyUpgradeType::ImpactDamage, BodyUpgradeType::DamageToHealthRatio,
      BodyUpgradeType::NaturalBloodLossSpeed, BodyUpgradeType::LightCoinAbsorbRadius, BodyUpgradeType::Speed};
  for (int i = 0; i < 6; ++i)
    if (SingleUpgradeUI* row = AddRow(i)) row->SetUpgradeType(kRows[i], data->playerEquipment.body);
  SetRotationButtons(!data->allBodiesInInventory.empty());
}

void MenuScene::Rotate(bool forward) {
  SaveData* data = Progress();
  if (!data) return;
  PlayerEquipment& equipment = data->playerEquipment;
  // Each case rebuilds the panel after the ring step. Laser rows still hold the laser that was
  // equipped before, and body rows point to a slot whose content has just changed, so the old rows
  // would show or upgrade the wrong item or stale values.
  switch (currentEquipment) {
    case CurrentEquipment::LeftEyeLaser:
      RotateRing(equipment.leftEyeLaser, data->allEyeLasersInInventory, forward);
      CleanUpgradeUIs();
      SetUpEyeLaserUpgradePanel(equipment.leftEyeLaser);
      return;
    case CurrentEquipment::RightEyeLaser:
      RotateRing(equipment.rightEyeLaser, data->allEyeLasersInInventory, forward);
      CleanUpgradeUIs();
      SetUpEyeLaserUpgradePanel(equipment.rightEyeLaser);
      return;
    case CurrentEquipment::Body:
      RotateRing(equipment.body, data->allBodiesInInventory, forward);
      CleanUpgradeUIs();
      SwitchCurrentEquipmentToBody();
      return;
  }
}

void MenuScene::ChangeEquipmentToNext() { Rotate(true); }
void MenuScene::ChangeEquipmentToPrevious() { Rotate(false); }

}  // namespace DefaultNamespace
