// A slider: a value limited to [minValue, maxValue], shown by a fill image (a child whose
// rectangle the slider stretches from the left edge to the value's fraction). Code sets the
// value and may recolour the fill: slider.fill()->color = ...
#pragma once

#include <tuple>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Slider : public ComponentOf<Slider> {
 public:
  using Requires = std::tuple<UiRect>;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  Ref<Image> fillImage;

  void declareFields(FieldVisitor& v) override;

  // Limited to the range; a value that is not a number is reported and taken as minValue.
  void setValue(float value);
  float value() const { return value_; }
  // The value as a fraction 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  Image* fill() const { return fillImage.get(); }

  // Stretches the fill's rectangle to the value; the UI service calls it before each layout.
  void applyToFill();

 private:
  float value_ = 0.0f;
};

}  // namespace platform
