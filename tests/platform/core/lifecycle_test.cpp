/*
 * Runs a World one frame at a time and checks the order in which components, objects and services
 * are called. Components report through a list shared by the whole process, Recorder::events(),
 * and the services and movers further down through a second one, frameLog(). The usual pattern is
 * to set up, clear the list, run a frame and compare the whole list, so an extra, missing or
 * reordered call fails the test. Frames are mostly 0.02 long, which gives one fixed step each.
 * Later tests cover scaled time, component search and transform composition in the same world
 * fixture.
 */
#include <gtest/gtest.h>

#include "test_components.h"

namespace platform::testing {
namespace {

// Each test gets a fresh fixture and so a fresh world, but the event list is static and outlives
// it. SetUp therefore empties the list, or events of an earlier test would show up in the first
// comparison.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene files name their components by type, so the types must be known before a test loads a
    // scene. This runs before every test here and has to bear being repeated.
    registerTestComponents();
    Recorder::events().clear();
    world.setAssetsRoot(GAME_TEST_DATA_DIR);
  }
  std::vector<std::string>& events() { return Recorder::events(); }
  World world;
};

TEST_F(Lifecycle, SceneLoadCreatesEveryComponentThenStartsThemBeforeAnyUpdate) {
  ASSERT_TRUE(world.loadScene("lifecycle"));
  // Creation while loading; the inactive object and the disabled component get no enable.
  EXPECT_EQ(events(), (std::vector<std::string>{"A.create", "A.enable", "A1.create", "A1.enable", "B.create",
                                                "B.enable", "Off.create"}));
  events().clear();
  world.runFrame(0.02f);
  // Each stage finishes for all objects before the next begins: all starts, then all fixed steps,
  // then all updates. The object spawned in this frame gets neither a start nor an update yet.
  EXPECT_EQ(events(), (std::vector<std::string>{"A.start", "A1.start", "B.start", "A.fixed", "A1.fixed", "B.fixed",
                                                "A.update", "A1.update", "B.update",
                                                // made by B's spawner during the frame: created at once
                                                "Spawned.create", "Spawned.enable"}));
  events().clear();
  world.runFrame(0.02f);
  // The object made mid-frame starts in the next frame, before its first step.
  EXPECT_EQ(events(), (std::vector<std::string>{"Spawned.start", "A.fixed", "A1.fixed", "B.fixed", "Spawned.fixed",
                                                "A.update", "A1.update", "B.update", "Spawned.update"}));
}

TEST_F(Lifecycle, ActivationAndEnablingDriveCreateEnableDisableOnce) {
  world.loadScene("lifecycle");
  world.runFrame(0.02f);
  events().clear();
  // Taken by index because find() passes over inactive objects, as the check on A1 further down
  // shows. The name check guards against a changed order in the scene file.
  SceneObject* hidden = world.objects()[2];
  ASSERT_EQ(hidden->name, "Hidden");
  hidden->setActive(true);
  hidden->setActive(false);
  hidden->setActive(true);
  // Create belongs to the first activation alone: on gives create and enable, off gives disable,
  // and on again gives just enable.
  EXPECT_EQ(events(), (std::vector<std::string>{"Hidden.create", "Hidden.enable", "Hidden.disable", "Hidden.enable"}));
  events().clear();
  world.runFrame(0.02f);
  // Gives the index of an event, or the list's size if it is missing. The three comparisons form a
  // chain, start < fixed < update < size, so the last one also proves that all three events are
  // there.
  auto at = [&](const std::string& e) { return std::find(events().begin(), events().end(), e) - events().begin(); };
  EXPECT_LT(at("Hidden.start"), at("Hidden.fixed"));
  EXPECT_LT(at("Hidden.fixed"), at("Hidden.update"));
  EXPECT_LT(at("Hidden.update"), static_cast<long>(events().size()));

  events().clear();
  SceneObject* a = world.find("A");
  a->setActive(false);  // its children go inactive in the hierarchy too
  // The disable runs down the hierarchy from A, and B stays untouched. No destroy is logged, since
  // deactivating keeps the components.
  EXPECT_EQ(events(), (std::vector<std::string>{"A.disable", "A1.disable", "Hidden.disable"}));
  EXPECT_EQ(world.find("A1"), nullptr);
  EXPECT_FALSE(world.objects()[1]->activeInHierarchy());
  // The child's own flag stays on while the parent is off; the hierarchy state is what combines
  // the two.
  EXPECT_TRUE(world.objects()[1]->activeSelf());
}

TEST_F(Lifecycle, DeferredDestroyHappensAtTheEndOfTheFrameAndHandlesReadEmpty) {
  ASSERT_TRUE(world.loadScene("destroy"));
  SceneObject* parent = world.find("P");
  ASSERT_NE(parent, nullptr);
  // Handles to the object, to a component of its child and to that component through its base type
  // are all taken before the frame, so the test sees each kind turn empty when its target goes.
  Ref<SceneObject> parentRef = parent;
  Ref<Recorder> recorderRef = world.find("C")->getComponent<Recorder>();
  Ref<Component> asBase = recorderRef;
  auto* d = world.find("Killer")->getComponent<Destroyer>();
  ASSERT_EQ(d->victim.get(), parent);
  events().clear();
  world.runFrame(0.02f);
  // The victim could still be reached right after the destroy call inside the frame; the removal
  // waited for the frame's end.
  EXPECT_TRUE(d->sawAliveAfterCall);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(d->victim);
  EXPECT_EQ(parentRef.get(), nullptr);
  EXPECT_EQ(world.find("C"), nullptr);
  EXPECT_EQ(events().back(), "C.destroy");
  // Destroying P took its child C along, which leaves the killer's object, so d can still be read
  // here.
  EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Lifecycle, DestroyImmediateAndComponentDestroy) {
  SceneObject& o = world.createObject("O");
  auto& rec = o.addComponent<Recorder>();
  auto& counter = o.addComponent<Counter>();
  Ref<Counter> counterRef = counter;
  world.runFrame(0.02f);
  // Unlike the deferred destroy, this takes effect inside the call: the handle and the lookup are
  // empty on the next lines, without a frame in between.
  world.destroyImmediate(counter);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(o.getComponent<Counter>(), nullptr);
  EXPECT_EQ(o.getComponent<Recorder>(), &rec);
  // A frame runs before the count so that the loop also passes over an object that has just lost a
  // component.
  world.runFrame(0.02f);
  EXPECT_EQ(o.components().size(), 1u);
  events().clear();
  world.destroyImmediate(o);
  // An enabled component is disabled before it is destroyed, and both happen within the call.
  EXPECT_EQ(events(), (std::vector<std::string>{"O.disable", "O.destroy"}));
}

TEST_F(Lifecycle, ObjectsMarkedToSurviveASceneLoadDoAndTheRestAreGone) {
  ASSERT_TRUE(world.loadScene("first"));
  SceneObject* keeper = world.find("Keeper");
  ASSERT_NE(keeper, nullptr);
  world.keepAcrossLoads(*world.find("KeeperChild"));  // marks the root
  Ref<SceneObject> keeperRef = keeper;
  Ref<SceneObject> localRef = world.find("Local");

  // Asks for a scene change from inside an update, while the world is walking its components, and
  // notes whether the change had already happened when the call returned.
  struct Switcher : ComponentOf<Switcher> {
    bool* switchedAtOnce = nullptr;
    void onUpdate() override {
      world().loadScene("second");
      *switchedAtOnce = world().sceneName() == "second";
    }
  };
  // Starts as true, so the test also fails if the update never runs.
  bool switchedAtOnce = true;
  world.createObject("Switcher").addComponent<Switcher>().switchedAtOnce = &switchedAtOnce;
  world.runFrame(0.02f);
  // During the frame the old scene was still there; at its end the switch happened.
  EXPECT_FALSE(switchedAtOnce);
  EXPECT_EQ(world.sceneName(), "second");
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(localRef);
  EXPECT_NE(world.find("KeeperChild"), nullptr);
  EXPECT_NE(world.find("Newcomer"), nullptr);
  // An object made by code belongs to the current scene as well and goes with it unless it is
  // marked.
  EXPECT_EQ(world.find("Switcher"), nullptr);
  EXPECT_EQ(world.findWithTag("Player"), keeper);
}

// The step is 0.02. Frames of 0.02 and 0.05 add up to 0.07, which is three steps with 0.01 carried
// over.
TEST_F(Lifecycle, FixedStepsFollowTheScaledTime) {
  auto& c = world.createObject("C").addComponent<Counter>();
  world.runFrame(0.02f);  // starts, one step
  EXPECT_EQ(c.fixedUpdates, 1);
  EXPECT_EQ(c.updates, 1);
  world.runFrame(0.05f);  // accumulated 0.07: three steps in all
  EXPECT_EQ(c.fixedUpdates, 3);
  world.time().timeScale = 0.0f;
  world.runFrame(0.05f);
  EXPECT_EQ(c.fixedUpdates, 3);
  // With the time scale at 0 the fixed steps stop but updates go on. Scaled time stays at 0.07
  // while unscaled time grows to 0.02 + 0.05 + 0.05 = 0.12.
  EXPECT_EQ(c.updates, 3);
  EXPECT_FLOAT_EQ(world.time().time, 0.07f);
  EXPECT_FLOAT_EQ(world.time().unscaledTime, 0.12f);
  EXPECT_EQ(world.time().frameCount, 3);
  world.time().timeScale = -1.0f;  // counts as 0
  world.runFrame(0.05f);
  EXPECT_FLOAT_EQ(world.time().time, 0.07f);
  world.time().timeScale = 1.0f;
  world.runFrame(10.0f);  // cut to the maximum frame time
  // With 0.01 still carried over, 17 steps of 0.02 need between 0.33 and 0.35 of new time, so the
  // frame of 10 was cut to about a third. Without the cut it would have run some 500 steps.
  EXPECT_EQ(c.fixedUpdates, 3 + 17);
}

TEST_F(Lifecycle, RequiredComponentsAreAddedFirstAndChildrenSearchIsPreOrder) {
  SceneObject& root = world.createObject("Root");
  root.addComponent<NeedsRecorder>();
  EXPECT_NE(root.getComponent<Recorder>(), nullptr);
  // One call gave two components: the required Recorder came along with the one asked for.
  EXPECT_EQ(root.components().size(), 2u);
  SceneObject& a = world.createObject("a", &root.transform());
  SceneObject& a1 = world.createObject("a1", &a.transform());
  SceneObject& b = world.createObject("b", &root.transform());
  a.addComponent<Recorder>();
  a1.addComponent<Recorder>();
  b.addComponent<Recorder>();
  // The tree is Root with children a and b, and a1 under a. Switching a off hides a1 too, so the
  // plain search finds Root and b.
  a.setActive(false);
  auto active = root.getComponentsInChildren<Recorder>();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(&active[0]->object(), &root);
  EXPECT_EQ(&active[1]->object(), &b);
  // Passing true takes in inactive objects. Pre-order gives Root, a, a1, b: a1 comes before b
  // because a's subtree is finished first.
  auto all = root.getComponentsInChildren<Recorder>(true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(&all[1]->object(), &a);
  EXPECT_EQ(&all[2]->object(), &a1);
  // The upward search climbs from a1 through the inactive a to Root.
  EXPECT_EQ(a1.getComponentInParent<NeedsRecorder>(), root.getComponent<NeedsRecorder>());
  // Asking for the base type matches every component on the object, here the required one and the
  // one that needs it.
  EXPECT_EQ(root.getComponents<Component>().size(), 2u);
}

TEST_F(Lifecycle, ServicesRunTheirPhasesInOrder) {
  // Signs up for all phases. The fixed step arrives through fixedStep() rather than phase(), which
  // is why the list shows it as "fixed" and not under a phase name.
  struct Probe : WorldService {
    Probe() : WorldService(FramePhases::all()) {}
    std::vector<std::string> seen;
    void fixedStep(float) override { seen.push_back("fixed"); }
    void phase(FramePhase p, float) override { seen.push_back(framePhaseName(p)); }
    void onSceneUnloaded() override { seen.push_back("unloaded"); }
  };
  Probe& probe = world.service<Probe>();
  // The first request makes the service and later ones return the same instance, so there is one
  // per type and world.
  EXPECT_EQ(&world.service<Probe>(), &probe);
  EXPECT_EQ(world.findService<Probe>(), &probe);
  world.runFrame(0.02f);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"FrameStart", "fixed", "Late", "Routines", "Tweens",
                                                  "Effects", "Draw3D", "DrawUI"}));
}

// Shared by the services and components of the frame-order test.
std::vector<std::string>& frameLog() {
  // Lives as long as the process, so a test that compares it has to clear it first.
  static std::vector<std::string> log;
  return log;
}

// Each phase gives a type of its own, and services are kept by type, so one world can hold an
// instance per phase. The ".fixed" suffix tells a fixedStep() call from a phase() call.
template <FramePhase P>
struct OnePhase : WorldService {
  OnePhase() : WorldService({P}) {}
  void fixedStep(float) override { frameLog().push_back(std::string(framePhaseName(P)) + ".fixed"); }
  void phase(FramePhase p, float) override { frameLog().push_back(framePhaseName(p)); }
};

// Moves its object in onUpdate; reads the mover's pose in onLateUpdate.
class Mover : public ComponentOf<Mover> {
 public:
  void onUpdate() override {
    frameLog().push_back(object().name + ".update");
    transform().setPosition(transform().position() + Vec3{1, 0, 0});
  }
};
// Shows what a late update can rely on: all updates of the frame are done by then. The target is
// read without a check and must be set before the first frame runs.
class Follower : public ComponentOf<Follower> {
 public:
  Ref<SceneObject> target;
  float seenX = 0;
  void onUpdate() override { frameLog().push_back(object().name + ".update"); }
  void onLateUpdate() override {
    frameLog().push_back(object().name + ".late");
    seenX = target->transform().position().x;
  }
};

TEST_F(Lifecycle, FramePhasesRunInTheirOrderWhateverOrderTheServicesWereMadeIn) {
  frameLog().clear();
  // Made last phase first: the order they run in is the phases', not the making's.
  world.service<OnePhase<FramePhase::DrawUI>>();
  world.service<OnePhase<FramePhase::Draw3D>>();
  world.service<OnePhase<FramePhase::Effects>>();
  world.service<OnePhase<FramePhase::Tweens>>();
  world.service<OnePhase<FramePhase::Routines>>();
  world.service<OnePhase<FramePhase::Late>>();
  world.service<OnePhase<FramePhase::FixedStep>>();
  world.service<OnePhase<FramePhase::FrameStart>>();
  // The follower updates before the mover, yet its late update sees the mover's final pose.
  Follower& follower = world.createObject("follower").addComponent<Follower>();
  SceneObject& mover = world.createObject("mover");
  mover.addComponent<Mover>();
  follower.target = mover;
  // The mover goes from x = 0 to 1 in this frame and to 2 in the next. The follower updates first,
  // so reading the pose in its update would have given 1 in the second frame; the late update
  // gives 2.
  world.runFrame(0.02f);
  frameLog().clear();
  world.runFrame(0.02f);
  EXPECT_EQ(frameLog(), (std::vector<std::string>{"FrameStart", "FixedStep.fixed", "follower.update", "mover.update",
                                                  "follower.late", "Late", "Routines", "Tweens", "Effects",
                                                  "Draw3D", "DrawUI"}));
  EXPECT_FLOAT_EQ(follower.seenX, 2.0f);
  // A disabled component gets no late update.
  follower.setEnabled(false);
  frameLog().clear();
  world.runFrame(0.02f);
  EXPECT_EQ(std::count(frameLog().begin(), frameLog().end(), "follower.late"), 0);
  // Enabling again must bring back exactly one late update per frame, not a second one beside an
  // old entry.
  follower.setEnabled(true);
  frameLog().clear();
  world.runFrame(0.02f);
  EXPECT_EQ(std::count(frameLog().begin(), frameLog().end(), "follower.late"), 1);
}

// N makes the types distinct, so that two drawers with the same order, such as 2 and 4, are
// separate services. O sets the place within the DrawUI phase.
template <int N, PhaseOrder O>
struct Drawer : WorldService {
  Drawer() : WorldService({FramePhase::DrawUI}, O) {}
  void phase(FramePhase, float) override { frameLog().push_back("drawer" + std::to_string(N)); }
};

// Makes a First drawer from its own phase: that one runs from the next frame on, and nobody runs twice.
struct MakesADrawer : WorldService {
  explicit MakesADrawer(World& w) : WorldService({FramePhase::DrawUI}), world(w) {}
  World& world;
  void phase(FramePhase, float) override {
    frameLog().push_back("maker");
    // Runs every frame, but the service is made on the first call and merely looked up afterwards.
    world.service<Drawer<5, PhaseOrder::First>>();
  }
};

TEST_F(Lifecycle, ServicesOfOnePhaseRunByTheirOrderThenAsMade) {
  frameLog().clear();
  world.service<Drawer<1, PhaseOrder::Last>>();
  world.service<Drawer<2, PhaseOrder::Normal>>();
  world.service<Drawer<3, PhaseOrder::First>>();
  world.service<Drawer<4, PhaseOrder::Normal>>();
  world.service<MakesADrawer>();
  world.runFrame(0.02f);
  // Drawer 3 is First. Drawers 2, 4 and the maker, which gives no order, follow as they were made.
  // Drawer 1 is Last although it was made before the others. Drawer 5 was made during this phase
  // and is not called yet.
  EXPECT_EQ(frameLog(), (std::vector<std::string>{"drawer3", "drawer2", "drawer4", "maker", "drawer1"}));
  frameLog().clear();
  world.runFrame(0.02f);
  // Drawer 5 now runs once, among the First ones and behind drawer 3, which is older.
  EXPECT_EQ(frameLog(), (std::vector<std::string>{"drawer3", "drawer5", "drawer2", "drawer4", "maker", "drawer1"}));
}

TEST_F(Lifecycle, OnlyTypesThatDeclareALateUpdateAreCalledForIt) {
  // Neither component is attached to an object; the answer depends on the type alone.
  EXPECT_TRUE(Follower().declaresLateUpdate());
  EXPECT_FALSE(Mover().declaresLateUpdate());
}

TEST_F(Lifecycle, TransformsComposeAndCountChanges) {
  SceneObject& parent = world.createObject("P");
  SceneObject& child = world.createObject("C", &parent.transform());
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Worked through: the local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by
  // the parent's (1, 0, 0) to (3, 0, 0).
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-5f);  // forward (z) turned 90 degrees about y points along +x
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // The child's counters must grow when an ancestor changes, though its own local values stay the
  // same. Scale has a separate counter, which a mere move leaves alone.
  uint64_t before = child.transform().changeCount();
  uint64_t scaleBefore = child.transform().scaleChangeCount();
  parent.transform().setPosition({0, 5, 0});
  EXPECT_GT(child.transform().changeCount(), before);
  EXPECT_EQ(child.transform().scaleChangeCount(), scaleBefore);
  parent.transform().setLocalScale({1, 1, 1});
  EXPECT_GT(child.transform().scaleChangeCount(), scaleBefore);
  Vec3 world1 = child.transform().position();
  // Detaching keeps the world pose: the child stays at about (1, 5, 0), so its local position has
  // to be worked out anew.
  child.transform().setParent(nullptr);
  EXPECT_TRUE(Vec3::coincident(child.transform().position(), world1));
  // A transform cannot be its own parent; the call refuses and returns false.
  EXPECT_FALSE(parent.transform().setParent(&parent.transform()));
}

}  // namespace
}  // namespace platform::testing
