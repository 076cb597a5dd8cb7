// Minimal widgets and effect players for the run while the platform's own are not at hand:
// each keeps the values it is given and counts what it plays, and draws nothing. Reached only
// through run_widgets.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"

namespace DefaultNamespace::StandIn {

struct FloatingTextEntry {
  std::string text;
  void declareFields(platform::FieldVisitor& v) { v.field("text", text); }
};

class FeedbackPlayer : public platform::ComponentOf<FeedbackPlayer> {
 public:
  std::vector<FloatingTextEntry> floatingTexts;
  // What the run did with it.
  int playCount = 0;
  platform::Vec3 lastPosition;
  float lastIntensity = 0.0f;
  void declareFields(platform::FieldVisitor& v) override;
};

class FloatingTextSpawner : public platform::ComponentOf<FloatingTextSpawner> {
 public:
  platform::Vec3 spawnOffsetMin, spawnOffsetMax;
  float scaleMinAtFullIntensity = 1.0f, scaleMaxAtFullIntensity = 1.0f;
  float verticalMoveMinAtFullIntensity = 0.0f, verticalMoveMaxAtFullIntensity = 0.0f;
  void declareFields(platform::FieldVisitor& v) override;
};

class ParticleEffect : public platform::ComponentOf<ParticleEffect> {
 public:
  float duration = 1.0f;
  bool isPlaying = false;
  int playCount = 0;
  void declareFields(platform::FieldVisitor& v) override;
};

class Animator : public platform::ComponentOf<Animator> {
 public:
  std::map<std::int32_t, float> floats;
  float getFloat(std::int32_t id) const;
};

}  // namespace DefaultNamespace::StandIn
