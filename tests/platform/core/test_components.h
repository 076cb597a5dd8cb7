// Small components for the core's tests, registered under their own names.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace platform::testing {

// Records every hook it receives as "<object>.<hook>" into one shared list.
class Recorder : public ComponentOf<Recorder> {
 public:
  static std::vector<std::string>& events();
  std::string label() const { return object().name; }
  void onCreate() override { events().push_back(label() + ".create"); }
  void onEnable() override { events().push_back(label() + ".enable"); }
  void onDisable() override { events().push_back(label() + ".disable"); }
  void onStart() override { events().push_back(label() + ".start"); }
  void onUpdate() override { events().push_back(label() + ".update"); }
  void onFixedUpdate() override { events().push_back(label() + ".fixed"); }
  void onDestroy() override { events().push_back(label() + ".destroy"); }
};

enum class Mood { Calm = 0, Angry = 2 };

struct Gain {
  float min = 0;
  float max = 0;
  std::vector<int32_t> levels;
  void declareFields(FieldVisitor& v) {
    v.field("min", min);
    v.field("max", max);
    v.field("levels", levels);
  }
  bool operator==(const Gain&) const = default;
};

// One field of every kind scene data carries.
class AllKinds : public ComponentOf<AllKinds> {
 public:
  bool flag = false;
  int32_t count = 7;
  int64_t big = 0;
  uint32_t mask = 0;
  float speed = 1.5f;
  double seconds = 0;
  std::string label = "Object";
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  Quat q;
  Color color = Color::white();
  Bounds box;
  Mood mood = Mood::Calm;
  Ref<SceneObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<SceneObject>> targets;
  TransformRef anchor;
  std::vector<float> weights;
  std::vector<bool> switches;
  Gain gain;
  std::vector<Gain> gains;
  int privateCounter = 0;  // not declared: copies keep it through the copy constructor

  void declareFields(FieldVisitor& v) override {
    v.field("flag", flag);
    v.field("count", count);
    v.field("big", big);
    v.field("mask", mask);
    v.field("speed", speed);
    v.field("seconds", seconds);
    v.field("label", label);
    v.field("v2", v2);
    v.field("v3", v3);
    v.field("v4", v4);
    v.field("q", q);
    v.field("color", color);
    v.field("box", box);
    v.field("mood", mood);
    v.field("target", target);
    v.field("recorder", recorder);
    v.field("targets", targets);
    v.field("anchor", anchor);
    v.field("weights", weights);
    v.field("switches", switches);
    v.field("gain", gain);
    v.field("gains", gains);
  }
};

// A component that needs another one.
class NeedsRecorder : public ComponentOf<NeedsRecorder> {
 public:
  using Requires = std::tuple<Recorder>;
};

// Makes a child object in its onUpdate, once.
class Spawner : public ComponentOf<Spawner> {
 public:
  bool spawned = false;
  void onUpdate() override {
    if (spawned) return;
    spawned = true;
    SceneObject& child = world().createObject("Spawned");
    child.addComponent<Recorder>();
  }
};

// Destroys its victim in its first update and notes whether the handle still read alive right
// after the call (destruction is deferred to the end of the frame).
class Destroyer : public ComponentOf<Destroyer> {
 public:
  Ref<SceneObject> victim;
  bool sawAliveAfterCall = false;
  void declareFields(FieldVisitor& v) override { v.field("victim", victim); }
  void onUpdate() override {
    if (!victim) return;
    world().destroy(*victim);
    sawAliveAfterCall = static_cast<bool>(victim);
  }
};

// Counts its calls; for the benchmarks and the frame tests.
class Counter : public ComponentOf<Counter> {
 public:
  int updates = 0;
  int fixedUpdates = 0;
  void onUpdate() override { ++updates; }
  void onFixedUpdate() override { ++fixedUpdates; }
};

class Clicker : public ComponentOf<Clicker> {
 public:
  int clicks = 0;
  float lastValue = 0;
  void Click() { ++clicks; }
  void SetValue(float value) { lastValue = value; }
};

void registerTestComponents();
std::string dataPath(const std::string& file);

}  // namespace platform::testing
