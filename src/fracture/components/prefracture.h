// Fractures its object ahead of time, while the scene is being edited, into frozen fragment
// objects that then live in the edited scene. Each fragment carries an UnfreezeFragment that
// releases it on a qualifying hit. Outside editing it does nothing.
#pragma once

#include <memory>
#include <tuple>

#include "fracture/options/callback_options.h"
#include "fracture/options/fracture_options.h"
#include "fracture/options/prefracture_options.h"
#include "fracture/options/trigger_options.h"
#include "platform/core/component.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

class Prefracture final : public platform::ComponentOf<Prefracture> {
 public:
  using Requires = std::tuple<platform::RigidBody, platform::MeshRenderer, platform::MeshFilter>;

  // Handed to every fragment's unfreeze component.
  std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
  // `asynchronous` is not consulted: a pre-fracture completes within the call.
  std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
  // onCompleted is invoked after the pre-fracture and handed to every fragment.
  std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
  std::shared_ptr<PrefractureOptions> prefractureOptions = std::make_shared<PrefractureOptions>();

  // The editing command "Prefracture". Acts only while editing and not playing; an object whose
  // fragments already exist under its root is not fractured a second time.
  void ComputeFracture();
  platform::SceneObject* fragmentRoot() const { return fragmentRoot_.get(); }

  void declareFields(platform::FieldVisitor& v) override;
  void onCheckSettings() override;

 private:
  platform::SceneObject* CreateFragmentTemplate();
  bool rootHoldsFragments() const;

  // Not stored with the scene: after a reload a pre-fracture makes a new root.
  platform::Ref<platform::SceneObject> fragmentRoot_;
};

}  // namespace fracture
