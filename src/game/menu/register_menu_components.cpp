/*
 * Enters the menu and gacha components, and the methods that can be called by name, into the two
 * global registries. Handlers are added per class under the method's own name.
 */
#include "game/menu/register_menu_components.h"

#include "game/menu/card_ref.h"
#include "game/menu/gacha_scene.h"
#include "game/menu/menu_scene.h"
#include "game/menu/single_upgrade_ui.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"

namespace DefaultNamespace {

void registerMenuComponents() {
  // The strings are the registered keys and are independent of the C++ identifiers: renaming a
  // class or method leaves its key as it was, and changing a key affects whatever refers to it by
  // that text.
  auto& components = platform::ComponentRegistry::global();
  components.add<MenuScene>("MenuScene");
  components.add<SingleUpgradeUI>("SingleUpgradeUI");
  components.add<GachaScene>("GachaScene");
  components.add<CardRef>("CardRef");

  auto& handlers = platform::HandlerRegistry::global();
  // Only public methods can be named here, which is why helpers such as MenuScene::Rotate are
  // reached through their public wrappers.
  handlers.add<MenuScene>("Gacha", &MenuScene::Gacha);
  handlers.add<MenuScene>("SwitchCurrentEquipmentToLeft", &MenuScene::SwitchCurrentEquipmentToLeft);
  handlers.add<MenuScene>("SwitchCurrentEquipmentToRight", &MenuScene::SwitchCurrentEquipmentToRight);
  handlers.add<MenuScene>("SwitchCurrentEquipmentToBody", &MenuScene::SwitchCurrentEquipmentToBody);
  handlers.add<MenuScene>("ChangeEquipmentToNext", &MenuScene::ChangeEquipmentToNext);
  handlers.add<MenuScene>("ChangeEquipmentToPrevious", &MenuScene::ChangeEquipmentToPrevious);
  handlers.add<SingleUpgradeUI>("Upgrade", &SingleUpgradeUI::Upgrade);
  handlers.add<GachaScene>("ConfirmGacha", &GachaScene::ConfirmGacha);
  handlers.add<CardRef>("SwitchSoldState", &CardRef::SwitchSoldState);
}

}  // namespace DefaultNamespace
