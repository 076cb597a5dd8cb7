// The pre-fracture authoring of a destructible object: the layout it leaves, run on a template
// by the authoring command and loaded again, and the safety of the folder it empties.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/unfreeze_fragment.h"
#include "game/run/scene_collidable.h"
#include "game/tools/mesh_parts_prefracture.h"
#include "game/tools/prefracture_folder.h"
#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/physics/rigid_body.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using DefaultNamespace::SceneCollidable;

// A car with its mesh on the root object. The scale makes the cube a box of 2 by 1.5 by 4, and the
// size of that box decides the mass expected of the first fragment further down.
constexpr const char* kCar = R"({ "objects": [
  { "id": 1, "name": "Car", "position": [0, 0.75, 0], "scale": [2, 1.5, 4], "components": [
      { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
      { "type": "MeshRenderer", "fields": { "materials": ["Paint"] } },
      { "type": "MeshCollider", "fields": { "mesh": "builtin/cube", "convex": true } },
      { "type": "RigidBody", "fields": { "mass": 1000 } },
      { "type": "SceneCollidable", "fields": { "objectName": "小车", "health": 300, "insideMaterial": "Inside" } } ] } ] })";

// A car whose meshes are on its parts: a painted body, a glass cabin and a wheel.
constexpr const char* kPartsCar = R"({ "objects": [
  { "id": 1, "name": "PartsCar", "components": [
      { "type": "BoxCollider", "fields": { "center": [0, 0.75, 0], "size": [2, 1.5, 4] } },
      { "type": "RigidBody", "fields": { "mass": 1000 } },
      { "type": "SceneCollidable", "fields": { "objectName": "小车", "insideMaterial": "Inside" } } ],
    "children": [
      { "name": "Body", "position": [0, 0.65, 0], "scale": [2, 0.7, 4], "components": [
          { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
          { "type": "MeshRenderer", "fields": { "materials": ["Paint"] } } ] },
      { "name": "Cabin", "position": [0, 1.25, -0.2], "scale": [1.7, 0.6, 2], "components": [
          { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
          { "type": "MeshRenderer", "fields": { "materials": ["Glass"] } } ] },
      { "name": "Wheel", "position": [-1, 0.4, 1.28], "scale": [0.35, 0.8, 0.8], "components": [
          { "type": "MeshFilter", "fields": { "mesh": "builtin/sphere" } },
          { "type": "MeshRenderer", "fields": { "materials": ["Tyre"] } } ] } ] } ] })";

// An assets folder for one test with both car templates in it, deleted again with the object.
// Prefabs is left out on purpose: making it is part of what the authoring is tested for.
struct TempAssets {
  fs::path root;
  TempAssets() {
    root = fs::temp_directory_path() /
           ("prefracture_authoring_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
    platform::files::writeAtomic((root / "templates" / "Car.json").string(), kCar);
    platform::files::writeAtomic((root / "templates" / "PartsCar.json").string(), kPartsCar);
  }
  ~TempAssets() { fs::remove_all(root); }
  // Gives the path of the folder the authoring empties and fills for the named object; it creates
  // nothing, so a test that needs the folder beforehand has to make it.
  fs::path folder(const std::string& name) const { return root / "Prefabs" / "PreFracture" / name; }
};

// The authoring command `game_app --edit --template NAME --invoke NAME:SceneCollidable:METHOD
// --write templates/WRITTEN.json`.
Options templateCommand(const TempAssets& assets, const std::string& name, const std::string& method,
                        const std::string& written) {
  // The method is called on the object named like the template, and the result goes into the
  // templates folder, where templateNamed finds it under the written name.
  Options o;
  o.edit = true;
  o.frames = 0;
  o.templateName = name;
  o.assetsRoot = assets.root.string();
  o.invoke = {name + ":SceneCollidable:" + method};
  o.writePath = (assets.root / "templates" / (written + ".json")).string();
  return o;
}

TEST(PreFractureAuthoring, TheTemplateCommandWritesACopyThatLoadsHiddenAndFrozen) {
  registerAllComponents();
  TempAssets assets;
  fs::create_directories(assets.folder("Car"));
  // Stands for the output of an earlier authoring. The command has to delete it yet keep the
  // folder itself.
  platform::files::writeAtomic((assets.folder("Car") / "stale.txt").string(), "from an earlier run");
  ASSERT_EQ(runEdit(templateCommand(assets, "Car", "SetUpPreFracture", "CarPreFractured")), 0);
  EXPECT_FALSE(fs::exists(assets.folder("Car") / "stale.txt"));
  EXPECT_TRUE(fs::is_directory(assets.folder("Car")));

  platform::World play;
  play.setAssetsRoot(assets.root.string());
  platform::LogCapture log;
  platform::SceneObject* templ = play.templateNamed("CarPreFractured");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  // The checks run on an instance, so the component's references have to point at the objects of
  // this instance; comparing their addresses with the found children shows that.
  platform::SceneObject& parent = play.instantiate(*templ);
  EXPECT_EQ(parent.name, "CarFragmentsParent");
  platform::Transform* car = parent.transform().find("Car");
  platform::Transform* copy = parent.transform().find("CarFragments");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(car->object().activeSelf());
  // The intact car is shown and its broken copy hidden until the car breaks.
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
  // The copy is inactive, as checked above, hence the argument true, which lets the search reach
  // inactive objects. The expected mass is the square root of 4 + 2.25 + 16, about 4.717, times
  // ten: about 47.17, and not a share of the car's 1000.
  platform::RigidBody* first = copy->object().getComponentInChildren<platform::RigidBody>(true);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->mass(), expected, 1e-3f);
}

// The pooled layout differs from the one above in where things sit: SceneCollidable and the rigid
// body are on the parent, while the intact car keeps its collider and has neither of the two.
TEST(PreFractureAuthoring, APooledCarOfPartsIsBrokenPartByPartAndItsParentCarriesComponentAndBody) {
  registerAllComponents();
  TempAssets assets;
  ASSERT_EQ(runEdit(templateCommand(assets, "PartsCar", "SetUpPooledPreFracture", "PartsCarPreFractured")), 0);

  platform::World play;
  play.setAssetsRoot(assets.root.string());
  platform::LogCapture log;
  platform::SceneObject* templ = play.templateNamed("PartsCarPreFractured");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  // The pool copies the template's root: it holds the component, the intact car and the copy.
  EXPECT_EQ(templ->name, "PartsCarFragmentsParent");
  auto* c = templ->getComponent<SceneCollidable>();
  ASSERT_NE(c, nullptr);
  auto* parentBody = templ->getComponent<platform::RigidBody>();
  ASSERT_NE(parentBody, nullptr);
  // The frozen body keeps the parent in place while the car is still whole.
  EXPECT_EQ(parentBody->constraints(), platform::RigidbodyConstraints::FreezeAll);
  platform::Transform* car = templ->transform().find("PartsCar");
  platform::Transform* copy = templ->transform().find("PartsCarFragments");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(car->object().getComponent<SceneCollidable>());
  EXPECT_FALSE(car->object().getComponent<platform::RigidBody>());
  EXPECT_TRUE(car->object().getComponent<platform::Collider>());
  EXPECT_TRUE(c->isPreFrac);
  EXPECT_EQ(c->originalObject.get(), &car->object());
  EXPECT_EQ(c->preFracObject.get(), &copy->object());
  EXPECT_TRUE(car->object().activeSelf());
  EXPECT_FALSE(copy->object().activeSelf());

  // Every piece lies directly under the copy, keeps its part's material with the inside one for
  // the cut faces, and is frozen; the parts share the fifteen pieces by volume, at least one each.
  std::map<std::string, int> piecesOf;
  float mass = 0.0f;
  for (platform::Transform* f : copy->children()) {
    platform::SceneObject& piece = f->object();
    auto* unfreeze = piece.getComponent<fracture::UnfreezeFragment>();
    ASSERT_NE(unfreeze, nullptr) << piece.name;
    EXPECT_TRUE(unfreeze->isFrozen());
    EXPECT_EQ(piece.layer, platform::layers::kDebris);
    auto* renderer = piece.getComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Two materials are required of the uncut wheel as well, so the index 1 read next is valid for
    // each piece.
    ASSERT_EQ(renderer->materials.size(), 2u);
    EXPECT_EQ(renderer->materials[1].name, "Inside");
    // A piece is named after its part, followed by "Fragment", so the text before that word is the
    // part. A name without the word would be taken whole and, being neither Body nor Cabin, be
    // expected to have the wheel's material.
    const std::string part = piece.name.substr(0, piece.name.find("Fragment"));
    const std::string expected = part == "Body" ? "Paint" : part == "Cabin" ? "Glass" : "Tyre";
    EXPECT_EQ(renderer->materials[0].name, expected) << piece.name;
    ++piecesOf[part];
    mass += piece.getComponent<platform::RigidBody>()->mass();
  }
  // The volumes are 5.6 for the body, 2.04 for the cabin and 0.224 for the wheel, 7.864 together.
  // Of fifteen pieces that makes shares of about 10.7, 3.9 and 0.4, and the wheel is raised to
  // one.
  EXPECT_EQ(piecesOf["Wheel"], 1);
  EXPECT_GT(piecesOf["Body"], piecesOf["Cabin"]);
  EXPECT_GE(piecesOf["Cabin"], 2);
  // Rounding and the minimum of one can move the sum away from fifteen: 11, 4 and 1 make sixteen,
  // hence the tolerance of one.
  EXPECT_NEAR(piecesOf["Body"] + piecesOf["Cabin"] + piecesOf["Wheel"], 15, 1);
  // The parts' shares of the car's 1000, weighed by the pieces' boxes (which overlap, so more).
  EXPECT_GT(mass, 500.0f);
  EXPECT_LT(mass, 5000.0f);
  // The wheel left whole keeps naming its built-in mesh: nothing of it was stored.
  for (platform::Transform* f : copy->children()) {
    // Searching backwards from position 0 can match just at the start, so this skips the pieces
    // whose name doesn't begin with Wheel.
    if (f->object().name.rfind("Wheel", 0) != 0) continue;
    EXPECT_EQ(f->object().getComponent<platform::MeshFilter>()->mesh.name, "builtin/sphere");
  }
}

// Checks the split by itself, without cutting a mesh. The counts are rounded shares with a floor
// of one, so they may add up to more than the total asked for.
TEST(PreFractureAuthoring, PieceCountsFollowTheVolumesWithAtLeastOneEach) {
  struct Case {
    std::vector<float> volumes;
    int total;
    std::vector<int> counts;
  };
  // A NaN fails each ordered comparison, and added to the sum it would turn the other shares into
  // NaN as well, so it has to be kept out of the total.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In the first case the volumes add up to 8.088, so the shares of fifteen are about 10.39, 3.78,
  // 0.42 and 0.42: rounded 10 and 4, and the two small ones raised to 1. In the third, 672 of 682
  // gives 14.78, rounded to 15, and the small part still gets its one, sixteen in all. An empty
  // list gives an empty result.
  const Case cases[] = {
      {{5.6f, 2.04f, 0.224f, 0.224f}, 15, {10, 4, 1, 1}},
      {{1.0f, 1.0f, 1.0f}, 15, {5, 5, 5}},
      {{672.0f, 10.0f}, 15, {15, 1}},
      {{0.0f, -1.0f}, 10, {5, 5}},  // no usable volume: equal shares
      {{3.0f, nan}, 10, {10, 1}},   // an unusable volume next to usable ones gets the minimum
      {{}, 15, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultNamespace::Tools::PieceCountsByVolume(c.volumes, c.total), c.counts);
}

// Calls the authoring directly on cars in a world in editing state, without the command around it,
// so a test can prepare other objects first and look at the result in place.
class AuthoringInScene : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllComponents();
    world.setAssetsRoot(assets.root.string());
    world.setEditor(true);
    world.setPlaying(false);
  }
  // Instantiates the template and renames the instance before the authoring runs, since the
  // folder, the parent and the copy are named after the object. The world owns the object behind
  // the returned reference.
  SceneCollidable& carNamed(const std::string& name, platform::Vec3 at) {
    platform::SceneObject& t = *world.templateNamed("Car");
    platform::SceneObject& o = world.instantiate(t);
    o.name = name;
    o.transform().setPosition(at);
    return *o.getComponent<SceneCollidable>();
  }
  TempAssets assets;
  // Declared after the assets, so it is destroyed first, while its folder still exists.
  platform::World world;
};

TEST_F(AuthoringInScene, AnotherObjectsCopyOfTheSameNameIsRenamedAndKeepsThatName) {
  platform::SceneObject& elsewhere = world.createObject("CarFragments");
  elsewhere.transform().setPosition({50, 0, 0});
  SceneCollidable& c = carNamed("Car", {0, 0.75f, 0});
  c.SetUpPreFracture();
  // The object that was there first gives way and gets the number; the new copy needs the plain
  // name.
  EXPECT_EQ(elsewhere.name, "CarFragments(1)");
  ASSERT_TRUE(c.preFracObject);
  EXPECT_EQ(c.preFracObject->name, "CarFragments");
  // The copy and the intact car are siblings under the new parent, which didn't exist before the
  // call.
  EXPECT_EQ(c.preFracObject->transform().parent(), c.transform().parent());
  EXPECT_EQ(c.transform().parent()->object().name, "CarFragmentsParent");
}

TEST_F(AuthoringInScene, OutsideEditingTheFolderAndParentAreMadeAndTheOperationStops) {
  // Overrides the fixture's editing state. The folder and the parent are made before the state is
  // looked at, so both exist afterwards, while the component is left without a copy and not marked
  // as pre-fractured.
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
  // Joined to the PreFracture path, ".." would lead to Prefabs, where keep.txt lies, and an empty
  // name to PreFracture itself. Both kinds of slash are refused, and so are two dots inside a
  // name, as in "x..y".
  for (const std::string name : {"..", "../Prefabs", "a/b", "a\\b", "x..y", ""}) {
    // A new capture for each name, so the count of one belongs to this name alone.
    platform::LogCapture log;
    SceneCollidable& c = carNamed(name, {0, 0.75f, 0});
    c.SetUpPreFracture();
    EXPECT_EQ(log.count(platform::log::Level::Error, "cannot name a folder"), 1u) << name;
    // No parent and no Prefracture component: the refusal comes earlier than the stop outside
    // editing, which still leaves a parent behind.
    EXPECT_EQ(c.transform().parent(), nullptr) << name;
    EXPECT_FALSE(c.object().getComponent<fracture::Prefracture>()) << name;
  }
  EXPECT_TRUE(fs::exists(assets.root / "Prefabs" / "keep.txt"));
  EXPECT_TRUE(fs::is_empty(assets.root / "Prefabs" / "PreFracture"));
}

// Calls the folder preparation directly. The first half mixes a regular file, a subfolder and a
// link in one folder; the second puts the link into the path, first as its last part and then
// higher up.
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
  // The returned path ends in a slash, so a file name can be appended to it directly.
  EXPECT_EQ(*made, folder.string() + "/");
  EXPECT_FALSE(fs::exists(folder / "old.mesh"));
  EXPECT_TRUE(fs::exists(folder / "sub" / "inner.txt"));
  // symlink_status looks at the link itself and not at its target, so this shows that the link was
  // left in place.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
  EXPECT_TRUE(fs::exists(outside));

  // A folder that is itself a link, or reached through one, is left alone.
  const fs::path elsewhere = assets.root.parent_path() / "prefracture_elsewhere";
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere);
  platform::files::writeAtomic((elsewhere / "precious.txt").string(), "z");
  // Here the object's own folder is the link. Emptying it would delete precious.txt, which lies
  // outside the assets.
  fs::create_directory_symlink(elsewhere, assets.folder("Linked"));
  platform::LogCapture log;
  EXPECT_FALSE(DefaultNamespace::Tools::PreparePreFractureFolder(assets.root.string(), "Linked"));
  EXPECT_TRUE(fs::exists(elsewhere / "precious.txt"));
  // Removing a link leaves its target alone, so the folder behind it is still there for the next
  // case.
  fs::remove(assets.folder("Linked"));
  fs::remove_all(assets.root / "Prefabs");
  fs::create_directories(assets.root);
  // Now a folder further up is the link, and the object's folder doesn't exist yet. Creating it
  // would make PreFracture inside the link's target, which the check below rules out.
  fs::create_directory_symlink(elsewhere, assets.root / "Prefabs");
  EXPECT_FALSE(DefaultNamespace::Tools::PreparePreFractureFolder(assets.root.string(), "Car"));
  EXPECT_FALSE(fs::exists(elsewhere / "PreFracture"));
  // One error for each of the two refusals, as the capture began before the first.
  EXPECT_EQ(log.count(platform::log::Level::Error, "link"), 2u);
  fs::remove(assets.root / "Prefabs");
  fs::remove_all(elsewhere);
  fs::remove(outside);
}

}  // namespace
}  // namespace app
