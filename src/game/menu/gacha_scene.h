// The gacha scene: four items drawn at the start, each on a card the player keeps or sells;
// confirming credits the cards, saves the progress once and starts the switch back.
#pragma once

#include <array>
#include <memory>

#include "game/menu/card_ref.h"
#include "game/menu/menu_widgets.h"
#include "game/progression/player_equipment.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace DefaultNamespace {

class GachaScene : public platform::ComponentOf<GachaScene> {
 public:
  using EquipmentType = PlayerEquipment::EquipmentType;

  static constexpr int kCards = 4;
  static constexpr std::int32_t kSoldCardCoins = 15;

  platform::Ref<CardRef> gachaCard1, gachaCard2, gachaCard3, gachaCard4;
  EquipmentType gachaType1{}, gachaType2{}, gachaType3{}, gachaType4{};
  std::shared_ptr<EyeLaserInfo> gachaLaserResult1, gachaLaserResult2, gachaLaserResult3, gachaLaserResult4;
  BodyInfo gachaBodyResult1, gachaBodyResult2, gachaBodyResult3, gachaBodyResult4;
  platform::Ref<MenuWidgets::FeedbackPlayer> sceneSwitchFeedback;

  void declareFields(platform::FieldVisitor& v) override;
  void onStart() override;

  void ConfirmGacha();

  // Card k (1..4), its type and its records.
  CardRef* Card(int k) const;
  EquipmentType& Type(int k);
  std::shared_ptr<EyeLaserInfo>& LaserResult(int k);
  BodyInfo& BodyResult(int k);
  // Whether the draw gave card k an item.
  bool Drawn(int k) const { return drawn_[static_cast<size_t>(k - 1)]; }
  bool Confirmed() const { return confirmed_; }

 private:
  void GetGachaResult();

  std::array<bool, kCards> drawn_{};
  bool confirmed_ = false;
};

}  // namespace DefaultNamespace
