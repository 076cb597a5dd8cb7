// One step of a feedback player, declared in scene data as a record whose "type" says what it
// does and whose other keys are that type's settings:
//
//   { "type": "FloatingText", "label": "damage", "delay": 0, "text": "12", "spawner": {"object": 4} }
//
// Every entry has "type", "label" (names it in the log), "active" and "delay" (seconds after the
// previous wait's end, see FeedbackPlayer). The types and their keys:
//
//   SceneSwitch   scene, fadeDuration, fadeColor: fades the screen, then loads the scene; UI input
//                 is blocked from its start until the scene is gone (a missing scene is refused)
//   FloatingText  text, spawner, color, relativeToPlayPosition: a text rising from the spawner
//   ScalePunch    target (own object when empty), punch, duration, vibrato
//   Move          target, offset, duration, ease, randomSpread: moves by offset (relative)
//   Spin          target, axis, degreesPerSecond, duration
//   CameraShake   target (the main camera when empty), amplitude, frequency, duration
//   Flash         color, duration: a full-screen flash fading out
//   Particles     effect, moveToPlayPosition: plays a particle effect
//   Wait          duration: later entries start after it
//
// Amounts (punch, shake amplitude, move offset) scale with the play's intensity when
// "scaleWithIntensity" is set (on by default).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/async/ease.h"
#include "platform/core/field_visitor.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"

namespace platform {

class SceneObject;
class FloatingTextSpawner;
class ParticleEffect;

enum class FeedbackKind : int32_t {
  Unknown = 0,
  SceneSwitch,
  FloatingText,
  ScalePunch,
  Move,
  Spin,
  CameraShake,
  Flash,
  Particles,
  Wait,
};

// "SceneSwitch" -> FeedbackKind::SceneSwitch; Unknown for any other text.
FeedbackKind feedbackKindFromName(std::string_view name);
const char* feedbackKindName(FeedbackKind kind);

struct SceneSwitchSettings {
  std::string scene;
  float fadeDuration = 0.5f;
  Color fadeColor = Color::black();
  void declareFields(FieldVisitor& v);
};

struct FloatingTextSettings {
  // Set by code before each play (the damage dealt, say).
  std::string text;
  Ref<FloatingTextSpawner> spawner;
  Color color = Color::white();
  // Off: the text starts at the spawner's position plus its spawn offset, ignoring where the
  // player was played (for code that sets the spawn offset to the world position itself).
  bool relativeToPlayPosition = true;
  void declareFields(FieldVisitor& v);
};

struct ScalePunchSettings {
  Ref<SceneObject> target;
  Vec3 punch{0.3f, 0.3f, 0.3f};  // added to the scale at the punch's peak, relative to the start scale
  float duration = 0.3f;
  int32_t vibrato = 2;           // swings over the duration
  void declareFields(FieldVisitor& v);
};

struct MoveSettings {
  Ref<SceneObject> target;
  Vec3 offset{0.0f, 1.0f, 0.0f};
  float duration = 0.5f;
  Ease ease = Ease::OutQuad;
  // A random horizontal offset of up to this length is added once per play (scatters coins).
  float randomSpread = 0.0f;
  void declareFields(FieldVisitor& v);
};

struct SpinSettings {
  Ref<SceneObject> target;
  Vec3 axis = Vec3::up();
  float degreesPerSecond = 360.0f;
  float duration = 1.0f;
  void declareFields(FieldVisitor& v);
};

struct CameraShakeSettings {
  Ref<SceneObject> target;
  float amplitude = 0.2f;
  float frequency = 25.0f;
  float duration = 0.3f;
  void declareFields(FieldVisitor& v);
};

struct FlashSettings {
  Color color{1.0f, 1.0f, 1.0f, 0.6f};
  float duration = 0.2f;
  void declareFields(FieldVisitor& v);
};

struct ParticlesSettings {
  Ref<ParticleEffect> effect;
  bool moveToPlayPosition = true;
  void declareFields(FieldVisitor& v);
};

struct WaitSettings {
  float duration = 0.5f;
  void declareFields(FieldVisitor& v);
};

struct FeedbackEntry {
  std::string type;
  std::string label;
  bool active = true;
  float delay = 0.0f;
  bool scaleWithIntensity = true;

  SceneSwitchSettings sceneSwitch;
  FloatingTextSettings floatingText;
  ScalePunchSettings scalePunch;
  MoveSettings move;
  SpinSettings spin;
  CameraShakeSettings cameraShake;
  FlashSettings flash;
  ParticlesSettings particles;
  WaitSettings wait;

  FeedbackKind kind() const { return feedbackKindFromName(type); }
  // How long the entry runs once started (0 for instant ones); the raw setting, not yet checked.
  float configuredDuration() const;
  // "label" or, without one, the type and the index.
  std::string describe(size_t index) const;

  // Declares the common keys and those of the entry's type only.
  void declareFields(FieldVisitor& v);
};

}  // namespace platform
