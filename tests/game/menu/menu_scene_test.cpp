/*
 * Drives the shipped menu scene through its handlers and checks the effect on the save data, the
 * labels and the upgrade rows. Progress lives in the flow manager's save data, which outlasts menu
 * reloads, so tests set coins, equipment and inventory there and then call a tab switch, a
 * rotation or the gacha. Switching a tab or rotating equipment destroys the six rows and builds
 * new ones, so rows are read again after each such call. The later tests cover a missing laser
 * definition, a missing manager and an exit without a save.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/core/log.h"

namespace DefaultNamespace::test_support {
namespace {

using platform::Ref;

// The flow scene sets no price, so the default of 100 applies. A balance of exactly 100 pays and
// leaves 0, 99 is refused and stays 99, and 250 leaves 150. Exactly one of the two feedbacks plays
// in each case.
TEST_F(MenuTest, TheGachaIsPaidWhenTheBalanceCoversThePrice) {
  struct Case {
    int balance;
    int balanceAfter;
    bool switches;
  } cases[] = {{100, 0, true}, {99, 99, false}, {250, 150, true}, {0, 0, false}};
  for (const Case& c : cases) {
    // Loading the menu again for each case gives fresh feedback objects, so one still playing from
    // the previous case cannot satisfy the check.
    MenuScene& menu = loadMenu();
    data().coin = c.balance;
    menu.Gacha();
    EXPECT_EQ(data().coin, c.balanceAfter) << c.balance;
    EXPECT_EQ(menu.sceneSwitchGachaFeedback->isPlaying(), c.switches) << c.balance;
    EXPECT_EQ(menu.noEnoughCoinFeedback->isPlaying(), !c.switches) << c.balance;
  }
}

TEST_F(MenuTest, TheCoinTextShowsTheBalanceEachFrame) {
  MenuScene& menu = loadMenu();
  data().coin = 1234;
  world_->runFrame(kDt);
  EXPECT_EQ(menu.coinText->text, "1234");
}

TEST_F(MenuTest, NextAndPreviousTurnTheRingOfTheLeftEye) {
  MenuScene& menu = loadMenu();
  // With e equipped and {a, b} in the inventory, next equips the front entry a and appends e,
  // giving {b, e}. Previous takes the back entry e and puts a at the front, giving {a, b} again,
  // so the two calls undo each other.
  auto e = data().playerEquipment.leftEyeLaser, a = newLaser(), b = newLaser();
  data().allEyeLasersInInventory = {a, b};
  menu.SwitchCurrentEquipmentToLeft();
  EXPECT_TRUE(menu.leftButton->interactable);
  menu.ChangeEquipmentToNext();
  EXPECT_EQ(data().playerEquipment.leftEyeLaser, a);
  EXPECT_EQ(data().allEyeLasersInInventory, (std::vector{b, e}));
  menu.ChangeEquipmentToPrevious();
  EXPECT_EQ(data().playerEquipment.leftEyeLaser, e);
  EXPECT_EQ(data().allEyeLasersInInventory, (std::vector{a, b}));
  EXPECT_EQ(menu.upgradeUIs.size(), 6u);
  // The rebuilt rows must point at the laser now equipped, or an upgrade would go to the one just
  // rotated out.
  EXPECT_EQ(menu.upgradeUIs[0]->eyeLaserInfo, e);
}

TEST_F(MenuTest, AnEmptyBodyInventoryRotatesNothingAndRebuildsTheRows) {
  MenuScene& menu = loadMenu();
  menu.SwitchCurrentEquipmentToBody();
  EXPECT_FALSE(menu.leftButton->interactable);
  EXPECT_FALSE(menu.rightButton->interactable);
  EXPECT_EQ(menu.weaponNameUI->text, "Body");
  // These handles are copied so the test can see them turn false once their rows are destroyed.
  std::vector<Ref<SingleUpgradeUI>> first = menu.upgradeUIs;
  const BodyInfo body = data().playerEquipment.body;
  menu.ChangeEquipmentToNext();
  EXPECT_EQ(data().playerEquipment.body, body);
  // Stops the test here on a wrong count, since the loop below indexes six rows.
  ASSERT_EQ(menu.upgradeUIs.size(), 6u);
  for (auto& old : first) EXPECT_FALSE(old) << "the old rows are destroyed at once";
  // Acceleration is a field of the body but has no row.
  const BodyUpgradeType order[] = {BodyUpgradeType::Health, BodyUpgradeType::ImpactDamage,
                                   BodyUpgradeType::DamageToHealthRatio, BodyUpgradeType::NaturalBloodLossSpeed,
                                   BodyUpgradeType::LightCoinAbsorbRadius, BodyUpgradeType::Speed};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(menu.upgradeUIs[i]->bodyUpgradeType, order[i]);
}

TEST_F(MenuTest, TheSameTabTwiceGivesOnePanelOfSixRowsStackedFromTheTop) {
  MenuScene& menu = loadMenu();
  menu.SwitchCurrentEquipmentToLeft();
  std::vector<Ref<SingleUpgradeUI>> first = menu.upgradeUIs;
  menu.SwitchCurrentEquipmentToLeft();
  for (auto& old : first) EXPECT_FALSE(old);
  ASSERT_EQ(menu.upgradeUIs.size(), 6u);
  // Counting the children shows that the first panel's rows also left the hierarchy, not just the
  // upgradeUIs list.
  EXPECT_EQ(menu.upgradeUIParent->object().transform().childCount(), 6);
  const float hp = menu.upgradeUIParent->height();
  const char* prefixes[] = {"激光转向速度: ", "伤害: ", "点燃概率: ", "点燃伤害: ", "点燃范围: ", "激光最长长度: "};
  for (size_t i = 0; i < 6; ++i) {
    SingleUpgradeUI& row = *menu.upgradeUIs[i];
    const float hr = row.rowRect->height();
    // Rows are placed from the parent's top edge down. With a parent height of 600 and a row
    // height of 100, for example, row 0 sits at y = 250, row 1 at 150 and row 5 at -250.
    EXPECT_FLOAT_EQ(row.object().transform().localPosition().y, hp / 2 - hr / 2 - static_cast<float>(i) * hr);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test that
    // leaves the rolled value after the prefix unchecked.
    EXPECT_EQ(row.description->text.rfind(prefixes[i], 0), 0u) << row.description->text;
    // The cast ties the row index to the enum value, so reordering EyeLaserUpgradeType or the rows
    // breaks this check.
    EXPECT_EQ(row.laserUpgradeType, static_cast<EyeLaserUpgradeType>(i));
  }
  EXPECT_EQ(menu.weaponNameUI->text, "Test laser");
}

// Both eyes draw on one laser inventory. The right eye takes a and leaves {right}, then the left
// eye takes right and leaves {left}.
TEST_F(MenuTest, ARightEyeLaserRotatedOutShowsUpInTheLeftEyesRotation) {
  MenuScene& menu = loadMenu();
  auto right = data().playerEquipment.rightEyeLaser, left = data().playerEquipment.leftEyeLaser, a = newLaser();
  data().allEyeLasersInInventory = {a};
  menu.SwitchCurrentEquipmentToRight();
  menu.ChangeEquipmentToNext();
  EXPECT_EQ(data().playerEquipment.rightEyeLaser, a);
  menu.SwitchCurrentEquipmentToLeft();
  menu.ChangeEquipmentToNext();
  EXPECT_EQ(data().playerEquipment.leftEyeLaser, right);
  EXPECT_EQ(data().allEyeLasersInInventory, (std::vector{left}));
}

TEST_F(MenuTest, ALaserWithoutADefinitionHasAnEmptyTitleAndSixRows) {
  MenuScene& menu = loadMenu();
  data().playerEquipment.leftEyeLaser->laserSo.reset();  // e.g. a key this version does not know
  menu.SwitchCurrentEquipmentToLeft();
  EXPECT_EQ(menu.weaponNameUI->text, "");
  EXPECT_EQ(menu.upgradeUIs.size(), 6u);
}

// Goes through the click binding stored in the scene data, where the other tests call the handlers
// directly.
TEST_F(MenuTest, TheTabButtonsOfTheSceneCallTheirHandlers) {
  MenuScene& menu = loadMenu();
  platform::SceneObject* tab = world_->find("Tab2");
  ASSERT_NE(tab, nullptr);
  tab->getComponent<platform::Button>()->click();
  EXPECT_EQ(menu.currentEquipment, MenuScene::CurrentEquipment::Body);
  EXPECT_EQ(menu.upgradeUIs.size(), 6u);
}

TEST_F(MenuTest, QuittingAfterUpgradesAndRotationsWithoutASaveKeepsTheOldFile) {
  // The text is taken after SetUp, so it is the new game that loading the flow scene saved.
  const std::string before = fileText();
  MenuScene& menu = loadMenu();
  data().coin = 1000;
  data().allEyeLasersInInventory = {newLaser()};
  menu.SwitchCurrentEquipmentToLeft();
  // This upgrade and the gacha below each take coins, but only from the save data in memory.
  menu.upgradeUIs[0]->Upgrade();
  menu.ChangeEquipmentToNext();
  menu.Gacha();
  // flow_ dangles from here on, so the checks after the restart go through Instance.
  world_.reset();  // the application ends
  EXPECT_EQ(fileText(), before);
  restart();
  ASSERT_TRUE(loadFlowScene());
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 0);
  EXPECT_TRUE(GameFlowManager::Instance->saveData.allEyeLasersInInventory.empty());
}

// Only the Instance handle is cleared. The world and the menu stay alive, so the handlers can
// still be called, and each of the three calls has to log an error.
TEST_F(MenuTest, WithoutAGameFlowObjectTheHandlersLogAndDoNothing) {
  MenuScene& menu = loadMenu();
  GameFlowManager::Instance.reset();
  platform::LogCapture log;
  menu.Gacha();
  menu.SwitchCurrentEquipmentToBody();
  menu.ChangeEquipmentToNext();
  EXPECT_TRUE(menu.upgradeUIs.empty());
  EXPECT_GE(log.count(platform::log::Level::Error), 3u);
}

}  // namespace
}  // namespace DefaultNamespace::test_support

namespace DefaultNamespace::test_support {
namespace {

TEST_F(MenuTest, ASavedLaserOfAnUnknownDefinitionShowsNoTitleAndStillUpgrades) {
  std::string text = fileText();
  const std::string known = "\"test/Laser\"";
  // The document lists leftEyeLaser before rightEyeLaser and the inventories, so the first match
  // belongs to the left eye.
  const auto at = text.find(known);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, known.size(), "\"lasers/FromAnotherVersion\"");  // the left eye's definition
  writeFile(text);
  restart();
  // restart() made a new world, which needs the assets root set again before the menu scene can
  // load.
  world_->setAssetsRoot(GAME_ASSETS_DIR);
  ASSERT_TRUE(loadFlowScene());
  // The manager that SetUp stored was destroyed with the old world.
  flow_ = GameFlowManager::Instance.get();
  ASSERT_NE(flow_, nullptr);
  EXPECT_FALSE(data().playerEquipment.leftEyeLaser->laserSo);
  MenuScene& menu = loadMenu();
  data().coin = 100;
  menu.SwitchCurrentEquipmentToLeft();
  EXPECT_EQ(menu.weaponNameUI->text, "");
  ASSERT_EQ(menu.upgradeUIs.size(), 6u);
  menu.upgradeUIs[0]->Upgrade();
  // The level rises although the laser has no definition, since the gains come from the manager's
  // tuning.
  EXPECT_EQ(data().playerEquipment.leftEyeLaser->rotateSpeedLevel, 1);
  CardRef card;
  card.SetCardInfo(*data().playerEquipment.leftEyeLaser);  // no labels: nothing to show, no crash
}

}  // namespace
}  // namespace DefaultNamespace::test_support
