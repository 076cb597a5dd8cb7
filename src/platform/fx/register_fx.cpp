/*
 * Enters component types in the global component registry, and one handler in the global handler
 * registry, under the text names that scene data uses to refer to them.
 */
#include "platform/fx/register_fx.h"

#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"
#include "platform/fx/animator.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/follow_camera.h"
#include "platform/fx/particle_effect.h"
#include "platform/fx/walk_rig.h"

namespace platform {

void registerFxComponents() {
  auto& r = ComponentRegistry::global();
  // The string is the lookup key: scene data holding a name must change together with it.
  r.add<FeedbackPlayer>("FeedbackPlayer");
  r.add<FloatingTextSpawner>("FloatingTextSpawner");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<Animator>("Animator");
  r.add<WalkRig>("WalkRig");
  r.add<FollowCamera>("FollowCamera");
  // Buttons start feedback players (a scene switch, a punch) straight from scene data.
  HandlerRegistry::global().add<FeedbackPlayer>("PlayFeedbacks", &FeedbackPlayer::play);
}

}  // namespace platform
