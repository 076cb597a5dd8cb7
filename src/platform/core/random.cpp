#include "platform/core/random.h"

#include <cmath>

namespace platform {

void Random::setSeed(uint32_t seed) {
  // xorshift128 state spread from the seed by a 32-bit linear congruence, never all zero.
  seed_ = seed;
  ++seedCount_;
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextBits() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ (t ^ (t >> 8));
  return s_[3];
}

float Random::value() {
  // 23 bits over 2^23 - 1, so both 0 and 1 come out exactly.
  return static_cast<float>(nextBits() & 0x7FFFFFu) / 8388607.0f;
}

float Random::range(float a, float b) {
  float t = value();
  // This form gives exactly a at t = 0 and exactly b at t = 1; in between its rounding can step
  // an ulp outside the range (range(6, 6) gave 6.0000005), so the result is clamped into it.
  float v = a * (1.0f - t) + b * t;
  float lo = std::fmin(a, b), hi = std::fmax(a, b);
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::range(int a, int b) {
  if (a == b) return a;
  if (b > a) {
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(nextBits() % span));
  }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
  return static_cast<int>(a - static_cast<int64_t>(nextBits() % span));
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    float m = p.magnitude();
    if (m > 1e-3f) return p / m;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace platform
