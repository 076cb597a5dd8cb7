// The texts the menu rows and the gacha cards show for equipment stats, and the upgrade price.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/progression/player_equipment.h"

namespace DefaultNamespace::EquipmentTexts {

// A stat's description in a menu row; empty for a type outside the six rows.
std::optional<std::string> LaserStatText(const EyeLaserInfo& laser, EyeLaserUpgradeType type);
std::optional<std::string> BodyStatText(const BodyInfo& body, BodyUpgradeType type);
// The stat's level, or 0 for a type outside the six rows.
std::int32_t LaserStatLevel(const EyeLaserInfo& laser, EyeLaserUpgradeType type);
std::int32_t BodyStatLevel(const BodyInfo& body, BodyUpgradeType type);

// A card's stat lines, joined by newlines (the card's own order, not the rows').
std::string LaserCardText(const EyeLaserInfo& laser);
std::string BodyCardText(const BodyInfo& body);
// The laser definition's name, or empty when the record names no (known) definition.
std::string LaserName(const EyeLaserInfo* laser);

// base + step * level in single precision.
float UpgradeCost(float baseCost, float costPerLevel, std::int32_t level);
// The coins a cost takes: truncated toward zero, clamped to the int32 range (NaN takes nothing).
std::int32_t CoinsForCost(float cost);
// "升级 Cost:" followed by the cost in the general number form.
std::string PriceLabel(float cost);
// level / maxLevel; full when the maximum is 0 or below.
float LevelProgress(std::int32_t level, std::int32_t maxLevel);

inline constexpr const char* kMaxLevelLabel = "已满级";
inline constexpr const char* kNotEnoughCoinsLabel = "金币不足";

}  // namespace DefaultNamespace::EquipmentTexts
