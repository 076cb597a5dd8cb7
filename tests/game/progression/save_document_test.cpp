/*
 * Checks the JSON text of a save in both directions: the exact text written, and what reading does
 * with whole, partial, odd and broken input. Most tests write a sample save, alter the text if
 * needed and read it back through a lookup that turns definition keys into objects. Missing
 * fields, null records and unresolved keys are tolerated, with defaults or empty records in their
 * place. A value of the wrong type or out of range makes the whole read fail, with an error that
 * names the field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/game_components.h"
#include "game/progression/save_document.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/world_definitions.h"
#include "platform/core/world.h"
#include "progress_equality.h"

using namespace DefaultNamespace;
using DefaultNamespace::test_support::firstDifference;

namespace {

// Two definitions registered under their keys in a world of their own.
struct Definitions {
  platform::World world;
  std::shared_ptr<SO::EyeLaser> laser = std::make_shared<SO::EyeLaser>();
  std::shared_ptr<SO::Body> body = std::make_shared<SO::Body>();
  Definitions() {
    // This runs again for each Definitions, even twice within one test, so registering must bear
    // being repeated.
    game::registerGameComponents();
    world.definitions().add("test/TestLaser", laser);
    world.definitions().add("test/TestBody", body);
  }
  // The lookup is built from a pointer to this world, so use it only while this object lives.
  DefinitionLookup lookup() { return definitionsOf(&world); }
};

// The left laser has a different number in each level and no value left at zero, so a swapped or
// dropped field shows up in the text and after reading. The right laser and the stored body stay
// at their defaults to cover empty records.
SaveData sample(Definitions& defs) {
  SaveData d;
  // The flags alternate, so swapping two neighbours changes the result.
  d.gameSettings = {true, false, true, false};
  d.coin = 1234;
  auto left = std::make_shared<EyeLaserInfo>();
  left->laserSo = EyeLaserRef(defs.laser);
  left->rotateSpeedLevel = 1, left->rotateSpeed = 1.5f, left->damageLevel = 2, left->damage = {0.1f, 3};
  left->burnProbabilityLevel = 3, left->burnProbability = 0.25f, left->burnDamageLevel = 4, left->burnDamage = 5;
  left->burnRadiusLevel = 5, left->burnRadius = 2, left->lengthLimitLevel = 6, left->lengthLimit = 30;
  d.playerEquipment.leftEyeLaser = left;
  d.playerEquipment.rightEyeLaser = std::make_shared<EyeLaserInfo>();
  d.playerEquipment.body.bodySo = BodyRef(defs.body);
  d.playerEquipment.body.health = 100;
  d.playerEquipment.body.speedLevel = 7;
  // Copies the record instead of sharing the pointer, so the inventory entry has the same content
  // as the left laser but is a separate object.
  d.allEyeLasersInInventory.push_back(std::make_shared<EyeLaserInfo>(*left));
  d.allBodiesInInventory.push_back(BodyInfo{});
  d.totalScore = 99.5f;
  return d;
}

// An absent definition is written as null, and a whole float keeps its ".0" while levels are plain
// integers.
const std::string kEmptyLaser =
    R"({"laserSo":null,"rotateSpeedLevel":0,"rotateSpeed":0.0,"damageLevel":0,"damage":{"min":0.0,"max":0.0},)"
    R"("burnProbabilityLevel":0,"burnProbability":0.0,"burnDamageLevel":0,"burnDamage":0.0,"burnRadiusLevel":0,)"
    R"("burnRadius":0.0,"lengthLimitLevel":0,"lengthLimit":0.0})";
// The damage minimum is expected as 0.1, the short form of the float, and not as the long digits
// it has when widened to double.
const std::string kLeftLaser =
    R"({"laserSo":"test/TestLaser","rotateSpeedLevel":1,"rotateSpeed":1.5,"damageLevel":2,)"
    R"("damage":{"min":0.1,"max":3.0},"burnProbabilityLevel":3,"burnProbability":0.25,"burnDamageLevel":4,)"
    R"("burnDamage":5.0,"burnRadiusLevel":5,"burnRadius":2.0,"lengthLimitLevel":6,"lengthLimit":30.0})";
const std::string kEmptyBody =
    R"({"bodySo":null,"impactDamageLevel":0,"impactDamage":0.0,"healthLevel":0,"health":0.0,)"
    R"("damageToHealthRatioLevel":0,"damageToHealthRatio":0.0,"naturalBloodLossSpeedLevel":0,)"
    R"("naturalBloodLossSpeed":0.0,"lightCoinAbsorbRadiusLevel":0,"lightCoinAbsorbRadius":0.0,"speedLevel":0,)"
    R"("speed":0.0,"accelerationLevel":0,"acceleration":0.0})";
const std::string kEquippedBody =
    R"({"bodySo":"test/TestBody","impactDamageLevel":0,"impactDamage":0.0,"healthLevel":0,"health":100.0,)"
    R"("damageToHealthRatioLevel":0,"damageToHealthRatio":0.0,"naturalBloodLossSpeedLevel":0,)"
    R"("naturalBloodLossSpeed":0.0,"lightCoinAbsorbRadiusLevel":0,"lightCoinAbsorbRadius":0.0,"speedLevel":7,)"
    R"("speed":0.0,"accelerationLevel":0,"acceleration":0.0})";

}  // namespace

TEST(SaveDocument, WritesKeysInDeclarationOrderOnOneCompactLine) {
  Definitions defs;
  // The comparison is on the full text, so a change in key order, spacing or number format fails
  // here even if the save would still read back the same.
  const std::string want = R"({"gameSettings":{"isMusicOn":true,"isSoundOn":false,"isVibrationOn":true,)"
                           R"("isFlashingOn":false},"coin":1234,"playerEquipment":{"leftEyeLaser":)" +
                           kLeftLaser + R"(,"rightEyeLaser":)" + kEmptyLaser + R"(,"body":)" + kEquippedBody +
                           R"(},"allEyeLasersInInventory":[)" + kLeftLaser + R"(],"allBodiesInInventory":[)" +
                           kEmptyBody + R"(],"totalScore":99.5})";
  EXPECT_EQ(saveDataToText(sample(defs)), want);
}

TEST(SaveDocument, ReadsBackEveryFieldAndTheDefinitions) {
  Definitions defs;
  SaveData original = sample(defs);
  SaveReadResult read = saveDataFromText(saveDataToText(original), defs.lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(firstDifference(original, *read.data), "");
  EXPECT_TRUE(read.warnings.empty());
  // Every record read is an object of its own.
  EXPECT_NE(read.data->playerEquipment.leftEyeLaser, read.data->allEyeLasersInInventory[0]);
}

TEST(SaveDocument, UnknownDefinitionKeyReadsAsNoneWithAWarning) {
  Definitions defs;
  std::string text = saveDataToText(sample(defs));
  // Both keys have to be counted in characters: 14 is the length of "test/TestLaser". Only the
  // first match is replaced, which is the equipped left laser, so the inventory entry still finds
  // its definition.
  text.replace(text.find("test/TestLaser"), 14, "lasers/Gone");
  SaveReadResult read = saveDataFromText(text, defs.lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_FALSE(read.data->playerEquipment.leftEyeLaser->laserSo);
  EXPECT_EQ(read.data->allEyeLasersInInventory[0]->laserSo.get(), defs.laser.get());
  ASSERT_EQ(read.warnings.size(), 1u);
  // The warning gives the full path of the field, which tells the equipped laser from the one in
  // the inventory.
  EXPECT_NE(read.warnings[0].find("playerEquipment.leftEyeLaser.laserSo"), std::string::npos);
}

TEST(SaveDocument, MissingFieldsKeepDefaultsAndBothLasersAreRecords) {
  // The temporary Definitions lives until the end of this statement, long enough for the lookup to
  // be used inside the call. The input also has its keys out of order and one unknown key, neither
  // of which stops the read.
  SaveReadResult read = saveDataFromText(R"({"totalScore":2,"coin":5,"unknown":[1,2]})", Definitions().lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->coin, 5);
  EXPECT_EQ(read.data->totalScore, 2.0f);
  ASSERT_TRUE(read.data->playerEquipment.leftEyeLaser);
  ASSERT_TRUE(read.data->playerEquipment.rightEyeLaser);
  // Each side gets its own default record, so a later upgrade of one eye does not change the
  // other.
  EXPECT_NE(read.data->playerEquipment.leftEyeLaser, read.data->playerEquipment.rightEyeLaser);
  EXPECT_TRUE(read.data->allEyeLasersInInventory.empty());
  EXPECT_FALSE(read.warnings.empty());
}

TEST(SaveDocument, RejectsWhatThisGameNeverWrites) {
  Definitions defs;
  const std::string good = saveDataToText(sample(defs));
  // Replaces the first match only, so the pattern decides which record is hit: "max":3.0 is found
  // in the left laser before the inventory copy. If the pattern is not in the sample text, the
  // expectation names it and replace then throws, which fails the test.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  // errorMentions is a part of the error text, mostly the path of the refused field, not the full
  // message.
  struct Case {
    std::string name;
    std::string text;
    std::string errorMentions;
  };
  // The number cases sit just past the limits: 2147483648 is one above the int32 maximum, and
  // 18446744073709551615 would turn into -1 if it were simply narrowed. 1e39 fits a double but
  // would become infinity as a float. For "laser as number" the old object is moved under an
  // unknown key, so the text stays valid JSON and only the type is wrong. A key given as a number
  // is refused, while an unknown text key only warns.
  const Case cases[] = {
      {"empty file", "", "not a JSON"},
      {"truncated", good.substr(0, good.size() / 2), "not a JSON"},
      {"not JSON", "this is not a save file", "not a JSON"},
      {"an array", "[1,2,3]", "not a JSON object"},
      {"coin as text", with(R"("coin":1234)", R"("coin":"1234")"), "coin"},
      {"coin as float", with(R"("coin":1234)", R"("coin":12.5)"), "coin"},
      {"coin above int32", with(R"("coin":1234)", R"("coin":2147483648)"), "coin"},
      {"coin below int32", with(R"("coin":1234)", R"("coin":-2147483649)"), "coin"},
      {"coin beyond int64", with(R"("coin":1234)", R"("coin":18446744073709551615)"), "coin"},
      {"level above int32", with(R"("speedLevel":7)", R"("speedLevel":2147483648)"), "playerEquipment.body.speedLevel"},
      {"huge float", with(R"("totalScore":99.5)", R"("totalScore":1e39)"), "totalScore"},
      {"huge negative float", with(R"("health":100.0)", R"("health":-3.5e38)"), "playerEquipment.body.health"},
      {"flag as number", with(R"("isMusicOn":true)", R"("isMusicOn":1)"), "gameSettings.isMusicOn"},
      {"settings as array",
       with(R"({"isMusicOn":true,"isSoundOn":false,"isVibrationOn":true,"isFlashingOn":false})", "[true]"),
       "gameSettings"},
      {"list as object", with(R"("allBodiesInInventory":[)" + kEmptyBody + "]", R"("allBodiesInInventory":{})"),
       "allBodiesInInventory"},
      {"list entry not an object", with(R"("allBodiesInInventory":[)", R"("allBodiesInInventory":[3,)"),
       "allBodiesInInventory[0]"},
      {"laser as number", with(R"("rightEyeLaser":{)", R"("rightEyeLaser":5,"x":{)"), "rightEyeLaser"},
      {"damage end as text", with(R"("max":3.0)", R"("max":"3")"), "leftEyeLaser.damage.max"},
      {"key as number", with(R"("laserSo":"test/TestLaser")", R"("laserSo":7)"), "laserSo"},
  };
  for (const Case& c : cases) {
    SaveReadResult read = saveDataFromText(c.text, defs.lookup());
    // One bad field rejects the whole save; there is no partly filled result.
    EXPECT_FALSE(read.data) << c.name;
    EXPECT_NE(read.error.find(c.errorMentions), std::string::npos) << c.name << ": " << read.error;
  }
}

TEST(SaveDocument, NullRecordsReadAsEmptyRecordsOfTheirOwn) {
  SaveReadResult read = saveDataFromText(
      R"({"playerEquipment":{"leftEyeLaser":null,"rightEyeLaser":null},"allEyeLasersInInventory":[null,{}]})",
      Definitions().lookup());
  ASSERT_TRUE(read.data) << read.error;
  const SaveData& d = *read.data;
  // Checked with ASSERT because the lines below rely on these records, and the list entries are
  // dereferenced.
  ASSERT_TRUE(d.playerEquipment.leftEyeLaser && d.playerEquipment.rightEyeLaser);
  EXPECT_NE(d.playerEquipment.leftEyeLaser, d.playerEquipment.rightEyeLaser);
  ASSERT_EQ(d.allEyeLasersInInventory.size(), 2u);
  // A null entry and an empty object both keep their place in the list, so the indexes of later
  // entries do not shift.
  EXPECT_TRUE(d.allEyeLasersInInventory[0] && d.allEyeLasersInInventory[1]);
  EXPECT_EQ(*d.allEyeLasersInInventory[0], EyeLaserInfo{});
  // A missing record is written as null and so comes back as an empty one.
  SaveData withHole;
  withHole.allEyeLasersInInventory.push_back(nullptr);
  // A default SaveData has no equipped lasers, so the left one is written as null along with the
  // entry pushed above.
  EXPECT_NE(saveDataToText(withHole).find(R"("leftEyeLaser":null)"), std::string::npos);
  SaveReadResult again = saveDataFromText(saveDataToText(withHole), Definitions().lookup());
  ASSERT_TRUE(again.data);
  EXPECT_TRUE(again.data->allEyeLasersInInventory[0]);
}

TEST(SaveDocument, ADefinitionOfTheWrongKindReadsAsNone) {
  Definitions defs;
  std::string text = saveDataToText(sample(defs));
  // The new key exists in the world but names a body, so this covers a lookup that finds something
  // of the wrong type, unlike a key that finds nothing.
  text.replace(text.find("test/TestLaser"), 14, "test/TestBody");
  SaveReadResult read = saveDataFromText(text, defs.lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_FALSE(read.data->playerEquipment.leftEyeLaser->laserSo);
  EXPECT_EQ(read.warnings.size(), 1u);
}

TEST(SaveDocument, KeysOutOfOrderAndExtremeValuesReadBack) {
  // 3.4028235e38 read as a double lies slightly above the largest float but rounds to it, so a
  // range check made before rounding would wrongly refuse it. 1e-45 is about 0.7 of the smallest
  // denormal float and must round up to it, not drop to zero.
  SaveReadResult read = saveDataFromText(
      R"({"totalScore":3.4028235e38,"coin":-2147483648,"playerEquipment":{"body":{"healthLevel":2147483647,)"
      R"("health":1e-45}}})",
      Definitions().lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->totalScore, std::numeric_limits<float>::max());
  EXPECT_EQ(read.data->coin, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(read.data->playerEquipment.body.healthLevel, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(read.data->playerEquipment.body.health, std::numeric_limits<float>::denorm_min());
}

TEST(SaveDocument, AFloodOfEmptyRecordsKeepsTheFirstWarningsAndCountsTheRest) {
  std::string text = R"({"allEyeLasersInInventory":[)";
  const std::size_t records = 20000;
  // The first record has no comma before it, which keeps the list valid JSON.
  for (std::size_t i = 0; i < records; ++i) text += i ? ",{}" : "{}";
  text += "]}";
  SaveReadResult read = saveDataFromText(text, Definitions().lookup());
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->allEyeLasersInInventory.size(), records);
  // The list of warnings is capped while warningCount goes on counting, so a large damaged save
  // does not produce a message for each field.
  EXPECT_EQ(read.warnings.size(), kKeptSaveWarnings);
  // 13 fields per laser record and the five other top-level keys.
  EXPECT_EQ(read.warningCount, records * 13 + 5);
  // gameSettings is first in reading order, so its warning is kept even though the flood from the
  // laser list fills the rest.
  EXPECT_NE(read.warnings[0].find("gameSettings: missing"), std::string::npos);
}
