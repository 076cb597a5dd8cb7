// The fragmenter: names and numbering in queue order, empty pieces, sub-meshes and materials,
// masses, floating pieces, placement, single cuts and the frame-spread fracture.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fracture/components/fragment_setup.h"
#include "fracture/fragment/fragment_data.h"
#include "fracture/fragment/mesh_slicer.h"
#include "fracture/scene/fracture_cutter.h"
#include "fracture/scene/fragment_naming.h"
#include "fracture/scene/fragmenter.h"
#include "fracture_scene.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/mesh_collider.h"

namespace fracture {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::FractureWorld;

// The queue of pieces computed independently: a plain list with a read position, the normal
// drawn x, y, z from a random source with the same seed, each piece cut through its box centre.
std::vector<FragmentData> referencePieces(const platform::Mesh& mesh, const FractureOptions& options, uint32_t seed) {
  // Matches the fragmenter only if the draws agree in number and order, so an axis that is off
  // must draw nothing here as well.
  platform::Random random(seed);
  std::vector<FragmentData> list;
  list.emplace_back(mesh);
  size_t head = 0;
  // Each cut uses up one piece and adds two, a net gain of one. For a count of 4, three cuts leave
  // seven entries with three already read, so four remain. A count of 1 or less cuts nothing.
  while (static_cast<int>(list.size() - head) < options.fragmentCount) {
    FragmentData piece = list[head++];
    piece.CalculateBounds();
    Vec3 n;
    if (options.xAxis) n.x = random.range(-1.0f, 1.0f);
    if (options.yAxis) n.y = random.range(-1.0f, 1.0f);
    if (options.zAxis) n.z = random.range(-1.0f, 1.0f);
    FragmentData top(0, 0), bottom(0, 0);
    MeshSlicer::Slice(piece, n, piece.Bounds.center, options.textureScale, options.textureOffset, top, bottom);
    // Top goes in before bottom. This order settles which piece is cut next and which number each
    // fragment gets.
    list.push_back(std::move(top));
    list.push_back(std::move(bottom));
  }
  // Entries before the read position have been cut up already, so only the unread rest is the
  // result.
  return std::vector<FragmentData>(list.begin() + static_cast<long>(head), list.end());
}

// 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
bool isGuidText(const std::string& text) {
  // 32 digits and four dashes make 36 characters. The dashes fall at 8, 13, 18 and 23, each
  // position counting the dashes before it.
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::vector<Vec3> positionsOf(const platform::Mesh& mesh) { return mesh.positions(); }

// The object must have a filter with a mesh, as neither is checked. Reading the shared mesh leaves
// it in place, so its address can be compared with the collider's.
const platform::Mesh& meshOfObject(const SceneObject& o) {
  return *o.getComponent<platform::MeshFilter>()->sharedMesh();
}

// Sets up what Fragmenter needs without a Fracture component: a source, a parent for the pieces
// and a template that they are copied from. The template is built from the source, so the source
// has to come first.
struct FragmentBench {
  FractureWorld w;
  SceneObject* source = nullptr;
  SceneObject* root = nullptr;
  SceneObject* templ = nullptr;

  explicit FragmentBench(platform::MeshPtr mesh, float mass = 1.0f, uint32_t seed = 99) : w(seed) {
    source = &w.makeSource("Crate", mesh, mass);
    root = &w.world.createObject("CrateFragments");
    templ = makeFragmentTemplate(*source, "Fragment", FractureWorld::material("Inside"), TemplateBody::CopyMotion);
  }
};

class FractureCount : public ::testing::TestWithParam<int> {};

TEST_P(FractureCount, ObjectsAreNumberedInQueueOrderOldestFirst) {
  const int count = GetParam();
  const uint32_t seed = 4242;
  FragmentBench s(platform::makeBoxMesh({2, 1, 1}), 1.0f, seed);
  FractureOptions options;
  options.fragmentCount = count;
  // Computed with a random source of its own. The fragmenter draws from the world's, so the two
  // agree only if nothing draws from the world between the bench's construction and the fracture.
  const auto expected = referencePieces(meshOfObject(*s.source), options, seed);
  const int made = Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, "");

  std::vector<const FragmentData*> nonEmpty;
  // Empty pieces get no object and use up no number, so they are dropped here before the k-th
  // piece is matched with the k-th child.
  for (const auto& piece : expected)
    if (piece.triangleCount() > 0) nonEmpty.push_back(&piece);
  ASSERT_EQ(made, static_cast<int>(nonEmpty.size()));
  const auto children = FractureWorld::children(*s.root);
  ASSERT_EQ(children.size(), nonEmpty.size());
  for (size_t k = 0; k < children.size(); ++k) {
    EXPECT_EQ(children[k]->name, fragmentObjectName(static_cast<int>(k)));
    EXPECT_EQ(positionsOf(meshOfObject(*children[k])), positionsOf(*nonEmpty[k]->ToMesh())) << "fragment " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, FractureCount, ::testing::Values(2, 3, 5, 8, 15));

// Goes through all eight combinations of axes. For mask 5, x and z are on: the first draw goes to
// x, the second to z, and y stays 0.
TEST(FractureCutter, NormalDrawsOnlyTheAxesSwitchedOnInTheOrderXYZ) {
  for (int mask = 0; mask < 8; ++mask) {
    FractureOptions options;
    options.xAxis = mask & 1;
    options.yAxis = mask & 2;
    options.zAxis = mask & 4;
    platform::Random random(31), replay(31);
    const Vec3 n = FractureCutter::randomNormal(options, random);
    // One statement per axis fixes the order of the draws. As arguments of a single constructor
    // call they could be evaluated in any order.
    const float x = options.xAxis ? replay.range(-1.0f, 1.0f) : 0.0f;
    const float y = options.yAxis ? replay.range(-1.0f, 1.0f) : 0.0f;
    const float z = options.zAxis ? replay.range(-1.0f, 1.0f) : 0.0f;
    EXPECT_EQ(n, Vec3(x, y, z)) << "axes " << mask;
    // Equal next values show that both sources have advanced equally far, which the normal alone
    // would not reveal if an unused draw had been made.
    EXPECT_EQ(random.nextBits(), replay.nextBits()) << "axes " << mask << ": one draw per axis switched on";
  }
}

// A count above the limit (the largest int included) is logged and fractures into the limit's
// number of pieces, the same pieces as asking for the limit itself; it neither hangs nor runs
// out of memory.
TEST(FractureCutter, ACountAboveTheLimitIsCappedWithAWarning) {
  const platform::MeshPtr mesh = platform::makeBoxMesh({1, 1, 1});
  auto pieces = [&](int32_t count) {
    FractureOptions options;
    options.fragmentCount = count;
    FractureCutter cutter(*mesh, options);
    // Seeded afresh on each call, so two runs can differ only through the requested count.
    platform::Random random(7);
    while (cutter.needsCut()) {
      // cutNext leaves its halves pending, and they join the queue only with appendPending. Both
      // calls are needed in each round before needsCut is asked again.
      cutter.cutNext(random);
      cutter.appendPending();
    }
    std::vector<int> triangles;
    // The triangle count of each piece, in order, serves as a cheap fingerprint of the whole
    // result; empty pieces are included as 0.
    for (FragmentData& piece : cutter.pieces()) triangles.push_back(piece.triangleCount());
    return triangles;
  };
  platform::LogCapture log;
  const std::vector<int> capped = pieces(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(log.count(platform::log::Level::Warning, "above the limit of 4096"), 1u);
  EXPECT_EQ(capped.size(), static_cast<size_t>(FractureOptions::kMaxFragmentCount));
  // This second run asks for the limit itself and must add no warning, so the count checked next
  // stays at 1.
  EXPECT_EQ(capped, pieces(FractureOptions::kMaxFragmentCount));
  EXPECT_EQ(log.count(platform::log::Level::Warning, "above the limit"), 1u) << "the limit itself is no fault";
}

TEST(Fragmenter, CountOfOneOrLessMakesOneObjectWithTheWholeMesh) {
  for (int count : {1, 0, -3}) {
    FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
    FractureOptions options;
    options.fragmentCount = count;
    EXPECT_EQ(Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, ""), 1);
    ASSERT_EQ(FractureWorld::childNames(*s.root), std::vector<std::string>{"Fragment0"}) << count;
    const platform::Mesh& m = meshOfObject(*FractureWorld::children(*s.root)[0]);
    EXPECT_EQ(m.positions(), meshOfObject(*s.source).positions());
    // The second sub-mesh exists even when no cut was made, so each fragment has the same two
    // slots for materials.
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_TRUE(m.subMeshIndices(1).empty()) << "a single sub-mesh source has no cut faces";
  }
}

// With no axis on, the normal is a zero vector and cannot divide anything. The five cuts still
// run, each leaving one side empty, and only the piece with the whole mesh becomes an object.
TEST(Fragmenter, AllAxesOffPutsTheWholeMeshIntoOneObject) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  FractureOptions options;
  options.fragmentCount = 6;
  options.xAxis = options.yAxis = options.zAxis = false;
  EXPECT_EQ(Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, ""), 1);
  EXPECT_EQ(FractureWorld::childNames(*s.root), std::vector<std::string>{"Fragment0"});
}

TEST(Fragmenter, FragmentsHaveTwoSubMeshesWithTheInsideMaterialSecond) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  FractureOptions options;
  options.fragmentCount = 4;
  Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, "");
  const auto children = FractureWorld::children(*s.root);
  ASSERT_EQ(children.size(), 4u);
  for (SceneObject* c : children) {
    const platform::Mesh& m = meshOfObject(*c);
    EXPECT_EQ(m.subMeshCount(), 2);
    // Each of the four pieces has been through at least one cut, so none may lack inside faces.
    EXPECT_FALSE(m.subMeshIndices(1).empty()) << c->name << " has cut faces";
    const auto& materials = c->getComponent<platform::MeshRenderer>()->materials;
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].name, "Surface");
    EXPECT_EQ(materials[1].name, "Inside");
    const auto* collider = c->getComponent<platform::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->convex());
    // The collider must hold the very mesh that is drawn, not an equal copy.
    EXPECT_EQ(collider->sharedMesh().get(), &m);
  }
}

TEST(Fragmenter, MassIsBoxVolumeOverTheSourceDensity) {
  FragmentBench s(platform::makeBoxMesh({2, 1, 1}), 4.0f);
  FractureOptions options;
  options.fragmentCount = 6;
  Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, "");
  // Density here is volume over mass, so mass is volume divided by it: a piece with box volume 0.3
  // weighs 0.6. Bounding boxes of slanted pieces overlap, so the masses may add up to more than
  // the source's 4.
  const float density = 2.0f / 4.0f;  // source box volume over source mass
  for (SceneObject* c : FractureWorld::children(*s.root)) {
    const float volume = boxVolume(meshOfObject(*c).bounds());
    EXPECT_FLOAT_EQ(c->getComponent<platform::RigidBody>()->mass(), volume / density) << c->name;
  }
}

TEST(Fragmenter, FlatSourceGivesEveryFragmentTheMinimumMass) {
  // A flat square: zero box volume, so the density is zero and every quotient undefined.
  auto flat = std::make_shared<platform::Mesh>();
  flat->setVertices({{{-1, 0, -1}, {0, 1, 0}, {0, 0}},
                     {{-1, 0, 1}, {0, 1, 0}, {0, 1}},
                     {{1, 0, 1}, {0, 1, 0}, {1, 1}},
                     {{1, 0, -1}, {0, 1, 0}, {1, 0}}});
  flat->setSubMeshes({{0, 1, 2, 0, 2, 3}});
  FragmentBench s(flat, 3.0f);
  FractureOptions options;
  options.fragmentCount = 3;
  // Keeps the normal horizontal, so the planes stand upright and really divide the flat square.
  options.yAxis = false;
  const int made = Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, "");
  // Without at least one fragment the loop below would pass without checking anything.
  ASSERT_GT(made, 0);
  for (SceneObject* c : FractureWorld::children(*s.root))
    EXPECT_EQ(c->getComponent<platform::RigidBody>()->mass(), kMinimumFragmentMass) << c->name;
}

TEST(Fragmenter, FloatingDetectionMakesOneObjectPerDisconnectedPart) {
  FragmentBench s(testing::twoBoxesMesh({1, 1, 1}, 0.5f), 5.0f);
  FractureOptions options;
  // No cut is made, so the two objects can come only from separating the unconnected boxes.
  options.fragmentCount = 1;
  options.detectFloatingFragments = true;
  EXPECT_EQ(Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, ""), 2);
  EXPECT_EQ(FractureWorld::childNames(*s.root), (std::vector<std::string>{"Fragment0", "Fragment1"}));
  // The source's box is 2.5 wide including the gap, and 2.5 over 5 gives 0.5. Each unit box then
  // weighs 2, together 4 rather than 5, because the gap counts towards the source volume.
  const float density = 2.5f / 5.0f;
  for (SceneObject* c : FractureWorld::children(*s.root)) {
    EXPECT_EQ(meshOfObject(*c).vertexCount(), 24);
    EXPECT_FLOAT_EQ(c->getComponent<platform::RigidBody>()->mass(), 1.0f / density) << "each part weighs its own box";
  }
}

TEST(Fragmenter, CopiesSitAtTheParentOriginWithTheSourceScaleAndGuidNamedMeshes) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  s.source->transform().setLocalScale({2, 3, 4});
  s.root->transform().setPosition({5, 6, 7});
  FractureOptions options;
  options.fragmentCount = 3;
  Fragmenter::Fracture(*s.source, options, *s.templ, s.root->transform(), false, "");
  for (SceneObject* c : FractureWorld::children(*s.root)) {
    // Only the scale comes from the source. Position and rotation are those of the parent, so
    // whoever creates the root has to place it where the pieces should appear.
    EXPECT_EQ(c->transform().localPosition(), Vec3::zero());
    EXPECT_EQ(c->transform().localRotation(), platform::Quat::identity());
    EXPECT_EQ(c->transform().localScale(), Vec3(2, 3, 4));
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(isGuidText(meshOfObject(*c).name)) << meshOfObject(*c).name;
  }
}

TEST(FragmenterSlice, TopHalfIsNamedFirst) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  SliceOptions options;
  // The plane lies at y = 0.1 with its normal upwards, and the top half is the side the normal
  // points to.
  EXPECT_EQ(Fragmenter::Slice(*s.source, {0, 1, 0}, {0, 0.1f, 0}, options, *s.templ, s.root->transform()), 2);
  const auto children = FractureWorld::children(*s.root);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->name, "Fragment0");
  EXPECT_EQ(children[1]->name, "Fragment1");
  EXPECT_GE(meshOfObject(*children[0]).bounds().min().y, 0.1f - 1e-5f) << "top half first";
  EXPECT_LE(meshOfObject(*children[1]).bounds().max().y, 0.1f + 1e-5f);
}

TEST(FragmenterSlice, AnEmptyTopHalfLeavesTheBottomHalfNumberedZero) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  SliceOptions options;
  // The plane passes above the box, so the top side is empty. It takes no number, and the bottom
  // half keeps the source's vertices unchanged.
  EXPECT_EQ(Fragmenter::Slice(*s.source, {0, 1, 0}, {0, 5, 0}, options, *s.templ, s.root->transform()), 1);
  ASSERT_EQ(FractureWorld::childNames(*s.root), std::vector<std::string>{"Fragment0"});
  EXPECT_EQ(meshOfObject(*FractureWorld::children(*s.root)[0]).positions(), meshOfObject(*s.source).positions());
}

TEST(FractureRoutineSteps, OneCutPerStepThenAllObjectsTogether) {
  const uint32_t seed = 77;
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}), 1.0f, seed);
  FractureOptions options;
  options.fragmentCount = 4;
  int completions = 0, reported = -1;
  auto routine = Fragmenter::FractureAsync(*s.source, options, *s.templ, s.root->transform(), [&](int made) {
    ++completions;
    reported = made;
  });
  // Four pieces take three cutting steps, each returning true. The fourth call returns false,
  // having created all the objects and reported completion.
  for (int step = 1; step <= 3; ++step) {
    EXPECT_TRUE(routine->MoveNext()) << "step " << step << " cuts and waits";
    EXPECT_EQ(routine->cutsMade(), step);
    EXPECT_EQ(s.root->transform().childCount(), 0) << "no object before the last step";
    EXPECT_EQ(completions, 0);
  }
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(reported, 4);
  EXPECT_EQ(FractureWorld::childNames(*s.root),
            (std::vector<std::string>{"Fragment0", "Fragment1", "Fragment2", "Fragment3"}));
  // A further call after the end must not create the objects or report completion a second time.
  EXPECT_FALSE(routine->MoveNext()) << "an ended routine stays ended";
  EXPECT_EQ(completions, 1);

  // The same pieces as the fracture within one call.
  const auto expected = referencePieces(meshOfObject(*s.source), options, seed);
  const auto children = FractureWorld::children(*s.root);
  // Indexes the expected list without skipping empty pieces. That holds here because all four
  // pieces became objects, as the reported count of 4 shows.
  for (size_t k = 0; k < children.size(); ++k)
    EXPECT_EQ(positionsOf(meshOfObject(*children[k])), positionsOf(*expected[k].ToMesh()));
}

TEST(FractureRoutineSteps, NoCutNeededFinishesInTheFirstStep) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  FractureOptions options;
  options.fragmentCount = 1;
  int completions = 0;
  auto routine = Fragmenter::FractureAsync(*s.source, options, *s.templ, s.root->transform(), [&](int) { ++completions; });
  // The first call already creates the object and ends, so a caller that only looks at the return
  // value never sees a waiting step.
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(s.root->transform().childCount(), 1);
}

TEST(FractureRoutineSteps, ADestroyedTemplateEndsTheRoutineWithoutObjects) {
  FragmentBench s(platform::makeBoxMesh({1, 1, 1}));
  FractureOptions options;
  options.fragmentCount = 3;
  int reported = -1;
  auto routine = Fragmenter::FractureAsync(*s.source, options, *s.templ, s.root->transform(), [&](int made) { reported = made; });
  EXPECT_TRUE(routine->MoveNext());
  // Removed at once, so the template is already gone when the next step runs. Three pieces would
  // need a second cut, but the routine ends there and still reports, with 0, so its caller learns
  // that nothing was made.
  s.w.world.destroyImmediate(*s.templ);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(s.root->transform().childCount(), 0);
}

}  // namespace
}  // namespace fracture
