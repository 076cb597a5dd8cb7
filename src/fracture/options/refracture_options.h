// Whether fragments fracture again, and for how many generations.
#pragma once

#include <cstdint>

#include "platform/core/field_visitor.h"

namespace fracture {

class RefractureOptions {
 public:
  bool enableRefracturing = false;
  // Designers choose 1 to 3.
  int32_t maxRefractureCount = 1;
  // Also report completion when a fragment, not the first object, finishes fracturing.
  bool invokeCallbacks = false;

  void declareFields(platform::FieldVisitor& v) {
    v.field("enableRefracturing", enableRefracturing);
    v.field("maxRefractureCount", maxRefractureCount);
    v.field("invokeCallbacks", invokeCallbacks);
  }
};

}  // namespace fracture
