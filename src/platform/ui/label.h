// A text label: text with rich-text colour and size tags (see rich_text.h), a font size in
// canvas units, a colour, an alignment inside its rectangle and word wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace platform {

enum class TextAlign : int32_t {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Label : public ComponentOf<Label> {
 public:
  using Requires = std::tuple<UiRect>;

  // Texts longer than this are cut (at a character boundary) with one logged error.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;
  static constexpr float kDefaultFontSize = 24.0f;

  std::string text;
  float fontSize = kDefaultFontSize;
  Color color = Color::white();
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;
  bool richText = true;

  void declareFields(FieldVisitor& v) override;

  // The font size to lay out with: a size of 0 or below, or not a number, is reported once
  // (naming the object) and replaced by the default.
  float effectiveFontSize() const;
  // The text to lay out: cut to kMaxTextBytes with one report.
  const std::string& effectiveText() const;

  // The last layout of the text, kept by the UI service between frames.
  TextLayoutCache layoutCache;

 private:
  mutable bool sizeReported_ = false;
  mutable bool lengthReported_ = false;
  mutable std::string cut_;
};

}  // namespace platform
