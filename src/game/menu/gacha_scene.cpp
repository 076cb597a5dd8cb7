/*
 * Draws an item for each of up to four cards when the scene starts, then turns the player's
 * keep-or-sell choices into inventory entries or coins. The draw stores a record and a type per
 * card number and marks that number as drawn. ConfirmGacha later reads the same slots together
 * with the card's isSold flag, so it credits only what an earlier draw has filled in. Small
 * accessors map a card number onto the separately named members, which lets both steps run as
 * plain loops.
 */
#include "game/menu/gacha_scene.h"

#include <string>

#include "game/progression/game_flow_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

void GachaScene::declareFields(platform::FieldVisitor& v) {
  v.field("gachaCard1", gachaCard1);
  v.field("gachaCard2", gachaCard2);
  v.field("gachaCard3", gachaCard3);
  v.field("gachaCard4", gachaCard4);
  v.field("gachaType1", gachaType1);
  v.field("gachaType2", gachaType2);
  v.field("gachaType3", gachaType3);
  v.field("gachaType4", gachaType4);
  v.field("sceneSwitchFeedback", sceneSwitchFeedback);
}

// k must lie in 1..4, because k - 1 is the array index: Card(1) yields gachaCard1. The result may
// be null, and callers test it before use.
CardRef* GachaScene::Card(int k) const {
  const platform::Ref<CardRef>* cards[] = {&gachaCard1, &gachaCard2, &gachaCard3, &gachaCard4};
  return cards[k - 1]->get();
}
// Returns a reference to the member itself, so an assignment such as Type(k) = EquipmentType::Body
// changes the declared field.
GachaScene::EquipmentType& GachaScene::Type(int k) {
  EquipmentType* types[] = {&gachaType1, &gachaType2, &gachaType3, &gachaType4};
  return *types[k - 1];
}
std::shared_ptr<EyeLaserInfo>& GachaScene::LaserResult(int k) {
  std::shared_ptr<EyeLaserInfo>* results[] = {&gachaLaserResult1, &gachaLaserResult2, &gachaLaserResult3,
                                              &gachaLaserResult4};
  return *results[k - 1];
}
BodyInfo& GachaScene::BodyResult(int k) {
  BodyInfo* results[] = {&gachaBodyResult1, &gachaBodyResult2, &gachaBodyResult3, &gachaBodyResult4};
  return *results[k - 1];
}

void GachaScene::onStart() { GetGachaResult(); }

void GachaScene::GetGachaResult() {
  GameFlowManager* flow = GameFlowManager::Instance.get();
  const int nl = flow ? static_cast<int>(flow->allEyeLasersForGacha.size()) : 0;
  const int nb = flow ? static_cast<int>(flow->allBodiesForGacha.size()) : 0;
  if (nl + nb == 0) {
    platform::log::error(flow ? "GachaScene: both gacha lists are empty; the cards stay empty"
                              : "GachaScene: GameFlowManager is null; the cards stay empty",
                         this);
    for (int k = 1; k <= kCards; ++k)
      if (CardRef* card = Card(k)) card->ClearCardInfo();
    return;
  }
  // All four draws come before any card is filled.
  int draws[kCards];
  // Both lists share one index range, lasers first. With 3 lasers and 2 bodies, r = 1 picks laser
  // 1 and r = 4 picks body 4 - 3 = 1. The draws are independent of each other, so two cards may
  // get the same definition.
  for (int& r : draws) r = world().random().range(0, nl + nb);
  for (int k = 1; k <= kCards; ++k) {
    const int r = draws[k - 1];
    CardRef* card = Card(k);
    if (!card) platform::log::error("GachaScene: gachaCard" + std::to_string(k) + " is missing", this);
    if (r < nl) {
      const auto& definition = flow->allEyeLasersForGacha[static_cast<size_t>(r)];
      if (!definition) {
        platform::log::error("GachaScene: a laser of the gacha list names no definition", this);
        if (card) card->ClearCardInfo();
        // Leaving the round here keeps drawn_ false for this card, so ConfirmGacha passes it over.
        continue;
      }
      // The record is stored even when the card is missing, so the draw still counts at
      // confirmation.
      LaserResult(k) = definition->GetEyeLaserInfo();
      if (card) card->SetCardInfo(*LaserResult(k));
      Type(k) = EquipmentType::EyeLaser;
    } else {
      const auto& definition = flow->allBodiesForGacha[static_cast<size_t>(r - nl)];
      if (!definition) {
        platform::log::error("GachaScene: a body of the gacha list names no definition", this);
        if (card) card->ClearCardInfo();
        continue;
      }
      BodyResult(k) = definition->GetBodyInfo();
      if (card) card->SetCardInfo(BodyResult(k));
      Type(k) = EquipmentType::Body;
    }
    drawn_[static_cast<size_t>(k - 1)] = true;
  }
}

void GachaScene::ConfirmGacha() {
  // Once per scene: a second call (a bound button pressed again, a script) would credit the
  // cards twice and put one laser object into the inventory twice.
  if (confirmed_) {
    platform::log::warning("GachaScene: the gacha was confirmed already", this);
    return;
  }
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) {
    platform::log::error("GachaScene: GameFlowManager is null; nothing is credited", this);
    return;
  }
  // Set only after the game-flow object was found, so a call that failed for lack of it can be
  // repeated.
  confirmed_ = true;
  SaveData& data = flow->saveData;
  for (int k = 1; k <= kCards; ++k) {
    if (!Drawn(k)) continue;  // an empty card is worth nothing
    CardRef* card = Card(k);
    const bool sold = card ? card->isSold : true;  // a missing card keeps the default: sold
    // Four sold cards pass 4 * 15 = 60 coins to AddCoin in four calls. A kept body is copied into
    // the inventory, while a kept laser is added as a further owner of the same record.
    if (sold) data.AddCoin(kSoldCardCoins);
    else if (Type(k) == EquipmentType::Body) data.allBodiesInInventory.push_back(BodyResult(k));
    else data.allEyeLasersInInventory.push_back(LaserResult(k));
  }
  data.SaveStateInBackground();  // the frame of the press does not wait for the disk
  if (sceneSwitchFeedback) sceneSwitchFeedback->play();
  else platform::log::error("GachaScene: no sceneSwitchFeedback to play", this);
}

}  // namespace DefaultNamespace
