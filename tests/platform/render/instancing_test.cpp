// Batches: renderers sharing a mesh and a material look are drawn together, each keeping its
// own colour and pose; blended ones come after, back to front.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"

namespace platform {
namespace {
using namespace platform::testing;

TEST(Instancing, GroupsByMeshAndMaterialAndKeepsEachObjectsColourAndPose) {
  World world;
  world.service<Renderer>().lighting().shadows = false;
  // From 60 back, the nearest centres are 50 away, where a 60 degree lens sees 50 tan 30° = 28.9
  // up and down. Positions within 10 of the origin are therefore in view, and culling cannot
  // disturb the counts.
  world.createObject("Eye").addComponent<Camera>().transform().setPosition({0, 0, -60});
  const MeshPtr meshes[3] = {sharedPrimitiveMesh(PrimitiveType::Cube), sharedPrimitiveMesh(PrimitiveType::Sphere),
                             sharedPrimitiveMesh(PrimitiveType::Cylinder)};
  const MaterialPtr lit = makeMaterial("Wall", Color::white());
  auto glow = makeMaterial("Glow", Color::white());
  glow->unlit = true;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-10.0f, 10.0f), c(0.0f, 1.0f);
  struct Expected {
    const Mesh* mesh;
    ShaderKind shader;
    Color color;
    Mat4 model;
  };
  std::vector<Expected> expected;
  for (int i = 0; i < 90; ++i) {
    // The remainders by 2 and by 3 together run through all six pairs of material and mesh, 15
    // objects each, which is where the 6 batches expected below come from.
    SceneObject& o = addRenderer(world, "o" + std::to_string(i), {u(rng), u(rng), u(rng)}, i % 2 ? glow : lit,
                                 meshes[i % 3]);
    o.transform().setRotation(Quat::euler(u(rng) * 9, u(rng) * 9, 0));
    o.transform().setLocalScale({1 + c(rng), 1 + c(rng), 1 + c(rng)});
    // Half of them recoloured through their own instance: still the same look.
    const Color color{c(rng), c(rng), c(rng), 1};
    // Remainders 0 and 1 by 4 take in both even and odd objects, so lit and glowing ones are both
    // recoloured. The others must stay white, which shows that a change to one renderer's instance
    // does not reach the shared material.
    if (i % 4 < 2) o.getComponent<MeshRenderer>()->material()->color = color;
    // The matrix is read after the rotation and scale are set, because it serves below as the
    // object's identity.
    expected.push_back({meshes[i % 3].get(), i % 2 ? ShaderKind::Unlit : ShaderKind::Standard,
                        i % 4 < 2 ? color : Color::white(), o.transform().localToWorld()});
  }
  const DrawList list = world.service<Renderer>().collect();
  EXPECT_EQ(list.opaque.size(), 6u);
  EXPECT_EQ(list.drawCallCount(), 6u);
  EXPECT_TRUE(list.transparent.empty());
  // Every object once, in the batch of its mesh and look, with its colour and pose.
  std::vector<bool> found(expected.size(), false);
  for (const Seen& s : visibleInstances(list))
    for (size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      // Objects are recognised by an exact match of their matrix, which works because the random
      // poses differ. Skipping those already found means that an instance drawn twice cannot count
      // twice.
      if (found[i] || s.instance->model != e.model) continue;
      EXPECT_EQ(s.batch->mesh.get(), e.mesh);
      EXPECT_EQ(s.batch->material.shader, e.shader);
      EXPECT_EQ(s.instance->color, e.color);
      found[i] = true;
    }
  EXPECT_EQ(std::count(found.begin(), found.end(), true), 90);
}

TEST(Instancing, BlendedMaterialsComeAfterOpaqueOnesBackToFront) {
  World world;
  world.createObject("Eye").addComponent<Camera>();
  auto glass = makeMaterial("Glass", {1, 1, 1, 0.5f});
  // The blend mode sends the material to the transparent list; the alpha of 0.5 in its colour is a
  // separate setting.
  glass->blend = BlendMode::Alpha;
  // The depths are added out of order, so a list that merely kept the order of creation would
  // fail.
  for (float z : {12.0f, 30.0f, 5.0f, 20.0f}) addRenderer(world, "glass", {0, 0, z}, glass);
  addRenderer(world, "wall", {0, 0, 40}, makeMaterial("Wall", Color::white()));
  const DrawList list = world.service<Renderer>().collect();
  ASSERT_EQ(list.opaque.size(), 1u);
  std::vector<float> order;
  for (const DrawBatch& b : list.transparent) {
    // Blended batches are marked as casting no shadow, although shadows are left at their default
    // here.
    EXPECT_FALSE(b.castShadows);
    for (size_t i = 0; i < b.visibleCount; ++i) order.push_back(positionOf(b.instances[i]).z);
  }
  // The wall at z 40 is farther than any pane and still stays out of this list: the split between
  // opaque and blended comes before sorting by distance.
  EXPECT_EQ(order, (std::vector<float>{30, 20, 12, 5}));
  // Consecutive instances of one look share a batch.
  EXPECT_EQ(list.transparent.size(), 1u);
}

TEST(Instancing, OpaqueInstancesComeNearestFirst) {
  // Drawn nearest first, the depth test turns away what lies behind before it is shaded.
  World world;
  world.createObject("Eye").addComponent<Camera>().transform().setPosition({0, 0, -10});
  const MaterialPtr wall = makeMaterial("Wall", Color::white());
  // Seen from z -10 the depths are 40, 5, 30, 22 and 10 in order of creation, so the expected
  // order below differs from both this order and its reverse.
  for (float z : {30.0f, -5.0f, 20.0f, 12.0f, 0.0f}) addRenderer(world, "wall", {3, 0, z}, wall);
  const DrawList list = world.service<Renderer>().collect();
  ASSERT_EQ(list.opaque.size(), 1u);
  std::vector<float> order;
  for (size_t i = 0; i < list.opaque[0].visibleCount; ++i) order.push_back(positionOf(list.opaque[0].instances[i]).z);
  EXPECT_EQ(order, (std::vector<float>{-5, 0, 12, 20, 30}));
}

TEST(Instancing, ContributorsAddToTheListAndHooksCanBeTakenAway) {
  World world;
  world.createObject("Eye").addComponent<Camera>();
  auto& renderer = world.service<Renderer>();
  auto spark = makeMaterial("Spark", Color::yellow());
  spark->blend = BlendMode::Alpha;
  // The hook runs during collect and reads the material through a reference, so the material has
  // to outlive the hook. The returned id is what removes it again.
  const int id = renderer.addContributor([&](DrawListBuilder& builder, const DrawList&) {
    for (float z : {3.0f, 9.0f})
      builder.add(sharedPrimitiveMesh(PrimitiveType::Quad), 0, *spark,
                  DrawInstance{Mat4::translation({0, 0, z}), Color::yellow(), {}});
  });
  ASSERT_EQ(renderer.collect().transparent.size(), 1u);
  // This is a second collect, and it still finds two instances and not four: each collect builds
  // its list afresh.
  EXPECT_EQ(renderer.collect().transparent[0].visibleCount, 2u);
  renderer.removeHook(id);
  EXPECT_TRUE(renderer.collect().transparent.empty());
}

}  // namespace
}  // namespace platform
