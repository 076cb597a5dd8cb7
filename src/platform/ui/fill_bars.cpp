// Sliders and progress bars: both show their value by stretching a fill image.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"

namespace platform {

// Anchors the fill from the left edge to the fraction t, with no size of its own, so it follows
// its parent's width: t = 0.25 covers the left quarter. An image without a UiRect is left alone.
void stretchFill(Image& fill, float t) {
  UiRect* rect = fill.object().getComponent<UiRect>();
  if (!rect) return;
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {t, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  rect->anchoredPosition = {0.0f, 0.0f};
  rect->pivot = {0.0f, 0.5f};
}

void Slider::declareFields(FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("value", value_);
  v.field("fillImage", fillImage);
}

void Slider::setValue(float value) {
  // NaN needs its own test, because std::clamp compares false against it and would pass it
  // through.
  if (std::isnan(value)) {
    log::error("Slider on '" + (hasOwner() ? object().name : std::string("?")) + "': value is not a number; using the minimum",
               hasOwner() ? &object() : nullptr);
    value = minValue;
  }
  // Sorted because std::clamp needs low <= high, and a slider may run from 10 down to 0.
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  value_ = std::clamp(value, lo, hi);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // Equal ends or a span that is not finite show as empty.
  if (!(std::fabs(span) > 0.0f) || !std::isfinite(span)) return 0.0f;
  // The signed span handles reversed ranges: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
  const float t = (value_ - minValue) / span;
  return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void Slider::applyToFill() {
  // Scene data may give a value outside the range: limit it like a set value.
  if (std::isnan(value_) || value_ < std::fmin(minValue, maxValue) || value_ > std::fmax(minValue, maxValue)) setValue(value_);
  if (Image* f = fill()) stretchFill(*f, normalizedValue());
}

void ProgressBar::declareFields(FieldVisitor& v) {
  v.field("value", value_);
  v.field("fillImage", fillImage);
}

// Limits only what is shown; value_ keeps what it was given.
float ProgressBar::shownValue() const { return std::isnan(value_) ? 0.0f : std::clamp(value_, 0.0f, 1.0f); }

void ProgressBar::applyToFill() {
  if (Image* f = fill()) stretchFill(*f, shownValue());
}

}  // namespace platform
