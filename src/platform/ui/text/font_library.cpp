/*
 * Finds and opens the interface fonts on first use, then turns code points into cached metrics and
 * atlas cells. A call to glyph() runs ready(), which loads once, then looks in the cache, and
 * rasterise() fills a miss from the first face that has the character. Cached cells are valid for
 * one atlas generation only, so the cache is emptied whenever that number changes.
 */
#include "platform/ui/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/ui/text/distance_field.h"

namespace platform {

namespace {

struct FontWanted {
  const char* family;
  const char* debianPath;
};
constexpr FontWanted kPrimary{"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
constexpr FontWanted kFallback{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 may be in a plain char.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// fontconfig's file for a family, or empty when it only offers a substitute. A configuration of
// our own, destroyed after the look-up, leaves no state of fontconfig's behind.
std::string fontconfigFile(FcConfig* config, const char* family) {
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return {};
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    FcChar8* found = nullptr;
    // FcFontMatch returns the closest font even when the family is not installed, so the name is
    // compared, ignoring case. The path belongs to match and is copied before match is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        lower(reinterpret_cast<const char*>(found)) == lower(family) &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// The fontconfig answers for both fonts, asked once a process.
const std::pair<std::string, std::string>& fontconfigFiles() {
  static const std::pair<std::string, std::string> files = [] {
    std::pair<std::string, std::string> found;
    // Without a configuration both names stay empty, and filesFor falls back on the fixed paths.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      found = {fontconfigFile(config, kPrimary.family), fontconfigFile(config, kFallback.family)};
      FcConfigDestroy(config);
    }
    return found;
  }();
  return files;
}

std::vector<std::string> filesFor(const FontWanted& wanted) {
  std::vector<std::string> out;
  // The font is told apart by address, so callers must pass kPrimary or kFallback themselves; a
  // copy of kPrimary would get the fallback's file.
  const std::string& viaConfig = &wanted == &kPrimary ? fontconfigFiles().first : fontconfigFiles().second;
  if (!viaConfig.empty()) out.push_back(viaConfig);
  // Left out when fontconfig gave the same path, so no file is tried twice.
  if (out.empty() || out.front() != wanted.debianPath) out.push_back(wanted.debianPath);
  return out;
}

}  // namespace

struct FontLibrary::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;  // primary first
  std::unordered_map<char32_t, GlyphMetrics> glyphs;
  std::uint32_t atlasGeneration = 0;

  ~Impl() {
    // Faces go before the library, since FT_Done_FreeType also frees the faces still open and
    // closing them afterwards would touch freed memory.
    for (FT_Face f : faces) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::FontLibrary(std::vector<std::string> files) : impl_(std::make_unique<Impl>()), chosen_(std::move(files)) {}
FontLibrary::~FontLibrary() = default;

// The order is by font: both places for the primary, then both for the fallback.
std::vector<std::string> FontLibrary::candidateFiles() {
  std::vector<std::string> all = filesFor(kPrimary);
  for (auto& f : filesFor(kFallback)) all.push_back(f);
  return all;
}

bool FontLibrary::ready() {
  if (!tried_) {
    // Set before loading, so a failed load is not repeated, nor its error logged again, for each
    // glyph asked for.
    tried_ = true;
    ok_ = load();
  }
  return ok_;
}

bool FontLibrary::load() {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    log::error("text: FreeType cannot start; texts are not drawn");
    return false;
  }
  // Opens one file at the base size and adds it to faces and files_ together, so an index means
  // the same font in both. A file that is missing or cannot be opened is passed over without a log
  // line.
  auto open = [&](const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, file.c_str(), 0, &face) != 0) return false;
    if (FT_Set_Pixel_Sizes(face, 0, kBasePixels) != 0) {
      FT_Done_Face(face);
      return false;
    }
    impl_->faces.push_back(face);
    files_.push_back(file);
    return true;
  };
  if (!chosen_.empty()) {
    // Every given file that opens is kept, unlike the system fonts below, where one file for each
    // is enough.
    for (const std::string& file : chosen_) open(file);
  } else {
    // The first file that opens of each wanted font.
    for (const FontWanted* wanted : {&kPrimary, &kFallback})
      for (const std::string& file : filesFor(*wanted))
        if (open(file)) break;
  }
  if (impl_->faces.empty()) {
    log::error("text: no font found (neither WenQuanYi Micro Hei nor DejaVu Sans, through fontconfig or "
               "/usr/share/fonts); texts are not drawn");
    return false;
  }
  const FT_Face primary = impl_->faces.front();
  if (primary->size) {
    // FreeType gives these in 1/64 pixel: a height of 2432 is 38 pixels. A value that is not above
    // 0 is replaced by a share of the base size.
    lineHeight_ = static_cast<float>(primary->size->metrics.height) / 64.0f;
    ascent_ = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
    if (!(lineHeight_ > 0.0f)) lineHeight_ = kBasePixels * 1.25f;
    if (!(ascent_ > 0.0f)) ascent_ = kBasePixels * 0.95f;
  }
  return true;
}

// The pointer stays valid while further glyphs are added, as unordered_map does not move its
// elements, but not once the atlas starts over and the map is cleared. A later glyph() call can
// cause that, so copy what must outlast it.
const GlyphMetrics* FontLibrary::glyph(char32_t codePoint) {
  if (!ready()) return nullptr;
  if (impl_->atlasGeneration != atlas_.generation()) {
    impl_->glyphs.clear();  // the atlas started over: every cell is gone
    impl_->atlasGeneration = atlas_.generation();
  }
  auto it = impl_->glyphs.find(codePoint);
  if (it != impl_->glyphs.end()) return &it->second;
  return rasterise(codePoint);
}

const GlyphMetrics* FontLibrary::rasterise(char32_t codePoint) {
  FT_Face face = impl_->faces.front();
  FT_UInt index = 0;
  int font = -1;
  for (std::size_t i = 0; i < impl_->faces.size(); ++i) {
    // Index 0 means the face lacks the character. If all lack it, face is still the primary, index
    // is 0 and font is -1.
    index = FT_Get_Char_Index(impl_->faces[i], codePoint);
    if (index != 0) {
      face = impl_->faces[i];
      font = static_cast<int>(i);
      break;
    }
  }
  // Not in any font: the primary font's missing-glyph box.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  GlyphMetrics m;
  m.font = font;
  m.advance = static_cast<float>(slot->advance.x) / 64.0f;
  const bool hasOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0;
  // The coverage bitmap, then our own distance field of it: FreeType's distance-field
  // renderers take a millisecond or more a Chinese glyph, this a few dozen microseconds.
  if (hasOutline && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0 &&
      slot->bitmap.pitch > 0) {
    const FT_Bitmap& bm = slot->bitmap;
    const DistanceField field = distanceFieldFromCoverage(bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows),
                                                          bm.pitch, kSpreadPixels);
    AtlasCell cell;
    const std::uint32_t before = atlas_.generation();
    // Nothing is cached on this path, so the next request for the character tries again.
    if (!atlas_.allocate(field.width, field.height, cell)) return nullptr;
    // allocate may start the atlas over to make room. The old cells are then gone, and the map
    // must be emptied before the new glyph goes in, or the next glyph() call would throw it away
    // too.
    if (atlas_.generation() != before) {
      impl_->glyphs.clear();
      impl_->atlasGeneration = atlas_.generation();
    }
    atlas_.write(cell, field.values.data(), field.width);
    m.cell = cell;
    m.left = static_cast<float>(slot->bitmap_left - kSpreadPixels);
    // bitmap_top is the top row's height above the baseline. With a top of 20, 24 rows and a
    // spread of 4, the cell's bottom is 20 - 24 - 4 = -8.
    m.bottom = static_cast<float>(slot->bitmap_top - static_cast<int>(bm.rows) - kSpreadPixels);
    m.width = static_cast<float>(field.width);
    m.height = static_cast<float>(field.height);
  }
  // Glyphs without pixels are cached as well, with their advance and an empty cell, so a space is
  // loaded once for each atlas generation.
  return &impl_->glyphs.emplace(codePoint, m).first->second;
}

}  // namespace platform
