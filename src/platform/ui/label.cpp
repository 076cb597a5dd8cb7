/*
 * Declares a label's data fields and gives the layout a usable font size and text, whatever the
 * data holds. Both getters are const and leave text and fontSize as they are; the report flags and
 * the shortened copy are mutable members, and the flags are never cleared, so a label logs each
 * problem once.
 */
#include "platform/ui/label.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

void Label::declareFields(FieldVisitor& v) {
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("color", color);
  v.field("alignment", alignment);
  v.field("wrap", wrap);
  v.field("richText", richText);
}

float Label::effectiveFontSize() const {
  if (fontSize > 0.0f && std::isfinite(fontSize)) return fontSize;
  if (!sizeReported_) {
    sizeReported_ = true;
    log::error("Label on '" + (hasOwner() ? object().name : std::string("?")) +
                   "': font size must be above 0; using " + std::to_string(static_cast<int>(kDefaultFontSize)),
               hasOwner() ? &object() : nullptr);
  }
  return kDefaultFontSize;
}

const std::string& Label::effectiveText() const {
  if (text.size() <= kMaxTextBytes) return text;
  std::size_t end = kMaxTextBytes;
  // Back up to the start of a UTF-8 sequence so the cut never splits a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // The copy is rewritten only when the kept part of the text has changed. If a three-byte
  // character starts at byte 65535, end is 65535 and that character is left out whole.
  if (cut_.size() != end || text.compare(0, end, cut_) != 0) cut_.assign(text, 0, end);
  if (!lengthReported_) {
    lengthReported_ = true;
    log::error("Label on '" + (hasOwner() ? object().name : std::string("?")) + "': text of " +
                   std::to_string(text.size()) + " bytes is cut to " + std::to_string(end),
               hasOwner() ? &object() : nullptr);
  }
  return cut_;
}

}  // namespace platform
