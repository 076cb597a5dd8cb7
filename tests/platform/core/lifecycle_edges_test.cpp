/*
 * Pins down the order and timing of lifecycle hooks in awkward cases: objects made or destroyed
 * inside hooks, scene switches during a load or a frame, a throwing hook, and the end of a world.
 * Many tests step a World and read the events that Recorder keeps in a static list, which is
 * cleared just before the part under test. Destroying and loading take effect at once outside a
 * frame, while a scene switch asked for inside one waits for its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "test_components.h"

namespace platform::testing {
namespace {

// The single-instance pattern of the game's managers: a later copy removes its own object.
class Single : public ComponentOf<Single> {
 public:
  static Ref<Single>& instance() {
    static Ref<Single> ref;
    return ref;
  }
  void onCreate() override {
    // A Ref tests false once its object is destroyed, so a new instance can take over after the
    // first is gone.
    if (instance()) {
      world().destroy(object());
      return;
    }
    instance() = this;
    // Without this, the next scene load would remove the instance together with its scene.
    world().keepAcrossLoads(object());
  }
};

// Records the order in which those of its kind are freed.
class Freed : public ComponentOf<Freed> {
 public:
  Freed() = default;
  Freed(const Freed& other) : ComponentOf<Freed>(other), id(other.id) {}
  // The destructor marks the moment the memory is released, which comes later than the destruction
  // of the object.
  ~Freed() override { order().push_back(id); }
  static std::vector<int>& order() {
    static std::vector<int> ids;
    return ids;
  }
  int id = 0;
};

class Edges : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestComponents();
    ComponentRegistry::global().add<Single>("Single");
    // The static reference and event list outlive each test's world, so both are reset here to
    // keep the tests independent.
    Single::instance().reset();
    Recorder::events().clear();
  }
  static std::string sceneWithSingle(const char* name) {
    return std::string(R"({"objects": [ { "name": ")") + name + R"(", "components": [ { "type": "Single" } ] } ] })";
  }
  World world;
};

TEST_F(Edges, ALaterSingleInstanceRemovesItselfAndTheFirstSurvives) {
  ASSERT_TRUE(world.loadSceneText(sceneWithSingle("First"), "a.json"));
  Single* first = Single::instance().get();
  ASSERT_NE(first, nullptr);
  world.runFrame(0.02f);
  ASSERT_TRUE(world.loadSceneText(sceneWithSingle("Second"), "b.json"));
  EXPECT_EQ(Single::instance().get(), first);
  EXPECT_NE(world.find("First"), nullptr);
  EXPECT_EQ(world.find("Second"), nullptr);
  world.runFrame(0.02f);
  EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Edges, ASceneLoadAskedForDuringALoadComesAfterIt) {
  struct LoadsOnCreate : ComponentOf<LoadsOnCreate> {
    void onCreate() override { world().loadSceneText(R"({"objects": [ { "name": "Later" } ] })", "later.json"); }
  };
  ComponentRegistry::global().add<LoadsOnCreate>("LoadsOnCreate");
  ASSERT_TRUE(world.loadSceneText(R"({"objects": [ { "name": "Early", "components": [ { "type": "LoadsOnCreate" } ] } ] })",
                                  "early.json"));
  // The load asked for in onCreate waits until early.json is complete and then replaces it, all
  // before the outer call returns.
  EXPECT_EQ(world.find("Early"), nullptr);
  EXPECT_NE(world.find("Later"), nullptr);
  EXPECT_EQ(world.sceneName(), "later.json");
}

TEST_F(Edges, DelayedDestroyWaitsForScaledTime) {
  SceneObject& o = world.createObject("Doomed");
  Ref<SceneObject> ref = o;
  world.destroy(o, 0.05f);
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  // Two frames make 0.04 s, still short of 0.05 s; the third brings 0.06 s and the object goes.
  EXPECT_TRUE(ref);
  world.runFrame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(Edges, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : ComponentOf<Thrower> {
    void onUpdate() override { throw std::runtime_error("boom"); }
  };
  world.createObject("T").addComponent<Thrower>();
  auto& counter = world.createObject("C").addComponent<Counter>();
  LogCapture log;
  world.runFrame(0.02f);
  // The exception ends only the hook that threw it; a component on another object still gets its
  // update in the same frame.
  EXPECT_EQ(counter.updates, 1);
  EXPECT_EQ(log.count(log::Level::Error, "boom"), 1u);
}

TEST_F(Edges, AComponentCanDestroyItsOwnObjectAtOnceDuringItsUpdate) {
  struct SelfDestroyer : ComponentOf<SelfDestroyer> {
    void onUpdate() override {
      // The hook goes on running after this call and uses object() again, so the memory of a
      // destroyed component has to outlast its running hook.
      world().destroyImmediate(object());
      world().destroyImmediate(object());  // twice is harmless
    }
  };
  world.createObject("S").addComponent<SelfDestroyer>();
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(Edges, ReenablingAStartedComponentDoesNotStartItAgain) {
  SceneObject& o = world.createObject("R");
  auto& rec = o.addComponent<Recorder>();
  world.runFrame(0.02f);
  rec.setEnabled(false);
  world.runFrame(0.02f);
  rec.setEnabled(true);
  world.runFrame(0.02f);
  auto& e = Recorder::events();
  EXPECT_EQ(std::count(e.begin(), e.end(), "R.start"), 1);
  // The updates come from the first and third frames; the component was disabled during the
  // second.
  EXPECT_EQ(std::count(e.begin(), e.end(), "R.update"), 2);
  EXPECT_EQ(std::count(e.begin(), e.end(), "R.disable"), 1);
}

TEST_F(Edges, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  SceneObject& o = world.createObject("L");
  auto& rec = o.addComponent<Recorder>();
  rec.setEnabled(false);
  world.runFrame(0.02f);
  auto& e = Recorder::events();
  // The start is not lost while the component is disabled, only held back until the first frame in
  // which it is enabled.
  EXPECT_EQ(std::count(e.begin(), e.end(), "L.start"), 0);
  rec.setEnabled(true);
  world.runFrame(0.02f);
  EXPECT_EQ(std::count(e.begin(), e.end(), "L.start"), 1);
}

TEST_F(Edges, TheEndOfAWorldDestroysEveryObjectThroughItsHooks) {
  {
    World w;
    w.createObject("Last").addComponent<Recorder>();
    // Clearing drops the create and enable events, which leaves only what the world's end causes
    // at the closing brace.
    Recorder::events().clear();
  }
  EXPECT_EQ(Recorder::events(), (std::vector<std::string>{"Last.disable", "Last.destroy"}));
}

// Makes an object with a Recorder from its onDestroy (a drop, a debris effect); with `more` the
// remnant leaves a remnant of its own in turn.
class LeavesARemnant : public ComponentOf<LeavesARemnant> {
 public:
  std::string remnant = "Remnant";
  int32_t more = 0;
  void declareFields(FieldVisitor& v) override {
    v.field("remnant", remnant);
    v.field("more", more);
  }
  void onDestroy() override {
    SceneObject& made = world().createObject(remnant);
    made.addComponent<Recorder>();
    // The count falls by one with each generation, so the chain ends: with more = 1, Link still
    // gets this component but Link+ does not.
    if (more <= 0) return;
    auto& next = made.addComponent<LeavesARemnant>();
    next.remnant = remnant + "+";
    next.more = more - 1;
  }
};

TEST_F(Edges, ObjectsMadeWhileAWorldEndsAreTornDownThroughTheirHooksToo) {
  {
    World w;
    w.createObject("Crate").addComponent<LeavesARemnant>();
    // A remnant that leaves a remnant: each generation goes the same way.
    auto& chain = w.createObject("Chain").addComponent<LeavesARemnant>();
    chain.remnant = "Link";
    chain.more = 1;
    Recorder::events().clear();
  }
  // Crate and Chain have no Recorder and leave no events. Their teardown makes Remnant and Link,
  // which are then torn down in turn; Link's onDestroy makes Link+, which goes in a further round.
  EXPECT_EQ(Recorder::events(),
            (std::vector<std::string>{"Remnant.create", "Remnant.enable", "Link.create", "Link.enable",
                                      "Remnant.disable", "Remnant.destroy", "Link.disable", "Link.destroy",
                                      "Link+.create", "Link+.enable", "Link+.disable", "Link+.destroy"}));
}

TEST_F(Edges, HooksThatNeverStopMakingObjectsCannotHoldUpTheEndOfAWorld) {
  LogCapture log;
  {
    World w;
    // A million generations stand for hooks that never stop, so the world has to give up at some
    // limit and report it once.
    w.createObject("Endless").addComponent<LeavesARemnant>().more = 1'000'000;
  }
  EXPECT_EQ(log.count(log::Level::Error, "kept making new objects"), 1u);
  // Each generation records at least its create and enable, so fewer than 500 were made.
  EXPECT_LT(Recorder::events().size(), 1000u);
}

TEST_F(Edges, ObjectsMadeWhileASceneUnloadsBelongToIt) {
  ComponentRegistry::global().add<LeavesARemnant>("LeavesARemnant");
  ASSERT_TRUE(world.loadSceneText(R"({"objects": [ { "name": "Crate", "components": [ { "type": "LeavesARemnant" } ] } ] })",
                                  "old.json"));
  world.runFrame(0.02f);
  Recorder::events().clear();
  ASSERT_TRUE(world.loadSceneText(R"({"objects": [ { "name": "New" } ] })", "new.json"));
  // Remnant appears while old.json is being unloaded and still counts as part of it, so it is gone
  // before New is the only object left.
  EXPECT_EQ(world.find("Remnant"), nullptr);
  ASSERT_EQ(world.objects().size(), 1u);
  EXPECT_EQ(world.objects()[0]->name, "New");
  EXPECT_EQ(Recorder::events(),
            (std::vector<std::string>{"Remnant.create", "Remnant.enable", "Remnant.disable", "Remnant.destroy"}));
  // The same during a frame: the switch at the end of the frame takes them too.
  ASSERT_TRUE(world.loadSceneText(R"({"objects": [ { "name": "Crate", "components": [ { "type": "LeavesARemnant" } ] } ] })",
                                  "old.json"));
  world.runFrame(0.02f);
  struct Switcher : ComponentOf<Switcher> {
    void onUpdate() override { world().loadSceneText(R"({"objects": [ { "name": "Next" } ] })", "next.json"); }
  };
  world.createObject("Switcher").addComponent<Switcher>();
  // The update in this frame only asks for the switch, which happens at the frame's end; the next
  // frame runs in the new scene.
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  EXPECT_EQ(world.find("Remnant"), nullptr);
  EXPECT_NE(world.find("Next"), nullptr);
}

TEST_F(Edges, NothingIsPutUnderADestroyedObject) {
  SceneObject& dead = world.createObject("Dead");
  SceneObject& other = world.createObject("Other");
  world.runFrame(0.02f);
  struct Killer : ComponentOf<Killer> {
    Ref<SceneObject> victim, orphan;
    void onUpdate() override {
      // The reference is empty once the victim is destroyed, so the second frame does nothing.
      if (!victim) return;
      // A plain reference is taken first because the Ref no longer leads to the object after its
      // destruction.
      SceneObject& v = *victim;
      world().destroyImmediate(v);
      LogCapture log;
      SceneObject& made = world().createObject("Made", &v.transform());
      made.addComponent<Recorder>();
      // The object is still created, but at the root, and the refused parent is logged as one
      // error.
      EXPECT_EQ(made.transform().parent(), nullptr);
      EXPECT_EQ(log.count(log::Level::Error), 1u);
      // Moving an existing object under the dead one returns false and leaves its parent as it
      // was.
      EXPECT_FALSE(orphan->transform().setParent(&v.transform()));
    }
  };
  auto& k = world.createObject("K").addComponent<Killer>();
  k.victim = dead;
  k.orphan = other;
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  EXPECT_NE(world.find("Made"), nullptr);
  EXPECT_EQ(other.transform().parent(), nullptr);
}

TEST_F(Edges, ObjectsMadeDuringTheStartStepStartInTheNextFrame) {
  struct MakesInStart : ComponentOf<MakesInStart> {
    void onStart() override { world().createObject("Child").addComponent<Recorder>(); }
  };
  world.createObject("Maker").addComponent<MakesInStart>();
  world.runFrame(0.02f);
  auto& e = Recorder::events();
  // The list holds no Child.start yet: an object made during the start step has to wait for the
  // next frame's.
  EXPECT_EQ(e, (std::vector<std::string>{"Child.create", "Child.enable"}));
  world.runFrame(0.02f);
  EXPECT_EQ(e[2], "Child.start");
}

// A scene's worth of destroyed objects is freed over the next frames, first dead first freed.
TEST_F(Edges, ThousandsOfDestroyedObjectsAreFreedAThousandAFrameInTheOrderTheyDied) {
  // The list is static and may hold ids from earlier worlds, which would upset the counts.
  Freed::order().clear();
  auto freed = [] { return static_cast<int>(Freed::order().size()); };
  {
    World w;
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 2500; ++i) objects.push_back(w.createObject("O"));
    for (int i = 0; i < 2500; ++i) objects[static_cast<size_t>(i)]->addComponent<Freed>().id = i;
    for (auto& o : objects) w.destroy(*o);  // outside a frame: at once, memory kept
    EXPECT_EQ(freed(), 0);
    // The references are already empty although no destructor has run: being dead and being freed
    // are separate steps.
    EXPECT_FALSE(objects.front());
    w.runFrame(0.02f);
    EXPECT_EQ(freed(), 1000);
    w.runFrame(0.02f);
    EXPECT_EQ(freed(), 2000);
    w.destroy(w.createObject("Late").addComponent<Freed>().object());
    w.runFrame(0.02f);
    // The third frame frees the 500 left over and then Late, which died after them: 2000 + 501.
    // The assertion also guards the indexing in the next line.
    ASSERT_EQ(freed(), 2501);
    for (int i = 0; i < 2500; ++i) EXPECT_EQ(Freed::order()[static_cast<size_t>(i)], i);
    for (int i = 0; i < 1200; ++i) w.destroy(w.createObject("More").addComponent<Freed>().object());
    w.runFrame(0.02f);
    // Of the 1200 new dead objects one frame frees 1000, so 2501 becomes 3501 and 200 wait for the
    // world's end.
    EXPECT_EQ(freed(), 3501);
  }
  EXPECT_EQ(freed(), 3701);  // the world's end frees what is left
}

}  // namespace
}  // namespace platform::testing
