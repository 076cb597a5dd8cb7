// A particle effect simulated on the CPU and drawn as camera-facing billboards. It plays for
// `duration` seconds (or loops): emitting `rate` particles a second and its bursts at their times;
// each particle lives a random lifetime, leaves in a random direction at a random speed with a
// random size and colour, falls with gravity, and changes size and colour over its life.
// Particles live in world space; an effect scaled by its object (the largest axis of the world
// scale) emits everything that much larger: positions, speeds, sizes and gravity.
//
// isPlaying() is true while the effect emits: from play() until `duration` has passed (the
// waiting rule of timed waits: counted from the frame after play()). Particles still alive then
// finish their lives; stop() ends the play and clears them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/fx/curve.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/render/effects_drawing.h"

namespace platform {

struct ParticleBurst {
  float time = 0.0f;  // seconds after the play began
  int32_t count = 10;
  void declareFields(FieldVisitor& v) {
    v.field("time", time);
    v.field("count", count);
  }
};

class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  // No effect keeps more than this many particles, whatever it asks for.
  static constexpr int32_t kMaxParticlesCap = 65536;

  float duration = 1.0f;
  bool looping = false;
  bool playOnStart = false;
  int32_t maxParticles = 1000;
  float rate = 10.0f;  // particles a second while playing
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
  float startSpeedMin = 1.0f, startSpeedMax = 2.0f;
  float startSizeMin = 0.2f, startSizeMax = 0.4f;
  Color startColorA = Color::white(), startColorB = Color::white();
  float gravityModifier = 0.0f;  // times (0, -9.81, 0)
  float shapeRadius = 0.0f;      // particles start inside a sphere this large
  Vec3 direction;                // added to the random unit direction (e.g. (0, 1, 0): mostly up)
  Curve sizeOverLife;            // size factor over the life 0..1; 1 without keys
  Color colorAtBirth = Color::white(), colorAtDeath{1.0f, 1.0f, 1.0f, 0.0f};  // times the start colour
  BillboardBlend blend = BillboardBlend::Additive;

  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& other);  // settings only, no particles

  void declareFields(FieldVisitor& v) override;
  void onStart() override;
  void onDisable() override;

  void play();
  void stop(bool clear = true);
  bool isPlaying() const { return playing_; }
  size_t aliveCount() const { return age_.size(); }
  // Seconds of the current play (counted from the frame after play()).
  double elapsed() const { return elapsed_; }
  // Emits `count` particles now (bounded by the capacity left).
  void emit(int32_t count);

  // Called by the effects service once a frame.
  void simulate(float deltaTime);
  void appendBillboards(EffectsFrame& out) const;

  // The settings as they are used (bad values replaced, each logged once).
  int32_t capacity() const;
  float checkedDuration() const;

 private:
  float scaleFactor() const;
  void fireBurstsUpTo(double time);
  void kill(size_t i);

  bool playing_ = false;
  double elapsed_ = 0.0;
  double emitCarry_ = 0.0;
  int64_t playFrame_ = 0;
  std::vector<uint8_t> burstFired_;
  mutable uint32_t reported_ = 0;
  // Per particle, in parallel arrays.
  std::vector<Vec3> position_, velocity_;
  std::vector<float> age_, invLife_, size_;
  std::vector<Color> color_;
};

}  // namespace platform
