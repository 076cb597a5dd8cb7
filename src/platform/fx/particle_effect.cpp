/*
 * Simulates a particle burst or stream on the CPU and writes it out as billboards. Starting a play
 * resets the clock and the emission state, fires the bursts due at time 0 and registers with the
 * effects service; each simulation step then moves the living particles, emits new ones and ends
 * or wraps the play. Particles live in parallel arrays where one index means one particle, so
 * every add or removal must touch all of them. Living particles go on after emission ends, until
 * their own lifetime is over.
 */
#include "platform/fx/particle_effect.h"

#include <cmath>
#include <string>

#include "platform/async/timed_wait.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/value_checks.h"
#include "platform/math/scalar.h"

namespace platform {

namespace {

// Distinct bits in reported_, so each kind of problem is logged once per component and not each
// frame. A new value must be the next power of two.
enum Problem : uint32_t { kCap = 1, kDuration = 2, kRate = 4, kLife = 8, kInactive = 16 };

using fx_values::finiteOr;
using fx_values::pick;

}  // namespace

// Copies settings only; the copy has no particles and is not playing. New settings belong here and
// in declareFields().
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : ComponentOf(other), duration(other.duration), looping(other.looping), playOnStart(other.playOnStart),
      maxParticles(other.maxParticles), rate(other.rate), bursts(other.bursts), lifetimeMin(other.lifetimeMin),
      lifetimeMax(other.lifetimeMax), startSpeedMin(other.startSpeedMin), startSpeedMax(other.startSpeedMax),
      startSizeMin(other.startSizeMin), startSizeMax(other.startSizeMax), startColorA(other.startColorA),
      startColorB(other.startColorB), gravityModifier(other.gravityModifier), shapeRadius(other.shapeRadius),
      direction(other.direction), sizeOverLife(other.sizeOverLife), colorAtBirth(other.colorAtBirth),
      colorAtDeath(other.colorAtDeath), blend(other.blend) {}

void ParticleEffect::declareFields(FieldVisitor& v) {
  v.field("duration", duration);
  v.field("looping", looping);
  v.field("playOnStart", playOnStart);
  v.field("maxParticles", maxParticles);
  v.field("rate", rate);
  v.field("bursts", bursts);
  v.field("lifetimeMin", lifetimeMin);
  v.field("lifetimeMax", lifetimeMax);
  v.field("startSpeedMin", startSpeedMin);
  v.field("startSpeedMax", startSpeedMax);
  v.field("startSizeMin", startSizeMin);
  v.field("startSizeMax", startSizeMax);
  v.field("startColorA", startColorA);
  v.field("startColorB", startColorB);
  v.field("gravityModifier", gravityModifier);
  v.field("shapeRadius", shapeRadius);
  v.field("direction", direction);
  v.field("sizeOverLife", sizeOverLife);
  v.field("colorAtBirth", colorAtBirth);
  v.field("colorAtDeath", colorAtDeath);
  v.field("blend", blend);
}

void ParticleEffect::onStart() {
  if (playOnStart) play();
}

void ParticleEffect::onDisable() {
  stop(true);
  if (EffectsService* s = world().findService<EffectsService>()) s->removeParticles(*this);
}

// Gives the usable limit without changing the setting: -5 yields 0, and anything above the cap
// yields the cap.
int32_t ParticleEffect::capacity() const {
  if (maxParticles >= 0 && maxParticles <= kMaxParticlesCap) return maxParticles;
  const int32_t used = maxParticles < 0 ? 0 : kMaxParticlesCap;
  if (!(reported_ & kCap))
    log::error("ParticleEffect asks for " + std::to_string(maxParticles) + " particles; capped at " +
                   std::to_string(used),
               this);
  reported_ |= kCap;
  return used;
}

float ParticleEffect::checkedDuration() const {
  if (std::isfinite(duration) && duration >= 0.0f) return duration;
  if (!(reported_ & kDuration))
    log::error("ParticleEffect duration " + std::to_string(duration) + " is not a length of time; using 0", this);
  reported_ |= kDuration;
  return 0.0f;
}

// Restarts from nothing: particles of an earlier play are cleared first. The burst flags must be
// reset before fireBurstsUpTo(), which skips bursts already marked and those without a flag.
void ParticleEffect::play() {
  if (!isActiveAndEnabled()) {
    if (!(reported_ & kInactive)) log::warning("ParticleEffect played on an inactive object; ignored", this);
    reported_ |= kInactive;
    return;
  }
  stop(true);
  playing_ = true;
  elapsed_ = 0.0;
  emitCarry_ = 0.0;
  playFrame_ = world().time().frameCount;
  burstFired_.assign(bursts.size(), 0);
  // Called only for its log, so a bad duration is reported when the play starts.
  checkedDuration();
  fireBurstsUpTo(0.0);
  world().service<EffectsService>().addParticles(*this);
}

// Without `clear`, emission ends but living particles stay, and simulate() carries them to the end
// of their lives.
void ParticleEffect::stop(bool clear) {
  playing_ = false;
  if (clear) {
    position_.clear();
    velocity_.clear();
    age_.clear();
    invLife_.clear();
    size_.clear();
    color_.clear();
  }
}

// Reduces the object's scale to its largest axis by size, so (1, -3, 2) gives 3. Speeds, sizes,
// the spawn radius and gravity all use this one factor and stay in proportion.
float ParticleEffect::scaleFactor() const {
  const Vec3 s = transform().lossyScale();
  const float f = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
  return std::isfinite(f) ? f : 1.0f;
}

void ParticleEffect::fireBurstsUpTo(double time) {
  // Checks both sizes because `bursts` is public and can change during a play, while the flags are
  // resized only when a play or a loop begins.
  for (size_t i = 0; i < bursts.size() && i < burstFired_.size(); ++i)
    if (!burstFired_[i] && TimedWait::reached(time, static_cast<double>(bursts[i].time))) {
      burstFired_[i] = 1;
      emit(bursts[i].count);
    }
}

// Emits up to the free room and drops the rest: with a cap of 100 and 90 alive, a request for 30
// makes 10. Nothing is owed to later frames.
void ParticleEffect::emit(int32_t count) {
  const int32_t cap = capacity();
  const int64_t room = static_cast<int64_t>(cap) - static_cast<int64_t>(age_.size());
  if (count <= 0 || room <= 0) return;
  const size_t n = static_cast<size_t>(count < room ? count : room);
  Random& random = world().effectsRandom();
  const float s = scaleFactor();
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float radius = finiteOr(shapeRadius, 0.0f);
  const Vec3 bias = Vec3{finiteOr(direction.x, 0.0f), finiteOr(direction.y, 0.0f), finiteOr(direction.z, 0.0f)};
  for (size_t k = 0; k < n; ++k) {
    float life = pick(random, lifetimeMin, lifetimeMax);
    if (!(life > 0.0f)) {
      if (!(reported_ & kLife)) log::error("ParticleEffect lifetime is not positive; particles live 0.1 s", this);
      reported_ |= kLife;
      life = 0.1f;
    }
    // The length of `direction` sets how narrow the spray is: zero sends particles all ways, while
    // (0, 3, 0) keeps them within about 19.5 degrees of up, the arcsine of 1/3. If the two vectors
    // cancel out, up is used.
    Vec3 dir = (random.onUnitSphere() + bias).normalized();
    if (dir == Vec3::zero()) dir = Vec3::up();
    // Position and velocity are in world space from birth, so moving or turning the object later
    // does not drag its particles along.
    position_.push_back(origin + rotation * (random.insideUnitSphere() * (radius * s)));
    velocity_.push_back(rotation * dir * (pick(random, startSpeedMin, startSpeedMax) * s));
    age_.push_back(0.0f);
    // Stored inverted so that age times this value is the 0..1 life, with no division per frame.
    invLife_.push_back(1.0f / life);
    size_.push_back(pick(random, startSizeMin, startSizeMax) * s);
    color_.push_back(Color::lerp(startColorA, startColorB, random.value()));
  }
}

// Fills the gap with the last particle, so removal costs the same at any index but does not keep
// the order. The index must be that of a living particle.
void ParticleEffect::kill(size_t i) {
  const size_t last = age_.size() - 1;
  if (i != last) {
    position_[i] = position_[last];
    velocity_[i] = velocity_[last];
    age_[i] = age_[last];
    invLife_[i] = invLife_[last];
    size_[i] = size_[last];
    color_[i] = color_[last];
  }
  position_.pop_back();
  velocity_.pop_back();
  age_.pop_back();
  invLife_.pop_back();
  size_.pop_back();
  color_.pop_back();
}

void ParticleEffect::simulate(float deltaTime) {
  // Particles made inside play() are first drawn where they were born, without having moved or
  // aged.
  if (world().time().frameCount <= playFrame_ && playing_) return;  // the play's own frame
  const float dt = deltaTime;
  const Vec3 g = Vec3{0.0f, -9.81f, 0.0f} * (finiteOr(gravityModifier, 0.0f) * scaleFactor());
  const Vec3 dv = g * dt;
  for (size_t i = 0; i < age_.size();) {
    age_[i] += dt;
    if (age_[i] * invLife_[i] >= 1.0f) {
      // The index is not advanced: the former last particle now sits here and still needs its
      // step.
      kill(i);
      continue;
    }
    velocity_[i] += dv;
    position_[i] += velocity_[i] * dt;
    ++i;
  }
  // Everything below is emission and the play's clock. New particles are added after the movement
  // loop, so they do not move in the frame they are born.
  if (!playing_) return;
  elapsed_ += static_cast<double>(dt);
  const double length = static_cast<double>(checkedDuration());
  float perSecond = rate;
  if (!std::isfinite(perSecond) || perSecond < 0.0f) {
    if (!(reported_ & kRate)) log::error("ParticleEffect rate " + std::to_string(rate) + " is not a rate; using 0", this);
    reported_ |= kRate;
    perSecond = 0.0f;
  }
  const bool ends = !looping && TimedWait::reached(elapsed_, length);
  // Emission for the part of the frame inside the play.
  const double inside = ends ? static_cast<double>(dt) - (elapsed_ - length) : static_cast<double>(dt);
  // The fraction carries over: at 30 per second and 0.02 s frames it reads 0.6, then 1.2, which
  // emits 1 and keeps 0.2. In the last frame only the time before the end counts: at length 1, a
  // 0.02 s step to 1.01 contributes 0.01 s.
  emitCarry_ += static_cast<double>(perSecond) * (inside > 0.0 ? inside : 0.0);
  // The tolerance keeps 32-bit frame times (0.02f is a little below 0.02) from losing a particle.
  const double whole = std::floor(emitCarry_ + 1e-6);
  if (whole >= 1.0) {
    // The tolerance can round up past what was really there, so the remainder is held at 0 instead
    // of going negative.
    emitCarry_ = emitCarry_ > whole ? emitCarry_ - whole : 0.0;
    // Limits the number before the cast, since converting a double too large for int32_t is
    // undefined. emit() then cuts it to the free room.
    emit(whole > 1e9 ? 1000000000 : static_cast<int32_t>(whole));
  }
  // Must come before the wrap below, or bursts near the end of a loop would lose their turn when
  // the clock goes back.
  fireBurstsUpTo(elapsed_);
  // Keeps the overshoot: with length 2, an elapsed 2.01 becomes 0.01 and a burst at time 0 fires
  // again in this same frame. A looping effect of length 0 never wraps, so its bursts fire once
  // while its rate goes on.
  if (looping && length > 0.0 && elapsed_ >= length) {
    elapsed_ = std::fmod(elapsed_, length);
    burstFired_.assign(bursts.size(), 0);
    fireBurstsUpTo(elapsed_);
  }
  // Cleared last, so the final frame still gets its share of emission and any burst set at the
  // very end.
  if (ends) playing_ = false;
}

// Appends after what other effects have put in the list for this blend. The write pointer is taken
// after the resize, which may move the storage.
void ParticleEffect::appendBillboards(EffectsFrame& out) const {
  std::vector<BillboardInstance>& list = out.list(blend);
  const size_t base = list.size();
  list.resize(base + age_.size());
  BillboardInstance* dst = list.data() + base;
  const bool sized = !sizeOverLife.keys.empty();
  for (size_t i = 0; i < age_.size(); ++i) {
    const float life = age_[i] * invLife_[i];
    const float k = sized ? sizeOverLife.evaluate(life) : 1.0f;
    // The colour over life multiplies the colour picked at birth, channel by channel: 0.5 red at
    // birth under 0.5 red now draws 0.25.
    const Color over = Color::lerp(colorAtBirth, colorAtDeath, life);
    const Color& c = color_[i];
    dst[i] = {position_[i], size_[i] * k, {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a}};
  }
}

}  // namespace platform
