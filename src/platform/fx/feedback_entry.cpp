/*
 * Maps the type text of an entry to a kind and uses that kind to pick which settings are declared
 * and which duration counts. An entry holds the settings of all kinds side by side, but only those
 * of its current type take part. The kind is worked out from the text at each call, so changing
 * the type takes effect at once.
 */
#include "platform/fx/feedback_entry.h"

#include <array>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"

namespace platform {

namespace {

// A new kind needs a row here, or its name reads as Unknown. The array size must match the rows: a
// spare element would hold a null text, which the name lookup would then compare against.
constexpr std::array<std::pair<FeedbackKind, const char*>, 9> kKindNames{{
    {FeedbackKind::SceneSwitch, "SceneSwitch"},
    {FeedbackKind::FloatingText, "FloatingText"},
    {FeedbackKind::ScalePunch, "ScalePunch"},
    {FeedbackKind::Move, "Move"},
    {FeedbackKind::Spin, "Spin"},
    {FeedbackKind::CameraShake, "CameraShake"},
    {FeedbackKind::Flash, "Flash"},
    {FeedbackKind::Particles, "Particles"},
    {FeedbackKind::Wait, "Wait"},
}};

}  // namespace

// The match is exact, including case: "Move" is found, "move" gives Unknown.
FeedbackKind feedbackKindFromName(std::string_view name) {
  for (const auto& [kind, text] : kKindNames)
    if (name == text) return kind;
  return FeedbackKind::Unknown;
}

const char* feedbackKindName(FeedbackKind kind) {
  for (const auto& [k, text] : kKindNames)
    if (k == kind) return text;
  return "Unknown";
}

// These settings, like those of the other kinds, are declared straight into the entry's own
// record. Names such as target and duration can therefore repeat between kinds, as one entry
// declares one kind's keys.
void SceneSwitchSettings::declareFields(FieldVisitor& v) {
  v.field("scene", scene);
  v.field("fadeDuration", fadeDuration);
  v.field("fadeColor", fadeColor);
}

void FloatingTextSettings::declareFields(FieldVisitor& v) {
  v.field("text", text);
  v.field("spawner", spawner);
  v.field("color", color);
  v.field("relativeToPlayPosition", relativeToPlayPosition);
}

void ScalePunchSettings::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("punch", punch);
  v.field("duration", duration);
  v.field("vibrato", vibrato);
}

void MoveSettings::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("offset", offset);
  v.field("duration", duration);
  v.field("ease", ease);
  v.field("randomSpread", randomSpread);
}

void SpinSettings::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("axis", axis);
  v.field("degreesPerSecond", degreesPerSecond);
  v.field("duration", duration);
}

void CameraShakeSettings::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("amplitude", amplitude);
  v.field("frequency", frequency);
  v.field("duration", duration);
}

void FlashSettings::declareFields(FieldVisitor& v) {
  v.field("color", color);
  v.field("duration", duration);
}

void ParticlesSettings::declareFields(FieldVisitor& v) {
  v.field("effect", effect);
  v.field("moveToPlayPosition", moveToPlayPosition);
}

void WaitSettings::declareFields(FieldVisitor& v) { v.field("duration", duration); }

// For a scene switch this is the fade alone. Negative or non-finite settings are returned as they
// are; FeedbackPlayer::begin() replaces them with 0.
float FeedbackEntry::configuredDuration() const {
  switch (kind()) {
    case FeedbackKind::SceneSwitch: return sceneSwitch.fadeDuration;
    case FeedbackKind::ScalePunch: return scalePunch.duration;
    case FeedbackKind::Move: return move.duration;
    case FeedbackKind::Spin: return spin.duration;
    case FeedbackKind::CameraShake: return cameraShake.duration;
    case FeedbackKind::Flash: return flash.duration;
    case FeedbackKind::Wait: return wait.duration;
    case FeedbackKind::FloatingText:
    case FeedbackKind::Particles:
    case FeedbackKind::Unknown: return 0.0f;
  }
  return 0.0f;
}

// With index 2, the label "pop" gives "'pop'", a Move without a label gives "Move entry 2" and an
// entry with neither gives "untyped entry 2".
std::string FeedbackEntry::describe(size_t index) const {
  if (!label.empty()) return "'" + label + "'";
  return std::string(type.empty() ? "untyped" : type) + " entry " + std::to_string(index);
}

void FeedbackEntry::declareFields(FieldVisitor& v) {
  // The type has to come first, because kind() below reads it to choose the remaining keys.
  v.field("type", type);
  v.field("label", label);
  v.field("active", active);
  v.field("delay", delay);
  v.field("scaleWithIntensity", scaleWithIntensity);
  // The reader has just set "type", so the type's own keys are read, and only those: a key of
  // another type is reported as unknown.
  switch (kind()) {
    case FeedbackKind::SceneSwitch: sceneSwitch.declareFields(v); break;
    case FeedbackKind::FloatingText: floatingText.declareFields(v); break;
    case FeedbackKind::ScalePunch: scalePunch.declareFields(v); break;
    case FeedbackKind::Move: move.declareFields(v); break;
    case FeedbackKind::Spin: spin.declareFields(v); break;
    case FeedbackKind::CameraShake: cameraShake.declareFields(v); break;
    case FeedbackKind::Flash: flash.declareFields(v); break;
    case FeedbackKind::Particles: particles.declareFields(v); break;
    case FeedbackKind::Wait: wait.declareFields(v); break;
    // An unknown type still gets its common keys; the player logs it and skips it when played.
    case FeedbackKind::Unknown: break;
  }
}

}  // namespace platform
