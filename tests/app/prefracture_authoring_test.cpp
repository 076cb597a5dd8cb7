// The pre-fracture authoring of a destructible object: the layout it leaves, run on a template
// by the authoring command and loaded again, and the safety of the folder it empties.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/unfreeze_fragment.h"
#include "game/run/scene_collidable.h"
#include "game/tools/prefracture_folder.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/physics/rigid_body.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using DefaultNamespace::SceneCollidable;

constexpr const char* kCar = R"({ "objects": [
  { "id": 1, "name": "Car", "position": [0, 0.75, 0], "scale": [2, 1.5, 4], "components": [
      { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
      { "type": "MeshRenderer", "fields": { "materials": ["Paint"] } },
      { "type": "MeshCollider", "fields": { "mesh": "builtin/cube", "convex": true } },
      { "type": "RigidBody", "fields": { "mass": 1000 } },
      { "type": "SceneCollidable", "fields": { "objectName": "小车", "health": 300, "insideMaterial": "Inside" } } ] } ] })";

struct TempAssets {
  fs::path root;
  TempAssets() {
    root = fs::temp_directory_path() /
           ("prefracture_authoring_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
    platform::files::writeAtomic((root / "templates" / "Car.json").string(), kCar);
  }
  ~TempAssets() { fs::remove_all(root); }
  fs::path folder(const std::string& name) const { return root / "Prefabs" / "PreFracture" / name; }
};

TEST(PreFractureAuthoring, TheTemplateCommandWritesACopyThatLoadsHiddenAndFrozen) {
  registerAllComponents();
  TempAssets assets;
  fs::create_directories(assets.folder("Car"));
  platform::files::writeAtomic((assets.folder("Car") / "stale.txt").string(), "from an earlier run");
  Options o;
  o.edit = true;
  o.frames = 0;
  o.templateName = "Car";
  o.assetsRoot = assets.root.string();
  o.invoke = {"Car:SceneCollidable:SetUpPreFracture"};
  o.writePath = (assets.root / "templates" / "CarPreFractured.json").string();
  ASSERT_EQ(runEdit(o), 0);
  EXPECT_FALSE(fs::exists(assets.folder("Car") / "stale.txt"));
  EXPECT_TRUE(fs::is_directory(assets.folder("Car")));

  platform::World play;
  play.setAssetsRoot(assets.root.string());
  platform::LogCapture log;
  platform::SceneObject* templ = play.templateNamed("CarPreFractured");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  platform::SceneObject& parent = play.instantiate(*templ);
  EXPECT_EQ(parent.name, "CarFragmentsParent");
  platform::Transform* car = parent.transform().find("Car");
  platform::Transform* copy = parent.transform().find("CarFragments");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(car->object().activeSelf());
  EXPECT_FALSE(copy->object().activeSelf());
  auto* c = car->object().getComponent<SceneCollidable>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isPreFrac);
  EXPECT_EQ(c->preFracObject.get(), &copy->object());
  EXPECT_EQ(c->originalObject.get(), &car->object());
  EXPECT_EQ(c->explosionFeedbackType, DefaultNamespace::GameplayManager::ExplosionFeedbackType::Big);
  EXPECT_EQ(c->objectName, "小车");
  auto* prefracture = car->object().getComponent<fracture::Prefracture>();
  ASSERT_NE(prefracture, nullptr);
  EXPECT_EQ(prefracture->fractureOptions->fragmentCount, 15);
  EXPECT_EQ(prefracture->triggerOptions->triggerAllowedTags, std::vector<std::string>{"Player"});
  EXPECT_TRUE(prefracture->prefractureOptions->saveFragmentsToDisk);
  EXPECT_EQ(prefracture->prefractureOptions->saveLocation, assets.folder("Car").string() + "/");
  ASSERT_GE(copy->childCount(), 2);
  for (platform::Transform* f : copy->children()) {
    auto* unfreeze = f->object().getComponent<fracture::UnfreezeFragment>();
    ASSERT_NE(unfreeze, nullptr) << f->object().name;
    EXPECT_TRUE(unfreeze->isFrozen());
    EXPECT_EQ(f->object().getComponent<platform::RigidBody>()->constraints(), platform::RigidbodyConstraints::FreezeAll);
  }
  // The copy's first body weighs ten times the length of the intact object's collider box.
  const float expected = platform::Vec3(2, 1.5f, 4).magnitude() * 10.0f;
  platform::RigidBody* first = copy->object().getComponentInChildren<platform::RigidBody>(true);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->mass(), expected, 1e-3f);
}

class AuthoringInScene : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllComponents();
    world.setAssetsRoot(assets.root.string());
    world.setEditor(true);
    world.setPlaying(false);
  }
  SceneCollidable& carNamed(const std::string& name, platform::Vec3 at) {
    platform::SceneObject& t = *world.templateNamed("Car");
    platform::SceneObject& o = world.instantiate(t);
    o.name = name;
    o.transform().setPosition(at);
    return *o.getComponent<SceneCollidable>();
  }
  TempAssets assets;
  platform::World world;
};

TEST_F(AuthoringInScene, AnotherObjectsCopyOfTheSameNameIsRenamedAndKeepsThatName) {
  platform::SceneObject& elsewhere = world.createObject("CarFragments");
  elsewhere.transform().setPosition({50, 0, 0});
  SceneCollidable& c = carNamed("Car", {0, 0.75f, 0});
  c.SetUpPreFracture();
  EXPECT_EQ(elsewhere.name, "CarFragments(1)");
  ASSERT_TRUE(c.preFracObject);
  EXPECT_EQ(c.preFracObject->name, "CarFragments");
  EXPECT_EQ(c.preFracObject->transform().parent(), c.transform().parent());
  EXPECT_EQ(c.transform().parent()->object().name, "CarFragmentsParent");
}

TEST_F(AuthoringInScene, OutsideEditingTheFolderAndParentAreMadeAndTheOperationStops) {
  world.setPlaying(true);
  SceneCollidable& c = carNamed("Car", {0, 0.75f, 0});
  c.SetUpPreFracture();
  EXPECT_TRUE(fs::is_directory(assets.folder("Car")));
  EXPECT_EQ(c.transform().parent()->object().name, "CarFragmentsParent");
  EXPECT_FALSE(c.isPreFrac);
  EXPECT_FALSE(c.preFracObject);
}

TEST_F(AuthoringInScene, NamesThatWouldReachOutsideAreRefusedBeforeAnyFileOperation) {
  fs::create_directories(assets.root / "Prefabs" / "PreFracture");
  platform::files::writeAtomic((assets.root / "Prefabs" / "keep.txt").string(), "keep");
  for (const std::string name : {"..", "../Prefabs", "a/b", "a\\b", "x..y", ""}) {
    platform::LogCapture log;
    SceneCollidable& c = carNamed(name, {0, 0.75f, 0});
    c.SetUpPreFracture();
    EXPECT_EQ(log.count(platform::log::Level::Error, "cannot name a folder"), 1u) << name;
    EXPECT_EQ(c.transform().parent(), nullptr) << name;
    EXPECT_FALSE(c.object().getComponent<fracture::Prefracture>()) << name;
  }
  EXPECT_TRUE(fs::exists(assets.root / "Prefabs" / "keep.txt"));
  EXPECT_TRUE(fs::is_empty(assets.root / "Prefabs" / "PreFracture"));
}

TEST(PreFractureFolder, OnlyRegularFilesDirectlyInsideAreDeletedAndLinksAreNeverFollowed) {
  TempAssets assets;
  const fs::path folder = assets.folder("Car");
  fs::create_directories(folder / "sub");
  const fs::path outside = assets.root.parent_path() / "prefracture_outside_target.txt";
  platform::files::writeAtomic(outside.string(), "outside");
  platform::files::writeAtomic((folder / "old.mesh").string(), "x");
  platform::files::writeAtomic((folder / "sub" / "inner.txt").string(), "y");
  fs::create_symlink(outside, folder / "link.txt");
  auto made = DefaultNamespace::Tools::PreparePreFractureFolder(assets.root.string(), "Car");
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, folder.string() + "/");
  EXPECT_FALSE(fs::exists(folder / "old.mesh"));
  EXPECT_TRUE(fs::exists(folder / "sub" / "inner.txt"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
  EXPECT_TRUE(fs::exists(outside));

  // A folder that is itself a link, or reached through one, is left alone.
  const fs::path elsewhere = assets.root.parent_path() / "prefracture_elsewhere";
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere);
  platform::files::writeAtomic((elsewhere / "precious.txt").string(), "z");
  fs::create_directory_symlink(elsewhere, assets.folder("Linked"));
  platform::LogCapture log;
  EXPECT_FALSE(DefaultNamespace::Tools::PreparePreFractureFolder(assets.root.string(), "Linked"));
  EXPECT_TRUE(fs::exists(elsewhere / "precious.txt"));
  fs::remove(assets.folder("Linked"));
  fs::remove_all(assets.root / "Prefabs");
  fs::create_directories(assets.root);
  fs::create_directory_symlink(elsewhere, assets.root / "Prefabs");
  EXPECT_FALSE(DefaultNamespace::Tools::PreparePreFractureFolder(assets.root.string(), "Car"));
  EXPECT_FALSE(fs::exists(elsewhere / "PreFracture"));
  EXPECT_EQ(log.count(platform::log::Level::Error, "link"), 2u);
  fs::remove(assets.root / "Prefabs");
  fs::remove_all(elsewhere);
  fs::remove(outside);
}

}  // namespace
}  // namespace app
