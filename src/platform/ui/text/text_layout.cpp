/*
 * Builds glyph quads in three steps: decode the styled spans into items that carry glyph metrics,
 * cut the items into lines, then place the lines from the top of the block down. Lines refer to
 * items by index, so the item list must not change once they are cut. Glyph cells hold for one
 * atlas generation; it is checked around the gathering and stored in the layout, which lets the
 * cache tell when its cells are out of date.
 */
#include "platform/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text/font_library.h"
#include "platform/ui/text/rich_text.h"

namespace platform {

namespace {

// The next code point of UTF-8 text; a malformed sequence gives U+FFFD and moves one byte on.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // The sequence's last byte is at i + extra, so one cut off by the end of the text is caught
  // before the loop reads past it.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each following byte adds six bits: E4 B8 AD goes from 4 to 0x138 to U+4E2D.
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp > 0x10FFFF ? 0xFFFD : cp;
}

bool isWide(char32_t cp) { return cp >= 0x2E80; }  // CJK and after: a line may break around it

struct Item {
  char32_t cp;
  Color color;
  float scale;  // size / kBasePixels
  GlyphMetrics metrics;
};

struct Line {
  std::size_t begin = 0, end = 0;  // items
  float width = 0.0f;
  float height = 0.0f, ascent = 0.0f;
};

// Returns false when the atlas started over during the lookups, since cells gathered before that
// may now cover other pixels. The list is filled either way, so it must be cleared before another
// try.
bool gatherItems(const TextLayoutRequest& r, FontLibrary& fonts, std::vector<Item>& items) {
  const std::uint32_t generation = fonts.atlas().generation();
  std::vector<TextSpan> spans = r.richText ? parseRichText(r.text, r.color, r.fontSize)
                                           : std::vector<TextSpan>{{0, r.text.size(), r.color, r.fontSize}};
  for (const TextSpan& span : spans) {
    const std::string_view part = r.text.substr(span.begin, span.end - span.begin);
    const float scale = span.size / static_cast<float>(FontLibrary::kBasePixels);
    for (std::size_t i = 0; i < part.size();) {
      char32_t cp = nextCodePoint(part, i);
      if (cp == '\r') continue;
      if (cp == '\t') cp = ' ';
      Item item{cp, span.color, scale, {}};
      // A newline stays in the list with empty metrics for breakLines to find; a character without
      // a glyph is left out and takes no room.
      if (cp != '\n') {
        const GlyphMetrics* m = fonts.glyph(cp);
        if (!m) continue;
        item.metrics = *m;
      }
      items.push_back(item);
    }
  }
  return fonts.atlas().generation() == generation;
}

// Fills lines greedily. The last finish runs even with no items, so there is at least one line,
// and text ending in a newline gets an empty last line.
std::vector<Line> breakLines(const std::vector<Item>& items, const TextLayoutRequest& r, FontLibrary& fonts) {
  std::vector<Line> lines;
  const float lineFactor = fonts.lineHeight() / static_cast<float>(FontLibrary::kBasePixels);
  const float ascentFactor = fonts.ascent() / static_cast<float>(FontLibrary::kBasePixels);
  Line line;
  std::size_t breakAt = 0;  // the first item after the last place a line may break; 0: none
  auto widthOf = [&](std::size_t b, std::size_t e) {
    float w = 0.0f;
    for (std::size_t k = b; k < e; ++k) w += items[k].metrics.advance * items[k].scale;
    return w;
  };
  auto finish = [&](std::size_t end) {
    line.end = end;
    // Summed afresh because the running width may include items after the cut, which belong to the
    // next line.
    line.width = widthOf(line.begin, end);
    float size = 0.0f;
    for (std::size_t k = line.begin; k < end; ++k) size = std::max(size, items[k].scale);
    // A line without items takes the request's size, so blank lines keep their height.
    if (size == 0.0f) size = r.fontSize / static_cast<float>(FontLibrary::kBasePixels);
    line.height = size * static_cast<float>(FontLibrary::kBasePixels) * lineFactor;
    line.ascent = size * static_cast<float>(FontLibrary::kBasePixels) * ascentFactor;
    lines.push_back(line);
    line = Line{};
    breakAt = 0;
  };
  float width = 0.0f;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    if (it.cp == '\n') {
      finish(k);
      line.begin = k + 1;
      width = 0.0f;
      continue;
    }
    if (k > line.begin && (isWide(it.cp) || isWide(items[k - 1].cp) || items[k - 1].cp == ' ')) breakAt = k;
    const float advance = it.metrics.advance * it.scale;
    // With advances of 10 and a box 45 wide, the d of "ab cd" would reach 50, so the line is cut
    // before c. Without a break place the cut falls before the current item. A line's first item
    // is taken however wide it is, so each line makes progress.
    if (r.wrap && k > line.begin && width + advance > r.box.x && it.cp != ' ') {
      const std::size_t cut = breakAt > line.begin ? breakAt : k;
      finish(cut);
      std::size_t next = cut;
      while (next < items.size() && items[next].cp == ' ') ++next;  // a wrapped line starts at a word
      line.begin = next;
      // The loop's own increment brings k back to the new line's first item, so items after the
      // cut are measured again.
      k = next - 1;
      width = 0.0f;
      continue;
    }
    width += advance;
  }
  finish(items.size());
  return lines;
}

}  // namespace

TextLayout layoutText(const TextLayoutRequest& r, FontLibrary& fonts) {
  TextLayout out;
  if (r.text.empty() || !fonts.ready()) return out;
  std::vector<Item> items;
  // The atlas starting over mid-way invalidates the cells gathered so far: gather once more.
  if (!gatherItems(r, fonts, items)) {
    items.clear();
    gatherItems(r, fonts, items);
  }
  out.atlasGeneration = fonts.atlas().generation();
  const std::vector<Line> lines = breakLines(items, r, fonts);
  float total = 0.0f, widest = 0.0f;
  for (const Line& l : lines) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  out.size = {widest, total};
  // Alignment 5 gives row 1 and column 2: middle, right.
  const int row = std::clamp(r.alignment, 0, 8) / 3, column = std::clamp(r.alignment, 0, 8) % 3;
  // y runs up, so this is the block's upper edge. For a box 100 high and a block of 40 it is 100,
  // 70 or 40 by row.
  float top = row == 0 ? r.box.y : row == 1 ? (r.box.y + total) * 0.5f : total;
  for (const Line& l : lines) {
    const float baseline = top - l.ascent;
    float pen = column == 0 ? 0.0f : column == 1 ? (r.box.x - l.width) * 0.5f : r.box.x - l.width;
    for (std::size_t k = l.begin; k < l.end; ++k) {
      const Item& it = items[k];
      // A glyph with an empty cell adds no quad but still moves the pen.
      if (!it.metrics.cell.empty())
        out.quads.push_back({{pen + it.metrics.left * it.scale, baseline + it.metrics.bottom * it.scale},
                             {it.metrics.width * it.scale, it.metrics.height * it.scale},
                             it.metrics.cell,
                             it.color});
      pen += it.metrics.advance * it.scale;
    }
    top -= l.height;
  }
  return out;
}

// The reference points into the cache, and the next call that lays out again overwrites what it
// shows. Atlas growth alone does not force a new layout: cells are in pixels and keep their place.
const TextLayout& TextLayoutCache::get(const TextLayoutRequest& r, FontLibrary& fonts) {
  const bool same = valid && text == r.text && richText == r.richText && color == r.color && fontSize == r.fontSize &&
                    box == r.box && alignment == r.alignment && wrap == r.wrap &&
                    layout.atlasGeneration == fonts.atlas().generation();
  if (!same) {
    layout = layoutText(r, fonts);
    // The request only views its text, so the cache keeps a copy to compare with next time.
    text.assign(r.text);
    richText = r.richText;
    color = r.color;
    fontSize = r.fontSize;
    box = r.box;
    alignment = r.alignment;
    wrap = r.wrap;
    valid = true;
  }
  return layout;
}

}  // namespace platform
