// Surface properties of a collider, shared by reference between the colliders that use it.
#pragma once

#include "platform/core/field_visitor.h"

namespace platform {

struct PhysicsMaterial {
  // Where two colliders touch, each value is the average of the two sides.
  float friction = 0.6f;
  float bounciness = 0.0f;

  void declareFields(FieldVisitor& v) {
    v.field("friction", friction);
    v.field("bounciness", bounciness);
  }
};

}  // namespace platform
