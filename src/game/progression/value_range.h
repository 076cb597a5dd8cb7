// A range of two floats drawn from at random: definitions, per-level gains, run tuning.
#pragma once

#include "platform/core/field_visitor.h"

namespace DefaultNamespace {

struct ValueRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr ValueRange() = default;
  constexpr ValueRange(float min_, float max_) : min(min_), max(max_) {}
  constexpr bool operator==(const ValueRange&) const = default;

  float Range() const { return max - min; }
  float Mid() const { return (max + min) * 0.5f; }
  // A fresh uniform draw in [min, max] from the shared source at every call; min <= max is not enforced.
  float RandomValue() const { return GetRandomValue(); }
  float GetRandomValue() const;

  void declareFields(platform::FieldVisitor& v) {
    v.field("min", min);
    v.field("max", max);
  }
};

}  // namespace DefaultNamespace
