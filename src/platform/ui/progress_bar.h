// A progress bar set from a 0..1 value: stored as given, drawn clamped to 0..1 by a fill image
// (a child whose rectangle the bar stretches from the left edge to the value).
#pragma once

#include <tuple>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class ProgressBar : public ComponentOf<ProgressBar> {
 public:
  using Requires = std::tuple<UiRect>;

  Ref<Image> fillImage;

  void declareFields(FieldVisitor& v) override;

  void setValue(float value) { value_ = value; }
  float value() const { return value_; }
  // What is drawn: the value clamped to 0..1; not a number draws as 0.
  float shownValue() const;
  Image* fill() const { return fillImage.get(); }

  void applyToFill();

 private:
  float value_ = 0.0f;
};

// Stretches a fill image's rectangle over the fraction `t` (0..1) of its parent, from the left.
void stretchFill(Image& fill, float t);

}  // namespace platform
