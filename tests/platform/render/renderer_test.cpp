// The renderer's draw list and cameras, with a recording backend: no GL.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

// Keeps a copy of every list it is given, so a test can look at a frame after it has been drawn.
// It writes through a pointer to the test's own vector, which must exist whenever a frame runs.
struct RecordingBackend : RenderBackend {
  std::vector<DrawList>* lists;
  explicit RecordingBackend(std::vector<DrawList>& out) : lists(&out) {}
  void draw(const DrawList& list) override { lists->push_back(list); }
};

// Gives the box one new material for each colour, in sub-mesh order. An empty list leaves the
// renderer with no materials, which the test for the grey default relies on. Each call also makes
// a separate mesh.
SceneObject& addBox(World& world, const std::string& name, Vec3 position, std::vector<Color> colors) {
  SceneObject& o = world.createObject(name);
  o.transform().setPosition(position);
  o.addComponent<MeshFilter>().setSharedMesh(makeBoxMesh({1, 1, 1}));
  auto& r = o.addComponent<MeshRenderer>();
  for (Color c : colors) {
    // The slot is added empty and then filled, so every colour gets a material of its own that no
    // other renderer shares.
    r.materials.emplace_back();
    r.materials.back().ptr = std::make_shared<Material>();
    r.materials.back().ptr->color = c;
  }
  return o;
}

// Of the four objects just the red box meets every condition. No camera exists, yet each frame
// still gives one list, drawn from the view the renderer frames itself.
TEST(Renderer, DrawsEveryActiveEnabledRendererWithAMeshOncePerFrame) {
  World world;
  std::vector<DrawList> lists;
  auto& renderer = world.service<Renderer>();
  renderer.setBackend(std::make_unique<RecordingBackend>(lists));
  addBox(world, "red", {1, 0, 0}, {Color::red()});
  addBox(world, "hidden", {2, 0, 0}, {Color::green()}).setActive(false);
  addBox(world, "disabled", {3, 0, 0}, {Color::blue()}).getComponent<MeshRenderer>()->setEnabled(false);
  world.createObject("no mesh").addComponent<MeshRenderer>();
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  ASSERT_EQ(lists.size(), 2u);
  // The second frame is the one examined, so instances left over from the first would show up in
  // the count.
  ASSERT_EQ(lists[1].visibleInstanceCount(), 1u);
  ASSERT_EQ(lists[1].opaque.size(), 1u);
  const DrawInstance& item = lists[1].opaque[0].instances[0];
  EXPECT_EQ(item.color, Color::red());
  EXPECT_EQ(item.model.multiplyPoint3x4(Vec3::zero()), (Vec3{1, 0, 0}));
}

TEST(Renderer, SubMeshColoursRepeatTheLastMaterialAndDefaultToGrey) {
  World world;
  auto mesh = std::make_shared<Mesh>(*makeBoxMesh({1, 1, 1}));
  std::vector<uint32_t> all(mesh->indices().begin(), mesh->indices().end());
  // All three sub-meshes repeat the whole box, so they differ in nothing but the material they
  // pick.
  mesh->setSubMeshes({all, all, all});
  SceneObject& two = addBox(world, "two", {}, {Color::red(), Color::blue()});
  // Both objects get this one mesh in place of the separate boxes from addBox, so that their
  // instances can share a batch.
  two.getComponent<MeshFilter>()->setSharedMesh(mesh);
  SceneObject& none = addBox(world, "none", {}, {});
  none.getComponent<MeshFilter>()->setSharedMesh(mesh);
  const DrawList list = world.service<Renderer>().collect();
  // One batch a sub-mesh, each holding both renderers in the order they joined.
  ASSERT_EQ(list.opaque.size(), 3u);
  std::vector<Color> twoColours, noneColours;
  for (int sub = 0; sub < 3; ++sub) {
    const DrawBatch& batch = list.opaque[static_cast<size_t>(sub)];
    EXPECT_EQ(batch.subMesh, sub);
    ASSERT_EQ(batch.visibleCount, 2u);
    twoColours.push_back(batch.instances[0].color);
    noneColours.push_back(batch.instances[1].color);
  }
  // With two materials for three sub-meshes, sub-mesh 2 has no entry of its own and takes the last
  // one, blue.
  EXPECT_EQ(twoColours, (std::vector<Color>{Color::red(), Color::blue(), Color::blue()}));
  EXPECT_EQ(noneColours[0], noneColours[2]);
  EXPECT_EQ(noneColours[0], (Color{0.7f, 0.7f, 0.7f, 1.0f}));
}

TEST(Renderer, MainCameraPrefersTheTaggedOneAndFramesTheScenesWithoutOne) {
  World world;
  auto& renderer = world.service<Renderer>();
  addBox(world, "a", {-4, 0, 0}, {Color::white()});
  addBox(world, "b", {4, 2, 6}, {Color::white()});
  EXPECT_EQ(renderer.mainCamera(), nullptr);
  bool found = false;
  const Bounds box = renderer.rendererBounds(found);
  ASSERT_TRUE(found);
  // Each unit box reaches 0.5 from its centre: the smallest x is -4 - 0.5 = -4.5, and the largest
  // z is 6 + 0.5 = 6.5.
  EXPECT_EQ(box.min(), (Vec3{-4.5f, -0.5f, -0.5f}));
  EXPECT_EQ(box.max(), (Vec3{4.5f, 2.5f, 6.5f}));
  const CameraView framing = renderer.currentView();
  // Without a camera the view is placed in front of all the boxes, on the side of smaller z.
  EXPECT_LT(framing.position.z, box.min().z);

  SceneObject& plain = world.createObject("plain");
  auto& plainCamera = plain.addComponent<Camera>();
  EXPECT_EQ(renderer.mainCamera(), &plainCamera);
  SceneObject& tagged = world.createObject("tagged");
  tagged.tag = "MainCamera";
  tagged.transform().setPosition({0, 5, -10});
  auto& taggedCamera = tagged.addComponent<Camera>();
  // The field of view is changed after the camera has joined, so currentView() has to read it from
  // the camera on each call.
  taggedCamera.fieldOfView = 40.0f;
  EXPECT_EQ(renderer.mainCamera(), &taggedCamera);
  EXPECT_EQ(renderer.currentView().position, (Vec3{0, 5, -10}));
  EXPECT_EQ(renderer.currentView().fieldOfView, 40.0f);
  // The middle of the viewport looks straight ahead, and a camera that has not been turned faces
  // along +z.
  const Ray ray = renderer.screenPointToRay(renderer.viewport() * 0.5f);
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
  tagged.setActive(false);
  // Switching off the tagged object takes its camera out of the choice, and the untagged one
  // serves again.
  EXPECT_EQ(renderer.mainCamera(), &plainCamera);
}

// The revision stands for a mesh's contents, not for the object holding them: a plain copy keeps
// the number, and an edit to either one parts them.
TEST(Mesh, RevisionChangesWithEveryEditAndIsSharedByCopies) {
  Mesh mesh;
  const uint64_t start = mesh.revision();
  mesh.setVertices({Vertex{}, Vertex{}, Vertex{}});
  const uint64_t withVertices = mesh.revision();
  EXPECT_NE(withVertices, start);
  mesh.setSubMeshes({{0, 1, 2}});
  EXPECT_NE(mesh.revision(), withVertices);
  Mesh copy = mesh;
  EXPECT_EQ(copy.revision(), mesh.revision());
  // Recalculating the bounds counts as an edit, even though no vertex or index has changed.
  copy.recalculateBounds();
  EXPECT_NE(copy.revision(), mesh.revision());
  Mesh other;
  other.setVertices({Vertex{}});
  EXPECT_NE(other.revision(), copy.revision());
}

}  // namespace
}  // namespace platform
