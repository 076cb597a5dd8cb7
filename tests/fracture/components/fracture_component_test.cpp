// The fracture component: trigger hooks, frame-spread timing frame by frame, refracture
// generations, fracture once, objects without triangles or parts, the settings check, the mesh
// listing.
#include <gtest/gtest.h>

#include <vector>

#include "fracture/components/fracture.h"
#include "fracture/components/fragment_setup.h"
#include "fracture_scene.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"

namespace fracture {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::FractureWorld;

// Bundles a world, one box with a Fracture component, and records of what its two callbacks
// reported. The listeners capture this, so a Crate must stay where it was built: a copied or moved
// one would leave them counting into the old object.
struct Crate {
  FractureWorld w;
  SceneObject* crate;
  Fracture* fracture;
  int completed = 0;
  int setOff = 0;
  platform::Collider* lastInstigator = nullptr;
  Vec3 lastPoint;
  SceneObject* lastObject = nullptr;

  explicit Crate(int fragmentCount = 4) {
    crate = &w.makeBox("Crate");
    // Away from the origin on purpose: an event that reports the object's own position can then be
    // told from one that reports a zero vector.
    crate->transform().setPosition({1, 2, 3});
    fracture = &crate->addComponent<Fracture>();
    fracture->fractureOptions->fragmentCount = fragmentCount;
    fracture->callbackOptions->onCompleted.addListener([this] { ++completed; });
    fracture->callbackOptions->onFracture.addListener([this](platform::Collider* c, SceneObject* o, Vec3 p) {
      ++setOff;
      lastInstigator = c;
      lastPoint = p;
      lastObject = o;
    });
  }
  // Looked up by name on each call, so it stays null until a fracture has made the root.
  // fragments() turns that null into 0, which means a count of 0 fits both a missing root and an
  // empty one.
  SceneObject* root() { return w.findAny("CrateFragments"); }
  int fragments() { return root() ? root()->transform().childCount() : 0; }
  // Advances exactly one frame. The timing tests count these calls, not seconds.
  void frame() { w.world.runFrame(1.0f / 60.0f); }
};

// A contact with a ball of the given tag: one point, the impulse given.
struct Ball {
  SceneObject* object;
  platform::SphereCollider* collider;
  Ball(FractureWorld& w, const std::string& tag) {
    object = &w.world.createObject("Ball");
    object->tag = tag;
    collider = &object->addComponent<platform::SphereCollider>();
  }
  // Built by hand and passed straight to onCollisionEnter, so no physics step is involved. With
  // withPoint false the contact list stays empty while collider, object and impulse are still
  // filled in.
  platform::Collision contact(Vec3 impulse, bool withPoint = true) const {
    platform::Collision c;
    c.collider = collider;
    c.object = object;
    c.impulse = impulse;
    if (withPoint) {
      platform::ContactPoint p;
      p.point = {1, 2.5f, 3};
      p.otherCollider = collider;
      c.contacts.push_back(p);
    }
    return c;
  }
};

TEST(FractureComponent, DefaultOptionsNeverFractureOnContactButCauseFractureDoes) {
  Crate c;
  Ball ball(c.w, "Player");
  // Even an impulse of 100 does nothing under the default options, and the start callback stays
  // silent too, not just the fragment count.
  c.fracture->onCollisionEnter(ball.contact({0, 100, 0}));
  EXPECT_EQ(c.fragments(), 0);
  EXPECT_EQ(c.setOff, 0);
  // An explicit call skips the trigger conditions. No frame is run before the checks, so with the
  // default options the cuts, the objects and the completion all happen inside this call.
  c.fracture->CauseFracture();
  EXPECT_EQ(c.fragments(), 4);
  EXPECT_EQ(c.setOff, 1);
  EXPECT_EQ(c.lastInstigator, nullptr);
  EXPECT_EQ(c.lastPoint, Vec3(1, 2, 3)) << "its own world position";
  EXPECT_EQ(c.lastObject, c.crate);
  // The source is switched off rather than destroyed, which is why its pointer can still be read
  // here.
  EXPECT_FALSE(c.crate->activeSelf());
  EXPECT_EQ(c.completed, 1);
}

// Three contacts must be refused, each for one reason: a wrong tag, a force equal to the minimum,
// and a missing contact point. Each of them meets the other two conditions, so a failure points at
// one rule.
TEST(FractureComponent, AQualifyingContactPassesItsColliderAndPoint) {
  Crate c;
  c.fracture->triggerOptions->filterCollisionsByTag = true;
  c.fracture->triggerOptions->triggerAllowedTags = {"Player"};
  c.fracture->triggerOptions->minimumCollisionForce = 10;
  Ball enemy(c.w, "Enemy"), player(c.w, "Player");
  c.fracture->onCollisionEnter(enemy.contact({0, 1, 0}));
  c.fracture->onCollisionEnter(player.contact({0, 0.2f, 0}));  // force 10: not above the minimum
  c.fracture->onCollisionEnter(player.contact({0, 5, 0}, false));
  EXPECT_EQ(c.setOff, 0);
  // An impulse of 0.2 counts as force 10 above, a factor of 50, so 0.3 gives 15 and passes the
  // minimum of 10. A setOff of 1 afterwards also shows that none of the earlier contacts was
  // merely delayed.
  c.fracture->onCollisionEnter(player.contact({0, 0.3f, 0}));
  EXPECT_EQ(c.setOff, 1);
  EXPECT_EQ(c.lastInstigator, player.collider);
  EXPECT_EQ(c.lastPoint, Vec3(1, 2.5f, 3));
  EXPECT_EQ(c.fragments(), 4);
}

TEST(FractureComponent, TriggerEntryPassesTheEnteringColliderAndItsOwnPosition) {
  Crate c;
  c.fracture->triggerOptions->triggerType = TriggerType::Trigger;
  c.fracture->triggerOptions->filterCollisionsByTag = true;
  c.fracture->triggerOptions->triggerAllowedTags = {"Player"};
  Ball player(c.w, "Player");
  // A trigger event carries a collider but no contact point, so the position reported is the
  // crate's own.
  c.fracture->onTriggerEnter(*player.collider);
  EXPECT_EQ(c.lastInstigator, player.collider);
  EXPECT_EQ(c.lastPoint, Vec3(1, 2, 3));
  EXPECT_EQ(c.fragments(), 4);
}

TEST(FractureComponent, KeyFracturesInTheFrameItGoesDownOnly) {
  Crate c;
  c.fracture->triggerOptions->triggerType = TriggerType::Keyboard;
  c.fracture->triggerOptions->triggerKey = platform::Key::F;
  auto& input = c.w.world.service<platform::InputService>();
  // A frame without the key shows that choosing the keyboard trigger does not set anything off by
  // itself.
  c.frame();
  EXPECT_EQ(c.fragments(), 0);
  input.press(platform::Key::F);
  c.frame();
  EXPECT_EQ(c.fragments(), 4);
  EXPECT_FALSE(c.crate->activeSelf());
  // The key stays down through two more frames. Neither may add a second set of fragments or
  // another start event.
  c.frame();
  c.frame();  // held
  EXPECT_EQ(c.fragments(), 4);
  EXPECT_EQ(c.setOff, 1);
}

// Frame by frame: pressed in frame F, N - 1 cuts in frames F .. F + N - 2, the objects and the
// completion in frame F + N - 1.
class AsyncTiming : public ::testing::TestWithParam<int> {};

// For n = 4 the loop covers three cutting frames, in which the crate is still whole and visible,
// and the fourth frame swaps it for its fragments. Nothing may appear early, because a
// half-finished set would overlap the crate.
TEST_P(AsyncTiming, OneCutAFrameThenEverythingInTheFrameAfterTheLastCut) {
  const int n = GetParam();
  Crate c(n);
  c.fracture->fractureOptions->asynchronous = true;
  c.fracture->triggerOptions->triggerType = TriggerType::Keyboard;
  c.fracture->triggerOptions->triggerKey = platform::Key::F;
  // An idle frame before the key press. Frame F is the first one after the press, so this one is
  // not counted.
  c.frame();
  c.w.world.service<platform::InputService>().press(platform::Key::F);
  for (int k = 0; k < n - 1; ++k) {
    c.frame();
    EXPECT_TRUE(c.crate->activeSelf()) << "frame F+" << k;
    EXPECT_TRUE(c.fracture->isFracturing());
    EXPECT_EQ(c.fragments(), 0) << "frame F+" << k;
    EXPECT_EQ(c.completed, 0);
  }
  c.frame();
  EXPECT_FALSE(c.crate->activeSelf()) << "gone in frame F+" << n - 1;
  EXPECT_EQ(c.fragments(), n);
  EXPECT_EQ(c.completed, 1);
  EXPECT_TRUE(c.fracture->isFractured());
  EXPECT_EQ(c.setOff, 1);
}

// The smallest count, 2, has a single cutting frame before the objects appear; 10 has nine.
INSTANTIATE_TEST_SUITE_P(Counts, AsyncTiming, ::testing::Values(2, 4, 10));

TEST(FractureComponent, ASecondEventWhileFracturingMakesNoSecondSet) {
  Crate c(5);
  c.fracture->fractureOptions->asynchronous = true;
  c.fracture->CauseFracture();
  c.frame();
  // Arrives between cuts and must be dropped, neither restarting the running fracture nor queueing
  // another. Eight further frames are more than a second set of five would need, so one would show
  // up in the counts.
  c.fracture->CauseFracture();
  for (int k = 0; k < 8; ++k) c.frame();
  EXPECT_EQ(c.fragments(), 5);
  EXPECT_EQ(c.completed, 1);
  EXPECT_EQ(c.setOff, 1);
}

TEST(FractureComponent, DestroyedWhileFracturingLeavesNothingBehind) {
  Crate c(6);
  c.fracture->fractureOptions->asynchronous = true;
  c.fracture->CauseFracture();
  c.frame();
  // Six pieces need five cuts, so the work is still under way here. The eight frames after it
  // would be enough to finish, and afterwards only the counter and a lookup by name are used, not
  // the pointers to the destroyed crate.
  c.w.world.destroy(*c.crate);
  for (int k = 0; k < 8; ++k) c.frame();
  EXPECT_EQ(c.fragments(), 0);
  EXPECT_EQ(c.completed, 0);
}

// The frame-spread fracture is a routine of its component: disabling the component does not
// stop it, deactivating the object stops it for good (no resuming on reactivation).
TEST(FractureComponent, AFrameSpreadFractureRunsOnWhileTheComponentIsDisabled) {
  Crate c(4);
  c.fracture->fractureOptions->asynchronous = true;
  c.fracture->CauseFracture();
  c.fracture->setEnabled(false);
  // Three frames are enough for four pieces because CauseFracture itself makes the first cut. Two
  // frames make the other two cuts and the third creates the objects.
  for (int k = 0; k < 3; ++k) c.frame();
  EXPECT_EQ(c.fragments(), 4) << "on the routine's schedule";
  EXPECT_EQ(c.completed, 1);
  EXPECT_TRUE(c.fracture->isFractured());
}

TEST(FractureComponent, AFrameSpreadFractureStopsForGoodWhenItsObjectGoesInactive) {
  Crate c(6);
  c.fracture->fractureOptions->asynchronous = true;
  c.fracture->CauseFracture();
  c.frame();
  // Unlike disabling the component, this ends the routine. One inactive frame is enough, and the
  // ten frames after reactivation would cover the remaining steps if it could resume.
  c.crate->setActive(false);
  c.frame();
  c.crate->setActive(true);
  for (int k = 0; k < 10; ++k) c.frame();
  EXPECT_EQ(c.fragments(), 0) << "not resumed on reactivation";
  EXPECT_EQ(c.completed, 0);
  // The running state has to be cleared along with the routine, or the later event would be
  // ignored like any second event during a fracture.
  EXPECT_FALSE(c.fracture->isFracturing());
  EXPECT_TRUE(c.crate->activeSelf());
  // Intact again: a later event fractures it afresh.
  c.fracture->CauseFracture();
  // One cut is made in the call, four more in frames and the objects in the fifth frame, so six
  // frames leave one to spare.
  for (int k = 0; k < 6; ++k) c.frame();
  EXPECT_EQ(c.fragments(), 6);
  EXPECT_EQ(c.completed, 1);
}

TEST(FractureComponent, AFracturedObjectDoesNotFractureAgain) {
  Crate c;
  c.fracture->CauseFracture();
  // The second call is ignored as a whole: it neither creates pieces nor reports a start or a
  // completion.
  c.fracture->CauseFracture();
  EXPECT_EQ(c.fragments(), 4);
  EXPECT_EQ(c.completed, 1);
  EXPECT_EQ(c.setOff, 1);
}

// Breaks one piece from each generation and follows the child list of the single root: 3, then 6,
// then 9. The list only grows because a fragment that breaks stays in it, so indices 0 to 2 are
// the first generation, 3 to 5 the second and 6 to 8 the third.
TEST(FractureComponent, RefractureGenerationsShareOneRoot) {
  for (bool invokeCallbacks : {false, true}) {
    Crate c(3);
    c.fracture->refractureOptions->enableRefracturing = true;
    c.fracture->refractureOptions->maxRefractureCount = 2;
    c.fracture->refractureOptions->invokeCallbacks = invokeCallbacks;
    c.fracture->CauseFracture();
    SceneObject* root = c.root();
    ASSERT_NE(root, nullptr);
    auto generation1 = FractureWorld::children(*root);
    ASSERT_EQ(generation1.size(), 3u);
    Fracture* f1 = generation1[0]->getComponent<Fracture>();
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->currentRefractureCount, 1);
    // These compare pointers, not contents. Because the records are shared, a change to the
    // crate's options reaches its fragments, and listeners added on the crate also hear them.
    EXPECT_EQ(f1->fractureOptions, c.fracture->fractureOptions) << "the same records";
    EXPECT_EQ(f1->callbackOptions, c.fracture->callbackOptions);
    EXPECT_EQ(f1->fragmentRoot(), root);

    f1->CauseFracture();
    auto after2 = FractureWorld::children(*root);
    ASSERT_EQ(after2.size(), 6u) << "the fragment's fragments go under the same root";
    EXPECT_EQ(after2[3]->name, "Fragment0") << "names restart for each fracture";
    Fracture* f2 = after2[3]->getComponent<Fracture>();
    ASSERT_NE(f2, nullptr);
    // The count has reached maxRefractureCount, yet this piece may still break. It is the pieces
    // it leaves that get no Fracture component.
    EXPECT_EQ(f2->currentRefractureCount, 2);

    f2->CauseFracture();
    auto after3 = FractureWorld::children(*root);
    ASSERT_EQ(after3.size(), 9u);
    EXPECT_EQ(after3[6]->getComponent<Fracture>(), nullptr) << "the third generation cannot break";
    EXPECT_EQ(c.setOff, 3) << "onFracture for every generation";
    EXPECT_EQ(c.lastObject, after2[3]);
    // The crate's own completion is reported either way. The flag decides only whether the two
    // refractures report as well, hence 3 or 1, while onFracture does not depend on it.
    EXPECT_EQ(c.completed, invokeCallbacks ? 3 : 1);
  }
}

// Generation 0 reports completion and positive ones do so when invokeCallbacks is set. A count of
// -1 falls under neither case, so the fracture goes through without a completion event even though
// the flag is on.
TEST(FractureComponent, ANegativeGenerationReportsNoCompletion) {
  Crate c;
  c.fracture->currentRefractureCount = -1;
  c.fracture->refractureOptions->invokeCallbacks = true;
  c.fracture->CauseFracture();
  EXPECT_TRUE(c.fracture->isFractured());
  EXPECT_EQ(c.completed, 0);
}

TEST(FractureComponent, NoFragmentWithTrianglesKeepsTheObjectAndReportsNothing) {
  FractureWorld w;
  auto bare = std::make_shared<platform::Mesh>();
  // Vertices without any indices: the mesh has a real extent but no triangle, so every piece cut
  // from it is empty.
  bare->setVertices({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 1}, {}, {}}});
  SceneObject& o = w.makeSource("Dust", bare);
  auto& f = o.addComponent<Fracture>();
  int completed = 0;
  f.callbackOptions->onCompleted.addListener([&] { ++completed; });
  f.CauseFracture();
  // Hiding the source here would make it vanish with nothing in its place, so it stays active and
  // counts as not fractured.
  EXPECT_TRUE(o.activeSelf());
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(f.isFractured());
  SceneObject* root = w.findAny("DustFragments");
  // Accepts both outcomes for the root, absent or left without children.
  EXPECT_TRUE(root == nullptr || root->transform().childCount() == 0);
}

TEST(FractureComponent, MissingPartsAreALoggedErrorNotACrash) {
  FractureWorld w;
  platform::LogCapture log;
  SceneObject& noCollider = w.world.createObject("NoCollider");
  noCollider.addComponent<Fracture>();  // adds body, renderer and filter, but no collider and no mesh
  // Both the mesh and the collider are missing, but only the mesh is reported: the check stops at
  // its first failure. Supplying the mesh lets the next call reach the collider check, which is
  // why each message is expected exactly once.
  noCollider.getComponent<Fracture>()->CauseFracture();
  noCollider.getComponent<platform::MeshFilter>()->setSharedMesh(platform::makeBoxMesh({1, 1, 1}));
  noCollider.getComponent<Fracture>()->CauseFracture();
  EXPECT_EQ(log.count(platform::log::Level::Error, "needs a mesh filter holding a mesh"), 1u);
  EXPECT_EQ(log.count(platform::log::Level::Error, "needs a collider"), 1u);
  EXPECT_TRUE(noCollider.activeSelf());
}

// What matters is whether the parent's three scale components are equal, not whether they are 1:
// (2,2,2) passes quietly, while one differing axis gives a single warning.
TEST(FractureComponent, SettingsCheckWarnsAboutANonUniformParent) {
  struct Row {
    Vec3 parentScale;
    size_t warnings;
  };
  for (Row row : {Row{{1, 1, 1}, 0}, Row{{2, 2, 2}, 0}, Row{{1, 1, 2}, 1}, Row{{1, 2, 1}, 1}}) {
    FractureWorld w;
    SceneObject& parent = w.world.createObject("Shelf");
    parent.transform().setLocalScale(row.parentScale);
    SceneObject& o = w.makeSource("Crate", platform::makeBoxMesh({1, 1, 1}), 1.0f, &parent.transform());
    auto& f = o.addComponent<Fracture>();
    // Started after the scene is built, so messages from the setup cannot enter the count.
    platform::LogCapture log;
    f.onCheckSettings();
    EXPECT_EQ(log.count(platform::log::Level::Warning), row.warnings);
    if (row.warnings) {
      EXPECT_EQ(log.entries()[0].text, kParentScaleWarning);
      EXPECT_EQ(log.entries()[0].context, "Crate");
    }
  }
}

// Expects a heading, then five entries per vertex with an empty one last. The first normal is
// deliberately of length 2, which shows that the length is measured and the normal printed as
// stored.
TEST(FractureComponent, PrintMeshInfoListsEveryVertex) {
  FractureWorld w;
  auto tri = std::make_shared<platform::Mesh>();
  tri->setVertices({{{0, 0.5f, 0}, {0, 0, 2}, {0.25f, 1}}, {{1, 0, 0}, {0, 1, 0}, {1, 0}}});
  tri->setSubMeshes({{}});
  SceneObject& o = w.makeSource("Tri", tri);
  auto& f = o.addComponent<Fracture>();
  platform::LogCapture log;
  f.PrintMeshInfo();
  std::vector<std::string> lines;
  for (const auto& e : log.entries()) lines.push_back(e.text);
  const std::vector<std::string> expected = {
      "Positions",  "Vertex 0", "POS | X: 0 Y: 0.5 Z: 0", "NRM | X: 0 Y: 0 Z: 2 LEN: 2", "UV  | U: 0.25 V: 1", "",
      "Vertex 1", "POS | X: 1 Y: 0 Z: 0", "NRM | X: 0 Y: 1 Z: 0 LEN: 1", "UV  | U: 1 V: 0", ""};
  EXPECT_EQ(lines, expected);
  // Printing leaves the filter holding a different mesh object from the one it was given, so code
  // that compares mesh addresses must not expect them to match afterwards.
  EXPECT_NE(o.getComponent<platform::MeshFilter>()->sharedMesh().get(), tri.get()) << "a copy of its own";
}

}  // namespace
}  // namespace fracture

namespace fracture {
namespace {

TEST(FractureComponentData, OptionsComeFromSceneDataAndANullRecordKeepsTheDefaults) {
  testing::FractureWorld w;
  // Has to exist before the scene loads, because the error about the null record is logged during
  // loading.
  platform::LogCapture log;
  ASSERT_TRUE(w.world.loadSceneText(R"({ "objects": [ { "id": 1, "name": "Crate", "components": [
      { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
      { "type": "BoxCollider" },
      { "type": "Fracture", "fields": {
          "triggerOptions": null,
          "fractureOptions": { "fragmentCount": 7, "asynchronous": true, "insideMaterial": "Inside" },
          "refractureOptions": { "enableRefracturing": true, "maxRefractureCount": 3 } } } ] } ] })",
                                    "crate_scene"));
  auto* f = w.world.findComponent<Fracture>();
  ASSERT_NE(f, nullptr);
  // A null in the data must not become a null record: the component reads its options through
  // these pointers. The default record stays and one error is logged.
  ASSERT_NE(f->triggerOptions, nullptr);
  EXPECT_EQ(f->triggerOptions->triggerType, TriggerType::Collision);
  EXPECT_EQ(log.count(platform::log::Level::Error, "triggerOptions"), 1u);
  EXPECT_EQ(f->fractureOptions->fragmentCount, 7);
  EXPECT_TRUE(f->fractureOptions->asynchronous);
  EXPECT_EQ(f->fractureOptions->insideMaterial.name, "Inside");
  EXPECT_EQ(f->refractureOptions->maxRefractureCount, 3);
  EXPECT_NE(f->object().getComponent<platform::RigidBody>(), nullptr) << "added with the component";
  f->CauseFracture();
  // Seven pieces need six cuts and a finishing step. The first cut happens in the call, so six
  // frames would do and eight leave a margin.
  for (int k = 0; k < 8; ++k) w.world.runFrame(1.0f / 60.0f);
  EXPECT_TRUE(f->isFractured());
}

}  // namespace
}  // namespace fracture
