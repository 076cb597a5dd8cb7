// A curve set in scene data: keyframes with tangents, evaluated at a time, held at the end
// values beyond the first and last keys.
#pragma once

#include <vector>

#include "platform/core/field_visitor.h"

namespace platform {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite one holds the value (a step)

  void declareFields(FieldVisitor& v) {
    v.field("time", time);
    v.field("value", value);
    v.field("inTangent", inTangent);
    v.field("outTangent", outTangent);
  }
  bool operator==(const CurveKey&) const = default;
};

class Curve {
 public:
  std::vector<CurveKey> keys;  // any order; evaluation sorts nothing and allocates nothing

  Curve() = default;
  explicit Curve(std::vector<CurveKey> k) : keys(std::move(k)) {}

  // A straight line from (t0, v0) to (t1, v1); a constant value.
  static Curve linear(float t0, float v0, float t1, float v1);
  static Curve constant(float value);

  // 0 without keys; the value of the only key; otherwise the cubic Hermite segment between the
  // keys around `time`, with the first or last key's value outside their span.
  float evaluate(float time) const;

  void declareFields(FieldVisitor& v) { v.field("keys", keys); }
};

}  // namespace platform
