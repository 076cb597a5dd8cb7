// A one-channel texture of glyph distance fields, packed in shelves. It starts small, doubles
// when full up to a cap, and when full at the cap starts over empty (its generation counts the
// restarts, so laid-out texts know to look their glyphs up again). A white corner serves flat
// quads, and a disc's distance field below it serves round images at any size.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct AtlasCell {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the first row
  bool empty() const { return width == 0 || height == 0; }
};

class GlyphAtlas {
 public:
  static constexpr int kStartSize = 512;
  static constexpr int kMaxSize = 2048;
  static constexpr int kWhiteSize = 4;  // the white corner at (0, 0)
  static constexpr int kDiscSize = 64;  // the disc's cell at (0, kDiscTop)
  static constexpr int kDiscTop = kWhiteSize + 1;
  static constexpr int kDiscMargin = 4;  // between the disc's edge and its cell's

  GlyphAtlas();

  // Room for a cell of this size: grows, or starts over at the cap (generation() moves on).
  // False when the cell cannot fit even in an empty atlas of the largest size.
  bool allocate(int width, int height, AtlasCell& out);
  // Copies rows of `width` bytes into the cell.
  void write(const AtlasCell& cell, const std::uint8_t* pixels, int pitch);

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint32_t generation() const { return generation_; }
  // Counts every change of the pixels or the size, so a backend uploads only when it moved.
  std::uint64_t revision() const { return revision_; }
  // The centre of the white corner in 0..1 texture coordinates.
  float whiteU() const { return (kWhiteSize * 0.5f) / static_cast<float>(size_); }
  AtlasCell discCell() const { return {0, kDiscTop, kDiscSize, kDiscSize}; }

 private:
  void reset(int size);
  bool place(int width, int height, AtlasCell& out);
  void grow();

  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  int size_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace platform
