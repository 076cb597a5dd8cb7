/*
 * Projects each text's anchor to the screen, derives a font size in pixels from its depth, lays
 * the text out in a box centred on that point, and submits one textured quad per glyph to the
 * batcher.
 */
#include "platform/fx/world_text_drawing.h"

#include <cmath>
#include <string>

#include "platform/math/scalar.h"
#include "platform/ui/label.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/ui_batcher.h"
#include "platform/ui/ui_rect.h"

namespace platform {

void drawWorldTexts(UiBatcher& batcher, FontLibrary& fonts, const std::vector<WorldText>& texts,
                    const CameraView& view, Vec2 screen) {
  if (texts.empty() || !(screen.y > 0.0f)) return;
  static const std::string kAtlas;
  const float tanHalf = std::tan(view.fieldOfView * 0.5f * math::kDeg2Rad);
  // The negated comparison also rejects NaN, which a plain "<= 0" would let through.
  if (!(tanHalf > 0.0f)) return;
  for (const WorldText& t : texts) {
    if (t.text.empty() || !(t.color.a > 0.0f)) continue;
    const Vec3 p = worldToScreenPoint(view, t.position, screen);
    if (!(p.z > view.nearClip)) continue;
    // At depth z the view is 2 * z * tanHalf high: height 0.5 at depth 10 with a 90 degree view on
    // 1000 pixels gives 25 pixels.
    const float pixels = t.height * screen.y / (2.0f * p.z * tanHalf);
    if (!(pixels >= 1.0f) || pixels > screen.y * 2.0f) continue;
    TextLayoutRequest request;
    request.text = t.text;
    request.color = t.color;
    request.fontSize = pixels;
    request.box = {pixels * 40.0f, pixels * 2.0f};
    request.alignment = static_cast<int>(TextAlign::MiddleCenter);
    request.wrap = false;
    const TextLayout layout = layoutText(request, fonts);
    // Must be read after layoutText() and again for each text; an older size would give wrong
    // texture coordinates.
    const float atlasSize = static_cast<float>(fonts.atlas().size());  // may have grown for new glyphs
    const Vec2 corner{p.x - request.box.x * 0.5f, p.y - request.box.y * 0.5f};
    for (const GlyphQuad& g : layout.quads) {
      const Vec2 uvMin{static_cast<float>(g.cell.x) / atlasSize, static_cast<float>(g.cell.y) / atlasSize};
      const Vec2 uvMax{static_cast<float>(g.cell.x + g.cell.width) / atlasSize,
                       static_cast<float>(g.cell.y + g.cell.height) / atlasSize};
      batcher.quad(Rect2{corner + g.min, g.size}, uvMin, uvMax, g.color, 1.0f, kAtlas);
    }
  }
}

}  // namespace platform
