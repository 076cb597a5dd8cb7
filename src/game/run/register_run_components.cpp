/*
 * Fills two global registries: one ties a text name to each component type of the run, the other
 * ties a component type and a text name to a member function. Code that finds components or
 * handlers by name depends on registerRunComponents having run first.
 */
#include "game/run/register_run_components.h"

#include "game/run/gameplay_manager.h"
#include "game/run/layer_collision_settings.h"
#include "game/run/light_coin.h"
#include "game/run/player_controller.h"
#include "game/run/player_logic.h"
#include "game/run/scene_collidable.h"
#include "game/run/stage_controller.h"
#include "game/run/tank_enemy.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"

namespace DefaultNamespace {

void registerRunComponents() {
  auto& components = platform::ComponentRegistry::global();
  // The names are plain strings without the namespace, so Player::PlayerLogic is found as
  // "PlayerLogic". Renaming a class does not change its string, and data that uses the string
  // depends on it staying the same.
  components.add<GameplayManager>("GameplayManager");
  components.add<Player::PlayerLogic>("PlayerLogic");
  components.add<Player::PlayerController>("PlayerController");
  components.add<Player::LightCoin>("LightCoin");
  components.add<LayerCollisionSettings>("LayerCollisionSettings");
  components.add<SceneCollidable>("SceneCollidable");
  components.add<StageController>("StageController");
  components.add<TankEnemy>("TankEnemy");

  auto& handlers = platform::HandlerRegistry::global();
  // A handler is filed under its class as well as its name, and the member pointer lets the
  // compiler check that the method exists.
  handlers.add<GameplayManager>("SetLaser", &GameplayManager::SetLaser);
  handlers.add<GameplayManager>("GameOver", &GameplayManager::GameOver);
  handlers.add<GameplayManager>("TouchToRapidLaser", &GameplayManager::TouchToRapidLaser);
  handlers.add<Player::PlayerController>("SetInput", &Player::PlayerController::SetInput);
  handlers.add<SceneCollidable>("SetUpPreFracture", &SceneCollidable::SetUpPreFracture);
  handlers.add<SceneCollidable>("SetUpPooledPreFracture", &SceneCollidable::SetUpPooledPreFracture);
  handlers.add<SceneCollidable>("Fraction", &SceneCollidable::Fraction);
  handlers.add<StageController>("OnCarActivation", &StageController::OnCarActivation);
}

}  // namespace DefaultNamespace
