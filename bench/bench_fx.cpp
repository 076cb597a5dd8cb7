// Costs of the effects per frame: live particles simulated and batched into billboards (CPU
// side), and feedback players playing at once. Targets: 10,000 particles within 0.5 ms a frame,
// 200 players within 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/particle_effect.h"
#include "platform/render/effects_drawing.h"

using namespace platform;

// One frame of the effects with N live particles spread over N / 1000 effects.
static void BM_ParticlesUpdateAndBatch(benchmark::State& state) {
  World world;
  const int total = static_cast<int>(state.range(0));
  for (int i = 0; i < total / 1000; ++i) {
    auto& e = world.createObject("Effect").addComponent<ParticleEffect>();
    e.duration = 0.0f;
    e.rate = 0.0f;
    e.maxParticles = 1000;
    e.bursts = {ParticleBurst{0.0f, 1000}};
    e.lifetimeMin = e.lifetimeMax = 1.0e6f;
    e.gravityModifier = 0.1f;
    e.sizeOverLife = Curve::linear(0, 1, 1, 0.5f);
    e.blend = i % 2 ? BillboardBlend::Alpha : BillboardBlend::Additive;
  }
  world.runFrame(0.016f);
  for (ParticleEffect* e : world.findComponents<ParticleEffect>()) e->play();
  world.runFrame(0.016f);
  auto& effects = world.service<EffectsService>();
  for (auto _ : state) {
    effects.advance(0.016f);
    benchmark::DoNotOptimize(world.service<EffectsDrawing>().frame().additive.data());
  }
  const auto& frame = world.service<EffectsDrawing>().frame();
  if (frame.additive.size() + frame.alpha.size() != static_cast<size_t>(total)) state.SkipWithError("particles died");
  state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_ParticlesUpdateAndBatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of N feedback players each running a move, a spin and a scale punch.
static void BM_FeedbackPlayersPlaying(benchmark::State& state) {
  World world;
  std::vector<FeedbackPlayer*> players;
  for (int i = 0; i < state.range(0); ++i) {
    auto& p = world.createObject("Coin").addComponent<FeedbackPlayer>();
    FeedbackEntry move, spin, punch, wait;
    move.type = "Move";
    move.move.duration = 1.0e6f;
    spin.type = "Spin";
    spin.spin.duration = 1.0e6f;
    punch.type = "ScalePunch";
    punch.scalePunch.duration = 1.0e6f;
    wait.type = "Wait";
    wait.wait.duration = 1.0e6f;
    p.entries = {move, spin, punch, wait};
    players.push_back(&p);
  }
  world.runFrame(0.016f);
  for (FeedbackPlayer* p : players) p->play();
  auto& effects = world.service<EffectsService>();
  world.runFrame(0.016f);
  for (auto _ : state) effects.advance(0.016f);
  if (effects.playingCount() != players.size()) state.SkipWithError("players stopped");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FeedbackPlayersPlaying)->Arg(200)->Unit(benchmark::kMicrosecond);
