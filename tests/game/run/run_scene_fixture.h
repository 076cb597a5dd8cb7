// A small run scene built in code: the game-flow object, a run manager with its labels, bars and
// feedback players, a player with eyes, beams and a controller, a ground and a box.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/progression/game_flow_fixture.h"
#include "game/run/gameplay_manager.h"
#include "game/run/light_coin.h"
#include "game/run/player_controller.h"
#include "game/run/player_logic.h"
#include "game/run/run_widgets.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/fx/follow_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace DefaultNamespace::test_support {

namespace W = RunWidgets;

// Assembles a run scene whose manager and player stay inactive until activate, so that a test can
// change their fields before the creation steps run. build restarts the world, makes the templates
// first because the manager and the player are given pointers to them, and then wires up what the
// options ask for. After activate, frames moves the world on in fixed steps. Feedback players
// carry a counter object, so tests can read how often something was played.
struct RunSceneOptions {
  bool withGameFlow = true;
  bool withComboTable = true;
  bool withPlayer = true;
  bool withBox = true;
};

// The members are plain pointers to objects that live in the world, so they are good only for the
// world of the latest build.
class RunSceneTest : public GameFlowTest {
 protected:
  // 50 frames make one second; the frame counts in the tests are worked out from this.
  static constexpr float kDt = 0.02f;

  // The instances are static and outlast a single test, so they are cleared here before the base
  // class tears down its part; the next test must not find this one's manager.
  void TearDown() override {
    GameplayManager::Instance.reset();
    GameFlowManager::Instance.reset();
    GameFlowTest::TearDown();
  }

  template <class T>
  T& widget(const std::string& name) {
    return world_->createObject(name).addComponent<T>();
  }

  // A feedback player whose one entry lifts a child "Plays" by 1 at each play, so that a test
  // can count the plays of a real player.
  static W::FeedbackPlayer& countingFeedback(platform::SceneObject& o) {
    platform::World& w = o.world();
    // A child of the feedback's own object, found again by its name in plays.
    platform::SceneObject& counter = w.createObject("Plays", &o.transform());
    W::FeedbackPlayer& f = o.addComponent<W::FeedbackPlayer>();
    platform::FeedbackEntry entry;
    entry.type = "Move";
    // Each play must lift by exactly 1 whatever its intensity, or the height would no longer be a
    // count.
    entry.scaleWithIntensity = false;
    entry.move.target = &counter;
    entry.move.offset = {0, 1, 0};
    // With no duration the lift is not spread over frames, so tests can read the count right after
    // the call that plays it.
    entry.move.duration = 0.0f;
    f.entries.push_back(entry);
    f.intensityForFull = 1.0f;
    return f;
  }
  W::FeedbackPlayer& countingFeedback(const std::string& name) { return countingFeedback(world_->createObject(name)); }
  // Reads the count back from the height: three plays leave the child at y = 3. A missing counter
  // gives -1, which cannot be mistaken for zero plays.
  static int plays(const W::FeedbackPlayer& f) {
    const platform::Transform* counter = f.object().transform().find("Plays");
    return counter ? static_cast<int>(std::lround(counter->localPosition().y)) : -1;
  }

  // Builds the scene; the caller may change `manager`/`player` fields before `activate`.
  void build(RunSceneOptions o = {}) {
    platform::World& w = restart();
    if (o.withGameFlow) {
      // A failing ASSERT leaves the function with a plain return, so build has to stay void.
      ASSERT_TRUE(loadFlowScene());
    }
    // Must follow the restart, since the templates belong to the new world, and come before the
    // manager and player, which take the pointers.
    makeTemplates();
    // As the project's physics settings have it: the beams pass through the player and each other.
    auto& physics = w.service<platform::PhysicsWorld>();
    physics.setLayersCollide(platform::layers::kLaser, platform::layers::kPlayer, false);
    physics.setLayersCollide(platform::layers::kLaser, platform::layers::kLaser, false);

    managerObject = &w.createObject("Gameplay");
    // Made inactive before the component is added, so that its creation steps wait for activate.
    managerObject->setActive(false);
    manager = &managerObject->addComponent<GameplayManager>();
    manager->explosionTemplate = explosionTemplate;
    manager->burnTemplate = burnTemplate;
    manager->lightCoinTemplate = coinTemplate;
    manager->timeText = &widget<W::TextLabel>("Time");
    manager->scoreText = &widget<W::TextLabel>("Score");
    manager->scoreRecordText = &widget<W::TextLabel>("ScoreRecord");
    manager->earnedCoinText = &widget<W::TextLabel>("Coins");
    manager->healthProgressBar = &widget<W::ProgressBar>("Health");
    W::Slider& combo = widget<W::Slider>("Combo");
    combo.fillImage = &w.createObject("ComboFill", &combo.transform()).addComponent<W::Image>();
    manager->comboProgressBar = &combo;
    // A flat curve gives the same value whatever the score.
    manager->scoreTextSizeCurve = platform::Curve::constant(1.0f);
    // Goes over the addresses of the pointer fields, so each feedback gets an object and a counter
    // of its own and can be counted separately.
    for (auto* f : {&manager->backToMainMenuFeedback, &manager->absorbLightCoinFeedback, &manager->tinyExplosionFeedback,
                    &manager->bigExplosionFeedback, &manager->damageFeedback})
      *f = &countingFeedback("Feedback");
    manager->floatingTextSpawner = &widget<W::FloatingTextSpawner>("Spawner");
    // Holds two entries: the counter, and a real floating text sent to the spawner. Tests can thus
    // count texts while the spawner still does its work.
    W::FeedbackPlayer& text = countingFeedback("FloatingText");
    platform::FeedbackEntry entry;
    entry.type = "FloatingText";
    entry.floatingText.spawner = manager->floatingTextSpawner;
    entry.floatingText.relativeToPlayPosition = false;
    text.entries.push_back(entry);
    manager->floatingTextFeedback = &text;
    if (o.withComboTable) manager->comboAddScoreRule = comboTable({100, 200, 300, 400});

    ground = &w.createObject("Ground");
    // One unit thick and centred at -0.5, so the top of the ground is at y = 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<platform::BoxCollider>().setSize({200, 1, 200});

    if (o.withBox) {
      box = &w.createObject("Box");
      // 3 high and centred at 1.5, so it stands on the ground; its near face is at z = 9, straight
      // ahead of the player.
      box->transform().setPosition({0, 1.5f, 10});
      box->addComponent<platform::BoxCollider>().setSize({2, 3, 2});
    }

    if (o.withPlayer) makePlayer();
  }

  // Thresholds t[i] at levels 0..n-1; level i multiplies by 1 + i/2 and pays 10 × i on reaching it.
  static GameplayManager::ComboAddScoreRule comboTable(std::vector<float> thresholds) {
    GameplayManager::ComboAddScoreRule rule;
    // With {100, 200, 300, 400}, index 2 becomes "Combo2" with multiplier 2.0, addition 20 and
    // threshold 300. An empty list gives a table without levels.
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
      GameplayManager::ComboLevel level;
      level.level = static_cast<std::int32_t>(i);
      level.name = "Combo" + std::to_string(i);
      level.textColor = platform::Color(1, 0, 0);
      level.scoreMultiplier = 1.0f + 0.5f * static_cast<float>(i);
      level.scoreAddition = 10.0f * static_cast<float>(i);
      level.maxScoreToNextLevel = thresholds[i];
      level.fallOffSpeed = 0.0;
      rule.comboLevels.push_back(level);
    }
    return rule;
  }

  // Fills the template pointers for the current world; build calls it after each restart, as
  // pointers from an earlier world are of no use in the new one.
  void makeTemplates() {
    platform::World& w = *world_;
    explosionTemplate = &w.createTemplate("Explosion").addComponent<W::ParticleEffect>();
    explosionTemplate->duration = 1.0f;
    explosionTemplate->rate = 0.0f;

    platform::SceneObject& burn = w.createTemplate("Burn");
    burn.tag = "Player";
    // As a trigger it reports overlaps without pushing other bodies away.
    burn.addComponent<platform::SphereCollider>().setTrigger(true);
    burnTemplate = &burn;

    platform::SceneObject& coin = w.createTemplate("LightCoin");
    // The manager's template field is a feedback player, so the coin is kept by that component and
    // not by its object.
    coinTemplate = &countingFeedback(coin);
    coin.addComponent<Player::LightCoin>();

    // Pairs each name with the address of the member to fill, so both beams get the same setup.
    for (auto [name, slot] : {std::pair{"LeftBeam", &leftBeamTemplate}, std::pair{"RightBeam", &rightBeamTemplate}}) {
      platform::SceneObject& beam = w.createTemplate(name);
      beam.tag = "Player";
      beam.layer = platform::layers::kLaser;
      // The beams are placed through their transform, not by forces, hence kinematic.
      beam.addComponent<platform::RigidBody>().setKinematic(true);
      beam.addComponent<platform::BoxCollider>();
      *slot = &beam;
    }
    leftEffectTemplate = &w.createTemplate("LeftEnd");
    rightEffectTemplate = &w.createTemplate("RightEnd");
    rapidTemplate = &w.createTemplate("RapidLight");
  }

  // Needs the templates already made. The object stays inactive until activate, so a test can
  // still change its fields.
  void makePlayer() {
    platform::World& w = *world_;
    playerObject = &w.createObject("Player");
    playerObject->setActive(false);
    playerObject->tag = "Player";
    playerObject->layer = platform::layers::kPlayer;
    playerObject->transform().setPosition({0, 1, 0});
    // Keeps contacts from tipping the character over; turning is left to the controller.
    playerObject->addComponent<platform::RigidBody>().setConstraints(platform::RigidbodyConstraints::FreezeRotation);
    playerObject->addComponent<platform::CapsuleCollider>();
    controller = &playerObject->addComponent<Player::PlayerController>();
    controller->rb = playerObject->getComponent<platform::RigidBody>();
    animator = &playerObject->addComponent<W::Animator>();
    animator->parameters = {{"ForwardDiffX", 0.0f}, {"ForwardDiffY", 0.0f}};
    controller->playerAnimator = animator;
    camera = &w.createObject("FollowCamera");
    // Behind the player, which faces +z, and above it, so that pushing the stick forward means +z.
    camera->transform().setPosition({0, 6, -7});
    platform::FollowCamera& follow = camera->addComponent<platform::FollowCamera>();
    follow.target = playerObject;
    follow.damping = 0.0f;  // kept exactly at its offset
    controller->playerCamera = &follow;

    player = &playerObject->addComponent<Player::PlayerLogic>();
    player->playerController = controller;
    // Makes an eye as a child of the player, so it moves and turns along. With the player at y =
    // 1, a local height of 0.8 puts it at 1.8 in the world.
    auto eye = [&](const char* name, platform::Vec3 at) {
      platform::SceneObject& e = w.createObject(name, &playerObject->transform());
      e.transform().setLocalPosition(at);
      return &e.transform();
    };
    player->leftEyePos = eye("LeftEye", {-0.1f, 0.8f, 0.2f});
    player->rightEyePos = eye("RightEye", {0.1f, 0.8f, 0.2f});
    player->eyePos = eye("Eye", {0, 0.8f, 0.2f});
    player->leftConstantLightTemplate = leftBeamTemplate;
    player->rightConstantLightTemplate = rightBeamTemplate;
    player->leftConstantLightEffectTemplate = leftEffectTemplate;
    player->rightConstantLightEffectTemplate = rightEffectTemplate;
    player->rapidLightTemplate = rapidTemplate;
    // 2.0 s of existence at one light every 0.5 s gives a pool of 4.
    player->rapidLightInterval = 0.5;
    player->rapidLightExistTime = 2.0;
    player->lightBurnRadius = 0.5f;
    player->lightBurnDuration = 1.0;
    player->lightBurnDamage = 3.0f;
    // The acceleration holds in every scene; the health holds only without the game-flow object,
    // as the equipment replaces it otherwise.
    player->acceleration = 20.0f;
    player->health = 100.0f;
  }

  // Activates the manager and the player (their creation steps run), then runs no frame.
  void activate() {
    // The manager goes first, so that its instance is already set when the player's creation steps
    // run.
    managerObject->setActive(true);
    // Null when the scene was built without a player.
    if (playerObject) playerObject->setActive(true);
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world_->runFrame(dt);
  }

  // The run manager's damage texts are drawn with this feedback player.
  W::FeedbackPlayer& floatingText() { return *manager->floatingTextFeedback; }

  // Set by build; the box and the player's pointers stay null when the options leave those parts
  // out.
  platform::SceneObject* managerObject = nullptr;
  GameplayManager* manager = nullptr;
  platform::SceneObject* playerObject = nullptr;
  Player::PlayerLogic* player = nullptr;
  Player::PlayerController* controller = nullptr;
  W::Animator* animator = nullptr;
  platform::SceneObject* camera = nullptr;
  platform::SceneObject* ground = nullptr;
  platform::SceneObject* box = nullptr;

  // Set by makeTemplates and handed to the manager and the player.
  W::ParticleEffect* explosionTemplate = nullptr;
  platform::SceneObject* burnTemplate = nullptr;
  W::FeedbackPlayer* coinTemplate = nullptr;
  platform::SceneObject* leftBeamTemplate = nullptr;
  platform::SceneObject* rightBeamTemplate = nullptr;
  platform::SceneObject* leftEffectTemplate = nullptr;
  platform::SceneObject* rightEffectTemplate = nullptr;
  platform::SceneObject* rapidTemplate = nullptr;
};

}  // namespace DefaultNamespace::test_support
