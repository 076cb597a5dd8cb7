// The slice component: halves named top first, a plane that misses, scaled objects, reslicing
// generations under one root, and cutting again on a second call.
#include <gtest/gtest.h>

#include "fracture/components/slice.h"
#include "fracture_scene.h"

namespace fracture {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::FractureWorld;

// Cuts a box with a plane given in world space and inspects the pieces gathered under one root
// object. The fixture places the box at height 2, so world planes and the local mesh coordinates
// of the pieces differ by that offset. Pieces are read back in child order, and later cuts append
// to the same root, so an index tells which cut a piece came from.
struct Plank {
  FractureWorld w;
  SceneObject* plank;
  Slice* slice;
  int completed = 0;
  Plank() {
    plank = &w.makeBox("Plank", {1, 1, 1});
    plank->transform().setPosition({0, 2, 0});
    slice = &plank->addComponent<Slice>();
    slice->callbackOptions->onCompleted.addListener([this] { ++completed; });
  }
  SceneObject* root() { return w.findAny("PlankSlices"); }
  std::vector<SceneObject*> halves() { return root() ? FractureWorld::children(*root()) : std::vector<SceneObject*>{}; }
  static const platform::Mesh& mesh(SceneObject* o) { return *o->getComponent<platform::MeshFilter>()->sharedMesh(); }
};

TEST(SliceComponent, HalvesAreNamedTopFirstUnderTheSlicesRoot) {
  Plank p;
  // The plane at world height 2.2 lies at 2.2 - 2 = 0.2 in the plank's own space, where the mesh
  // bounds are measured. The half on the side the normal points to comes first.
  p.slice->ComputeSlice({0, 1, 0}, {0, 2.2f, 0});
  const auto halves = p.halves();
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0]->name, "Fragment0");
  EXPECT_EQ(halves[1]->name, "Fragment1");
  EXPECT_GE(Plank::mesh(halves[0]).bounds().min().y, 0.2f - 1e-5f);
  EXPECT_LE(Plank::mesh(halves[1]).bounds().max().y, 0.2f + 1e-5f);
  EXPECT_FALSE(p.plank->activeSelf());
  EXPECT_EQ(p.completed, 1);
  EXPECT_EQ(halves[0]->getComponent<Slice>(), nullptr) << "reslicing is off";
}

TEST(SliceComponent, APlaneThatMissesReplacesTheObjectByOneWholeCopy) {
  Plank p;
  p.slice->ComputeSlice({0, 1, 0}, {0, 10, 0});
  const auto halves = p.halves();
  ASSERT_EQ(halves.size(), 1u);
  EXPECT_EQ(halves[0]->name, "Fragment0");
  // The whole vertex list is compared, order included, so a miss must leave the geometry
  // untouched.
  EXPECT_EQ(Plank::mesh(halves[0]).positions(), Plank::mesh(p.plank).positions());
  EXPECT_EQ(p.completed, 1);
}

TEST(SliceComponent, TheNormalIsTurnedWithoutScaleAndTheOriginWithIt) {
  Plank p;
  // Uneven scale is what separates a correctly turned normal from a scaled one; with equal scale
  // on each axis both would describe the same plane.
  p.plank->transform().setLocalScale({4, 1, 1});
  const Vec3 normal(1, 1, 0), origin(1, 2, 0);
  p.slice->ComputeSlice(normal, origin);
  const Vec3 localOrigin(0.25f, 0, 0);  // (1 - 0) / 4 along x
  auto side = [&](Vec3 n, Vec3 o, Vec3 q) { return Vec3::dot(q - o, n); };
  const auto halves = p.halves();
  ASSERT_EQ(halves.size(), 2u);
  // For example, (0.5, -0.25, 0) lies on the true plane, but the scaled normal gives 0.25 * 0.25 -
  // 0.25 = -0.1875. At least one such vertex must exist, or the test could not tell the planes
  // apart.
  bool wrongPlaneDisagrees = false;
  for (Vec3 q : Plank::mesh(halves[0]).positions()) {
    EXPECT_GE(side(normal, localOrigin, q), -1e-5f);
    // With the scale applied to the normal as well, the plane would be another one.
    if (side(Vec3(0.25f, 1, 0), localOrigin, q) < -1e-3f) wrongPlaneDisagrees = true;
  }
  EXPECT_TRUE(wrongPlaneDisagrees);
}

TEST(SliceComponent, ReslicingGenerationsShareOneRoot) {
  Plank p;
  p.slice->sliceOptions->enableReslicing = true;
  // With a limit of 1 the first halves, at count 1, can still be cut, but their pieces get no
  // Slice.
  p.slice->sliceOptions->maxResliceCount = 1;
  p.slice->ComputeSlice({0, 1, 0}, {0, 2, 0});
  auto first = p.halves();
  ASSERT_EQ(first.size(), 2u);
  Slice* s1 = first[0]->getComponent<Slice>();
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->currentSliceCount(), 1);
  EXPECT_EQ(s1->sliceOptions, p.slice->sliceOptions);
  EXPECT_EQ(s1->fragmentRoot(), p.root());
  s1->ComputeSlice({1, 0, 0}, first[0]->transform().position());
  auto all = p.halves();
  // The half that was cut stays under the root, so 2 + 2 pieces remain and index 2 starts the new
  // pair.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->name, "Fragment0") << "names restart for each cut";
  EXPECT_EQ(all[2]->getComponent<Slice>(), nullptr) << "the second generation cannot be cut";
  EXPECT_EQ(p.completed, 2) << "completion after every cut";
}

TEST(SliceComponent, ASecondCallCutsTheDeactivatedObjectAgain) {
  Plank p;
  p.slice->ComputeSlice({0, 1, 0}, {0, 2, 0});
  // The first call has already deactivated the plank, yet its mesh is cut afresh, this time across
  // x.
  p.slice->ComputeSlice({1, 0, 0}, {0, 2, 0});
  EXPECT_EQ(FractureWorld::childNames(*p.root()),
            (std::vector<std::string>{"Fragment0", "Fragment1", "Fragment0", "Fragment1"}))
      << "a second pair under the same root, names restarting at 0";
  EXPECT_EQ(p.completed, 2);
  EXPECT_TRUE(p.slice->isSliced());
  EXPECT_FALSE(p.plank->activeSelf());
}

}  // namespace
}  // namespace fracture
