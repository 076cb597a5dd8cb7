// The authoring command on a pre-fracture: the written scene, with its generated meshes stored
// beside it, loads again with the same frozen fragments.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/generated_meshes.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/unfreeze_fragment.h"
#include "platform/core/handlers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The crate is nested under Yard and away from the origin, so its place in the hierarchy has to
// survive the round trip too. The options differ from one another on purpose: six fragments, a
// second material for the cut faces and a tag filter, each of which a test looks for after
// loading.
constexpr const char* kScene = R"({ "objects": [
  { "id": 1, "name": "Yard", "children": [
    { "id": 2, "name": "Crate", "position": [1, 0.5, 2], "components": [
      { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
      { "type": "MeshRenderer", "fields": { "materials": ["Wood"] } },
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
      { "type": "RigidBody", "fields": { "mass": 3 } },
      { "type": "Prefracture", "fields": {
          "fractureOptions": { "fragmentCount": 6, "insideMaterial": "WoodInside" },
          "triggerOptions": { "filterCollisionsByTag": true, "triggerAllowedTags": ["Player"] } } } ] } ] } ] })";

// An assets folder that lives as long as the object: the constructor writes the scene where
// loadScene("yard") looks for it, and the destructor deletes the whole folder with whatever the
// test stored there. The test's name is part of the path, so tests of this suite don't share
// files.
struct TempAssets {
  fs::path root;
  TempAssets() {
    root = fs::temp_directory_path() / ("fracture_edit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; old mesh files would upset the file counts
    // below.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    platform::files::writeAtomic((root / "scenes" / "yard.json").string(), kScene);
  }
  ~TempAssets() { fs::remove_all(root); }
};

// What has to be the same before writing and after loading. The defaulted comparison is exact,
// floats included, so a vertex or mass that lost digits in the written files would make two states
// unequal.
struct FragmentState {
  std::string name;
  std::vector<platform::Vertex> vertices;
  std::vector<uint32_t> indices;
  float mass;
  bool frozen;
  std::string insideMaterial;
  bool operator==(const FragmentState&) const = default;
};

// Takes the fragments in child order, which matters because the vectors are compared element by
// element. An object named CrateFragments must exist; without one the result is empty, and the
// caller's size check fails.
std::vector<FragmentState> fragmentsOf(platform::World& world) {
  std::vector<FragmentState> out;
  platform::SceneObject* root = nullptr;
  for (auto* o : world.objects())
    if (o->name == "CrateFragments") root = o;
  if (!root) return out;
  for (platform::Transform* t : root->transform().children()) {
    platform::SceneObject& f = t->object();
    const auto& mesh = *f.getComponent<platform::MeshFilter>()->sharedMesh();
    const auto* collider = f.getComponent<platform::MeshCollider>();
    // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and can't
    // stand in a function that returns a vector.
    EXPECT_TRUE(collider && collider->sharedMesh() && collider->convex()) << f.name;
    if (collider && collider->sharedMesh()) {
      EXPECT_EQ(collider->sharedMesh()->positions(), mesh.positions());
    }
    const auto* body = f.getComponent<platform::RigidBody>();
    const auto& materials = f.getComponent<platform::MeshRenderer>()->materials;
    // A fragment counts as frozen when the body's constraints and the UnfreezeFragment component
    // agree. The inside material is the second in the list; a fragment with a single material
    // gives an empty name.
    out.push_back({f.name, mesh.vertices(), mesh.indices(), body->mass(),
                   body->constraints() == platform::RigidbodyConstraints::FreezeAll &&
                       f.getComponent<fracture::UnfreezeFragment>()->isFrozen(),
                   materials.size() > 1 ? materials[1].name : ""});
  }
  return out;
}

TEST(FractureEdit, TheWrittenSceneLoadsAgainWithTheSameFragments) {
  registerAllComponents();
  TempAssets assets;
  const std::string out = (assets.root / "scenes" / "yard_fractured.json").string();

  platform::World edit;
  edit.setAssetsRoot(assets.root.string());
  edit.setEditor(true);
  edit.setPlaying(false);
  ASSERT_TRUE(edit.loadScene("yard"));
  // Binds object, component type and method by name, the same three parts as the command line's
  // Crate:Prefracture:ComputeFracture.
  platform::HandlerBinding call{edit.find("Crate"), "Prefracture", "ComputeFracture"};
  ASSERT_TRUE(call.invoke());
  // Taken before anything is stored, so the later comparison covers storing, writing and loading
  // together.
  const auto made = fragmentsOf(edit);
  ASSERT_EQ(made.size(), 6u);
  int stored = 0;
  // Storing comes before writeScene, so that the written scene can refer to the mesh files. Six
  // fragments give six files, in a folder named after the output: yard_fractured.json has
  // yard_fractured.meshes beside it.
  ASSERT_TRUE(storeGeneratedMeshes(edit, out, stored));
  EXPECT_EQ(stored, 6);
  ASSERT_TRUE(edit.writeScene(out));
  EXPECT_EQ(platform::files::listFiles((assets.root / "scenes" / "yard_fractured.meshes").string()).size(), 6u);

  platform::World play;
  play.setAssetsRoot(assets.root.string());
  platform::LogCapture log;
  ASSERT_TRUE(play.loadScene("yard_fractured"));
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  const auto loaded = fragmentsOf(play);
  EXPECT_EQ(loaded, made);
  for (const auto& f : loaded) {
    EXPECT_TRUE(f.frozen) << f.name;
    EXPECT_EQ(f.insideMaterial, "WoodInside");
  }
  platform::SceneObject* crate = nullptr;
  for (auto* o : play.objects())
    if (o->name == "Crate") crate = o;
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(crate->activeSelf()) << "the source stays hidden";
  // The trigger options were set on the crate's Prefracture, so finding them on a fragment shows
  // that they were handed on and written.
  auto* unfreeze = play.findComponent<fracture::UnfreezeFragment>();
  ASSERT_NE(unfreeze, nullptr);
  EXPECT_TRUE(unfreeze->triggerOptions->filterCollisionsByTag);
  EXPECT_EQ(unfreeze->triggerOptions->triggerAllowedTags, std::vector<std::string>{"Player"});

  // Written again unchanged, the scene refers to the same files and stores nothing new.
  int again = -1;
  // The count starts at -1, so the 0 checked next must have been set by the call.
  ASSERT_TRUE(storeGeneratedMeshes(play, out, again));
  EXPECT_EQ(again, 0);
}

// The authoring command as `game_app --edit --scene yard --invoke Crate:Prefracture:ComputeFracture
// --write <out>` runs it.
Options prefractureCommand(const TempAssets& assets, const std::string& out) {
  Options o;
  o.edit = true;
  o.frames = 0;
  o.scene = "yard";
  o.assetsRoot = assets.root.string();
  o.invoke = {"Crate:Prefracture:ComputeFracture"};
  o.writePath = out;
  return o;
}

TEST(FractureEdit, TheCommandRunsThePrefractureAndWritesTheScene) {
  registerAllComponents();
  TempAssets assets;
  Options o = prefractureCommand(assets, (assets.root / "scenes" / "yard_out.json").string());
  EXPECT_EQ(runEdit(o), 0);
  EXPECT_TRUE(platform::files::exists(o.writePath));
  EXPECT_EQ(platform::files::listFiles((assets.root / "scenes" / "yard_out.meshes").string()).size(), 6u);
}

TEST(FractureEdit, AnOutputOutsideTheAssetsFolderIsRefused) {
  registerAllComponents();
  TempAssets assets;
  // The target's folder is the existing temporary directory, so the refusal comes from where the
  // file lies and not from a missing folder.
  Options o = prefractureCommand(assets, (assets.root.parent_path() / "outside_the_assets.json").string());
  // A file left by an earlier run would make the last check fail although this run wrote nothing.
  fs::remove(o.writePath);
  platform::LogCapture log;
  EXPECT_EQ(runEdit(o), 1);
  EXPECT_EQ(log.count(platform::log::Level::Error, "not inside the assets folder"), 1u);
  EXPECT_FALSE(platform::files::exists(o.writePath));
}

}  // namespace
}  // namespace app
