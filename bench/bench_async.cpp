// Costs of the per-frame services: resuming routines, advancing tweens, invoking events.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/event.h"
#include "platform/async/frame_scheduler.h"
#include "platform/async/task.h"
#include "platform/async/tween_engine.h"

using namespace platform;

namespace {

Routine forever() {
  for (;;) co_await nextFrame();
}

Task<> delayOnce(FrameScheduler& s) { co_await s.delay(0.0); }

}  // namespace

// One frame of N waiting routines, each resumed once.
static void BM_RoutinePhase(benchmark::State& state) {
  FrameScheduler s;
  for (int i = 0; i < state.range(0); ++i) s.start(forever());
  s.advance(0.02f);
  for (auto _ : state) s.advance(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinePhase)->Arg(1000)->Arg(10000);

// Starting a task that waits a frame, and the frame that ends it.
static void BM_TaskDelayRoundTrip(benchmark::State& state) {
  FrameScheduler s;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) delayOnce(s).forget();
    s.advance(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TaskDelayRoundTrip);

// One frame of N running float tweens.
static void BM_TweenPhase(benchmark::State& state) {
  TweenEngine e;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
  for (float& v : values) e.to(v, 1.0f, 1e9f);
  e.advance(0.02f);
  for (auto _ : state) e.advance(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPhase)->Arg(1000)->Arg(10000);

// Invoking an event with ten runtime listeners.
static void BM_EventInvoke(benchmark::State& state) {
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 10; ++i) e.addListener([&sum](int v) { sum += v; });
  for (auto _ : state) {
    e.invoke(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_EventInvoke);
