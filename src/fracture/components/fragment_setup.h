// What the fracture, pre-fracture and slice components share: the root beside the object under
// which the pieces go, the template every piece is copied from, and the parent-scale check.
#pragma once

#include <string>

#include "platform/core/def_ref.h"
#include "platform/core/object.h"
#include "platform/render/material.h"

namespace platform {
class SceneObject;
}

namespace fracture {

// The root in `root`, made when it is none (or destroyed): an object called `name`, a child of
// the object's own parent, at the object's world position and rotation, with local scale one.
platform::SceneObject& ensureFragmentRoot(platform::Ref<platform::SceneObject>& root, platform::SceneObject& object,
                                          const std::string& name);

enum class TemplateBody {
  CopyMotion,     // velocity, angular velocity, drag, angular drag and gravity of the source
  FrozenInPlace,  // frozen in every axis; drag, angular drag and gravity of the source
};

// A new fragment template: a template object called `name` with the source's tag, a mesh
// filter, a renderer with the source's first material and `insideMaterial`, a convex mesh
// collider with the source collider's physics material and trigger flag, and a rigid body set up
// as `body` says. Kept inactive: copies are switched on once they have their mesh. nullptr, with
// a logged error, when the source lacks a collider or a rigid body.
platform::SceneObject* makeFragmentTemplate(platform::SceneObject& source, const std::string& name,
                                            const platform::AssetRef<platform::Material>& insideMaterial,
                                            TemplateBody body);

// The settings check of the fracture and pre-fracture components: a parent whose local scale is
// not uniform gets one warning, with the object as context.
void warnIfParentScaleNotUniform(const platform::SceneObject& object);

inline constexpr const char* kParentScaleWarning =
    "Warning: Parent transform of fractured object must be uniformly scaled in all axes or fragments will not "
    "render correctly.";

}  // namespace fracture
