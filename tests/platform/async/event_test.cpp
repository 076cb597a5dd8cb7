/*
 * Tests events with two kinds of listeners. Runtime listeners are callables added in code and
 * removed by id or by object and method; persistent ones are data that name a target object, a
 * component and a method, and can come from a scene file. Invoking an event calls both kinds. The
 * later tests change an event while it is being invoked: listeners remove themselves or others,
 * add new ones, invoke again or destroy the event.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "world_test_components.h"

namespace platform::testing {
namespace {

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { registerServiceTestComponents(); }
  World world;
};

TEST_F(EventTest, RuntimeListenersAreCalledInOrderAndRemovedById) {
  Event<int> e;
  std::vector<int> calls;
  ListenerId a = e.addListener([&](int v) { calls.push_back(v); });
  e.addListener([&](int v) { calls.push_back(v * 10); });
  e.invoke(2);
  EXPECT_TRUE(e.removeListener(a));
  // The id is used up by the first removal, so a second one reports false.
  EXPECT_FALSE(e.removeListener(a));
  e.invoke(3);
  // invoke(2) reaches both listeners, giving 2 and 20. After the removal invoke(3) reaches the
  // second alone, giving 30.
  EXPECT_EQ(calls, (std::vector<int>{2, 20, 30}));
}

TEST_F(EventTest, ListenersAddedByObjectAndMethodAreRemovedSo) {
  SceneObject& stage = world.createObject("Stage");
  auto& listener = stage.addComponent<Listener>();
  SceneObject& car = world.createObject("Car");
  Event<Component*> onActivation;
  onActivation.addListener(listener, &Listener::Seen);
  onActivation.invoke(&listener);
  EXPECT_TRUE(onActivation.removeListener(listener, &Listener::Seen));
  onActivation.invoke(&listener);
  // Seen records the name of the object that owns the component passed in. One entry shows that
  // the second invocation no longer reached the listener.
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"Stage"}));
  EXPECT_FALSE(onActivation.removeListener(listener, &Listener::Seen));
  (void)car;
}

TEST_F(EventTest, SceneDataBindsPersistentListenersByName) {
  LogCapture log;
  // Targets are given by object id, and the component and method by their registered names, so
  // these strings must match what registerServiceTestComponents sets up.
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "Stage", "components": [ { "type": "Listener" } ] },
    { "id": 2, "name": "Car", "components": [ { "type": "Announcer", "fields": {
        "onDone": { "listeners": [ { "target": { "object": 1 }, "component": "Listener", "method": "Ping" } ] },
        "onActivation": { "listeners": [ { "target": { "object": 1 }, "component": "Listener", "method": "Seen" } ] }
    } } ] }
  ] })",
                                  "events.json"));
  // Checked before the events are invoked, so that a failed load is seen here and not as a missing
  // call later.
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  auto* announcer = world.find("Car")->getComponent<Announcer>();
  auto* listener = world.find("Stage")->getComponent<Listener>();
  ASSERT_TRUE(announcer && listener);
  announcer->onDone.invoke();
  announcer->onActivation.invoke(announcer);
  EXPECT_EQ(listener->pings, 1);
  EXPECT_EQ(listener->seen, (std::vector<std::string>{"Car"}));
  // Written back, the bindings read the same.
  const std::string json = world.sceneToJson();
  EXPECT_NE(json.find("\"Seen\""), std::string::npos);
}

TEST_F(EventTest, RemovingAllListenersKeepsThePersistentOnes) {
  SceneObject& stage = world.createObject("Stage");
  auto& listener = stage.addComponent<Listener>();
  Event<> e;
  // The same three parts as in scene data: target, component name and method name.
  e.persistent.push_back({stage, "Listener", "Ping"});
  int runtime = 0;
  e.addListener([&] { ++runtime; });
  e.addListener([&] { ++runtime; });
  e.removeAllListeners();
  e.invoke();
  EXPECT_EQ(runtime, 0);
  EXPECT_EQ(listener.pings, 1);
  EXPECT_EQ(e.runtimeListenerCount(), 0u);
}

TEST_F(EventTest, ACopyCarriesThePersistentListenersOnly) {
  SceneObject& stage = world.createObject("Stage");
  auto& listener = stage.addComponent<Listener>();
  Event<> original;
  original.persistent.push_back({stage, "Listener", "Ping"});
  int runtime = 0;
  original.addListener([&] { ++runtime; });
  Event<> copy = original;
  copy.invoke();
  EXPECT_EQ(listener.pings, 1);
  EXPECT_EQ(runtime, 0);
  // The original still has its runtime listener; copying took nothing away from it.
  original.invoke();
  EXPECT_EQ(runtime, 1);
}

TEST_F(EventTest, AMissingTargetIsLoggedAndTheOtherListenersStillRun) {
  Event<> e;
  e.persistent.push_back({nullptr, "Listener", "Ping"});
  int runtime = 0;
  e.addListener([&] { ++runtime; });
  // Starts after the listeners are in place: the missing target is reported when the event is
  // invoked.
  LogCapture log;
  e.invoke();
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(log.count(log::Level::Error), 1u);
}

TEST_F(EventTest, ListenersRemovedDuringAnInvocationAreNotCalledThen) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures them by reference and reads them during
  // the invocation, when both have been assigned.
  ListenerId second, third;
  e.addListener([&] {
    calls.push_back("first");
    e.removeListener(second);  // not yet called: skipped
    e.removeListener(third);
  });
  second = e.addListener([&] { calls.push_back("second"); });
  third = e.addListener([&] { calls.push_back("third"); });
  e.addListener([&] { calls.push_back("fourth"); });
  e.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "fourth"}));
  EXPECT_EQ(e.runtimeListenerCount(), 2u);
}

TEST_F(EventTest, AListenerRemovingItselfAndAddingOthersIsSafe) {
  // The car traffic: a car's destruction removes the stage's runtime listeners from inside.
  Event<> e;
  int once = 0, added = 0;
  ListenerId self;
  self = e.addListener([&] {
    // The listener goes on using its captures after it has removed itself, so the event must keep
    // the running callable alive until it returns.
    ++once;
    e.removeAllListeners();
    for (int i = 0; i < 100; ++i) e.addListener([&] { ++added; });  // may move storage around
  });
  e.invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 0);  // added during the invocation: first called by the next one
  e.invoke();
  EXPECT_EQ(once, 1);
  // The hundred listeners added during the first invocation each run once in the second.
  EXPECT_EQ(added, 100);
}

TEST_F(EventTest, NestedInvocationsSeeConsistentListeners) {
  Event<int> e;
  std::vector<int> calls;
  e.addListener([&](int depth) {
    calls.push_back(depth);
    if (depth < 2) e.invoke(depth + 1);
  });
  ListenerId late = e.addListener([&](int depth) { calls.push_back(100 + depth); });
  e.addListener([&](int depth) {
    if (depth == 2) e.removeListener(late);
  });
  e.invoke(0);
  // The first listener recurses before the others run, giving 0, 1, 2. At depth 2 the late
  // listener adds 102 and is then removed, so the outer invocations at depths 1 and 0 skip it on
  // their way back.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 102}));
  EXPECT_EQ(e.runtimeListenerCount(), 2u);
}

TEST_F(EventTest, AListenerMayDestroyTheEventsOwner) {
  auto owner = std::make_unique<Event<>>();
  int after = 0;
  // Destroys the event while its invoke is still running. After this listener returns, invoke must
  // not touch the event's members any more.
  owner->addListener([&] { owner.reset(); });
  owner->addListener([&] { ++after; });  // its event is gone: not called
  owner->invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 0);
}

TEST_F(EventTest, ThreeArgumentEventsReachRuntimeListeners) {
  Event<Component*, SceneObject*, Vec3> onFracture;
  SceneObject& crate = world.createObject("Crate");
  Vec3 seen;
  SceneObject* fractured = nullptr;
  onFracture.addListener([&](Component* instigator, SceneObject* o, Vec3 p) {
    // A null argument is passed on to the listener as it is.
    EXPECT_EQ(instigator, nullptr);
    fractured = o;
    seen = p;
  });
  onFracture.invoke(nullptr, &crate, Vec3(1, 2, 3));
  EXPECT_EQ(fractured, &crate);
  EXPECT_EQ(seen, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace platform::testing
