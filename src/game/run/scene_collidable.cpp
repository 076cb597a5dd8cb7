/*
 * Runs a destructible object from set-up to destruction and back into a pool. onCreate gathers
 * bodies, collider and fragment poses, and onStart puts the bodies to sleep and fills the health.
 * Contacts with the player only lower the health; the next onUpdate sees it at zero or below and
 * carries out the destruction once, guarded by _explosion. Activation opens a time window in which
 * the main body may move, after which it is put to sleep every frame. RestoreForReuse undoes all
 * of this from the recorded poses.
 */
#include "game/run/scene_collidable.h"

#include <cmath>
#include <numbers>

#include "fracture/components/unfreeze_fragment.h"
#include "game/run/player_controller.h"
#include "game/run/player_logic.h"
#include "platform/async/tween_service.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"

namespace DefaultNamespace {

using platform::Vec3;

void SceneCollidable::declareFields(platform::FieldVisitor& v) {
  v.field("objectName", objectName);
  v.field("health", health);
  v.field("explosionFeedbackType", explosionFeedbackType);
  v.field("activationTime", activationTime);
  v.field("isPreFrac", isPreFrac);
  v.field("preFracObject", preFracObject);
  v.field("originalObject", originalObject);
  v.field("explosionSizeMultiplier", explosionSizeMultiplier);
  v.field("insideMaterial", insideMaterial);
  v.field("isActivated", isActivated);
  v.field("onActivation", onActivation);
}

namespace {
// While a scene or template is being edited the object is data being authored: its run-time
// set-up (bodies added, the copy hidden, sizes measured) would be written back with it.
bool Authoring(const platform::World& w) { return w.isEditor() && !w.isPlaying(); }
}  // namespace

// While authoring, this returns before _created is set, which also turns onUpdate and
// RestoreForReuse into no-ops. For a pre-fractured object the order matters: the fragment bodies
// are collected while the copy is still active, since the search passes over inactive objects, and
// only then is the copy hidden.
void SceneCollidable::onCreate() {
  if (Authoring(world())) return;
  // A copy of a live object carries its original's gathered state: start from nothing.
  _childWithoutColliderInLOD.clear();
  _childRbs.clear();
  _frozenPoses.clear();
  _shrink = {};
  _created = true;
  SetUpLOD();
  if (isPreFrac) {
    SetUpPreFrac();
    RecordFrozenPoses();
    if (platform::SceneObject* copy = preFracObject.get()) copy->setActive(false);
    platform::SceneObject* original = originalObject.get();
    _rb = original ? original->getComponent<platform::RigidBody>() : nullptr;
    _collider = original ? original->getComponent<platform::Collider>() : nullptr;
    if (!original) platform::log::error("SceneCollidable: isPreFrac is set but originalObject is missing", this);
    // Replaces the configured multiplier with the diagonal of the collider's bounds, so _collider
    // must be assigned first. Bounds of 2 by 4 by 4 give 6.
    explosionSizeMultiplier = ColliderSize().magnitude();
  } else {
    _rb = object().getComponent<platform::RigidBody>();
    _collider = object().getComponent<platform::Collider>();
  }
  // The object's own or original's body comes first, then one found among the children, and a new
  // one is added last, so _rb is set from here on.
  if (!_rb) _rb = object().getComponentInChildren<platform::RigidBody>();
  if (!_rb) _rb = &object().addComponent<platform::RigidBody>();
  if (!_collider)
    platform::log::error("SceneCollidable: no collider; texts and coins are placed at the object's position", this);
}

void SceneCollidable::SetUpLOD() {
  platform::LODGroup* group = object().getComponent<platform::LODGroup>();
  if (!group) group = object().getComponentInChildren<platform::LODGroup>();
  _lodGroup = group;
  if (!group) return;
  for (const platform::LODLevel& level : group->getLODs()) {
    for (const platform::Ref<platform::MeshRenderer>& renderer : level.renderers) {
      const platform::MeshRenderer* r = renderer.get();
      if (!r) continue;
      platform::SceneObject& o = r->object();
      // If several renderers' objects have colliders, the last one found is kept as the rotation
      // source for onStart.
      if (o.getComponent<platform::Collider>()) _childWithColliderInLOD = &o;
      else _childWithoutColliderInLOD.emplace_back(&o);
    }
  }
}

void SceneCollidable::SetUpPreFrac() {
  // Active objects only: an inactive object and everything below it are passed over.
  for (platform::MeshCollider* mesh : object().getComponentsInChildren<platform::MeshCollider>()) mesh->setConvex(true);
  for (platform::RigidBody* body : object().getComponentsInChildren<platform::RigidBody>()) _childRbs.emplace_back(body);
}

// Walks the copy with an explicit stack, its root included. The root's scale matters because
// Fraction shrinks the root. Poses are local, so they can be restored in any order and wherever
// the parent has moved.
void SceneCollidable::RecordFrozenPoses() {
  platform::SceneObject* copy = preFracObject.get();
  if (!copy) return;
  std::vector<platform::Transform*> stack{&copy->transform()};
  while (!stack.empty()) {
    platform::Transform* t = stack.back();
    stack.pop_back();
    _frozenPoses.push_back({&t->object(), t->localPosition(), t->localRotation(), t->localScale()});
    for (platform::Transform* child : t->children()) stack.push_back(child);
  }
}

void SceneCollidable::onStart() {
  if (Authoring(world())) return;
  if (platform::RigidBody* rb = _rb.get()) rb->sleep();
  if (isPreFrac)
    for (const auto& body : _childRbs)
      if (platform::RigidBody* b = body.get()) b->sleep();
  // Detail levels without a collider take the rotation of the one that has it, so that switching
  // levels does not show the object turned.
  if (const platform::SceneObject* withCollider = _childWithColliderInLOD.get();
      withCollider && !_childWithoutColliderInLOD.empty()) {
    const platform::Quat rotation = withCollider->transform().rotation();
    for (const auto& other : _childWithoutColliderInLOD)
      if (platform::SceneObject* o = other.get()) o->transform().setRotation(rotation);
  }
  _currentHealth = health;
}

void SceneCollidable::onUpdate() {
  if (!_created) return;
  ActivationControl();
  HealthControl();
}

void SceneCollidable::ActivationControl() {
  const double now = static_cast<double>(world().time().time);
  // With the default activationTime of 10, an object activated at 5 may move until the time passes
  // 15. This covers _rb only; the fragments in _childRbs are not put back to sleep here.
  if (isActivated && now - _activationTime > activationTime) isActivated = false;
  if (!isActivated)
    if (platform::RigidBody* rb = _rb.get()) rb->sleep();
}

void SceneCollidable::HealthControl() {
  // _explosion makes destruction happen once, until RestoreForReuse clears it. Written as a
  // negated comparison, the test also leaves an object with NaN health alone.
  if (!(_currentHealth <= 0.0f) || _explosion) return;
  Fraction();
  Activate();
  GameplayManager* manager = RunManager();
  const Vec3 at = Position();
  // The third argument has a floor of 5: a multiplier of 3 passes 5, a multiplier of 8 passes 8.
  if (manager)
    manager->CallExplosion(at, explosionSizeMultiplier, std::fmax(explosionSizeMultiplier, 5.0f), explosionFeedbackType);
  // Set even without a run manager, so the object still breaks and counts as destroyed while score
  // and coins are skipped.
  _explosion = true;
  LeaveCameraObstacles();
  if (!manager) return;
  manager->AddScore(health, objectName);
  const Vec3 s = ColliderSize();
  const Vec3 k = world().random().insideUnitSphere();
  // The coins appear around a point half the height above the object, at most half the bounds'
  // diagonal away. For bounds of 2 by 4 by 4 that is 2 up and within 3 of that point.
  const Vec3 p = at + Vec3{0.0f, s.y * 0.5f, 0.0f} + k * (s.magnitude() * 0.5f);
  manager->SpawnLightCoin(p, LightCoinContain());
}

void SceneCollidable::Fraction() {
  if (!isPreFrac) return;
  platform::SceneObject* copy = preFracObject.get();
  if (copy) copy->setActive(true);
  if (platform::SceneObject* original = originalObject.get()) original->setActive(false);
  Activate();
  if (!copy) return;
  // The callback runs long after this method returns, so it holds a Ref and checks it again
  // instead of keeping the raw pointer.
  platform::Ref<platform::SceneObject> copyRef = copy;
  auto& tweens = world().service<platform::TweenService>();
  platform::TweenHandle shrink = tweens.scaleTo(copy->transform(), Vec3::zero(), 60.0f);
  shrink.onComplete([copyRef] {
    if (platform::SceneObject* c = copyRef.get()) c->setActive(false);
  });
  platform::SequenceHandle sequence = tweens.sequence();
  // The copy rests for 10, then shrinks over 60, and is hidden at 70. The sequence is kept in
  // _shrink so that RestoreForReuse can stop it at any point.
  sequence.appendInterval(10.0).append(shrink);
  _shrink = sequence;
}

void SceneCollidable::Activate() {
  isActivated = true;
  _activationTime = static_cast<double>(world().time().time);
  platform::Random& random = world().random();
  // These three values are drawn even when the fragment branch ignores them; moving or removing a
  // draw shifts every later result from the shared random source.
  const int a = random.range(0, 360);
  const float u = random.range(0.5f, 1.0f);
  const int f = random.range(500, 1000);
  if (isPreFrac) {
    const Vec3 from = Position();
    for (const auto& ref : _childRbs) {
      platform::RigidBody* b = ref.get();
      if (!b) continue;
      b->wakeUp();
      // Each fragment is pushed away from the object's position with an added upward lean. A
      // direction of (1, 0, 0) with offsets 0, 0.4, 0 and strength 500 gives a force of (500, 200,
      // 0).
      const Vec3 d = (b->transform().position() - from).normalized();
      const float x = random.range(-0.1f, 0.1f);
      const float y = random.range(0.2f, 0.6f);
      const float z = random.range(-0.1f, 0.1f);
      const int g = random.range(200, 1000);
      b->addForce(Vec3{d.x + x, d.y + y, d.z + z} * static_cast<float>(g));
    }
  } else if (platform::RigidBody* rb = _rb.get()) {
    rb->wakeUp();
    const float radians = static_cast<float>(a) * (std::numbers::pi_v<float> / 180.0f);
    const float ff = static_cast<float>(f);
    // The angle picks a heading in the horizontal plane and u sets the lift. An angle of 90, u of
    // 0.5 and f of 600 give about (0, 300, 600).
    rb->addForce({std::cos(radians) * ff, u * ff, std::sin(radians) * ff});
  }
  onActivation.invoke(this);
}

// Runs for as long as contact lasts, so damage adds up with each call. The sources are tested in
// turn and a later match replaces an earlier one, with a live burn sphere winning over all. Each
// source object must carry the "Player" tag to get this far.
void SceneCollidable::onCollisionStay(const platform::Collision& collision) {
  const platform::SceneObject* other = collision.object;
  if (!other || !other->compareTag("Player") || _currentHealth <= 0.0f) return;
  GameplayManager* manager = RunManager();
  if (!manager) return;
  // Not null here, because RunManager returns a manager only when its playerLogic is set.
  const Player::PlayerLogic* player = manager->playerLogic.get();
  platform::Random& random = world().random();
  float damage = 0.0f;
  if (other == player->leftConstantLight.get())
    damage = random.range(player->leftConstantLightDamage.min, player->leftConstantLightDamage.max);
  if (other == player->rightConstantLight.get())
    damage = random.range(player->rightConstantLightDamage.min, player->rightConstantLightDamage.max);
  if (const Player::PlayerController* controller = player->playerController.get();
      controller && other == &controller->object())
    damage = player->impactDamage;
  if (manager->IsLiveBurnSphere(*other)) damage = player->lightBurnDamage;
  _currentHealth -= damage;
  // A contact that matched no source, or drew zero, ends here without text, feedback or healing.
  if (damage == 0.0f) return;
  const Vec3 s = ColliderSize();
  const float r1 = random.range(-0.01f, 0.01f);
  const float r2 = random.range(-0.01f, 0.01f);
  const float r3 = random.range(-0.01f, 0.01f);
  // Places the text 1 above the top half of the bounds, shifted by up to one percent of the size
  // on each axis so that repeated numbers do not overlap exactly.
  const Vec3 at = Position() + Vec3{0.0f, s.y * 0.5f + 1.0f, 0.0f} + Vec3{r1 * s.x, r2 * s.y, r3 * s.z};
  manager->CallFloatingText(at, platform::text::fixed2(damage), damage, s);
  manager->CallDamageFeedback(damage);
  if (Player::PlayerLogic* healed = manager->playerLogic.get()) healed->GetLaserDamage(damage);
}

// Works from the configured health, as the current health is already used up at destruction.
// Health 250 gives 2 plus a small random extra, health 99 gives 0 and takes the separate draw for
// small objects, and health 5000 stays at 50 whatever the extra. Testing the cap before the cast
// keeps huge values out of the integer conversion, which would be undefined for them.
std::int32_t SceneCollidable::LightCoinContain() const {
  constexpr std::int32_t kMaxCoins = 50;
  const double quotient = std::floor(static_cast<double>(health / 100.0f));
  // Not finite counts as 0; anything at the cap or above needs no exact integer.
  const std::int32_t n = !std::isfinite(quotient) ? 0
                         : quotient >= kMaxCoins  ? kMaxCoins
                         : quotient <= 0.0        ? 0
                                                  : static_cast<std::int32_t>(quotient);
  platform::Random& random = world().random();
  if (n <= 0) return random.range(0, 5);
  const std::int32_t count = n + random.range(0, 3);
  return count > kMaxCoins ? kMaxCoins : count;
}

GameplayManager* SceneCollidable::RunManager() {
  GameplayManager* manager = GameplayManager::Instance.get();
  if (manager && manager->playerLogic) return manager;
  // onCollisionStay can ask again on every contact, so the flag limits the warning to one per
  // object.
  if (!_warnedNoRunManager) {
    _warnedNoRunManager = true;
    platform::log::warning(
        "SceneCollidable: no run manager with a registered player; damage, score, coins and explosions are skipped",
        this);
  }
  return nullptr;
}

Vec3 SceneCollidable::ColliderSize() const {
  const platform::Collider* c = _collider.get();
  // Without a collider the size is zero, so coins land exactly at the object's position and texts
  // 1 above it.
  return c ? c->bounds().size() : Vec3{};
}

Vec3 SceneCollidable::Position() const { return transform().position(); }

void SceneCollidable::LeaveCameraObstacles() {
  if (object().layer != platform::layers::kObstacle) return;
  object().layer = platform::layers::kDefault;
  // Remembers that the layer was changed here, so that RestoreForReuse does not put an object on
  // the obstacle layer that was never there.
  _leftObstacleLayer = true;
}

void SceneCollidable::RestoreForReuse() {
  if (!_created) return;  // as new already: its creation step comes when it is first shown
  // Must come before the scales are restored, or the running shrink would go on changing the copy
  // and later hide it.
  _shrink.kill();
  if (_leftObstacleLayer) object().layer = platform::layers::kObstacle;
  _leftObstacleLayer = false;
  for (const FrozenPose& pose : _frozenPoses) {
    platform::SceneObject* o = pose.object.get();
    if (!o) continue;
    // Stops any other tween on this piece before its pose is written, so nothing overwrites the
    // restored values.
    world().service<platform::TweenService>().kill(*o);
    o->transform().setLocalPose(pose.localPosition, pose.localRotation);
    o->transform().setLocalScale(pose.localScale);
    if (auto* fragment = o->getComponent<fracture::UnfreezeFragment>()) fragment->Refreeze();
  }
  if (platform::SceneObject* copy = preFracObject.get(); copy && isPreFrac) copy->setActive(false);
  if (platform::SceneObject* original = originalObject.get(); original && isPreFrac) original->setActive(true);
  _currentHealth = health;
  _explosion = false;
  isActivated = false;
  if (platform::RigidBody* rb = _rb.get()) {
    // Clearing both velocities before sleeping keeps motion from the previous use from showing
    // when the body is woken again.
    rb->setVelocity({});
    rb->setAngularVelocity({});
    rb->sleep();
  }
}

}  // namespace DefaultNamespace
