// The built-in shapes: sizes, winding, volumes (against the formulas) and names.
#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/primitive_objects.h"
#include "platform/register_components.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

// The volume a closed mesh encloses, by the divergence theorem.
float enclosedVolume(const Mesh& mesh) {
  // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of this
  // triple product. Triangles facing outward add up to a positive sum, so a mesh wound inside out
  // would give a negative volume.
  double sum = 0.0;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  // Adding 2 to t, instead of subtracting 2 from the size, keeps an empty index list from wrapping
  // around in unsigned arithmetic.
  for (size_t t = 0; t + 2 < idx.size(); t += 3)
    sum += Vec3::dot(v[idx[t]].position, Vec3::cross(v[idx[t + 1]].position, v[idx[t + 2]].position));
  // For the unit cube, each of the 12 triangles contributes 0.5, so the sum is 6 and the volume 1.
  return static_cast<float>(sum / 6.0);
}

TEST(PrimitiveMeshes, EveryShapeHasItsSizeWindsOutwardAndEnclosesItsVolume) {
  // Sizes are full extents, so round shapes of width 1 have radius 0.5: 0.25 is its square and
  // 0.125 its cube. The capsule is 2 high including its caps, which leaves a cylinder of height 1
  // between two half spheres.
  const struct {
    PrimitiveType type;
    Vec3 size;
    float volume;  // 0: an open shape
  } cases[] = {
      {PrimitiveType::Cube, {1, 1, 1}, 1.0f},
      {PrimitiveType::Sphere, {1, 1, 1}, 4.0f / 3.0f * kPi * 0.125f},
      {PrimitiveType::Cylinder, {1, 2, 1}, kPi * 0.25f * 2.0f},
      {PrimitiveType::Capsule, {1, 2, 1}, kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
      {PrimitiveType::Plane, {10, 0, 10}, 0.0f},
      {PrimitiveType::Quad, {1, 1, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    // The trace adds the shape's name to a failure inside the loop, where the line number alone
    // would not tell which case it was.
    SCOPED_TRACE(primitiveName(c.type));
    const MeshPtr mesh = makePrimitiveMesh(c.type);
    ASSERT_FALSE(mesh->empty());
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->name, std::string("builtin/") + primitiveName(c.type));
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size()[axis], c.size[axis], 1e-5f);
    EXPECT_NEAR(mesh->bounds().center.magnitude(), 0.0f, 1e-5f);
    // Every triangle's face turns the way its vertex normals point (our clockwise-from-front).
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
      const Vec3 face = Vec3::cross(b.position - a.position, d.position - a.position);
      // The comparison is strict, so a triangle with no area fails as well as one turned the wrong
      // way.
      EXPECT_GT(Vec3::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << t / 3;
    }
    for (const Vertex& vertex : v) EXPECT_NEAR(vertex.normal.magnitude(), 1.0f, 1e-4f);
    // Faceted round shapes come within a few percent of the round volume.
    if (c.volume > 0.0f) {
      // Flat facets cut inside the curve, hence the tolerance: about 0.016 for the sphere's volume
      // of 0.524. Open shapes are skipped, as they enclose nothing.
      EXPECT_NEAR(enclosedVolume(*mesh), c.volume, c.volume * 0.03f);
    }
  }
}

// These comparisons are between pointers, so they test which mesh object is returned and not
// whether two shapes look alike.
TEST(PrimitiveMeshes, NamesFindTheOneSharedMeshAndOthersNone) {
  EXPECT_EQ(builtinMesh("builtin/sphere"), sharedPrimitiveMesh(PrimitiveType::Sphere));
  EXPECT_EQ(builtinMesh("builtin/cube"), builtinMesh("builtin/cube"));
  EXPECT_NE(makePrimitiveMesh(PrimitiveType::Cube), sharedPrimitiveMesh(PrimitiveType::Cube));
  // The whole name has to match: a missing prefix, a missing shape or an extra character at the
  // end gives null.
  for (const char* bad : {"builtin/", "builtin/teapot", "sphere", "", "builtin/sphere2"}) EXPECT_EQ(builtinMesh(bad), nullptr) << bad;
  EXPECT_EQ(primitiveFromName("capsule"), PrimitiveType::Capsule);
  // Shape names are matched by case, although the object made for a sphere is called "Sphere".
  EXPECT_EQ(primitiveFromName("Capsule"), std::nullopt);
}

TEST(PrimitiveObjects, EachShapeGetsTheSharedMeshADefaultMaterialAndAFittingCollider) {
  World world;
  SceneObject& sphere = createPrimitive(world, PrimitiveType::Sphere);
  EXPECT_EQ(sphere.name, "Sphere");
  EXPECT_EQ(sphere.getComponent<MeshFilter>()->sharedMesh(), sharedPrimitiveMesh(PrimitiveType::Sphere));
  ASSERT_NE(sphere.getComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  EXPECT_EQ(sphere.getComponent<MeshRenderer>()->sharedMaterial()->color, Color::white());
  ASSERT_NE(sphere.getComponent<SphereCollider>(), nullptr);
  // The default sphere is 1 across, so its collider needs radius 0.5 to fit the drawn mesh.
  EXPECT_EQ(sphere.getComponent<SphereCollider>()->radius(), 0.5f);
  EXPECT_EQ(createPrimitive(world, PrimitiveType::Cube).getComponent<BoxCollider>()->size(), Vec3::one());
  auto* capsule = createPrimitive(world, PrimitiveType::Capsule).getComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  // The height includes both caps, just like the mesh's extent of 2.
  EXPECT_EQ(capsule->height(), 2.0f);
  auto* cylinder = createPrimitive(world, PrimitiveType::Cylinder).getComponent<MeshCollider>();
  ASSERT_NE(cylinder, nullptr);
  // A cylinder is convex and can use a convex mesh collider. The flat plane below must not be
  // marked convex.
  EXPECT_TRUE(cylinder->convex());
  auto* plane = createPrimitive(world, PrimitiveType::Plane).getComponent<MeshCollider>();
  ASSERT_NE(plane, nullptr);
  EXPECT_FALSE(plane->convex());
  EXPECT_EQ(plane->sharedMesh(), sharedPrimitiveMesh(PrimitiveType::Plane));
}

TEST(PrimitiveMeshes, SceneDataNamesBuiltInShapesAndAnUnknownOneIsAnError) {
  registerPlatformComponents();
  World world;
  // The capture has to be open before the scene is loaded, because the unknown shape is reported
  // during the load.
  LogCapture log;
  world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "Ball", "components": [ { "type": "MeshFilter", "fields": { "mesh": "builtin/sphere" } } ] },
    { "id": 2, "name": "Odd", "components": [ { "type": "MeshFilter", "fields": { "mesh": "builtin/teapot" } } ] } ] })",
                      "shapes");
  EXPECT_EQ(world.find("Ball")->getComponent<MeshFilter>()->sharedMesh(), sharedPrimitiveMesh(PrimitiveType::Sphere));
  // An unknown mesh name costs the object its mesh and nothing else: the object and its filter
  // still exist.
  EXPECT_EQ(world.find("Odd")->getComponent<MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_TRUE(log.contains("builtin/teapot"));
}

}  // namespace
}  // namespace platform
