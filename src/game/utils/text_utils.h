// Rich-text tags of the text renderer: colour and size.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace DefaultNamespace::Utils {

struct TextUtils {
  // "<color=#RRGGBB>text</color>": each channel times 255, rounded half to even, clamped; no alpha.
  static std::string GetColoredText(std::string_view text, const platform::Color& color);
  // "<size=N>text</size>" with N in the general number form ("40", "36.5", "0.3333333").
  static std::string GetSizedText(std::string_view text, float size);
};

}  // namespace DefaultNamespace::Utils
