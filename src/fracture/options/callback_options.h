// The events that report a fracture, pre-fracture or slice. Scene data binds their listeners.
#pragma once

#include "platform/core/event.h"
#include "platform/core/field_visitor.h"
#include "platform/math/vec3.h"

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

namespace fracture {

class CallbackOptions {
 public:
  // The instigator (may be none), the object that fractures, the point. Invoked when a fracture
  // is set off, before it is computed; only the fracture component invokes it.
  platform::Event<platform::Collider*, platform::SceneObject*, platform::Vec3> onFracture;
  // Invoked when a fracture, pre-fracture or slice has finished.
  platform::Event<> onCompleted;

  void CallOnFracture(platform::Collider* instigator, platform::SceneObject* fracturedObject, platform::Vec3 point) {
    onFracture.invoke(instigator, fracturedObject, point);
  }

  void declareFields(platform::FieldVisitor& v) {
    v.field("onFracture", onFracture);
    v.field("onCompleted", onCompleted);
  }
};

}  // namespace fracture
