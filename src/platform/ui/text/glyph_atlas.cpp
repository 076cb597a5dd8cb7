#include "platform/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
constexpr int kPadding = 1;  // empty pixels between cells so sampling never bleeds
}

GlyphAtlas::GlyphAtlas() { reset(kStartSize); }

void GlyphAtlas::reset(int size) {
  size_ = size;
  pixels_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  for (int y = 0; y < kWhiteSize; ++y) std::memset(&pixels_[static_cast<std::size_t>(y) * size], 255, kWhiteSize);
  // The disc: edge (one half) on a circle a few pixels inside the cell, the field falling off
  // over that margin on either side.
  constexpr float kMargin = kDiscMargin, kCentre = kDiscSize * 0.5f, kRadius = kCentre - kMargin;
  for (int y = 0; y < kDiscSize; ++y)
    for (int x = 0; x < kDiscSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCentre, dy = static_cast<float>(y) + 0.5f - kCentre;
      const float outside = std::sqrt(dx * dx + dy * dy) - kRadius;
      const float t = std::clamp(0.5f - outside / (2.0f * kMargin), 0.0f, 1.0f);
      pixels_[static_cast<std::size_t>(kDiscTop + y) * size + x] = static_cast<std::uint8_t>(t * 255.0f + 0.5f);
    }
  shelves_.clear();
  // The first shelf starts right of the white corner; the next ones below the disc.
  shelves_.push_back({0, kWhiteSize + kPadding, kWhiteSize + kPadding});
  nextShelfY_ = kDiscTop + kDiscSize + kPadding;
  ++revision_;
}

void GlyphAtlas::grow() {
  const int old = size_;
  std::vector<std::uint8_t> before = std::move(pixels_);
  size_ = old * 2;
  pixels_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0);
  for (int y = 0; y < old; ++y)
    std::memcpy(&pixels_[static_cast<std::size_t>(y) * size_], &before[static_cast<std::size_t>(y) * old], old);
  ++revision_;
}

bool GlyphAtlas::place(int width, int height, AtlasCell& out) {
  const int w = width + kPadding, h = height + kPadding;
  // The lowest shelf that is tall enough (but not wastefully so) and has room.
  for (Shelf& s : shelves_) {
    if (h <= s.height && h * 4 >= s.height * 3 && s.used + w <= size_) {
      out = {s.used, s.y, width, height};
      s.used += w;
      return true;
    }
  }
  if (nextShelfY_ + h > size_ || w > size_) return false;
  shelves_.push_back({nextShelfY_, h, w});
  out = {0, nextShelfY_, width, height};
  nextShelfY_ += h;
  return true;
}

bool GlyphAtlas::allocate(int width, int height, AtlasCell& out) {
  if (width <= 0 || height <= 0) {
    out = {};
    return true;
  }
  if (width + kPadding > kMaxSize || height + kPadding + kDiscTop + kDiscSize + kPadding > kMaxSize) return false;
  while (!place(width, height, out)) {
    if (size_ < kMaxSize) {
      grow();
    } else {
      // Full at the cap: start over; texts look their glyphs up again.
      reset(size_);
      ++generation_;
      return place(width, height, out);
    }
  }
  return true;
}

void GlyphAtlas::write(const AtlasCell& cell, const std::uint8_t* pixels, int pitch) {
  for (int row = 0; row < cell.height; ++row)
    std::memcpy(&pixels_[static_cast<std::size_t>(cell.y + row) * size_ + cell.x], pixels + static_cast<std::ptrdiff_t>(row) * pitch,
                static_cast<std::size_t>(cell.width));
  ++revision_;
}

}  // namespace platform
