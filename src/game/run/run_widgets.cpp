#include "game/run/run_widgets.h"

#include <cstdint>

#include "platform/core/component_registry.h"

namespace DefaultNamespace::RunWidgets {

void SetText(TextLabel& label, std::string_view text) { label.text = std::string(text); }
float FontSize(const TextLabel& label) { return label.effectiveFontSize(); }

void SetProgress(ProgressBar& bar, float value) { bar.setValue(value); }

void SetSliderValue(Slider& slider, float value) { slider.setValue(value); }
Image* SliderFillImage(Slider& slider) { return slider.fill(); }
void SetImageColor(Image& image, const platform::Color& color) { image.color = color; }

void Play(FeedbackPlayer& player) { ++player.playCount; }
void PlayAt(FeedbackPlayer& player, platform::Vec3 position, float intensity) {
  ++player.playCount;
  player.lastPosition = position;
  player.lastIntensity = intensity;
}
FloatingTextEntry* FirstFloatingTextEntry(FeedbackPlayer& player) {
  return player.floatingTexts.empty() ? nullptr : &player.floatingTexts.front();
}
void SetFloatingText(FloatingTextEntry& entry, std::string_view text) { entry.text = std::string(text); }
void SetSpawnerRanges(FloatingTextSpawner& spawner, platform::Vec3 position, float scale, float moveMin,
                      float moveMax) {
  spawner.spawnOffsetMin = spawner.spawnOffsetMax = position;
  spawner.scaleMinAtFullIntensity = spawner.scaleMaxAtFullIntensity = scale;
  spawner.verticalMoveMinAtFullIntensity = moveMin;
  spawner.verticalMoveMaxAtFullIntensity = moveMax;
}

void PlayParticles(ParticleEffect& effect) {
  effect.isPlaying = true;
  ++effect.playCount;
}
void StopParticles(ParticleEffect& effect) { effect.isPlaying = false; }
float ParticleDuration(const ParticleEffect& effect) { return effect.duration; }

std::int32_t AnimatorParameterId(std::string_view name) {
  // FNV-1a of the name: stable across runs.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<std::int32_t>(h);
}
void SetAnimatorFloat(Animator& animator, std::int32_t id, float value) { animator.floats[id] = value; }

void registerRunWidgetComponents() {
  auto& r = platform::ComponentRegistry::global();
  r.add<StandIn::FeedbackPlayer>("RunFeedbackPlayer");
  r.add<StandIn::FloatingTextSpawner>("RunFloatingTextSpawner");
  r.add<StandIn::ParticleEffect>("RunParticleEffect");
  r.add<StandIn::Animator>("RunAnimator");
}

}  // namespace DefaultNamespace::RunWidgets
