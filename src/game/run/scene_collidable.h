// A destructible object of the run (cars and the blocks' buildings): health taken by the player's
// beams, body and burn spheres, destruction with explosion, score and light coins, the switch to
// a pre-fractured copy, and the body kept asleep outside the window after each activation.
#pragma once

#include <cstdint>
#include <vector>

#include "game/run/gameplay_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/async/tween_engine.h"
#include "platform/core/object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/render/material.h"

namespace platform {
class Collider;
class LODGroup;
class RigidBody;
struct Collision;
}  // namespace platform

namespace DefaultNamespace {

class SceneCollidable : public platform::ComponentOf<SceneCollidable> {
 public:
  std::string objectName = "Object";
  float health = 100.0f;
  GameplayManager::ExplosionFeedbackType explosionFeedbackType = GameplayManager::ExplosionFeedbackType::Tiny;
  double activationTime = 10.0;
  bool isPreFrac = false;
  platform::Ref<platform::SceneObject> preFracObject;
  platform::Ref<platform::SceneObject> originalObject;
  float explosionSizeMultiplier = 1.0f;
  platform::AssetRef<platform::Material> insideMaterial;
  bool isActivated = false;
  platform::Event<SceneCollidable*> onActivation;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onCollisionStay(const platform::Collision& collision) override;

  // The light coins the object drops, from its configured health.
  std::int32_t LightCoinContain() const;
  // Switches to the pre-fractured copy and activates; nothing without a copy.
  void Fraction();
  // Authoring: pre-fractures the object into a hidden copy beside it.
  void SetUpPreFracture();
  // Authoring for objects that a pool copies (the traffic's cars): SetUpPreFracture, then this
  // component and the object's body (held frozen in place) move to the new common parent, so a
  // copy of the parent carries the intact object and its copy together. Without a copy made
  // nothing moves.
  void SetUpPooledPreFracture();

  // Puts a destroyed object back as new for the pool that hands it out again: full health, not
  // destroyed, not activated, the intact object shown, the copy hidden with its fragments frozen
  // in their first poses, and no tween left on it.
  void RestoreForReuse();

  // ---- read-outs for tests and the stage ----
  float currentHealth() const { return _currentHealth; }
  bool isDestroyed() const { return _explosion; }
  platform::RigidBody* body() const { return _rb.get(); }
  platform::Collider* boundsCollider() const { return _collider.get(); }
  const std::vector<platform::Ref<platform::RigidBody>>& childBodies() const { return _childRbs; }
  platform::SceneObject* childWithColliderInLOD() const { return _childWithColliderInLOD.get(); }
  const std::vector<platform::Ref<platform::SceneObject>>& childrenWithoutColliderInLOD() const {
    return _childWithoutColliderInLOD;
  }

 private:
  struct FrozenPose {
    platform::Ref<platform::SceneObject> object;
    platform::Vec3 localPosition;
    platform::Quat localRotation;
    platform::Vec3 localScale;
  };

  void Activate();
  void SetUpLOD();
  void SetUpPreFrac();
  void ActivationControl();
  void HealthControl();
  // A destroyed building is debris, thrown about like fragments: the follow camera no longer
  // keeps out of it (RestoreForReuse puts it back on the obstacle layer).
  void LeaveCameraObstacles();
  void RecordFrozenPoses();
  // The run manager and its player, or nullptr with one warning for this object.
  GameplayManager* RunManager();
  platform::Vec3 ColliderSize() const;
  platform::Vec3 Position() const;

  platform::Ref<platform::RigidBody> _rb;
  platform::Ref<platform::LODGroup> _lodGroup;
  platform::Ref<platform::SceneObject> _childWithColliderInLOD;
  std::vector<platform::Ref<platform::SceneObject>> _childWithoutColliderInLOD;
  double _activationTime = 0.0;
  std::vector<platform::Ref<platform::RigidBody>> _childRbs;
  float _currentHealth = 0.0f;
  bool _explosion = false;
  platform::Ref<platform::Collider> _collider;
  std::vector<FrozenPose> _frozenPoses;  // the copy and its descendants as they were authored
  platform::TweenHandle _shrink;
  bool _warnedNoRunManager = false;
  bool _leftObstacleLayer = false;
  bool _created = false;  // the creation step has run (a pooled copy may not have been active yet)
};

}  // namespace DefaultNamespace
