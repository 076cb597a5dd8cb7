// The run's one seam to the widgets and effect players it drives: labels, bars, the combo slider,
// feedback players with their floating-text entry and spawner, particle effects and the animator.
// Everything in src/game/run reaches them through the aliases and small functions below, so that
// swapping one implementation for another touches this header and its .cpp only.
//
// Labels, bars and images are the platform's UI widgets. The effect players are still small
// stand-ins of our own (run_standins.h): they hold the values the run sets and count what it
// plays, which is also what the tests read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/run/run_standins.h"
#include "platform/math/color.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/math/vec3.h"

namespace DefaultNamespace::RunWidgets {

using TextLabel = platform::Label;
using ProgressBar = platform::ProgressBar;
using Slider = platform::Slider;
using Image = platform::Image;
using FeedbackPlayer = StandIn::FeedbackPlayer;
using FloatingTextEntry = StandIn::FloatingTextEntry;
using FloatingTextSpawner = StandIn::FloatingTextSpawner;
using ParticleEffect = StandIn::ParticleEffect;
using Animator = StandIn::Animator;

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

// Registers the component types behind the aliases.
void registerRunWidgetComponents();

}  // namespace DefaultNamespace::RunWidgets
