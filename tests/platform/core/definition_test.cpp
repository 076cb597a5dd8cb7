/*
 * Checks how a world finds definition records by key, links them to one another and to templates,
 * and fills component fields with them. SetUp registers the record and component types and sets
 * the assets root before any lookup. Unreadable fields and unknown keys are logged, and the
 * default value or an empty reference stays in place.
 */
#include <gtest/gtest.h>

#include "test_components.h"

namespace platform::testing {
namespace {

class TestLaser : public DefinitionOf<TestLaser> {
 public:
  std::string laserName;
  float damage = 1;
  Ref<SceneObject> beam;
  DefRef<TestLaser> next;
  void declareFields(FieldVisitor& v) override {
    v.field("laserName", laserName);
    v.field("damage", damage);
    v.field("beam", beam);
    v.field("next", next);
  }
};

class LaserUser : public ComponentOf<LaserUser> {
 public:
  DefRef<TestLaser> laser;
  std::vector<DefRef<TestLaser>> all;
  void declareFields(FieldVisitor& v) override {
    v.field("laser", laser);
    v.field("all", all);
  }
};

class Definitions : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestComponents();
    DefinitionTypes::global().add<TestLaser>("TestLaser");
    ComponentRegistry::global().add<LaserUser>("LaserUser");
    world.setAssetsRoot(GAME_TEST_DATA_DIR);
  }
  World world;
};

TEST_F(Definitions, AreFoundByStableKeyAndReadThroughTheirFields) {
  auto laser = world.definitions().get<TestLaser>("lasers/TestLaser");
  ASSERT_TRUE(laser);
  EXPECT_EQ(laser->key(), "lasers/TestLaser");
  EXPECT_EQ(laser->name(), "TestLaser");
  EXPECT_EQ(laser->typeName(), "TestLaser");
  EXPECT_EQ(laser->laserName, "红光");
  EXPECT_EQ(laser->damage, 2.5f);
  EXPECT_EQ(laser->beam.get(), world.templateNamed("Turret"));
  // Definitions that name each other resolve to the same records.
  ASSERT_TRUE(laser->next);
  // Following next twice leads back to the first record. Such a cycle only resolves if a key met
  // again yields the record already made instead of a fresh load.
  EXPECT_EQ(laser->next->next.get(), laser.get());
  EXPECT_EQ(world.definitions().find("lasers/TestLaser").get(), laser.get());
}

TEST_F(Definitions, ComponentsReferToThemAndMissingOnesAreReported) {
  LogCapture log;
  ASSERT_TRUE(world.loadScene("uses_definitions"));
  auto* user = world.find("Flow")->getComponent<LaserUser>();
  EXPECT_EQ(user->laser->laserName, "红光");
  ASSERT_EQ(user->all.size(), 3u);
  EXPECT_EQ(user->all[1]->laserName, "Other");
  // The unknown key keeps its place as an empty reference, so the entries around it do not shift.
  EXPECT_FALSE(user->all[2]);
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "LaserUser.laser"), 1u);
  EXPECT_TRUE(log.contains("lasers/Nowhere"));
  std::string written = world.sceneToJson();
  EXPECT_NE(written.find("\"lasers/OtherLaser\""), std::string::npos);
}

TEST_F(Definitions, ABrokenFieldKeepsItsDefaultAndCodeMadeOnesCanBeAdded) {
  LogCapture log;
  auto broken = world.definitions().get<TestLaser>("lasers/Broken");
  ASSERT_TRUE(broken);
  // The value in the data cannot be read as a float, so the member initializer's 1 remains.
  EXPECT_EQ(broken->damage, 1.0f);
  EXPECT_EQ(log.count(log::Level::Error, "damage"), 1u);
  EXPECT_FALSE(world.definitions().find("../scenes/first"));
  auto made = std::make_shared<TestLaser>();
  world.definitions().add("lasers/Made", made);
  // The world holds the very object passed in, not a copy, and adding it has given it its key.
  EXPECT_EQ(world.definitions().find("lasers/Made").get(), made.get());
  EXPECT_EQ(made->key(), "lasers/Made");
  world.definitions().loadAll();
  // This is a lower bound, so more definitions in the data folder do not break the check.
  EXPECT_GE(world.definitions().all().size(), 4u);
}

}  // namespace
}  // namespace platform::testing
