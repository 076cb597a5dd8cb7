/*
 * Prepares what a cut or pre-fracture needs before there are any pieces: a parent object to hold
 * them and an inactive template to copy them from. Prefracture and Slice call ensureFragmentRoot
 * first, then makeFragmentTemplate, pass both results to Fragmenter, and destroy the template
 * themselves. When no template can be made, the empty root stays behind and the next attempt finds
 * it again through the caller's Ref.
 */
#include "fracture/components/fragment_setup.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

using platform::SceneObject;

SceneObject& ensureFragmentRoot(platform::Ref<SceneObject>& root, SceneObject& object, const std::string& name) {
  if (SceneObject* existing = root.get()) return *existing;
  platform::World& world = object.world();
  SceneObject& made = world.createObject(name);
  made.transform().setParent(object.transform().parent(), true);
  made.transform().setPositionAndRotation(object.transform().position(), object.transform().rotation());
  // Set after parenting, so the root ends at local scale one whatever the change of parent did to
  // it. The object's own scale is not carried over.
  made.transform().setLocalScale(platform::Vec3::one());
  root = &made;
  return made;
}

SceneObject* makeFragmentTemplate(SceneObject& source, const std::string& name,
                                  const platform::AssetRef<platform::Material>& insideMaterial, TemplateBody body) {
  const auto* sourceCollider = source.getComponent<platform::Collider>();
  const auto* sourceBody = source.getComponent<platform::RigidBody>();
  // Checked before anything is created, so a refusal leaves no half-built template in the world.
  if (!sourceCollider || !sourceBody) {
    platform::log::error("cannot make a fragment template of " + source.name + ": it needs a collider and a rigid body",
                         &source);
    return nullptr;
  }
  SceneObject& templ = source.world().createTemplate(name);
  templ.setActive(false);
  templ.tag = source.tag;

  templ.addComponent<platform::MeshFilter>();
  auto& renderer = templ.addComponent<platform::MeshRenderer>();
  const auto* sourceRenderer = source.getComponent<platform::MeshRenderer>();
  // Slot 0 is filled even when the source has no material, with an empty reference, so
  // insideMaterial is always at index 1.
  renderer.materials.push_back(sourceRenderer && !sourceRenderer->materials.empty()
                                   ? sourceRenderer->materials.front()
                                   : platform::AssetRef<platform::Material>{});
  renderer.materials.push_back(insideMaterial);

  auto& collider = templ.addComponent<platform::MeshCollider>();
  collider.setConvex(true);
  collider.setSharedMaterial(sourceCollider->sharedMaterial());
  collider.setTrigger(sourceCollider->isTrigger());

  auto& rigidBody = templ.addComponent<platform::RigidBody>();
  if (body == TemplateBody::CopyMotion) {
    rigidBody.setVelocity(sourceBody->velocity());
    rigidBody.setAngularVelocity(sourceBody->angularVelocity());
  } else {
    rigidBody.setConstraints(platform::RigidbodyConstraints::FreezeAll);
  }
  rigidBody.setDrag(sourceBody->drag());
  rigidBody.setAngularDrag(sourceBody->angularDrag());
  rigidBody.setUseGravity(sourceBody->useGravity());
  return &templ;
}

void warnIfParentScaleNotUniform(const SceneObject& object) {
  const platform::Transform* parent = object.transform().parent();
  if (!parent) return;
  const platform::Vec3 s = parent->localScale();
  // The comparison is exact and looks at the direct parent only: (2, 2, 2) passes, (1, 2, 1)
  // warns.
  if (s.x != s.y || s.y != s.z) platform::log::warning(kParentScaleWarning, &object);
}

}  // namespace fracture
