/*
 * Checks how the game-flow manager starts, loads, saves and protects progress, using a real file
 * in the fixture's temporary folder. Loading the flow scene either reads the save file or rolls a
 * new game and saves it at once; a file that cannot be used is moved aside first. Tests imitate an
 * application restart by building a new world with restart() and loading the scene again. Saves
 * are queued, so the file is compared through helpers that first wait for pending writes. Further
 * tests cover the tuning values, level-ups, coin limits and scenes without default definitions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/progression/save_document.h"
#include "game/progression/save_file.h"
#include "game_flow_fixture.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "progress_equality.h"

using namespace DefaultNamespace;
using DefaultNamespace::test_support::GameFlowTest;
namespace fs = std::filesystem;

namespace {

// Takes ordered_json because it keeps the keys in file order, while the plain json type would sort
// them and hide a wrong order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Consumes one draw from the replay, so calls have to follow the exact order in which the game
// rolls its values.
float replayDraw(platform::Random& replay, const ValueRange& r) {
  return replay.range(r.min, r.max);
}

}  // namespace

TEST_F(GameFlowTest, ANewGameWritesTheDocumentAtOnceWithTwoLasersAndABodyRolledInOrder) {
  // The seed has to match that of the replay generator below.
  restart(4321);
  ASSERT_FALSE(fileIdentity());
  ASSERT_TRUE(loadFlowScene());
  GameFlowManager* flow = GameFlowManager::Instance.get();
  ASSERT_NE(flow, nullptr);
  const SaveData& data = flow->saveData;

  // The draws: left eye, right eye, body, each in field order.
  platform::Random replay(4321);
  for (const auto& laser : {data.playerEquipment.leftEyeLaser, data.playerEquipment.rightEyeLaser}) {
    ASSERT_TRUE(laser);
    EXPECT_EQ(laser->laserSo.get(), laser_.get());
    EXPECT_EQ(laser->rotateSpeed, replayDraw(replay, laser_->rotateSpeed));
    // Damage takes two draws, one for each end of the range, from two separate ranges of the
    // definition.
    EXPECT_EQ(laser->damage.min, replayDraw(replay, laser_->damageMin));
    EXPECT_EQ(laser->damage.max, replayDraw(replay, laser_->damageMax));
    EXPECT_EQ(laser->burnProbability, replayDraw(replay, laser_->burnProbability));
    EXPECT_EQ(laser->burnDamage, replayDraw(replay, laser_->burnDamage));
    EXPECT_EQ(laser->burnRadius, replayDraw(replay, laser_->burnRadius));
    EXPECT_EQ(laser->lengthLimit, replayDraw(replay, laser_->lengthLimit));
  }
  // Two separate records are needed, or an upgrade of one eye would also change the other.
  EXPECT_NE(data.playerEquipment.leftEyeLaser, data.playerEquipment.rightEyeLaser);
  EXPECT_NE(data.playerEquipment.leftEyeLaser->rotateSpeed, data.playerEquipment.rightEyeLaser->rotateSpeed);
  const BodyInfo& body = data.playerEquipment.body;
  EXPECT_EQ(body.bodySo.get(), body_.get());
  EXPECT_EQ(body.impactDamage, replayDraw(replay, body_->impactDamage));
  EXPECT_EQ(body.health, replayDraw(replay, body_->health));
  EXPECT_EQ(body.damageToHealthRatio, replayDraw(replay, body_->damageToHealthRatio));
  EXPECT_EQ(body.naturalBloodLossSpeed, replayDraw(replay, body_->naturalBloodLossSpeed));
  EXPECT_EQ(body.lightCoinAbsorbRadius, replayDraw(replay, body_->lightCoinAbsorbRadius));
  // The record's speed is rolled from the definition's moveSpeed.
  EXPECT_EQ(body.speed, replayDraw(replay, body_->moveSpeed));
  EXPECT_EQ(body.acceleration, replayDraw(replay, body_->acceleration));

  // The file: this progress, on one line, keys in declaration order.
  const std::string text = fileText();
  EXPECT_EQ(text, saveDataToText(data));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(' '), std::string::npos);
  auto doc = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"gameSettings", "coin", "playerEquipment", "allEyeLasersInInventory",
                                                   "allBodiesInInventory", "totalScore"}));
  EXPECT_EQ(doc["gameSettings"].dump(),
            R"({"isMusicOn":false,"isSoundOn":false,"isVibrationOn":false,"isFlashingOn":false})");
  EXPECT_EQ(doc["coin"], 0);
  EXPECT_EQ(doc["totalScore"], 0.0);
  EXPECT_EQ(doc["allEyeLasersInInventory"].dump(), "[]");
  EXPECT_EQ(doc["allBodiesInInventory"].dump(), "[]");
  EXPECT_EQ(keysOf(doc["playerEquipment"]), (std::vector<std::string>{"leftEyeLaser", "rightEyeLaser", "body"}));
  // Definitions are saved by their key, not by their contents.
  EXPECT_EQ(doc["playerEquipment"]["leftEyeLaser"]["laserSo"], "test/Laser");
  EXPECT_EQ(doc["playerEquipment"]["rightEyeLaser"]["laserSo"], "test/Laser");
  EXPECT_EQ(doc["playerEquipment"]["body"]["bodySo"], "test/Body");
}

// The inventories and coins are filled first, so the round trip covers more than the state of a
// new game.
TEST_F(GameFlowTest, ARestartReadsTheFileBackWritesNothingAndSavesTheSameBytes) {
  restart(1);
  ASSERT_TRUE(loadFlowScene());
  GameFlowManager::Instance->saveData.coin = 250;
  GameFlowManager::Instance->saveData.AddToAllEyeLasersInInventory(laser_->GetEyeLaserInfo());
  GameFlowManager::Instance->saveData.AddToAllBodiesInInventory(body_->GetBodyInfo());
  ASSERT_TRUE(GameFlowManager::Instance->saveData.SaveState());
  const SaveData before = GameFlowManager::Instance->saveData;
  const std::string firstText = fileText();
  const auto identity = fileIdentity();

  restart(2);  // other seed: a roll would show
  ASSERT_TRUE(loadFlowScene());
  ASSERT_TRUE(GameFlowManager::Instance);
  const SaveData& after = GameFlowManager::Instance->saveData;
  // Any difference is returned as text, so a failure names the field.
  EXPECT_EQ(test_support::firstDifference(before, after), "");
  EXPECT_EQ(fileIdentity(), identity) << "start-up with a save file must not write it";
  // restart() replaced laser_ with a new definition object, so this match shows that the key was
  // looked up in the new world.
  EXPECT_EQ(after.playerEquipment.leftEyeLaser->laserSo.get(), laser_.get()) << "found again by its key";

  // Saving what was just loaded has to give identical text, so no value may lose precision or
  // change its format on the way.
  ASSERT_TRUE(after.SaveState());
  EXPECT_EQ(fileText(), firstText);
}

TEST_F(GameFlowTest, ASecondGameFlowObjectLeavesInstanceProgressAndFileAlone) {
  restart();
  ASSERT_TRUE(loadFlowScene());
  GameFlowManager* first = GameFlowManager::Instance.get();
  auto leftLaser = first->saveData.playerEquipment.leftEyeLaser;
  // The file still holds 0 coins, so a second object that read it again would show up as a lost
  // 77.
  first->saveData.coin = 77;  // in memory only
  const auto identity = fileIdentity();

  ASSERT_TRUE(loadFlowScene());  // the boot scene again
  // The duplicate has to be gone once this frame has run, which the component count at the end
  // checks.
  world_->runFrame(0.02f);
  EXPECT_EQ(GameFlowManager::Instance.get(), first);
  EXPECT_EQ(first->saveData.playerEquipment.leftEyeLaser, leftLaser);
  EXPECT_EQ(first->saveData.coin, 77);
  EXPECT_EQ(fileIdentity(), identity);
  EXPECT_EQ(world_->findComponents<GameFlowManager>().size(), 1u);
}

TEST_F(GameFlowTest, ABadSaveFileIsKeptAsideAndANewGameStarts) {
  // A real new game supplies the text, so each altered copy differs from a valid file only in the
  // intended place.
  const std::string good = [&] {
    restart();
    EXPECT_TRUE(loadFlowScene());
    return fileText();
  }();
  struct Case {
    const char* name;
    std::string text;
  };
  // The searched text must occur in the good file. Otherwise find returns npos and replace throws.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    return t.replace(t.find(from), from.size(), to);
  };
  // The truncated text loses its closing braces. The huge integer has twenty digits and exceeds
  // even 64 bits, and 1e300 fits a double but not a float.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() - 40)},
      {"not JSON", "\x01\x02 binary garbage"},
      {"wrong type", replaced(R"("coin":0)", R"("coin":"lots")")},
      {"huge integer", replaced(R"("coin":0)", R"("coin":99999999999999999999)")},
      {"huge float", replaced(R"("totalScore":0.0)", R"("totalScore":1e300)")},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the folder frees the name ending in .corrupt-1, so each case can expect that same
    // suffix.
    fs::remove_all(SaveData::SavePath());
    writeFile(c.text);
    platform::LogCapture log;
    restart(99);
    ASSERT_TRUE(loadFlowScene());
    ASSERT_TRUE(GameFlowManager::Instance);
    const SaveData& data = GameFlowManager::Instance->saveData;
    EXPECT_EQ(data.coin, 0);
    ASSERT_TRUE(data.playerEquipment.leftEyeLaser);
    EXPECT_EQ(data.playerEquipment.leftEyeLaser->laserSo.get(), laser_.get());
    // A usable file has to stand in the normal place again, not just a new game in memory.
    EXPECT_EQ(fileText(), saveDataToText(data)) << "the new game is saved";
    EXPECT_EQ(platform::files::readText(saveFile() + ".corrupt-1").value_or("<missing>"), c.text)
        << "the bad file is kept whole";
    EXPECT_GE(log.count(platform::log::Level::Error, "cannot be used"), 1u);
  }
}

// Each empty body lacks its 15 fields, giving 2000 * 15 = 30000 warnings. The document also lacks
// four of its six top-level keys, which makes 30004.
TEST_F(GameFlowTest, ManyWarningsAreLoggedAsAFewAndACount) {
  std::string text = R"({"coin":3,"allBodiesInInventory":[)";
  // The comma goes before each entry except the first, which keeps the array valid JSON.
  for (int i = 0; i < 2000; ++i) text += i ? ",{}" : "{}";
  writeFile(text + "]}");
  platform::LogCapture log;
  restart();
  ASSERT_TRUE(loadFlowScene());
  // Missing fields cause warnings only: the coin value and all 2000 bodies are still loaded.
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 3);
  EXPECT_EQ(GameFlowManager::Instance->saveData.allBodiesInInventory.size(), 2000u);
  // The extra one is the summary line that carries the total.
  EXPECT_EQ(log.count(platform::log::Level::Warning, "Save file:"), kKeptSaveWarnings + 1);
  EXPECT_EQ(log.count(platform::log::Level::Warning, "more warnings like these not shown (30004 in all)"), 1u);
}

TEST_F(GameFlowTest, ASaveFileAboveTheSizeLimitIsRefusedAndKeptAside) {
  // Well-formed, but far larger than anything this game writes.
  const std::string text = R"({"coin":5})" + std::string(save_file::kMaxBytes, ' ');
  writeFile(text);
  platform::LogCapture log;
  restart();
  ASSERT_TRUE(loadFlowScene());
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 0) << "a new game";
  EXPECT_EQ(fileText(), saveDataToText(GameFlowManager::Instance->saveData));
  std::error_code ec;
  // Compares the sizes only, which avoids reading the large file back.
  EXPECT_EQ(fs::file_size(saveFile() + ".corrupt-1", ec), text.size()) << "kept aside whole";
  EXPECT_GE(log.count(platform::log::Level::Error, "64 MB"), 1u);
}

TEST_F(GameFlowTest, ALinkThatLeadsNowhereIsLoggedAndKeptAside) {
  struct Case {
    const char* name;
    std::string target;  // relative to the save folder
  };
  // The first link names a file that does not exist and the second names itself. A check that
  // follows links would find no file in either case and could take it for a first start.
  const Case cases[] = {{"dangling", "gone.json"}, {"loop", kSaveFileName}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(SaveData::SavePath());
    fs::create_directories(SaveData::SavePath());
    fs::create_symlink(c.target, saveFile());
    platform::LogCapture log;
    restart();
    ASSERT_TRUE(loadFlowScene());
    EXPECT_EQ(log.count(platform::log::Level::Error, "cannot be used"), 1u);
    EXPECT_GE(log.count(platform::log::Level::Error, "a link that leads to no file"), 1u);
    std::error_code ec;
    // symlink_status looks at the link itself, where status would follow it and fail.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saveFile() + ".corrupt-1", ec))) << "the link itself is kept";
    EXPECT_EQ(fs::read_symlink(saveFile() + ".corrupt-1", ec), c.target);
    // The new save has to be a regular file in the link's old place, not something written through
    // the link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saveFile(), ec)));
    EXPECT_EQ(fileText(), saveDataToText(GameFlowManager::Instance->saveData));
  }
}

TEST_F(GameFlowTest, ARefusedFileThatCannotBeMovedIsNeverOverwritten) {
  const std::string bad = "not a save file";
  writeFile(bad);
  // Every name the bad file could be moved to is taken.
  for (int n = 1; n < 10000; ++n) std::ofstream(saveFile() + ".corrupt-" + std::to_string(n));
  const std::string fallback = SaveData::FallbackSaveFilePath();
  {
    // The inner scope ends this capture before the later restarts, so it counts only the first
    // refusal.
    platform::LogCapture log;
    restart();
    ASSERT_TRUE(loadFlowScene());
    EXPECT_EQ(log.count(platform::log::Level::Error, "no save will replace it"), 1u);
  }
  // The reference belongs to this world's manager and must not be used after the next restart().
  SaveData& data = GameFlowManager::Instance->saveData;
  EXPECT_EQ(fileText(), bad);
  EXPECT_EQ(platform::files::readText(fallback).value_or("<missing>"), saveDataToText(data)) << "new game saved";
  data.coin = 5;  // a game over, say
  // The save still succeeds while the refused file blocks the normal path, because it goes to the
  // fallback path.
  ASSERT_TRUE(data.SaveState());
  EXPECT_EQ(fileText(), bad);
  EXPECT_EQ(platform::files::readText(fallback).value_or("<missing>"), saveDataToText(data));

  restart();  // the bad file still stands in the way: the fallback is read
  ASSERT_TRUE(loadFlowScene());
  // The 5 coins exist only in the fallback file, so this value shows which file was read.
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 5);
  EXPECT_EQ(fileText(), bad);

  fs::remove(saveFile());  // the player removes it: the fallback is read and saves go home again
  restart();
  ASSERT_TRUE(loadFlowScene());
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 5);
  // With the normal path free again, the save goes there, although the progress came from the
  // fallback.
  ASSERT_TRUE(GameFlowManager::Instance->saveData.SaveState());
  EXPECT_EQ(fileText(), saveDataToText(GameFlowManager::Instance->saveData));
}

// The manager is built directly, without a world or scene, so these are the values a scene gets
// for fields it leaves out.
TEST_F(GameFlowTest, TuningDefaultsWithoutSceneValues) {
  GameFlowManager flow;
  EXPECT_EQ(flow.maxUpgradeLevel, 10);
  EXPECT_EQ(flow.upgradeCostMultiplierPerLevel, 1.2f);
  EXPECT_EQ(flow.upgradeBaseCost, 100.0f);
  EXPECT_EQ(flow.gachaPrice, 100);
  EXPECT_EQ(flow.gameTime, 0.0);
  EXPECT_EQ(flow.eyeLaserUpgradePerLevel.damageMax, ValueRange(0, 0));
  EXPECT_EQ(flow.bodyUpgradePerLevel.acceleration, ValueRange(0, 0));
}

TEST_F(GameFlowTest, LevelUpsTakeTheGameFlowObjectsTuningFromTheCaller) {
  restart();
  ASSERT_TRUE(loadFlowScene());
  GameFlowManager& flow = *GameFlowManager::Instance;
  auto laser = flow.saveData.playerEquipment.leftEyeLaser;
  // Copied before the upgrade, since the call changes the laser's own range in place.
  const ValueRange damage = laser->damage;
  laser->UpgradeEyeLaser(EyeLaserUpgradeType::Damage, flow.maxUpgradeLevel, flow.eyeLaserUpgradePerLevel);
  EXPECT_EQ(laser->damageLevel, 1);
  // The scene's gains are fixed at 1 for the minimum and 2 for the maximum, so the result is exact
  // and needs no replayed draw.
  EXPECT_EQ(laser->damage, ValueRange(damage.min + 1, damage.max + 2));
  // The laser is already at level 1, so with the cap lowered to 1 the second call must leave its
  // level unchanged.
  flow.maxUpgradeLevel = 1;
  laser->UpgradeEyeLaser(EyeLaserUpgradeType::Damage, flow.maxUpgradeLevel, flow.eyeLaserUpgradePerLevel);
  EXPECT_EQ(laser->damageLevel, 1);
  const float health = flow.saveData.playerEquipment.body.health;
  flow.saveData.playerEquipment.body.UpgradeBody(BodyUpgradeType::Health, flow.maxUpgradeLevel,
                                                 flow.bodyUpgradePerLevel);
  EXPECT_EQ(flow.saveData.playerEquipment.body.health, health + 10);

  // The records need no game-flow object of their own: the tuning comes with the call.
  const GameFlowManager::BodyUpgradePerLevel gains = flow.bodyUpgradePerLevel;
  world_.reset();
  platform::LogCapture log;
  BodyInfo loose;
  loose.UpgradeBody(BodyUpgradeType::Health, 3, gains);
  EXPECT_EQ(loose.healthLevel, 1);
  // A loose body starts at 0 health and the gain is fixed at 10, so one level gives exactly 10.
  EXPECT_EQ(loose.health, 10.0f);
  EXPECT_FALSE(log.contains("GameFlowManager"));
}

TEST_F(GameFlowTest, CoinsSaturateInsteadOfOverflowing) {
  SaveData data;
  // 2147483600 + 1000 would be 2147484600, above the int maximum of 2147483647, so the balance
  // stops at that maximum.
  data.coin = 2147483600;
  data.AddCoin(1000);
  EXPECT_EQ(data.coin, 2147483647);
  data.coin = -2147483600;
  data.AddCoin(-1000);
  // The minimum is written as a subtraction because 2147483648 does not fit in an int literal.
  EXPECT_EQ(data.coin, -2147483647 - 1);
}

TEST_F(GameFlowTest, TheShippedBootSceneHoldsTheTuningAndTheDefinitions) {
  // The world is built by hand instead of with restart(), so the test definitions are not
  // registered and the keys have to resolve to the shipped ones.
  world_ = std::make_unique<platform::World>();
  platform::LogCapture log;
  ASSERT_TRUE(world_->loadScene("boot"));
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  GameFlowManager* flow = GameFlowManager::Instance.get();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->maxUpgradeLevel, 10);
  EXPECT_EQ(flow->upgradeBaseCost, 100.0f);
  EXPECT_EQ(flow->gachaPrice, 100);
  EXPECT_EQ(flow->upgradeCostMultiplierPerLevel, 1.2f);
  ASSERT_TRUE(flow->defaultEyeLaser);
  ASSERT_TRUE(flow->defaultBody);
  EXPECT_EQ(flow->defaultEyeLaser->key(), "lasers/DefaultLaser");
  EXPECT_EQ(flow->defaultBody->key(), "bodies/DefaultBody");
  // The lower bounds let more lasers and bodies be added to the shipped scene without breaking the
  // test.
  EXPECT_GE(flow->allEyeLasersForGacha.size(), 3u);
  EXPECT_GE(flow->allBodiesForGacha.size(), 2u);
  for (const auto& laser : flow->allEyeLasersForGacha) {
    // An entry whose key matched no definition would be empty, so this catches a wrong key in the
    // scene.
    ASSERT_TRUE(laser);
    EXPECT_FALSE(laser->laserName.empty());
  }
  for (const auto& body : flow->allBodiesForGacha) ASSERT_TRUE(body);
  // The temporary save folder starts empty, so loading the boot scene has to take the new-game
  // path.
  EXPECT_TRUE(log.contains("new game saved to"));
  EXPECT_EQ(fileText(), saveDataToText(flow->saveData));
}

TEST_F(GameFlowTest, AuthoringTheSceneNeitherReadsNorWritesProgress) {
  restart();
  // Both flags are set before the scene loads, because loading is what would otherwise claim
  // Instance and save a new game.
  world_->setEditor(true);
  world_->setPlaying(false);
  ASSERT_TRUE(loadFlowScene());
  EXPECT_FALSE(GameFlowManager::Instance);
  EXPECT_FALSE(fileIdentity());
}

TEST_F(GameFlowTest, TheSettingsConstructorRollsANewGameFromTheLiveDefaults) {
  restart();
  ASSERT_TRUE(loadFlowScene());
  // The constructor gets only the settings. It finds the default laser and body through the live
  // manager.
  SaveData fresh(SaveData::GameSettings(true, false, true, true));
  EXPECT_EQ(fresh.gameSettings, SaveData::GameSettings(true, false, true, true));
  EXPECT_EQ(fresh.coin, 0);
  ASSERT_TRUE(fresh.playerEquipment.leftEyeLaser && fresh.playerEquipment.rightEyeLaser);
  EXPECT_EQ(fresh.playerEquipment.leftEyeLaser->laserSo.get(), laser_.get());
  EXPECT_EQ(fresh.playerEquipment.body.bodySo.get(), body_.get());

  world_.reset();
  platform::LogCapture log;
  // Without a manager the constructor logs the problem but still creates both laser records, so
  // code that reads them finds no null pointer.
  SaveData orphan(SaveData::GameSettings{});
  EXPECT_TRUE(log.contains("GameFlowManager is null"));
  EXPECT_TRUE(orphan.playerEquipment.leftEyeLaser && orphan.playerEquipment.rightEyeLaser);
}

TEST_F(GameFlowTest, ANewGameWithoutDefaultDefinitionsStillHasRecordsAndIsSaved) {
  restart();
  platform::LogCapture log;
  // The manager is given no fields at all, so both defaults stay empty.
  ASSERT_TRUE(world_->loadSceneText(R"({"objects":[{"name":"Flow","components":[{"type":"GameFlowManager"}]}]})",
                                    "no-defaults"));
  ASSERT_TRUE(GameFlowManager::Instance);
  const SaveData& data = GameFlowManager::Instance->saveData;
  ASSERT_TRUE(data.playerEquipment.leftEyeLaser && data.playerEquipment.rightEyeLaser);
  EXPECT_NE(data.playerEquipment.leftEyeLaser, data.playerEquipment.rightEyeLaser);
  EXPECT_FALSE(data.playerEquipment.leftEyeLaser->laserSo);
  EXPECT_FALSE(data.playerEquipment.body.bodySo);
  // One error is expected although two lasers are made from the missing default.
  EXPECT_EQ(log.count(platform::log::Level::Error, "no defaultEyeLaser"), 1u);
  EXPECT_EQ(log.count(platform::log::Level::Error, "no defaultBody"), 1u);
  // Records without a definition must still be written, so the file matches the progress in
  // memory.
  EXPECT_EQ(fileText(), saveDataToText(data));
}
