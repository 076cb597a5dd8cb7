/*
 * Checks how marked-up text is split into coloured and sized spans, with whatever is not a
 * well-formed tag pair kept as visible text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text/rich_text.h"

namespace platform::testing {
namespace {

struct Shown {
  std::string text;
  // The alpha is dropped, so the eight-digit case checks only that the colour part is read.
  std::string color;  // six hex digits
  float size;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> shown(const std::string& source) {
  std::vector<Shown> out;
  // White at size 10 is the base style. A span is a byte range of the source that stops before its
  // end, so a tag shows up in the result only when it was taken as text.
  for (const TextSpan& s : parseRichText(source, Color::white(), 10.0f))
    out.push_back({source.substr(s.begin, s.end - s.begin), s.color.toHexRGB(), s.size});
  return out;
}

struct Case {
  const char* name;
  std::string source;
  std::vector<Shown> expected;
};

TEST(RichText, ParsesTheTagsAndShowsWhatIsNotWellFormedAsText) {
  // In the crossed case the closing colour tag comes while size is the open inner tag, so it is
  // shown as text at size 20. The size then closes, and the colour tag, never closed, is shown as
  // text too.
  const std::vector<Case> cases = {
      {"plain", "Score 100", {{"Score 100", "FFFFFF", 10}}},
      {"colour", "a<color=#FF0000>red</color>b", {{"a", "FFFFFF", 10}, {"red", "FF0000", 10}, {"b", "FFFFFF", 10}}},
      {"size", "<size=20>big</size>", {{"big", "FFFFFF", 20}}},
      {"fractional size", "<size=12.5>x</size>", {{"x", "FFFFFF", 12.5f}}},
      {"nested", "<color=#00FF00>g<size=30>G</size>g</color>",
       {{"g", "00FF00", 10}, {"G", "00FF00", 30}, {"g", "00FF00", 10}}},
      {"eight-digit colour", "<color=#0000FF80>half</color>", {{"half", "0000FF", 10}}},
      {"unclosed", "<color=#FF0000>open", {{"<color=#FF0000>open", "FFFFFF", 10}}},
      {"closing without opening", "x</size>y", {{"x</size>y", "FFFFFF", 10}}},
      {"stray <", "a < b <3", {{"a < b <3", "FFFFFF", 10}}},
      {"bad hex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", "FFFFFF", 10}}},
      {"five hex digits", "<color=#FF000>x</color>", {{"<color=#FF000>x</color>", "FFFFFF", 10}}},
      {"size zero", "<size=0>x</size>", {{"<size=0>x</size>", "FFFFFF", 10}}},
      {"size not a number", "<size=NaN>x</size>", {{"<size=NaN>x</size>", "FFFFFF", 10}}},
      {"unknown tag", "<b>x</b>", {{"<b>x</b>", "FFFFFF", 10}}},
      {"crossed tags", "<color=#FF0000><size=20>x</color></size>",
       {{"<color=#FF0000>", "FFFFFF", 10}, {"x</color>", "FFFFFF", 20}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.source), c.expected) << c.name;
}

TEST(RichText, ReadsALongRunOfOpeningBracketsInLinearTime) {
  // About a million characters: a search to the end from each bracket would take some 5 x 10^11
  // steps.
  const std::string many(1 << 20, '<');
  EXPECT_EQ(visibleText(many).size(), many.size());
}

}  // namespace
}  // namespace platform::testing
