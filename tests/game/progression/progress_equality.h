// Deep, bit-exact comparison of two progress values, for round-trip tests.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "game/progression/save_data.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"

namespace DefaultNamespace::test_support {

// Definitions match by their stable key (a restart makes new definition objects).
template <class Ref>
std::string keyOf(const Ref& def) {
  // The prefix keeps an empty reference apart from a definition whose key happens to be "none":
  // the first gives "none", the second "key:none".
  return def ? "key:" + def->key() : "none";
}

// Stricter than == on floats in one way and looser in another: 0.0 and -0.0 count as different,
// while two NaNs with the same bits count as equal.
inline bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Empty when equal, else the first field that differs.
inline std::string firstDifference(const EyeLaserInfo& a, const EyeLaserInfo& b, const std::string& at) {
  // The path in at is put before the field name, so a caller passing "leftEyeLaser" gets
  // "leftEyeLaser.laserSo".
  if (keyOf(a.laserSo) != keyOf(b.laserSo)) return at + ".laserSo";
// Both macros expand to a complete if with a return, so they can be chained without semicolons,
// and they rely on the parameters being named a, b and at. The argument is pasted after the dot
// and also turned into text, so damage.min compares a.damage.min and reports ".damage.min".
#define CHECK_INT(f) if (a.f != b.f) return at + "." #f;
#define CHECK_FLOAT(f) if (!sameBits(a.f, b.f)) return at + "." #f;
  // A field added to the record must be added to this list as well, or a difference in it goes
  // unreported.
  CHECK_INT(rotateSpeedLevel) CHECK_FLOAT(rotateSpeed) CHECK_INT(damageLevel) CHECK_FLOAT(damage.min)
  CHECK_FLOAT(damage.max) CHECK_INT(burnProbabilityLevel) CHECK_FLOAT(burnProbability) CHECK_INT(burnDamageLevel)
  CHECK_FLOAT(burnDamage) CHECK_INT(burnRadiusLevel) CHECK_FLOAT(burnRadius) CHECK_INT(lengthLimitLevel)
  CHECK_FLOAT(lengthLimit)
  return {};
}

// Uses the same macros as the laser overload, which is why they are undefined only after this
// function.
inline std::string firstDifference(const BodyInfo& a, const BodyInfo& b, const std::string& at) {
  if (keyOf(a.bodySo) != keyOf(b.bodySo)) return at + ".bodySo";
  CHECK_INT(impactDamageLevel) CHECK_FLOAT(impactDamage) CHECK_INT(healthLevel) CHECK_FLOAT(health)
  CHECK_INT(damageToHealthRatioLevel) CHECK_FLOAT(damageToHealthRatio) CHECK_INT(naturalBloodLossSpeedLevel)
  CHECK_FLOAT(naturalBloodLossSpeed) CHECK_INT(lightCoinAbsorbRadiusLevel) CHECK_FLOAT(lightCoinAbsorbRadius)
  CHECK_INT(speedLevel) CHECK_FLOAT(speed) CHECK_INT(accelerationLevel) CHECK_FLOAT(acceleration)
  return {};
}
#undef CHECK_INT
#undef CHECK_FLOAT

inline std::string firstDifference(const std::shared_ptr<EyeLaserInfo>& a, const std::shared_ptr<EyeLaserInfo>& b,
                                   const std::string& at) {
  // Two null pointers are equal, and one null is a difference of its own. Past this line both can
  // be dereferenced.
  if (!a || !b) return a == b ? std::string{} : at + " (one is missing)";
  return firstDifference(*a, *b, at);
}

// Compares in a fixed order and stops at the first difference, so later ones stay hidden until
// that one is gone. Lasers are compared by content, not by pointer, because records read back are
// new objects.
inline std::string firstDifference(const SaveData& a, const SaveData& b) {
  if (!(a.gameSettings == b.gameSettings)) return "gameSettings";
  if (a.coin != b.coin) return "coin";
  if (auto d = firstDifference(a.playerEquipment.leftEyeLaser, b.playerEquipment.leftEyeLaser, "leftEyeLaser"); !d.empty())
    return d;
  if (auto d = firstDifference(a.playerEquipment.rightEyeLaser, b.playerEquipment.rightEyeLaser, "rightEyeLaser");
      !d.empty())
    return d;
  if (auto d = firstDifference(a.playerEquipment.body, b.playerEquipment.body, "body"); !d.empty()) return d;
  // The sizes must match before the loop, which indexes both lists by the length of the first. An
  // entry's path carries its index, as in "allEyeLasersInInventory[0].damage.max".
  if (a.allEyeLasersInInventory.size() != b.allEyeLasersInInventory.size()) return "allEyeLasersInInventory size";
  for (std::size_t i = 0; i < a.allEyeLasersInInventory.size(); ++i)
    if (auto d = firstDifference(a.allEyeLasersInInventory[i], b.allEyeLasersInInventory[i],
                                 "allEyeLasersInInventory[" + std::to_string(i) + "]");
        !d.empty())
      return d;
  if (a.allBodiesInInventory.size() != b.allBodiesInInventory.size()) return "allBodiesInInventory size";
  for (std::size_t i = 0; i < a.allBodiesInInventory.size(); ++i)
    if (auto d = firstDifference(a.allBodiesInInventory[i], b.allBodiesInInventory[i],
                                 "allBodiesInInventory[" + std::to_string(i) + "]");
        !d.empty())
      return d;
  if (!sameBits(a.totalScore, b.totalScore)) return "totalScore";
  return {};
}

}  // namespace DefaultNamespace::test_support
