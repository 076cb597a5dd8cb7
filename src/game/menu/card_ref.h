// One gacha card: the drawn item's name and stats, and whether it is sold or kept.
#pragma once

#include "game/menu/menu_widgets.h"
#include "game/progression/player_equipment.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace DefaultNamespace {

class CardRef : public platform::ComponentOf<CardRef> {
 public:
  platform::Ref<MenuWidgets::TextLabel> gachaCardName;
  platform::Ref<MenuWidgets::TextLabel> gachaCardDescription;
  bool isSold = true;

  void declareFields(platform::FieldVisitor& v) override;

  void SetCardInfo(const EyeLaserInfo& eyeLaserInfo);
  void SetCardInfo(BodyInfo bodyInfo);
  // Shows nothing: the draw had nothing to give this card.
  void ClearCardInfo();
  // The card's button: sold becomes kept and back.
  void SwitchSoldState();
};

}  // namespace DefaultNamespace
