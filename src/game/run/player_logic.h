// The run's character: stats from the equipped lasers and body, the two eye beams and their end
// effects, the burn roll at the beam ends, health with its drain, healing and game over, the
// health bar, and the (unfired) rapid-light pool.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/progression/value_range.h"
#include "game/run/gameplay_manager.h"
#include "platform/async/cancellation.h"
#include "platform/async/routine_service.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec3.h"

namespace Player {

class PlayerController;

// The initial size of the rapid-light pool for `existTime` / `interval`: the quotient truncated
// toward zero, 0 when it is not a finite number or not positive, at most kMaxRapidLights.
std::int32_t RapidLightPoolSize(double existTime, double interval);
inline constexpr std::int32_t kMaxRapidLights = 1000;

class PlayerLogic : public platform::ComponentOf<PlayerLogic> {
 public:
  platform::Ref<platform::SceneObject> leftConstantLightTemplate;
  platform::Ref<platform::SceneObject> leftConstantLight;
  DefaultNamespace::ValueRange leftConstantLightDamage;
  float leftConstantLightRotateSpeed = 0.0f;
  float leftLightBurnProbability = 0.0f;
  float leftLightBurnDamage = 0.0f;
  float leftLightBurnRadius = 0.0f;
  float leftConstantLightLengthLimit = 0.0f;
  platform::Ref<platform::SceneObject> leftConstantLightEffectTemplate;
  platform::Ref<platform::SceneObject> rightConstantLightTemplate;
  platform::Ref<platform::SceneObject> rightConstantLight;
  DefaultNamespace::ValueRange rightConstantLightDamage;
  float rightConstantLightRotateSpeed = 0.0f;
  float rightLightBurnProbability = 0.0f;
  float rightLightBurnDamage = 0.0f;
  float rightLightBurnRadius = 0.0f;
  float rightConstantLightLengthLimit = 0.0f;
  platform::Ref<platform::SceneObject> rightConstantLightEffectTemplate;
  platform::Ref<platform::SceneObject> rapidLightTemplate;
  double rapidLightInterval = 0.0;
  double rapidLightExistTime = 0.0;
  float rapidLightDamage = 0.0f;
  float lightBurnDamage = 0.0f;
  float lightBurnRadius = 0.0f;
  double lightBurnDuration = 0.0;
  float impactDamage = 0.0f;
  float health = 0.0f;
  float damageToHealthRatio = 0.0f;
  float naturalBloodLossSpeed = 0.0f;
  float lightCoinAbsorbRadius = 0.0f;
  float moveSpeed = 0.0f;
  float acceleration = 0.0f;
  platform::Ref<PlayerController> playerController;
  platform::TransformRef leftEyePos;
  platform::TransformRef rightEyePos;
  platform::TransformRef eyePos;
  // Pooled rapid lights (our transforms are not components, so the pool holds their objects).
  DefaultNamespace::OwnedPool<platform::SceneObject> RapidLightPool;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onDestroy() override;

  // A tank's hit.
  void ReceiveDamage(float damage);
  // Healing from damage the character dealt: damage × damageToHealthRatio.
  void GetLaserDamage(float damage);

  // ---- read-outs for tests ----
  float currentHealth() const { return _currentHealth; }
  platform::Vec3 leftConstantLightDirection() const { return _leftConstantLightDirection; }
  platform::Vec3 rightConstantLightDirection() const { return _rightConstantLightDirection; }
  platform::SceneObject* leftConstantLightEffect() const { return _leftConstantLightEffect.get(); }
  platform::SceneObject* rightConstantLightEffect() const { return _rightConstantLightEffect.get(); }

 private:
  void TakeEquipmentStats();
  void SetLaser();
  void PlaceBeam(const platform::Transform* eye, float lengthLimit, platform::SceneObject* beam,
                 platform::SceneObject* effect, platform::Vec3& direction);
  void RollBurn(const platform::SceneObject* effect, float probability);
  void UpdateHealthProgressBar(platform::CancellationToken token);
  void RefreshHealthBar() const;
  static platform::Task<> HealthBarLoop(platform::Ref<PlayerLogic> self, platform::RoutineService& routines,
                                        platform::CancellationToken token);

  platform::Vec3 _leftConstantLightDirection;
  platform::Ref<platform::SceneObject> _leftConstantLightEffect;
  platform::Vec3 _rightConstantLightDirection;
  platform::Ref<platform::SceneObject> _rightConstantLightEffect;
  double _rapidLightInterval = 0.0;
  float _currentHealth = 0.0f;
  std::unordered_map<const platform::SceneObject*, double> _rapidLightExistTime;
  std::shared_ptr<platform::CancellationSource> _healthLoopCancel;
};

}  // namespace Player
