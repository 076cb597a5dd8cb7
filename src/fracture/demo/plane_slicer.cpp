/*
 * Turns a plane by key, previews its cut on objects it touches, and cuts on a key press. onUpdate
 * reads the keys and calls SliceSweptObjects, which sweeps a box and calls ComputeSlice on the
 * hits that have a Slice. The trigger callbacks write the plane into the highlight material's
 * CutPlaneNormal and CutPlaneOrigin, and an origin at infinity turns the preview off.
 */
#include "fracture/demo/plane_slicer.h"

#include <string_view>

#include "fracture/components/slice.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/math/scalar.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

namespace {

constexpr std::string_view kHighlightPrefix = "HighlightSlice";

// The other object's own material instance when it draws with a highlight material.
platform::Material* HighlightMaterial(platform::Collider& other) {
  auto* renderer = other.object().getComponent<platform::MeshRenderer>();
  if (!renderer) return nullptr;  // nothing to highlight
  platform::Material* material = renderer->material();
  // A prefix test, so a name with something appended still counts as a highlight material.
  return material && material->name.starts_with(kHighlightPrefix) ? material : nullptr;
}

platform::Vec4 Point(platform::Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }

}  // namespace

platform::Vec4 PlaneSlicer::NoCutOrigin() {
  return {platform::math::kInfinity, platform::math::kInfinity, platform::math::kInfinity, 0.0f};
}

void PlaneSlicer::declareFields(platform::FieldVisitor& v) { v.field("RotationSensitivity", RotationSensitivity); }

void PlaneSlicer::onUpdate() {
  auto& input = world().service<platform::InputService>();
  if (input.key(platform::Key::Q)) transform().rotate({0.0f, 0.0f, RotationSensitivity});
  if (input.key(platform::Key::E)) transform().rotate({0.0f, 0.0f, -RotationSensitivity});
  if (input.keyDown(platform::Key::LeftShift)) SliceSweptObjects();
}

void PlaneSlicer::SliceSweptObjects() {
  auto* filter = object().getComponent<platform::MeshFilter>();
  const platform::MeshPtr* mesh = filter ? &filter->sharedMesh() : nullptr;
  if (!mesh || !*mesh) {
    // Logged once per component, since each further press would come here again.
    if (!reportedNoMesh_) platform::log::error("PlaneSlicer: the plane has no mesh to size its sweep", this);
    reportedNoMesh_ = true;
    return;
  }
  const platform::Vec3 scale = transform().localScale();
  const platform::Vec3 extents = (*mesh)->bounds().extents;
  // Mesh extents are already half sizes. Extents (5, 0, 5) at scale (0.5, 1, 0.5) give (2.5, 0,
  // 2.5), and the sweep also runs 2.5 forward, so the box covers from 2.5 behind the plane's
  // centre to 5 ahead of it.
  const platform::Vec3 halfExtents{extents.x * scale.x, extents.y * scale.y, extents.z * scale.z};
  auto hits = world().service<platform::PhysicsWorld>().boxCastAll(transform().position(), halfExtents,
                                                                   transform().forward(), transform().rotation(),
                                                                   extents.z * scale.z);
  // Read once before the loop, so every target gets the same plane even if a completion listener
  // moves this object.
  const platform::Vec3 normal = transform().up();
  const platform::Vec3 origin = transform().position();
  for (const platform::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    platform::SceneObject& target = hit.collider->object();
    Slice* slice = target.getComponent<Slice>();
    if (!slice) continue;
    // The preview is cleared before the cut because the slice template takes over the source's
    // first material, and the halves could otherwise start with the highlight showing.
    if (auto* renderer = target.getComponent<platform::MeshRenderer>())
      if (platform::Material* material = renderer->material()) material->setVector("CutPlaneOrigin", NoCutOrigin());
    slice->ComputeSlice(normal, origin);
  }
}

void PlaneSlicer::onTriggerStay(platform::Collider& other) {
  if (platform::Material* material = HighlightMaterial(other)) {
    // Written on every stay callback, so the preview follows the plane as it moves and turns.
    material->setVector("CutPlaneNormal", Point(transform().up()));
    material->setVector("CutPlaneOrigin", Point(transform().position()));
  }
}

void PlaneSlicer::onTriggerExit(platform::Collider& other) {
  if (platform::Material* material = HighlightMaterial(other)) material->setVector("CutPlaneOrigin", NoCutOrigin());
}

}  // namespace fracture
