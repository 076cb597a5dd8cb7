#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/utils/text_utils.h"
#include "platform/ui/text/rich_text.h"

// The labels read the rich text that the game's text helpers write.
namespace DefaultNamespace::Utils {
namespace {

using platform::Color;
using platform::TextSpan;

struct Shown {
  std::string text;
  std::string color;
  float size;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> shown(const std::string& source) {
  std::vector<Shown> out;
  for (const TextSpan& s : platform::parseRichText(source, Color::white(), 10.0f))
    out.push_back({source.substr(s.begin, s.end - s.begin), s.color.toHexRGB(), s.size});
  return out;
}

TEST(RichText, ReadsWhatTheGameTextHelpersWrite) {
  const std::string line = TextUtils::GetColoredText("摧毁Object +100 * 1.5", Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(line, "<color=#FF8000>摧毁Object +100 * 1.5</color>");
  const std::string sized = TextUtils::GetSizedText(line, 37.25f) + "\n";
  const std::vector<Shown> expected = {{"摧毁Object +100 * 1.5", "FF8000", 37.25f}, {"\n", "FFFFFF", 10}};
  EXPECT_EQ(shown(sized), expected);
  // A level-up line: two coloured parts and a line break inside one size tag.
  const std::string levelUp =
      TextUtils::GetSizedText(line + "\n" + TextUtils::GetColoredText("Combo", Color(0, 0, 1, 1)) + " +50", 24.0f);
  EXPECT_EQ(platform::visibleText(levelUp), "摧毁Object +100 * 1.5\nCombo +50");
}

}  // namespace
}  // namespace DefaultNamespace::Utils
