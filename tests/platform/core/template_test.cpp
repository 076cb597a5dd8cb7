/*
 * Checks what World::instantiate does with a template's object tree: which references are
 * redirected to the copy, which state comes along, where the copy is placed and when lifecycle
 * hooks run. Templates come either from files, read on demand by templateNamed, or from
 * createTemplate in code. The last test follows a template reference from scene data into a
 * component and back out to JSON.
 */
#include <gtest/gtest.h>

#include "test_components.h"

namespace platform::testing {
namespace {

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestComponents();
    // The event list is shared by the whole process, so events from earlier tests have to go
    // first.
    Recorder::events().clear();
    world.setAssetsRoot(GAME_TEST_DATA_DIR);
  }
  World world;
};

TEST_F(Templates, ACopyRemapsReferencesInsideTheTreeAndKeepsThoseOutside) {
  SceneObject* templ = world.templateNamed("Turret");
  ASSERT_NE(templ, nullptr);
  EXPECT_TRUE(templ->isTemplate());
  EXPECT_EQ(world.find("Turret"), nullptr);  // templates are outside the scene
  EXPECT_TRUE(Recorder::events().empty());   // and get no lifecycle calls
  auto* original = templ->getComponent<AllKinds>();
  SceneObject& outside = world.createObject("Outside");
  // Changed in memory after loading, so the copy can only get these values from the live template,
  // not from its file.
  original->targets.push_back(outside);
  original->privateCounter = 41;

  SceneObject& copy = world.instantiate(*templ);
  auto* k = copy.getComponent<AllKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_NE(k, original);
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_EQ(world.find("Turret"), &copy);
  SceneObject& base = copy.transform().child(0)->object();
  SceneObject& barrel = base.transform().child(0)->object();
  EXPECT_EQ(barrel.name, "Barrel");
  EXPECT_EQ(k->target.get(), &barrel);
  EXPECT_EQ(k->recorder.get(), base.getComponent<Recorder>());
  // Two references come from the template's file and the third is the one added above.
  ASSERT_EQ(k->targets.size(), 3u);
  EXPECT_EQ(k->targets[0].get(), &copy);
  EXPECT_EQ(k->targets[1].get(), &barrel);
  EXPECT_EQ(k->targets[2].get(), &outside);  // outside the copied tree: kept
  EXPECT_EQ(k->count, 3);
  EXPECT_EQ(k->privateCounter, 41);  // private state comes along
  // The template itself is untouched.
  EXPECT_EQ(original->target.get(), &templ->transform().child(0)->child(0)->object());
  // No frame has run, so the copy has been created and enabled but not started.
  EXPECT_EQ(Recorder::events(), (std::vector<std::string>{"Base.create", "Base.enable"}));
}

TEST_F(Templates, CopiesOfACopyAndOfComponentsWithPoses) {
  SceneObject& t = world.createTemplate("Coin");
  t.transform().setLocalPosition({0, 2, 0});
  world.createObject("Shine", &t.transform()).addComponent<Counter>();
  EXPECT_EQ(world.templateNamed("Coin"), &t);
  SceneObject& holder = world.createObject("Holder");
  holder.transform().setPosition({10, 0, 0});

  SceneObject& local = world.instantiate(t, &holder.transform());
  // The template's local position (0, 2, 0) is reused under a parent at (10, 0, 0), giving (10, 2,
  // 0) in the world.
  EXPECT_EQ(local.transform().position(), Vec3(10, 2, 0));
  SceneObject& kept = world.instantiate(t, &holder.transform(), true);
  // With true the world position is kept instead, so the local one has to become (-10, 2, 0).
  EXPECT_EQ(kept.transform().position(), Vec3(0, 2, 0));
  SceneObject& placed = world.instantiate(t, Vec3(1, 1, 1), Quat::identity());
  EXPECT_EQ(placed.transform().position(), Vec3(1, 1, 1));
  // Copying a component copies the object it sits on and returns the matching component; the copy
  // is a root even though the original has a parent.
  Counter& counter = world.instantiate(*t.transform().child(0)->object().getComponent<Counter>());
  EXPECT_EQ(counter.object().name, "Shine");
  EXPECT_EQ(counter.object().transform().parent(), nullptr);
  SceneObject& second = world.instantiate(local);
  EXPECT_EQ(second.transform().childCount(), 1);
}

TEST_F(Templates, SceneDataNamesTemplates) {
  LogCapture log;
  ASSERT_TRUE(world.loadScene("uses_template"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  auto* k = world.find("Factory")->getComponent<AllKinds>();
  ASSERT_TRUE(k->target);
  EXPECT_TRUE(k->target->isTemplate());
  EXPECT_EQ(k->target.get(), world.templateNamed("Turret"));
  std::string written = world.sceneToJson();
  // The reference is written as a template name, which a later load can resolve again.
  EXPECT_NE(written.find("\"template\": \"Turret\""), std::string::npos);
}

}  // namespace
}  // namespace platform::testing
