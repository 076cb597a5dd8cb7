// The field names and order of the equipment records, their gains and their definitions: the
// keys of the save file and of the scene data and definition files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/player_equipment.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/upgrade_gains.h"

using namespace DefaultNamespace;

namespace {

// Collects the names of the top-level fields a declaration visits.
class FieldNames final : public platform::FieldVisitor {
 public:
  // Names are kept in the order of the visits, which is what the expected lists are compared with.
  std::vector<std::string> names;

  using FieldVisitor::field;
  // The using-declaration above keeps the base class overloads that these three would otherwise
  // hide.
  void field(std::string_view name, std::int32_t&) override { names.emplace_back(name); }
  void field(std::string_view name, float&) override { names.emplace_back(name); }
  void field(std::string_view name, std::string&) override { names.emplace_back(name); }

 protected:
  // References, definitions and nested records add their own name only. A record is not entered,
  // so a range such as damage gives one name and not its min and max.
  void refField(std::string_view name, platform::RefSlot&) override { names.emplace_back(name); }
  void defField(std::string_view name, platform::DefSlot&) override { names.emplace_back(name); }
  void recordField(std::string_view name, platform::RecordSlot&) override { names.emplace_back(name); }
};

// Takes a non-const reference because the visitor receives its fields by mutable reference.
template <class T>
std::vector<std::string> namesOf(T& declaring) {
  FieldNames visitor;
  declaring.declareFields(visitor);
  return visitor.names;
}

using Names = std::vector<std::string>;

}  // namespace

// Comparing whole vectors makes a renamed, added, missing or reordered field fail. Such a change
// alters the keys in existing saves and data files, so it has to be made on purpose.
TEST(EquipmentFields, RecordsGainsAndDefinitionsDeclareTheirKeysInOrder) {
  EyeLaserInfo laser;
  // After the definition key, each stat is a level followed by its value. Damage is one range
  // here, while the gains and the definition below split it into damageMin and damageMax.
  EXPECT_EQ(namesOf(laser), (Names{"laserSo", "rotateSpeedLevel", "rotateSpeed", "damageLevel", "damage",
                                   "burnProbabilityLevel", "burnProbability", "burnDamageLevel", "burnDamage",
                                   "burnRadiusLevel", "burnRadius", "lengthLimitLevel", "lengthLimit"}));
  BodyInfo body;
  // The body follows the same pattern of level and value, with seven pairs after its definition
  // key.
  EXPECT_EQ(namesOf(body), (Names{"bodySo", "impactDamageLevel", "impactDamage", "healthLevel", "health",
                                  "damageToHealthRatioLevel", "damageToHealthRatio", "naturalBloodLossSpeedLevel",
                                  "naturalBloodLossSpeed", "lightCoinAbsorbRadiusLevel", "lightCoinAbsorbRadius",
                                  "speedLevel", "speed", "accelerationLevel", "acceleration"}));
  EyeLaserUpgradePerLevel laserGains;
  // Gains hold no levels, only an amount per stat.
  EXPECT_EQ(namesOf(laserGains), (Names{"rotateSpeed", "damageMin", "damageMax", "burnProbability", "burnDamage",
                                        "burnRadius", "lengthLimit"}));
  BodyUpgradePerLevel bodyGains;
  EXPECT_EQ(namesOf(bodyGains), (Names{"impactDamage", "health", "damageToHealthRatio", "naturalBloodLossSpeed",
                                       "lightCoinAbsorbRadius", "speed", "acceleration"}));
  SO::EyeLaser laserDefinition;
  EXPECT_EQ(namesOf(laserDefinition),
            (Names{"laserName", "lightTemplate", "effectTemplate", "rotateSpeed", "damageMin", "damageMax",
                   "burnProbability", "burnDamage", "burnRadius", "lengthLimit"}));
  SO::Body bodyDefinition;
  // The definition calls this stat moveSpeed, but the body record stores it as speed, so the two
  // key names must not be merged.
  EXPECT_EQ(namesOf(bodyDefinition), (Names{"bodyName", "impactDamage", "health", "damageToHealthRatio",
                                            "naturalBloodLossSpeed", "lightCoinAbsorbRadius", "moveSpeed",
                                            "acceleration"}));
}
