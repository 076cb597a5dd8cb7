/*
 * Fills a card's two labels with text built by EquipmentTexts; each label is optional, and a
 * missing one is skipped without affecting the other.
 */
#include "game/menu/card_ref.h"

#include "game/menu/equipment_texts.h"

namespace DefaultNamespace {

void CardRef::declareFields(platform::FieldVisitor& v) {
  v.field("gachaCardName", gachaCardName);
  v.field("gachaCardDescription", gachaCardDescription);
  v.field("isSold", isSold);
}

void CardRef::SetCardInfo(const EyeLaserInfo& eyeLaserInfo) {
  if (gachaCardName) gachaCardName->text = EquipmentTexts::LaserName(&eyeLaserInfo);
  if (gachaCardDescription) gachaCardDescription->text = EquipmentTexts::LaserCardText(eyeLaserInfo);
}

void CardRef::SetCardInfo(BodyInfo bodyInfo) {
  // A body has no name to show, so the label is emptied; otherwise the name of a previously shown
  // laser would remain.
  if (gachaCardName) gachaCardName->text.clear();
  if (gachaCardDescription) gachaCardDescription->text = EquipmentTexts::BodyCardText(bodyInfo);
}

void CardRef::ClearCardInfo() {
  if (gachaCardName) gachaCardName->text.clear();
  if (gachaCardDescription) gachaCardDescription->text.clear();
}

void CardRef::SwitchSoldState() { isSold = !isSold; }

}  // namespace DefaultNamespace
