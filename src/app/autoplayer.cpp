/*
 * Plays the game by itself, one frame at a time, and measures what the frames cost. beforeFrame
 * notices a scene change by name, counts frames within the scene and hands over to the routine for
 * that scene, which feeds clicks or stick values to the input service; afterFrame stores the
 * timings and, in the city, tallies destroyed objects. The frame counter restarts with each scene,
 * while flags such as runStarted_ and runOver_ outlive it, so that the menu knows how far the loop
 * has come. The two calls must bracket each world frame, because afterFrame relies on the scene
 * name beforeFrame stored.
 */
#include "app/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/percentiles.h"
#include "game/progression/game_flow_manager.h"
#include "game/run/aiming_math.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "game/run/scene_collidable.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/fx/follow_camera.h"
#include "platform/input/input_service.h"

namespace app {

namespace {
using platform::Vec2;
using platform::Vec3;

constexpr int64_t kSettleFrames = 40;  // the fade-in of a scene before the first click
constexpr float kStandOffDistance = 7.0f;

// Turns a difference of two yaws into the short way round: 170 minus -170 is 340, which becomes
// -20.
float wrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}
// Angle above the horizontal in degrees; atan2 also copes with a vector pointing straight up,
// whose horizontal length is 0.
float elevation(Vec3 v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 57.29578f; }
// Keeps the direction but caps the length at 1, the edge of a stick's circle: {3, 4} becomes {0.6,
// 0.8}, while {0.3, 0.4} passes unchanged.
Vec2 limit(Vec2 v) {
  const float n = std::sqrt(v.x * v.x + v.y * v.y);
  return n > 1.0f ? Vec2{v.x / n, v.y / n} : v;
}

}  // namespace

void AutoPlayer::beforeFrame(platform::World& world) {
  if (world.sceneName() != scene_) {
    scene_ = world.sceneName();
    sceneFrame_ = 0;
    leaving_ = false;
    wasDestroyed_.clear();
    scenes_.push_back(scene_);
    const auto* flow = DefaultNamespace::GameFlowManager::Instance.get();
    // The comma joins both assignments under the one condition, so without a flow manager neither
    // balance is touched.
    if (scene_ == "city" && flow) coinAtRunStart_ = flow->saveData.coin, scoreAtRunStart_ = flow->saveData.totalScore;
    std::printf("autoplay: scene '%s' at frame %lld, %d coins, total score %.0f\n", scene_.c_str(),
                static_cast<long long>(world.time().frameCount), flow ? flow->saveData.coin : 0,
                flow ? static_cast<double>(flow->saveData.totalScore) : 0.0);
  }
  // Counted before the dispatch, so a scene's first frame is number 1 and the exact comparisons
  // with kSettleFrames each match on a single frame.
  ++sceneFrame_;
  if (scene_ == "menu") playMenu(world);
  else if (scene_ == "gacha") playGacha(world);
  else if (scene_ == "city") playRun(world);
}

void AutoPlayer::afterFrame(platform::World& world, double seconds, double cpuSeconds) {
  frameSeconds_.push_back(seconds);
  // A negative time means not measured. It leaves this list shorter than frameSeconds_, which
  // printSummary checks before using it.
  if (cpuSeconds >= 0.0) cpuSeconds_.push_back(cpuSeconds);
  if (scene_ == "city") {
    runFrameSeconds_.push_back(seconds);
    countDestroyed(world);
  }
}

void AutoPlayer::playMenu(platform::World& world) {
  auto& input = world.service<platform::InputService>();
  const auto* flow = DefaultNamespace::GameFlowManager::Instance.get();
  const std::int32_t coin = flow ? flow->saveData.coin : 0;
  // Set by playRun at game over, so this is the return to the menu: wait out the fade-in, then
  // report the loop as done.
  if (runOver_) {
    finished_ = sceneFrame_ >= kSettleFrames;
    return;
  }
  // The first tab shows the left eye's rows; the second row is the beam's damage.
  if (sceneFrame_ == kSettleFrames && !upgraded_ && flow && static_cast<float>(coin) >= flow->upgradeBaseCost)
    input.click("Tab0");
  // The menu's clicks are spaced out: tab at frame 40, upgrade at 45, gacha at 50, start at 60.
  // The flag is set with the click, whether or not the purchase goes through, so it is tried once.
  if (sceneFrame_ == kSettleFrames + 5 && !upgraded_ && flow && static_cast<float>(coin) >= flow->upgradeBaseCost) {
    input.click("Row1/UpgradeButton");
    upgraded_ = true;
  }
  // The coins were read anew this frame, so this tests what the upgrade left over.
  if (sceneFrame_ == kSettleFrames + 10 && !gachaBought_ && flow && coin >= flow->gachaPrice) {
    input.click("GachaButton");
    gachaBought_ = true;
    leaving_ = true;  // the switch to the gacha has begun
    return;
  }
  // leaving_ holds the start click back while the switch to the gacha is under way. On the next
  // visit the frame count and leaving_ are reset, gachaBought_ stays set, and the run can start.
  if (sceneFrame_ == kSettleFrames + 20 && !runStarted_ && !leaving_) {
    input.click("StartButton");
    runStarted_ = true;
  }
}

void AutoPlayer::playGacha(platform::World& world) {
  auto& input = world.service<platform::InputService>();
  if (sceneFrame_ == kSettleFrames) input.click("Card0SoldToggle");  // keep the first card
  if (sceneFrame_ == kSettleFrames + 10) input.click("ConfirmButton");
}

void AutoPlayer::playRun(platform::World& world) {
  auto& input = world.service<platform::InputService>();
  auto* manager = DefaultNamespace::GameplayManager::Instance.get();
  if (!manager) return;
  if (manager->isGameOver()) {
    // The game-over state lasts for many frames; runOver_ makes the totals be taken and printed
    // once.
    if (!runOver_) {
      runOver_ = true;
      coinsCredited_ = manager->earnedLightCoins;
      scoreCredited_ = manager->score;
      std::printf("autoplay: game over at frame %lld: %d coins and %.0f points credited, %d objects destroyed\n",
                  static_cast<long long>(world.time().frameCount), coinsCredited_, static_cast<double>(scoreCredited_),
                  destroyed_);
    }
    input.setStick("MoveStick", {});
    input.setStick("AimStick", {});
    return;
  }
  auto* player = manager->playerLogic.get();
  if (!player) return;
  const Vec3 me = player->transform().position();
  // Picks the nearest object not yet destroyed, by straight-line distance to its own position
  // rather than to the raised aim point below.
  const DefaultNamespace::SceneCollidable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto* c : world.findComponents<DefaultNamespace::SceneCollidable>()) {
    if (c->isDestroyed()) continue;
    const float d = (c->transform().position() - me).magnitude();
    if (d < bestDistance) bestDistance = d, best = c;
  }
  if (!best) {
    input.setStick("MoveStick", {0.0f, 1.0f});  // wander until something comes into reach
    return;
  }
  const Vec3 target = best->transform().position() + Vec3{0.0f, 1.0f, 0.0f};
  // Walking: the stick is relative to the follow camera, as for a person.
  Vec3 toTarget{target.x - me.x, 0.0f, target.z - me.z};
  Vec2 move{};
  auto cameras = world.findComponents<platform::FollowCamera>();
  // With no camera, or when standing right over the target, there is no direction to work out and
  // the stick stays centred.
  if (!cameras.empty() && toTarget.magnitude() > 1e-3f) {
    const Vec3 cam = cameras.front()->followPosition();
    const Vec3 f{me.x - cam.x, 0.0f, me.z - cam.z};
    // f points from the camera to the player along the ground and is the stick's forward; r is f
    // turned a quarter to the right, with the same length. For f = (0, 0, 1), r is (1, 0, 0).
    const Vec3 r = Vec3::cross(f, Vec3::up()) * -1.0f;
    const float ff = Vec3::dot(f, f), rr = Vec3::dot(r, r);
    // A camera straight above the player makes both vectors zero, and the divisions below would
    // fail.
    if (ff > 1e-6f && rr > 1e-6f) {
      // Full speed from 11 units away, half at 9, and from 7.6 inward a steady 0.15, so the player
      // slows near the target but keeps moving.
      const float speed = std::clamp((bestDistance - kStandOffDistance) / 4.0f, 0.15f, 1.0f);
      // As r and f are perpendicular, each dot product over the squared length gives that axis's
      // share of the way to the target. Only the direction matters, since the length is then set
      // to speed.
      move = limit(Vec2{Vec3::dot(toTarget, r) / rr, Vec3::dot(toTarget, f) / ff});
      const float n = std::sqrt(move.x * move.x + move.y * move.y);
      if (n > 1e-6f) move = Vec2{move.x / n * speed, move.y / n * speed};
    }
  }
  input.setStick("MoveStick", move);
  // Aiming: turn the beams' aim point toward the target.
  const platform::Transform* eye = player->eyePos.get();
  const Vec3 from = eye ? eye->position() : me;
  // Both directions start at the eye. Steering by the error between them, measured afresh each
  // frame, lets the aim settle without knowing how fast the stick turns it.
  const Vec3 current = manager->laserTarget - from, wanted = target - from;
  Vec2 aim{};
  if (current.magnitude() > 1e-3f && wanted.magnitude() > 1e-3f) {
    const float yawError =
        wrapDegrees(DefaultNamespace::Aiming::FacingYaw(wanted) - DefaultNamespace::Aiming::FacingYaw(current));
    const float pitchError = elevation(wanted) - elevation(current);
    // An error of 15 degrees or more gives full deflection, a smaller one a proportional share: 6
    // degrees gives 0.4.
    aim = limit(Vec2{std::clamp(yawError / 15.0f, -1.0f, 1.0f), std::clamp(pitchError / 15.0f, -1.0f, 1.0f)});
  }
  input.setStick("AimStick", aim);
}

// First enrols the objects that can be found now, then walks all enrolled ones, so an object that
// has since dropped out of the search is still checked.
void AutoPlayer::countDestroyed(platform::World& world) {
  // The map is keyed by address, which a new object may take over from a deleted one. An entry
  // whose ref does not lead to this object, a fresh entry included, is started again as not
  // destroyed.
  for (auto* c : world.findComponents<DefaultNamespace::SceneCollidable>())
    if (Seen& seen = wasDestroyed_[c]; seen.ref.get() != c) seen = Seen{c, false};
  for (auto& [key, seen] : wasDestroyed_) {
    const DefaultNamespace::SceneCollidable* c = seen.ref.get();
    if (!c) continue;
    // Only the change to destroyed counts. runOver_ is set at the start of the frame after the
    // game ended, so what broke in the final frame is still included.
    if (c->isDestroyed() && !seen.destroyed && !runOver_) ++destroyed_;
    seen.destroyed = c->isDestroyed();
  }
}

bool AutoPlayer::printSummary(const platform::World& world) const {
  const Percentiles all = percentiles(frameSeconds_), run = percentiles(runFrameSeconds_);
  std::printf("autoplay: %s after %lld frames: %d coins and %.0f points credited, %d objects destroyed\n",
              finished_ ? "back in the menu" : "did not come back to the menu",
              static_cast<long long>(world.time().frameCount), coinsCredited_, static_cast<double>(scoreCredited_),
              destroyed_);
  // The frame number printed is the position among the recorded frames, counted from 0.
  const auto slowest = std::max_element(frameSeconds_.begin(), frameSeconds_.end());
  const long long slowestFrame = slowest == frameSeconds_.end() ? -1 : static_cast<long long>(slowest - frameSeconds_.begin());
  std::printf("autoplay: frame time ms: median %.3f, p99 %.3f, max %.3f at frame %lld (run frames: median %.3f, p99 %.3f, max %.3f)\n",
              all.median * 1e3, all.p99 * 1e3, all.max * 1e3, slowestFrame, run.median * 1e3, run.p99 * 1e3, run.max * 1e3);
  // Equal sizes mean that every frame was measured, so a position in this list names the same
  // frame as in frameSeconds_.
  if (cpuSeconds_.size() == frameSeconds_.size() && !cpuSeconds_.empty()) {
    const Percentiles cpu = percentiles(cpuSeconds_);
    const auto busiest = std::max_element(cpuSeconds_.begin(), cpuSeconds_.end());
    std::printf("autoplay: frame cpu ms: median %.3f, p99 %.3f, max %.3f at frame %lld\n", cpu.median * 1e3,
                cpu.p99 * 1e3, cpu.max * 1e3, static_cast<long long>(busiest - cpuSeconds_.begin()));
  }
  return finished_;
}

}  // namespace app
