// Rich-text tags of labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and
// <size=N> ... </size> (N in canvas units), nested. A tag that is not well formed (an unknown
// or malformed tag, a closing tag without its opening one, an opening tag never closed, a
// closing tag that crosses another) is shown as plain text, never dropped.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace platform {

struct TextSpan {
  std::size_t begin = 0, end = 0;  // bytes of the source text shown with this style
  Color color;
  float size = 0.0f;
};

// Sizes above this are drawn at this size.
inline constexpr float kMaxRichTextSize = 1000.0f;

// The source's visible text as spans of one style; tags that take effect are left out.
std::vector<TextSpan> parseRichText(std::string_view text, Color baseColor, float baseSize);
// The visible text alone (tests, and labels read back as a person sees them).
std::string visibleText(std::string_view text);

}  // namespace platform
