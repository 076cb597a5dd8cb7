/*
 * Forwards each call to the platform widget or effect behind the aliases, keeping no state of its
 * own. Callers pass live references, so any null check has to be made before calling in.
 */
#include "game/run/run_widgets.h"

#include <string>

namespace DefaultNamespace::RunWidgets {

// The text is copied into the label, so the view may point at a temporary buffer.
void SetText(TextLabel& label, std::string_view text) { label.text = std::string(text); }
float FontSize(const TextLabel& label) { return label.effectiveFontSize(); }

void SetProgress(ProgressBar& bar, float value) { bar.setValue(value); }

void SetSliderValue(Slider& slider, float value) { slider.setValue(value); }
Image* SliderFillImage(Slider& slider) { return slider.fill(); }
void SetImageColor(Image& image, const platform::Color& color) { image.color = color; }

void Play(FeedbackPlayer& player) { player.play(); }
void PlayAt(FeedbackPlayer& player, platform::Vec3 position, float intensity) { player.playAt(position, intensity); }
FloatingTextEntry* FirstFloatingTextEntry(FeedbackPlayer& player) { return player.floatingText(); }
void SetFloatingText(FloatingTextEntry& entry, std::string_view text) { entry.text = std::string(text); }
// Equal minimum and maximum leave no spread in offset or scale: a scale of 1.5 sets both ends to
// 1.5. Only the vertical movement keeps a range.
void SetSpawnerRanges(FloatingTextSpawner& spawner, platform::Vec3 position, float scale, float moveMin,
                      float moveMax) {
  spawner.spawnOffsetMin = spawner.spawnOffsetMax = position;
  spawner.scaleMinAtFullIntensity = spawner.scaleMaxAtFullIntensity = scale;
  spawner.verticalMoveMinAtFullIntensity = moveMin;
  spawner.verticalMoveMaxAtFullIntensity = moveMax;
}

void PlayParticles(ParticleEffect& effect) { effect.play(); }
void StopParticles(ParticleEffect& effect) { effect.stop(); }
float ParticleDuration(const ParticleEffect& effect) { return effect.duration; }

// Turns a name into the identifier that SetAnimatorFloat expects, so a caller can look it up once
// and keep it.
std::int32_t AnimatorParameterId(std::string_view name) { return platform::Animator::parameterId(name); }
void SetAnimatorFloat(Animator& animator, std::int32_t id, float value) { animator.setFloat(id, value); }

}  // namespace DefaultNamespace::RunWidgets
