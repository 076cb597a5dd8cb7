// The run's one seam to the widgets and effect players it drives: labels, bars, the combo slider,
// feedback players with their floating-text entry and spawner, particle effects and the animator.
// Everything in src/game/run reaches them through the aliases and small functions below, so that
// a change of any of them touches this header and its .cpp only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/fx/animator.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"

namespace DefaultNamespace::RunWidgets {

using TextLabel = platform::Label;
using ProgressBar = platform::ProgressBar;
using Slider = platform::Slider;
using Image = platform::Image;
using FeedbackPlayer = platform::FeedbackPlayer;
using FloatingTextEntry = platform::FloatingTextSettings;
using FloatingTextSpawner = platform::FloatingTextSpawner;
using ParticleEffect = platform::ParticleEffect;
using Animator = platform::Animator;

// Labels.
void SetText(TextLabel& label, std::string_view text);
float FontSize(const TextLabel& label);
// Bars: a progress bar takes a 0..1 value; a slider limits the value to its range.
void SetProgress(ProgressBar& bar, float value);
void SetSliderValue(Slider& slider, float value);
Image* SliderFillImage(Slider& slider);
void SetImageColor(Image& image, const platform::Color& color);
// Feedback players.
void Play(FeedbackPlayer& player);
void PlayAt(FeedbackPlayer& player, platform::Vec3 position, float intensity);
FloatingTextEntry* FirstFloatingTextEntry(FeedbackPlayer& player);
void SetFloatingText(FloatingTextEntry& entry, std::string_view text);
// Both ends of the spawn offset at `position`, both ends of the full-intensity scale at `scale`,
// the full-intensity vertical movement from `moveMin` to `moveMax`.
void SetSpawnerRanges(FloatingTextSpawner& spawner, platform::Vec3 position, float scale, float moveMin,
                      float moveMax);
// Particle effects with a configured play duration in seconds.
void PlayParticles(ParticleEffect& effect);
void StopParticles(ParticleEffect& effect);
float ParticleDuration(const ParticleEffect& effect);
// Animator float parameters by identifier.
std::int32_t AnimatorParameterId(std::string_view name);
void SetAnimatorFloat(Animator& animator, std::int32_t id, float value);

}  // namespace DefaultNamespace::RunWidgets
