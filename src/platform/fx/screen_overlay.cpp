/*
 * Keeps two independent covers, a fade and a flash. The starting calls store a colour and length
 * and reset a clock, update() advances the clocks, and color() mixes both covers without changing
 * them.
 */
#include "platform/fx/screen_overlay.h"

#include "platform/math/scalar.h"

namespace platform {

void ScreenOverlay::fadeTo(Color color, float seconds) {
  fadeColor_ = color;
  fadeFrom_ = fadeAlpha_;
  fadeTarget_ = math::clamp01(color.a);
  fadeSeconds_ = seconds > 0.0f ? seconds : 0.0f;
  fadeElapsed_ = 0.0f;
  lastFadeSeconds_ = fadeSeconds_;
  // A fade of no length lands here, so color() is right before the next update().
  if (fadeSeconds_ == 0.0f) fadeAlpha_ = fadeTarget_;
}

void ScreenOverlay::fadeOut(float seconds) {
  Color c = fadeColor_;
  c.a = 0.0f;
  // fadeTo() overwrites the remembered length, so it is put back: after fadeTo(c, 2) and
  // fadeOut(0.5), lastFadeSeconds() still gives 2.
  const float keep = lastFadeSeconds_;
  fadeTo(c, seconds);
  lastFadeSeconds_ = keep;
}

void ScreenOverlay::flash(Color color, float seconds) {
  flashColor_ = color;
  flashSeconds_ = seconds > 0.0f ? seconds : 0.0f;
  flashElapsed_ = 0.0f;
}

void ScreenOverlay::update(float deltaTime) {
  if (fadeAlpha_ != fadeTarget_) {
    fadeElapsed_ += deltaTime;
    const float t = fadeSeconds_ > 0.0f ? math::clamp01(fadeElapsed_ / fadeSeconds_) : 1.0f;
    fadeAlpha_ = fadeFrom_ + (fadeTarget_ - fadeFrom_) * t;
  }
  if (flashColor_.a > 0.0f) {
    flashElapsed_ += deltaTime;
    if (flashElapsed_ >= flashSeconds_) flashColor_ = Color::clear();
  }
}

Color ScreenOverlay::color() const {
  Color fade = fadeColor_;
  fade.a = fadeAlpha_;
  if (flashColor_.a <= 0.0f || flashSeconds_ <= 0.0f) return fade;
  Color flash = flashColor_;
  flash.a *= 1.0f - math::clamp01(flashElapsed_ / flashSeconds_);
  // The flash over the fade ("over" compositing).
  const float a = flash.a + fade.a * (1.0f - flash.a);
  if (a <= 0.0f) return Color::clear();
  // Divides by the joint opacity to get a plain colour: with both alphas 0.5, a is 0.75 and flash
  // and fade weigh 2/3 and 1/3.
  auto mix = [&](float f, float b) { return (f * flash.a + b * fade.a * (1.0f - flash.a)) / a; };
  return {mix(flash.r, fade.r), mix(flash.g, fade.g), mix(flash.b, fade.b), a};
}

}  // namespace platform
