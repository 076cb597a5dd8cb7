/*
 * Turns tagged text into styled byte ranges in two passes. The first tries to read a tag at each
 * '<' and pairs openings with closings on a stack, discarding those left without a partner. The
 * second walks the survivors in text order, keeps a stack of styles and cuts a span between one
 * tag and the next. Discarded tags do not reach the second pass, so their bytes fall inside a span
 * and show as typed. Spans hold offsets into the source, so a caller needs that same text to read
 * them.
 */
#include "platform/ui/text/rich_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

enum class TagKind { Color, Size };

struct Tag {
  std::size_t begin = 0, end = 0;  // the tag's bytes, '<' to '>'
  TagKind kind = TagKind::Color;
  bool closing = false;
  Color color;
  float size = 0.0f;
  bool matched = false;
};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool parseSize(std::string_view digits, float& out) {
  if (digits.empty() || digits.size() > 32) return false;
  // Keeps out spellings strtof would take, such as inf, nan, hex and leading spaces.
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-')) return false;
  const std::string s(digits);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // The number must use up all the characters: for 12e strtof stops after 12, so it fails.
  // Overflow gives infinity and fails too, while 5000 passes and becomes 1000.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || !(v > 0.0f)) return false;
  out = std::fmin(v, kMaxRichTextSize);
  return true;
}

// A tag starting at `at` ('<'), or false.
bool readTag(std::string_view text, std::size_t at, Tag& tag) {
  // No tag is longer than this, so a text full of '<' is read in linear time.
  constexpr std::size_t kLongestTag = 48;
  const std::size_t close = text.substr(0, std::min(text.size(), at + kLongestTag)).find('>', at);
  if (close == std::string_view::npos) return false;
  const std::string_view body = text.substr(at + 1, close - at - 1);
  tag = {};
  tag.begin = at;
  tag.end = close + 1;
  if (body == "/color") {
    tag.kind = TagKind::Color;
    tag.closing = true;
    return true;
  }
  if (body == "/size") {
    tag.kind = TagKind::Size;
    tag.closing = true;
    return true;
  }
  constexpr std::string_view kColor = "color=#", kSize = "size=";
  if (body.starts_with(kColor)) {
    const std::string_view hex = body.substr(kColor.size());
    if ((hex.size() != 6 && hex.size() != 8) || !std::all_of(hex.begin(), hex.end(), isHex)) return false;
    tag.kind = TagKind::Color;
    return Color::fromHex(std::string(hex), tag.color);
  }
  if (body.starts_with(kSize)) {
    tag.kind = TagKind::Size;
    return parseSize(body.substr(kSize.size()), tag.size);
  }
  return false;
}

// Every tag of the text, each marked matched when it pairs with its partner.
std::vector<Tag> pairedTags(std::string_view text) {
  std::vector<Tag> tags;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    Tag tag;
    if (readTag(text, at, tag)) tags.push_back(tag);
  }
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].closing) {
      open.push_back(i);
    } else if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
      // With color, size, /color, /size in that order, /color meets the open size and stays text,
      // /size then pairs, and the color tag is left unmatched.
      tags[open.back()].matched = tags[i].matched = true;
      open.pop_back();
    }
    // A closing tag that does not close the innermost open one stays text.
  }
  std::erase_if(tags, [](const Tag& t) { return !t.matched; });
  return tags;
}

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view text, Color baseColor, float baseSize) {
  std::vector<TextSpan> spans;
  struct Style {
    Color color;
    float size;
  };
  std::vector<Style> styles{{baseColor, baseSize}};
  std::size_t cursor = 0;
  auto emit = [&](std::size_t end) {
    if (end > cursor) spans.push_back({cursor, end, styles.back().color, styles.back().size});
  };
  for (const Tag& tag : pairedTags(text)) {
    emit(tag.begin);
    cursor = tag.end;
    if (tag.closing) {
      if (styles.size() > 1) styles.pop_back();
    } else {
      // A tag changes one property and inherits the other, so a size inside a red run stays red.
      Style s = styles.back();
      if (tag.kind == TagKind::Color) s.color = tag.color;
      else s.size = tag.size;
      styles.push_back(s);
    }
  }
  emit(text.size());
  return spans;
}

std::string visibleText(std::string_view text) {
  std::string out;
  // Colour and size do not affect where spans begin and end, so any values do here.
  for (const TextSpan& s : parseRichText(text, Color::white(), 1.0f)) out.append(text.substr(s.begin, s.end - s.begin));
  return out;
}

}  // namespace platform
