// The player's two beams, pointed at the aim point every frame, and the burn roll at their ends
// every physics step.
#include "game/run/beam_math.h"
#include "game/run/player_logic.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace Player {

// Both beams aim at the same laserTarget but start from their own eye and keep their own length
// limit, so their directions differ. The effect positions set here are what RollBurn later reads.
void PlayerLogic::SetLaser() {
  PlaceBeam(leftEyePos.get(), leftConstantLightLengthLimit, leftConstantLight.get(), _leftConstantLightEffect.get(),
            _leftConstantLightDirection);
  PlaceBeam(rightEyePos.get(), rightConstantLightLengthLimit, rightConstantLight.get(),
            _rightConstantLightEffect.get(), _rightConstantLightDirection);
}

// The direction is written even when the beam or effect is null, so the read-outs stay current
// without visuals. A missing eye falls back to the character's own position.
// GameplayManager::Instance must be set before the call, as the aim point is read through it.
void PlayerLogic::PlaceBeam(const platform::Transform* eye, float lengthLimit, platform::SceneObject* beam,
                            platform::SceneObject* effect, platform::Vec3& direction) {
  const platform::Vec3 e = eye ? eye->position() : transform().position();
  const Beams::BeamPose pose = Beams::PoseFor(e, DefaultNamespace::GameplayManager::Instance->laserTarget, lengthLimit);
  direction = pose.direction;
  if (beam) {
    beam->transform().setPositionAndRotation(pose.beamPosition, pose.beamRotation);
    beam->transform().setLocalScale(pose.beamScale);
  }
  if (effect) effect->transform().setPosition(pose.endPosition);
}

// RollBurn uses the manager without a check of its own, so this guard has to stay in front of both
// calls.
void PlayerLogic::onFixedUpdate() {
  if (!DefaultNamespace::GameplayManager::Instance) return;
  RollBurn(_leftConstantLightEffect.get(), leftLightBurnProbability);
  RollBurn(_rightConstantLightEffect.get(), rightLightBurnProbability);
}

void PlayerLogic::RollBurn(const platform::SceneObject* effect, float probability) {
  if (!effect) return;
  const platform::Vec3 p = effect->transform().position();
  // Every layer but 8 and 9 (the beams and the player).
  constexpr std::uint32_t kBurnMask = ~(platform::layers::bit(8) | platform::layers::bit(9));
  // The random draw happens only when something is touched, so a beam ending in empty air uses up
  // no random number.
  if (world().service<platform::PhysicsWorld>().overlapSphere(p, lightBurnRadius, kBurnMask).empty()) return;
  // The roll repeats every physics step, so the chance over a second grows with the step rate.
  // With probability 0.25 a draw of 0.1 burns and a draw of 0.25 does not.
  if (world().random().value() < probability) DefaultNamespace::GameplayManager::Instance->CallBurn(p, lightBurnDuration);
}

}  // namespace Player
