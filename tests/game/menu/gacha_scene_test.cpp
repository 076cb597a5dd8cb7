/*
 * Loads the gacha scene with chosen equipment pools and checks what its four cards show, what a
 * confirmation credits and what reaches the stored save. The cards are drawn while the scene
 * loads, so pools and random seed have to be set before loadGacha. ConfirmGacha then turns sold
 * cards into coins, moves kept ones into the inventory lists behind data() and saves. The tests
 * compare the data in memory with a fresh SaveData::LoadState, and take the coin count before
 * confirming.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menu/equipment_texts.h"
#include "menu_fixture.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace DefaultNamespace::test_support {
namespace {

using Type = GachaScene::EquipmentType;
using platform::text::fixed2;

class GachaTest : public MenuTest {
 protected:
  // Leaves lasers as the sole possible draw, so a test may call LaserResult for any card without
  // checking its type. Call it before loadGacha.
  void onlyLasers() {
    flow_->allEyeLasersForGacha = {laser_};
    flow_->allBodiesForGacha.clear();
  }
  // Cards start out marked for sale, so one switch on a newly loaded scene marks them as kept.
  void keepAll(GachaScene& gacha) {
    for (int k = 1; k <= 4; ++k) gacha.Card(k)->SwitchSoldState();
  }
};

TEST_F(GachaTest, OneLaserDefinitionFillsEveryCardWithItsOwnFreshLaser) {
  onlyLasers();
  GachaScene& gacha = loadGacha();
  for (int k = 1; k <= 4; ++k) {
    ASSERT_EQ(gacha.Type(k), Type::EyeLaser);
    const EyeLaserInfo& l = *gacha.LaserResult(k);
    // The definition is shared between the cards, while the rolled results compared further down
    // must be separate objects.
    EXPECT_EQ(l.laserSo.get(), laser_.get());
    // A new laser starts at level 0 in all six upgrades; as long as no level is negative, one sum
    // checks them together.
    EXPECT_EQ(l.rotateSpeedLevel + l.damageLevel + l.burnProbabilityLevel + l.burnDamageLevel + l.burnRadiusLevel +
                  l.lengthLimitLevel, 0);
    EXPECT_EQ(gacha.Card(k)->gachaCardName->text, "Test laser");
    // The expected text is built from the values rolled for this card, so showing another card's
    // laser would fail. The order of the lines and the single percent sign are part of the check.
    EXPECT_EQ(gacha.Card(k)->gachaCardDescription->text,
              "伤害: " + fixed2(l.damage.min) + "-" + fixed2(l.damage.max) + "\n点燃概率: " + fixed2(l.burnProbability) +
                  "%\n点燃伤害: " + fixed2(l.burnDamage) + "\n点燃范围: " + fixed2(l.burnRadius) +
                  "\n激光转向速度: " + fixed2(l.rotateSpeed) + "\n激光最长长度: " + fixed2(l.lengthLimit));
    // Compares each card with the ones before it, which makes 1 + 2 + 3 = 6 pairs.
    for (int j = 1; j < k; ++j) {
      EXPECT_NE(gacha.LaserResult(j), gacha.LaserResult(k));
      EXPECT_NE(gacha.LaserResult(j)->rotateSpeed, gacha.LaserResult(k)->rotateSpeed) << "rolled apart";
    }
  }
}

TEST_F(GachaTest, ABodyCardHasNoNameAndSevenLinesInCardOrder) {
  flow_->allEyeLasersForGacha.clear();
  flow_->allBodiesForGacha = {body_};
  GachaScene& gacha = loadGacha();
  const BodyInfo& b = gacha.BodyResult(2);
  EXPECT_EQ(gacha.Type(2), Type::Body);
  EXPECT_EQ(gacha.Card(2)->gachaCardName->text, "");
  EXPECT_EQ(gacha.Card(2)->gachaCardDescription->text,
            "生命值: " + fixed2(b.health) + "\n撞击伤害: " + fixed2(b.impactDamage) + "\n伤害转生命值比例: " +
                fixed2(b.damageToHealthRatio) + "\n自然流血速度: " + fixed2(b.naturalBloodLossSpeed) +
                "\n光币吸收范围: " + fixed2(b.lightCoinAbsorbRadius) + "\n移动速度: " + fixed2(b.speed) +
                "\n加速度: " + fixed2(b.acceleration));
}

TEST_F(GachaTest, WithThreeLasersAndOneBodyAQuarterOfTheCardsAreBodies) {
  // The laser is listed three times on purpose: the draw weighs list entries, not kinds of
  // equipment, so one body among four entries gives 1/4 and not 1/2.
  flow_->allEyeLasersForGacha = {laser_, laser_, laser_};
  flow_->allBodiesForGacha = {body_};
  int bodies = 0, cards = 0;
  // Fixed seeds make the count repeatable, and 250 loads of four cards give the 1000 draws. The
  // standard deviation is sqrt(0.25 * 0.75 / 1000), about 0.0137.
  for (std::uint32_t seed = 1; seed <= 250; ++seed) {
    world_->random().setSeed(seed);
    GachaScene& gacha = loadGacha();
    for (int k = 1; k <= 4; ++k, ++cards) bodies += gacha.Type(k) == Type::Body;
  }
  // 1000 cards: the share of bodies lies within four standard deviations (0.0137) of 1/4.
  EXPECT_NEAR(static_cast<double>(bodies) / cards, 0.25, 0.055);
}

TEST_F(GachaTest, ConfirmingSoldOrKeptCardsCreditsThemAndSavesOnce) {
  struct Case {
    bool keep;
    // A sold card brings 15 coins, so four sold cards add 60 and four kept ones nothing.
    int coinAdded;
  } cases[] = {{false, 60}, {true, 0}};
  for (const Case& c : cases) {
    flow_->allEyeLasersForGacha = {laser_};
    flow_->allBodiesForGacha = {body_};
    world_->random().setSeed(7);
    GachaScene& gacha = loadGacha();
    // Emptied so that the lists can be compared as a whole with the kept cards alone.
    data().allEyeLasersInInventory.clear();
    data().allBodiesInInventory.clear();
    const int coin = data().coin;
    if (c.keep) keepAll(gacha);
    gacha.ConfirmGacha();
    EXPECT_EQ(data().coin, coin + c.coinAdded);
    EXPECT_TRUE(gacha.sceneSwitchFeedback->isPlaying());
    // When the cards are sold these lists stay empty, and the same comparisons then prove that
    // nothing entered the inventory.
    std::vector<std::shared_ptr<EyeLaserInfo>> lasers;
    std::vector<BodyInfo> bodies;
    if (c.keep) {
      for (int k = 1; k <= 4; ++k) {
        if (gacha.Type(k) == Type::Body) bodies.push_back(gacha.BodyResult(k));
        else lasers.push_back(gacha.LaserResult(k));
      }
    }
    // Shared pointers compare by address, so an equal copy of a laser would fail here. Bodies are
    // held by value and compared by value.
    EXPECT_EQ(data().allEyeLasersInInventory, lasers) << "the same objects, in card order";
    EXPECT_EQ(data().allBodiesInInventory, bodies);
    auto stored = SaveData::LoadState();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coin, data().coin);
    // Loading creates new laser objects, so their addresses cannot match those in memory and the
    // count is compared instead.
    EXPECT_EQ(stored->allEyeLasersInInventory.size(), lasers.size());
    // A second confirmation (a bound button pressed again) credits nothing more.
    gacha.ConfirmGacha();
    EXPECT_EQ(data().coin, coin + c.coinAdded);
    EXPECT_EQ(data().allEyeLasersInInventory.size(), lasers.size());
  }
}

TEST_F(GachaTest, AKeptLaserIsTheCardsObject) {
  onlyLasers();
  GachaScene& gacha = loadGacha();
  data().allEyeLasersInInventory.clear();
  gacha.Card(3)->SwitchSoldState();
  const int coin = data().coin;
  gacha.ConfirmGacha();
  ASSERT_EQ(data().allEyeLasersInInventory.size(), 1u);
  EXPECT_EQ(data().allEyeLasersInInventory[0], gacha.LaserResult(3));
  // The three cards that were not switched are sold at 15 coins each.
  EXPECT_EQ(data().coin, coin + 45);
}

TEST_F(GachaTest, BothListsEmptyLeaveTheCardsEmptyAndConfirmationCreditsNothing) {
  flow_->allEyeLasersForGacha.clear();
  flow_->allBodiesForGacha.clear();
  // Has to exist before the scene loads, because the error is logged during the draw. It is
  // expected once for the whole scene, not once per card.
  platform::LogCapture log;
  GachaScene& gacha = loadGacha();
  EXPECT_EQ(log.count(platform::log::Level::Error, "both gacha lists are empty"), 1u);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(gacha.Drawn(k));
    EXPECT_EQ(gacha.Card(k)->gachaCardName->text, "");
    EXPECT_EQ(gacha.Card(k)->gachaCardDescription->text, "");
  }
  const int coin = data().coin;
  const std::size_t lasers = data().allEyeLasersInInventory.size();
  data().coin += 5;  // an in-memory change that the confirmation must save
  gacha.ConfirmGacha();
  // Just the 5 coins added by hand: an empty card must not be paid for as a sold one.
  EXPECT_EQ(data().coin, coin + 5);
  EXPECT_EQ(data().allEyeLasersInInventory.size(), lasers);
  EXPECT_EQ(SaveData::LoadState()->coin, coin + 5);
  EXPECT_TRUE(gacha.sceneSwitchFeedback->isPlaying());
}

TEST_F(GachaTest, ConfirmingSwitchesBackToTheMenu) {
  onlyLasers();
  GachaScene& gacha = loadGacha();
  gacha.ConfirmGacha();
  // The change of scene takes place while frames run, not inside ConfirmGacha, so the world is
  // stepped for 60 frames. The gacha reference is not used after this, since its scene has been
  // left.
  for (int i = 0; i < 60; ++i) world_->runFrame(kDt);
  EXPECT_EQ(world_->sceneName(), "menu");
  EXPECT_NE(MenuScene::Instance.get(), nullptr);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
