// The fonts of the user interface: WenQuanYi Micro Hei first (it covers Chinese and Latin),
// DejaVu Sans for what it lacks, found through fontconfig or the Debian paths when first
// needed. Glyphs are rasterised by FreeType as signed distance fields into one glyph atlas when
// first used, so one glyph serves every size. Without a font file the first use logs one error
// and every text is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/glyph_atlas.h"

namespace platform {

// A glyph's metrics in font units of kBasePixels (scale by size / kBasePixels to draw).
struct GlyphMetrics {
  float advance = 0.0f;
  // The atlas cell's lower left corner relative to the pen on the baseline (y up), and its size.
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
  AtlasCell cell;  // empty for glyphs without pixels (a space)
  int font = -1;   // which of files() drew it; -1: no font has it (the missing-glyph box)
};

class FontLibrary {
 public:
  // The size glyphs are rasterised at, and the distance field's reach around them, in pixels.
  static constexpr int kBasePixels = 32;
  static constexpr int kSpreadPixels = 4;

  FontLibrary();
  // Fonts from these files only, first to last (tests, and a game that ships its own fonts).
  explicit FontLibrary(std::vector<std::string> files);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Loads the fonts on first call; false (one logged error, once) when none can be opened.
  bool ready();
  // The files in use, primary first (empty until ready()).
  const std::vector<std::string>& files() const { return files_; }

  // The glyph of a code point, rasterised into the atlas on first use; nullptr when not ready or
  // when the atlas cannot take it even after reuse.
  const GlyphMetrics* glyph(char32_t codePoint);
  // Line spacing and the baseline's depth below the line top, at kBasePixels.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }

  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }

  // The font files to try, in order: fontconfig's matches, then the Debian paths.
  static std::vector<std::string> candidateFiles();

 private:
  struct Impl;
  bool load();
  const GlyphMetrics* rasterise(char32_t codePoint);

  std::unique_ptr<Impl> impl_;
  GlyphAtlas atlas_;
  std::vector<std::string> files_;
  std::vector<std::string> chosen_;  // given files, or empty for the system's
  float lineHeight_ = kBasePixels * 1.25f;
  float ascent_ = kBasePixels * 0.95f;
  bool tried_ = false;
  bool ok_ = false;
};

}  // namespace platform
