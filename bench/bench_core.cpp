// The frame loop's costs: per-frame dispatch to many components, and copying a template.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/core.h"

namespace {
using namespace platform;

class Ticker : public ComponentOf<Ticker> {
 public:
  float value = 0;
  void onUpdate() override { value += 1.0f; }
  void onFixedUpdate() override { value += 0.5f; }
};

// A component with a few fields and a reference into its own tree, like a game's component.
class Part : public ComponentOf<Part> {
 public:
  float health = 100;
  int32_t level = 1;
  Vec3 offset;
  std::string label = "part";
  Ref<SceneObject> link;
  std::vector<float> weights{1, 2, 3};
  void declareFields(FieldVisitor& v) override {
    v.field("health", health);
    v.field("level", level);
    v.field("offset", offset);
    v.field("label", label);
    v.field("link", link);
    v.field("weights", weights);
  }
};

void FrameDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) world.createObject("T").addComponent<Ticker>();
  world.runFrame(0.02f);  // starts them all
  for (auto _ : state) world.runFrame(0.02f);  // one physics step and one update each
  // Seconds per component per frame (shown with an SI prefix, "n" for nanoseconds).
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

SceneObject& makeTemplate(World& world, int objects) {
  SceneObject& root = world.createTemplate("Twenty");
  root.addComponent<Part>();
  std::vector<SceneObject*> made{&root};
  for (int i = 1; i < objects; ++i) {
    // A tree two to three levels deep: every fourth object starts a new branch.
    SceneObject& parent = *made[static_cast<size_t>(i % 4 == 0 ? 0 : i - 1)];
    SceneObject& o = world.createObject("part" + std::to_string(i), &parent.transform());
    o.addComponent<Part>().link = *made[static_cast<size_t>(i / 2)];
    made.push_back(&o);
  }
  return root;
}

void CopyTemplate(benchmark::State& state) {
  World world;
  SceneObject& templ = makeTemplate(world, static_cast<int>(state.range(0)));
  std::vector<SceneObject*> copies;
  for (auto _ : state) {
    copies.push_back(&world.instantiate(templ));
    if (copies.size() == 256) {
      state.PauseTiming();
      for (SceneObject* c : copies) world.destroy(*c);
      copies.clear();
      world.runFrame(0.02f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(CopyTemplate)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Reading a world position at some depth of the hierarchy (physics reads these every step).
void WorldPosition(benchmark::State& state) {
  World world;
  Transform* t = &world.createObject("root").transform();
  t->setLocalScale({2, 2, 2});
  for (int i = 1; i < state.range(0); ++i) {
    Transform* child = &world.createObject("child", t).transform();
    child->setLocalPosition({1, 0, 0});
    child->setLocalRotation(Quat::angleAxis(30, Vec3::up()));
    t = child;
  }
  for (auto _ : state) benchmark::DoNotOptimize(t->position());
}
BENCHMARK(WorldPosition)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
