// Breaks its object into fragment objects while the game runs: a contact, a trigger entry or a
// key press sets it off (see trigger_rules.h), or code calls CauseFracture. Optionally the
// fragments carry a fracture component of the next generation and break again.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "fracture/options/callback_options.h"
#include "fracture/options/fracture_options.h"
#include "fracture/options/refracture_options.h"
#include "fracture/options/trigger_options.h"
#include "fracture/scene/fracture_routine.h"
#include "platform/async/routine.h"
#include "platform/core/component.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

class Fracture final : public platform::ComponentOf<Fracture> {
 public:
  using Requires = std::tuple<platform::RigidBody, platform::MeshRenderer, platform::MeshFilter>;

  // Never empty; shared with the fracture components of this object's fragments.
  std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
  std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
  std::shared_ptr<RefractureOptions> refractureOptions = std::make_shared<RefractureOptions>();
  std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
  // The generation: 0 on the object first placed, one more on each fragment generation.
  int32_t currentRefractureCount = 0;

  Fracture() = default;
  // A copy is intact, whatever the state of the original: a fracture belongs to one object.
  Fracture(const Fracture& other);

  // Sets the fracture off without any test.
  void CauseFracture();
  // Logs the object's mesh vertex by vertex.
  void PrintMeshInfo();

  // Intact until a fracture starts; fracturing while a frame-spread fracture runs; fractured
  // once the fragments exist. A fracture happens once: later events and calls do nothing.
  bool isFracturing() const { return state_ == State::Fracturing; }
  bool isFractured() const { return state_ == State::Fractured; }
  platform::SceneObject* fragmentRoot() const { return fragmentRoot_.get(); }

  void declareFields(platform::FieldVisitor& v) override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;
  void onUpdate() override;
  void onCheckSettings() override;
  void onDestroy() override;

 private:
  enum class State { Intact, Fracturing, Fractured };

  void setOff(platform::Collider* instigator, platform::Vec3 point);
  void ComputeFracture();
  platform::SceneObject* CreateFragmentTemplate();
  void CopyFractureComponent(platform::SceneObject& obj);
  void finishFracture(int objectsMade);
  // The frame-spread fracture as a routine of this component: one step now, one in each later
  // frame's routine phase, by the routine rules (see abandonFracture).
  platform::Routine RunFractureSteps();
  // A frame-spread fracture stopped before its last step: no fragments, the template goes, and
  // the object stays intact (a later event may fracture it afresh).
  void abandonFracture();

  platform::Ref<platform::SceneObject> fragmentRoot_;
  platform::Ref<platform::SceneObject> template_;
  std::unique_ptr<FractureRoutine> routine_;
  platform::RoutineHandle routineHandle_;
  State state_ = State::Intact;
};

}  // namespace fracture
