/*
 * Appends four vertices and six indices per visible quad to the draw list, opening a new batch
 * when the texture changes. Images and glyphs both go through the same quad path, so the order of
 * calls is the drawing order. Flat quads, discs and glyphs share the atlas under an empty texture
 * name and can therefore stay in one batch. The list and the font library are held by reference
 * and must outlive the batcher.
 */
#include "platform/ui/ui_batcher.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/ui_parts.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {

// Rounds to the nearest step: 0.5 gives 128.
std::uint8_t byteOf(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

UiBatcher::UiBatcher(UiDrawList& list, Vec2 screen, FontLibrary& fonts) : list_(list), fonts_(fonts) {
  list_.clear();
  list_.screen = screen;
}

void UiBatcher::quad(const Rect2& r, Vec2 uvMin, Vec2 uvMax, Color color, float distanceField, const std::string& texture) {
  // Written as negated comparisons so that NaN is dropped along with zero and negative values.
  if (!(r.size.x > 0.0f) || !(r.size.y > 0.0f) || !(color.a > 0.0f)) return;
  // The same string address continues the batch without comparing names, so a texture string must
  // keep its content between quads.
  if (list_.batches.empty() || (texture_ != &texture && list_.batches.back().texture != texture))
    list_.batches.push_back({texture, static_cast<std::uint32_t>(list_.indices.size()), 0});
  texture_ = &texture;
  // Taken before the vertices are added: a third quad starts at 8 and gets indices 8, 9, 10, 8,
  // 10, 11.
  const auto base = static_cast<std::uint32_t>(list_.vertices.size());
  const std::uint8_t rgba[4] = {byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a)};
  const Vec2 lo = r.min, hi = r.max();
  // uv v runs down the texture (rows from the top); screen y runs up.
  const UiVertex corners[4] = {
      {{lo.x, lo.y}, {uvMin.x, uvMax.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}, distanceField},
      {{hi.x, lo.y}, {uvMax.x, uvMax.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}, distanceField},
      {{hi.x, hi.y}, {uvMax.x, uvMin.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}, distanceField},
      {{lo.x, hi.y}, {uvMin.x, uvMin.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}, distanceField},
  };
  list_.vertices.insert(list_.vertices.end(), std::begin(corners), std::end(corners));
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
  list_.batches.back().indexCount += 6;
}

// The image goes in before the label, so the text is drawn over it.
void UiBatcher::add(const UiParts& parts, const UiRect& rect, Color tint) {
  // Static so that its address is the same in each call and the quick address check can succeed.
  static const std::string kAtlas;
  if (const Image* image = parts.image; image && image->isActiveAndEnabled()) {
    const Rect2 r = rect.screenRect();
    if (image->round && image->texture.empty()) {
      const AtlasCell disc = fonts_.atlas().discCell();
      const float size = static_cast<float>(fonts_.atlas().size());
      // The cell reaches past the disc's edge: grow the quad so the edge meets the rectangle.
      const float grow = static_cast<float>(GlyphAtlas::kDiscMargin) / (GlyphAtlas::kDiscSize - 2 * GlyphAtlas::kDiscMargin);
      // The growth is 4 / 56 of the size on each side, so a rectangle 56 pixels wide gets a quad
      // of 64 with the disc's edge on its sides.
      const Rect2 cell{r.min - r.size * grow, r.size * (1.0f + 2.0f * grow)};
      quad(cell, {disc.x / size, disc.y / size}, {(disc.x + disc.width) / size, (disc.y + disc.height) / size},
           times(image->color, tint), 1.0f, kAtlas);
    } else if (image->texture.empty()) {
      // The white corner is square and starts at (0, 0), so one value serves as u and v. All four
      // vertices sample that same point.
      const float w = fonts_.atlas().whiteU();
      quad(r, {w, w}, {w, w}, times(image->color, tint), 0.0f, kAtlas);
    } else {
      // Picture rows run bottom first.
      quad(r, {0.0f, 1.0f}, {1.0f, 0.0f}, times(image->color, tint), 0.0f, image->texture);
    }
  }
  if (Label* label = parts.label; label && label->isActiveAndEnabled()) {
    const std::string& text = label->effectiveText();
    if (text.empty()) return;
    TextLayoutRequest request;
    request.text = text;
    request.richText = label->richText;
    request.color = label->color;
    request.fontSize = label->effectiveFontSize();
    // Layout runs in the rectangle's own units and toScreen scales the result, so line breaks do
    // not depend on the screen scale.
    request.box = rect.rect().size;
    request.alignment = static_cast<int>(label->alignment);
    request.wrap = label->wrap;
    const TextLayout& layout = label->layoutCache.get(request, fonts_);
    const Map2& map = rect.toScreen();
    // Read after the layout, because looking up glyphs may grow the atlas and texture coordinates
    // must be divided by the new size.
    const float atlasSize = static_cast<float>(fonts_.atlas().size());
    for (const GlyphQuad& g : layout.quads) {
      const Rect2 pixels = map.apply(Rect2{g.min, g.size});
      const Vec2 uvMin{static_cast<float>(g.cell.x) / atlasSize, static_cast<float>(g.cell.y) / atlasSize};
      const Vec2 uvMax{static_cast<float>(g.cell.x + g.cell.width) / atlasSize,
                       static_cast<float>(g.cell.y + g.cell.height) / atlasSize};
      quad(pixels, uvMin, uvMax, times(g.color, tint), 1.0f, kAtlas);
    }
  }
}

}  // namespace platform
