/*
 * Tests the glyph atlas, the distance field, the font library and text layout, from the lowest
 * layer up. Layout asks the library for glyphs, the library keeps their cells in the atlas, and
 * the atlas grows to a cap and then starts over, raising its generation. The FontTest cases use
 * the library's default fonts, while the FontMissing ones hand in their own paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/log.h"
#include "platform/ui/text/distance_field.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/text/glyph_atlas.h"
#include "platform/ui/text/text_layout.h"

namespace platform::testing {
namespace {

TEST(GlyphAtlas, GrowsToItsCapThenStartsOverAndNeverExceedsIt) {
  GlyphAtlas atlas;
  EXPECT_EQ(atlas.size(), GlyphAtlas::kStartSize);
  EXPECT_EQ(atlas.pixels()[0], 255);  // the white corner
  // The disc: inside high at its centre, zero in its corner, one half about its edge.
  const AtlasCell disc = atlas.discCell();
  // One byte a pixel, in rows of atlas.size(), so the row length changes when the atlas grows.
  auto at = [&](int x, int y) { return atlas.pixels()[static_cast<std::size_t>(disc.y + y) * atlas.size() + disc.x + x]; };
  EXPECT_EQ(at(disc.width / 2, disc.height / 2), 255);
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_NEAR(at(disc.width / 2, 4), 128, 20);
  AtlasCell cell;
  int sizesSeen = atlas.size();
  // 2048 / 61 gives 33 cells a side, about 1089 in all, so 5000 cells fill the atlas more than
  // four times over.
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(atlas.allocate(60, 60, cell));
    ASSERT_LE(cell.x + cell.width, atlas.size());
    ASSERT_LE(cell.y + cell.height, atlas.size());
    sizesSeen = std::max(sizesSeen, atlas.size());
  }
  EXPECT_EQ(sizesSeen, GlyphAtlas::kMaxSize);
  EXPECT_EQ(atlas.size(), GlyphAtlas::kMaxSize);
  EXPECT_GE(atlas.generation(), 1u);  // 5000 cells of 61x61 do not fit in 2048x2048 at once
  // The white corner must outlive both growing and starting over.
  EXPECT_EQ(atlas.pixels()[0], 255);
  // Wider than the cap: neither growing nor starting over could make room, so it is refused.
  EXPECT_FALSE(atlas.allocate(GlyphAtlas::kMaxSize + 1, 10, cell));
}

TEST(GlyphAtlas, CellsNeverOverlap) {
  GlyphAtlas atlas;
  // A fixed seed gives the same sizes, 8 to 47, on every run.
  std::mt19937 random(7);
  std::vector<AtlasCell> cells;
  for (int i = 0; i < 400; ++i) {
    AtlasCell c;
    ASSERT_TRUE(atlas.allocate(8 + static_cast<int>(random() % 40), 8 + static_cast<int>(random() % 40), c));
    // After a start over the atlas hands out old space again, so comparing cells makes sense only
    // within one generation.
    ASSERT_EQ(atlas.generation(), 0u);
    cells.push_back(c);
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const AtlasCell& a = cells[i];
    EXPECT_FALSE(a.x < GlyphAtlas::kWhiteSize && a.y < GlyphAtlas::kWhiteSize);
    const AtlasCell disc = atlas.discCell();
    EXPECT_TRUE(a.x >= disc.x + disc.width || a.y + a.height <= disc.y || a.y >= disc.y + disc.height);
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const AtlasCell& b = cells[j];
      // Two cells are apart when one ends at or before the other's start on at least one axis;
      // touching edges are allowed.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      ASSERT_TRUE(apart) << i << " and " << j;
    }
  }
}

// The distance field of a black-and-white picture against brute force over every pixel pair.
TEST(DistanceField, MatchesBruteForceOnRandomShapes) {
  std::mt19937 random(11);
  constexpr int kW = 13, kH = 9, kSpread = 4;
  for (int round = 0; round < 5; ++round) {
    std::vector<std::uint8_t> coverage(kW * kH);
    for (auto& c : coverage) c = (random() % 3 == 0) ? 255 : 0;
    const DistanceField field = distanceFieldFromCoverage(coverage.data(), kW, kH, kW, kSpread);
    // The field is the picture with a border of kSpread on every side: 13 + 8 = 21 by 9 + 8 = 17.
    const int w = kW + 2 * kSpread, h = kH + 2 * kSpread;
    ASSERT_EQ(field.width, w);
    ASSERT_EQ(field.height, h);
    auto inside = [&](int x, int y) {
      // Field coordinates are shifted back to the picture's own; the border counts as outside.
      x -= kSpread;
      y -= kSpread;
      return x >= 0 && y >= 0 && x < kW && y < kH && coverage[static_cast<std::size_t>(y * kW + x)] == 255;
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float toInside = 1e9f, toOutside = 1e9f;
        for (int v = 0; v < h; ++v)
          for (int u = 0; u < w; ++u) {
            const float d = std::sqrt(static_cast<float>((u - x) * (u - x) + (v - y) * (v - y)));
            (inside(u, v) ? toInside : toOutside) = std::min(inside(u, v) ? toInside : toOutside, d);
          }
        if (toInside == 1e9f) toInside = 1e9f;  // no inside pixel: far outside everywhere
        const float signedDistance = std::min(toInside, 1e5f) - std::min(toOutside, 1e5f);
        // The edge maps to one half. An inside pixel next to an outside one has signed distance
        // -1, which gives 0.5 + 1/8 = 0.625, or about 159; a pixel 4 or more outside gives 0.
        const float want = std::clamp(0.5f - signedDistance / (2.0f * kSpread), 0.0f, 1.0f) * 255.0f;
        ASSERT_NEAR(field.values[static_cast<std::size_t>(y * w + x)], want, 1.0f) << x << "," << y;
      }
    }
  }
}

class FontTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
};

TEST_F(FontTest, ChineseGlyphsComeFromTheFirstFontAndOthersFromTheFallback) {
  ASSERT_TRUE(fonts.ready()) << "the Debian fonts (fonts-wqy-microhei, fonts-dejavu-core) are installed by make test";
  ASSERT_EQ(fonts.files().size(), 2u);
  const GlyphMetrics* rise = fonts.glyph(U'升');
  ASSERT_NE(rise, nullptr);
  // The font number is an index into the loaded files: 0 for the first, 1 for the fallback, and -1
  // for the box that stands in for a character neither has.
  EXPECT_EQ(rise->font, 0);
  EXPECT_FALSE(rise->cell.empty());
  EXPECT_GT(rise->advance, FontLibrary::kBasePixels * 0.8f);
  // Asked again: the same cell, nothing rasterised.
  const AtlasCell first = rise->cell;
  const std::uint64_t revision = fonts.atlas().revision();
  EXPECT_EQ(fonts.glyph(U'升')->cell.x, first.x);
  EXPECT_EQ(fonts.atlas().revision(), revision);
  const GlyphMetrics* snowman = fonts.glyph(U'\u2603');  // not in the Chinese font
  ASSERT_NE(snowman, nullptr);
  EXPECT_EQ(snowman->font, 1);
  const GlyphMetrics* none = fonts.glyph(U'\U0010FFFD');  // in no font: the missing-glyph box
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->font, -1);
  const GlyphMetrics* space = fonts.glyph(U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->cell.empty());
  EXPECT_GT(space->advance, 0.0f);
}

TEST_F(FontTest, AFullAtlasStartsOverAndKeepsServingGlyphs) {
  ASSERT_TRUE(fonts.ready());
  const GlyphMetrics* last = nullptr;
  // 4000 different characters need more room than one filling of the atlas has, which forces a
  // start over. After the loop only the newest pointer is read, never one from before the start
  // over.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 4000; ++cp) {
    last = fonts.glyph(cp);
    ASSERT_NE(last, nullptr);
    ASSERT_LE(fonts.atlas().size(), GlyphAtlas::kMaxSize);
  }
  EXPECT_GE(fonts.atlas().generation(), 1u);
  EXPECT_FALSE(last->cell.empty());
}

TEST_F(FontTest, TextWrapsAlignsAndFollowsSizeTags) {
  TextLayoutRequest r;
  r.color = Color::white();
  r.fontSize = 20;
  r.box = {1000, 100};
  r.text = "摧毁Object +100 * 1.5";
  const TextLayout one = layoutText(r, fonts);
  ASSERT_FALSE(one.quads.empty());
  const float lineHeight = one.size.y;
  EXPECT_GT(one.size.x, 150.0f);

  r.box = {one.size.x * 0.6f, 100};  // too narrow for one line: wraps
  const TextLayout wrapped = layoutText(r, fonts);
  EXPECT_NEAR(wrapped.size.y, 2 * lineHeight, 1e-3f);
  EXPECT_LE(wrapped.size.x, r.box.x + 1e-3f);
  // Stays off for the rest of the test, as the request is reused.
  r.wrap = false;
  EXPECT_NEAR(layoutText(r, fonts).size.y, lineHeight, 1e-3f);

  r.box = {1000, 100};
  r.alignment = 4;  // middle centre
  const TextLayout centred = layoutText(r, fonts);
  float lo = 1e9f, hi = -1e9f;
  for (const GlyphQuad& q : centred.quads) {
    lo = std::min(lo, q.min.x);
    hi = std::max(hi, q.min.x + q.size.x);
  }
  EXPECT_NEAR((lo + hi) * 0.5f, 500.0f, 8.0f);

  r.alignment = 0;
  r.text = "a<size=40>a</size>";
  const TextLayout sized = layoutText(r, fonts);
  ASSERT_EQ(sized.quads.size(), 2u);
  // Size 40 against the base of 20, so the quads should differ by a factor near 2.
  EXPECT_NEAR(sized.quads[1].size.y / sized.quads[0].size.y, 2.0f, 0.35f);
  r.text = "<color=#FF0000>红</color>";
  const TextLayout red = layoutText(r, fonts);
  ASSERT_EQ(red.quads.size(), 1u);
  EXPECT_EQ(red.quads[0].color, Color(1, 0, 0, 1));
}

TEST_F(FontTest, BrokenUtf8AndControlCharactersLayOutWithoutHarm) {
  TextLayoutRequest r;
  r.fontSize = 20;
  r.box = {300, 100};
  // Holds a three-byte character cut after two bytes, a byte that UTF-8 never uses, a stray
  // continuation byte, and a four-byte character cut in half.
  const std::string broken = std::string("ok\xE5\x8D") + "\xFF\x80\t\r\n" + "\xF0\x9F";
  r.text = broken;
  const TextLayout layout = layoutText(r, fonts);
  // At least the two plain letters must come through.
  EXPECT_GE(layout.quads.size(), 2u);
  EXPECT_GT(layout.size.y, 0.0f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(FontMissing, IsOneLoggedErrorAndTextIsSkipped) {
  LogCapture log;
  FontLibrary fonts(std::vector<std::string>{"/nonexistent/font.ttf"});
  EXPECT_FALSE(fonts.ready());
  EXPECT_EQ(fonts.glyph(U'升'), nullptr);
  TextLayoutRequest r;
  r.text = "已满级";
  r.fontSize = 20;
  r.box = {300, 100};
  EXPECT_TRUE(layoutText(r, fonts).quads.empty());
  EXPECT_TRUE(layoutText(r, fonts).quads.empty());
  // One lookup and two layouts together give a single error, not one for each use.
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "no font"), 1u);
}

TEST(FontMissing, AFileThatIsNoFontIsPassedOver) {
  FontLibrary fonts(std::vector<std::string>{"/etc/hostname", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  ASSERT_TRUE(fonts.ready());
  ASSERT_EQ(fonts.files().size(), 1u);
  const GlyphMetrics* a = fonts.glyph(U'a');
  ASSERT_NE(a, nullptr);
  // The rejected path takes no index, so the second path becomes font 0.
  EXPECT_EQ(a->font, 0);
}

}  // namespace
}  // namespace platform::testing
