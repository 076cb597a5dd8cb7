// A seedable uniform random source (a world owns one for the game and one for its effects).
#pragma once

#include <cstdint>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 0x2545F491u) { setSeed(seed); }

  // One seed repeats one sequence.
  void setSeed(uint32_t seed);
  uint32_t nextBits();
  // The last seed given, and how many times one was given (streams derived from this one follow it).
  uint32_t seed() const { return seed_; }
  uint32_t seedCount() const { return seedCount_; }

  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform in [a, b], both ends included (in either order).
  float range(float a, float b);
  // Uniform in [a, b): the upper end is excluded; a when a == b; (b, a] when b < a.
  int range(int a, int b);
  // A point in the unit ball (its surface included).
  Vec3 insideUnitSphere();
  Vec3 onUnitSphere();
  Vec2 insideUnitCircle();

 private:
  uint32_t s_[4];
  uint32_t seed_ = 0;
  uint32_t seedCount_ = 0;
};

}  // namespace platform
