/*
 * Checks what a press on an upgrade row does to the coins, the equipped item, the button label and
 * the progress bar. Prices rise in a straight line with the level, and a purchase takes only the
 * whole part of the price. The tests set coins and levels in the save data, open a tab to build
 * the rows and then press Upgrade on rows picked by index. Laser rows work on a shared laser
 * object, while body rows work on the body record held in the equipment.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menu/equipment_texts.h"
#include "menu_fixture.h"
#include "platform/core/number_text.h"

namespace DefaultNamespace::test_support {
namespace {

class UpgradeRowTest : public MenuTest {
 protected:
  // at() throws on a missing row instead of reading past the end. The reference lasts only until
  // the next tab switch or rotation rebuilds the rows.
  SingleUpgradeUI& row(MenuScene& menu, size_t i) { return *menu.upgradeUIs.at(i); }
  std::string label(SingleUpgradeUI& r) { return r.buttonLabel->text; }
};

// The price is base + 1.2 * level, not a power of 1.2: level 3 costs 100 + 3.6 = 103.6 and level 9
// costs 110.8. The label drops a zero fraction, so level 5 shows "106".
TEST(UpgradeCost, PriceLabelsOfEveryLevelWithTheDefaultTuning) {
  const char* shown[] = {"100", "101.2", "102.4", "103.6", "104.8", "106", "107.2", "108.4", "109.6", "110.8"};
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(EquipmentTexts::PriceLabel(EquipmentTexts::UpgradeCost(100.0f, 1.2f, level)),
              std::string("升级 Cost:") + shown[level]) << level;
}

// The balance is compared with the full price, but only whole coins are taken. At level 1, 101
// coins fail against 101.2, while 102 coins pass and leave 1.
TEST_F(UpgradeRowTest, PurchasesAgainstTheBalance) {
  struct Case {
    int level, balance;
    int balanceAfter, levelAfter;
    const char* labelAfter;
  } cases[] = {
      {0, 100, 0, 1, "金币不足"},            // the next cost 101.2 exceeds 0
      {0, 99, 99, 0, "金币不足"},            // too few coins: nothing changes
      {0, 1000, 900, 1, "升级 Cost:101.2"},  // enough left: the next price shows
      {1, 101, 101, 1, "金币不足"},          // 101.2 is more than 101
      {1, 102, 1, 2, "金币不足"},            // 101.2 takes 101 coins
      {9, 1000, 890, 10, "已满级"},          // the last level: 110.8 takes 110
      {9, 111, 1, 10, "已满级"},             // "已满级" wins over "金币不足"
      {10, 1000, 1000, 10, "已满级"},        // at the maximum only the label changes
  };
  MenuScene& menu = loadMenu();
  for (const Case& c : cases) {
    data().playerEquipment.leftEyeLaser->damageLevel = c.level;
    data().coin = c.balance;
    // Opening the tab builds new rows, so the row reference has to be fetched after this call.
    menu.SwitchCurrentEquipmentToLeft();
    SingleUpgradeUI& damage = row(menu, 1);
    const float before = data().playerEquipment.leftEyeLaser->damage.min;
    damage.Upgrade();
    EXPECT_EQ(data().coin, c.balanceAfter) << c.level << " " << c.balance;
    EXPECT_EQ(data().playerEquipment.leftEyeLaser->damageLevel, c.levelAfter) << c.level << " " << c.balance;
    EXPECT_EQ(label(damage), c.labelAfter) << c.level << " " << c.balance;
    // The bar shows level over the maximum of 10, so level 1 gives 0.1.
    EXPECT_FLOAT_EQ(damage.progressBar->value(), c.levelAfter / 10.0f);
    const bool bought = c.levelAfter > c.level;
    // The flow scene fixes the damageMin gain at 1 to 1, so a purchase adds exactly 1 whatever the
    // seed.
    EXPECT_FLOAT_EQ(data().playerEquipment.leftEyeLaser->damage.min, before + (bought ? 1.0f : 0.0f));
  }
}

TEST_F(UpgradeRowTest, ALevelAfterTheLastPressOnlySaysMaxLevel) {
  MenuScene& menu = loadMenu();
  // 10000 coins outlast all ten purchases, so the level cap, not the balance, stops the last two
  // of the twelve presses.
  data().coin = 10000;
  menu.SwitchCurrentEquipmentToBody();
  SingleUpgradeUI& health = row(menu, 0);
  for (int i = 0; i < 12; ++i) health.Upgrade();
  EXPECT_EQ(data().playerEquipment.body.healthLevel, 10);
  EXPECT_EQ(label(health), "已满级");
  EXPECT_FLOAT_EQ(health.progressBar->value(), 1.0f);
}

// The whole parts of the ten prices are 100, 101, 102, 103, 104, 106, 107, 108, 109 and 110, which
// add up to 1050. The unrounded prices would add up to 1054.
TEST_F(UpgradeRowTest, ZeroToTenTakes1050Coins) {
  MenuScene& menu = loadMenu();
  data().coin = 5000;
  menu.SwitchCurrentEquipmentToRight();
  for (int i = 0; i < 10; ++i) row(menu, 0).Upgrade();
  EXPECT_EQ(data().playerEquipment.rightEyeLaser->rotateSpeedLevel, 10);
  EXPECT_EQ(data().coin, 5000 - 1050);
}

// If a row wrote back a private copy of the body taken when the tab opened, the Speed purchase
// would undo the Health one. Both levels have to survive.
TEST_F(UpgradeRowTest, TwoBodyRowsKeepBothUpgradesInTheEquippedBody) {
  MenuScene& menu = loadMenu();
  data().coin = 1000;
  menu.SwitchCurrentEquipmentToBody();
  const float health = data().playerEquipment.body.health;
  row(menu, 0).Upgrade();  // Health
  row(menu, 5).Upgrade();  // Speed
  EXPECT_EQ(data().playerEquipment.body.healthLevel, 1);
  EXPECT_EQ(data().playerEquipment.body.speedLevel, 1);
  EXPECT_FLOAT_EQ(data().playerEquipment.body.health, health + 10.0f);
  EXPECT_FLOAT_EQ(row(menu, 0).progressBar->value(), 0.1f);
  EXPECT_FLOAT_EQ(row(menu, 5).progressBar->value(), 0.1f);
  EXPECT_EQ(row(menu, 0).description->text, "生命值: " + platform::text::fixed2(health + 10.0f));
}

TEST_F(UpgradeRowTest, SixLaserRowsShareTheEquippedLaser) {
  MenuScene& menu = loadMenu();
  data().coin = 1000;
  menu.SwitchCurrentEquipmentToLeft();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(row(menu, i).eyeLaserInfo, data().playerEquipment.leftEyeLaser);
  row(menu, 4).Upgrade();
  const EyeLaserInfo& laser = *data().playerEquipment.leftEyeLaser;
  EXPECT_EQ(laser.burnRadiusLevel, 1);
  // Summing the other five levels shows in one check that the press raised nothing but the burn
  // radius.
  EXPECT_EQ(laser.rotateSpeedLevel + laser.damageLevel + laser.burnProbabilityLevel + laser.burnDamageLevel +
                laser.lengthLimitLevel, 0);
  // The right laser comes from the same definition but is a separate record, so it must not
  // change.
  EXPECT_EQ(data().playerEquipment.rightEyeLaser->burnRadiusLevel, 0);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
