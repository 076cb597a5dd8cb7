// Lays out rich text in a box: glyphs placed line by line (line breaks, word wrap at spaces and
// between Chinese characters), each line aligned, the block aligned vertically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/ui/text/glyph_atlas.h"

namespace platform {

class FontLibrary;

struct GlyphQuad {
  Vec2 min, size;  // box space: canvas units, the box's lower left at 0, y up
  AtlasCell cell;
  Color color;
};

struct TextLayoutRequest {
  std::string_view text;
  bool richText = true;
  Color color;
  float fontSize = 24.0f;
  Vec2 box;
  int alignment = 0;  // TextAlign: row-major, upper left first
  bool wrap = true;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vec2 size;                     // of the text block
  std::uint32_t atlasGeneration = 0;
};

// Without fonts the layout is empty.
TextLayout layoutText(const TextLayoutRequest& request, FontLibrary& fonts);

// A label's last layout, redone only when an input or the atlas generation changed.
struct TextLayoutCache {
  std::string text;
  bool richText = true;
  Color color;
  float fontSize = 0.0f;
  Vec2 box{-1.0f, -1.0f};
  int alignment = -1;
  bool wrap = true;
  TextLayout layout;
  bool valid = false;

  const TextLayout& get(const TextLayoutRequest& request, FontLibrary& fonts);
};

}  // namespace platform
