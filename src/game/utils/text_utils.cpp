/*
 * Wraps text in an opening and a closing rich-text tag; the text itself goes in unchanged, so tags
 * already inside it end up nested in the new pair.
 */
#include "game/utils/text_utils.h"

#include "platform/core/number_text.h"

namespace DefaultNamespace::Utils {

std::string TextUtils::GetColoredText(std::string_view text, const platform::Color& color) {
  std::string out = "<color=#" + color.toHexRGB() + ">";
  out.append(text);
  out += "</color>";
  return out;
}

std::string TextUtils::GetSizedText(std::string_view text, float size) {
  std::string out = "<size=" + platform::text::general(size) + ">";
  out.append(text);
  out += "</size>";
  return out;
}

}  // namespace DefaultNamespace::Utils
