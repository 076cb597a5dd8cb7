// What the UI draws in a frame: quads in screen pixels (origin bottom left), in order, grouped
// into batches that share a texture. Glyphs sample the font atlas as a distance field; plain
// quads sample its white corner, so text and flat quads share one batch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec2.h"

namespace platform {

struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;        // 0..1 of the batch's texture
  std::uint8_t color[4];
  float distanceField;  // 1: the texture holds a distance field (glyphs); 0: plain colour
};

struct UiBatch {
  // Empty: the font atlas (glyphs and flat quads); else an image texture's name.
  std::string texture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct UiDrawList {
  Vec2 screen;
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;

  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  std::size_t quadCount() const { return indices.size() / 6; }
};

}  // namespace platform
