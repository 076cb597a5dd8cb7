// Spawns world-space texts that rise and fade (damage numbers). A text starts at its origin plus
// a random spawn offset, takes a random scale and a random rise, both picked between their range
// at zero intensity and at full intensity by the play's intensity factor, and lives `lifetime`
// seconds: it rises with an ease-out and fades over the last `fadeFraction` of its life.
//
// Code may set the ranges before each play (both ends equal to pin a value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/render/effects_drawing.h"

namespace platform {

struct FloatingText {
  std::string text;
  Vec3 origin;
  Vec3 position;
  float scale = 1.0f;
  float rise = 0.0f;      // world units over the life
  double age = 0.0;       // seconds, counted from the frame after the spawn
  int64_t bornFrame = 0;
  float lifetime = 1.0f;
  Color color = Color::white();
  float alpha = 1.0f;  // the fade: 1, falling to 0 at the end of the life
};

class FloatingTextSpawner : public ComponentOf<FloatingTextSpawner> {
 public:
  static constexpr int32_t kMaxTextsCap = 4096;

  Vec3 spawnOffsetMin, spawnOffsetMax;
  float scaleMinAtZeroIntensity = 1.0f, scaleMaxAtZeroIntensity = 1.0f;
  float scaleMinAtFullIntensity = 1.0f, scaleMaxAtFullIntensity = 1.0f;
  float verticalMoveMinAtZeroIntensity = 0.5f, verticalMoveMaxAtZeroIntensity = 0.5f;
  float verticalMoveMinAtFullIntensity = 1.0f, verticalMoveMaxAtFullIntensity = 1.0f;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
  float fadeFraction = 0.5f;
  // World height of a line of text at scale 1.
  float lineHeightAtScale1 = 0.01f;
  // At most this many texts live at once; a new one replaces the oldest.
  int32_t maxTexts = 128;

  FloatingTextSpawner() = default;
  FloatingTextSpawner(const FloatingTextSpawner& other);

  void declareFields(FieldVisitor& v) override;
  void onDisable() override;

  // `intensityFactor` 0..1 picks between the zero- and full-intensity ranges.
  void spawn(const std::string& text, Vec3 origin, float intensityFactor, Color color);
  const std::vector<FloatingText>& texts() const { return texts_; }
  void update(float deltaTime);
  void appendTexts(std::vector<WorldText>& out) const;

 private:
  std::vector<FloatingText> texts_;
  bool reportedCap_ = false;
};

}  // namespace platform
