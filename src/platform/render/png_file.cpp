/*
 * Checks the size of a bottom-up picture, flips its rows into a second buffer and has
 * stb_image_write store that as a PNG.
 */
#include "platform/render/png_file.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/log.h"

namespace platform {

bool writePngBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                      int channels) {
  // The row copy below relies on this exact size: a 2 x 2 RGB picture must hold 12 bytes.
  if ((channels != 3 && channels != 4) || width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
    log::error("picture for " + path + " has no pixels or the wrong size");
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // The file's first row is the top of the screen.
  std::vector<std::uint8_t> topDown(rgb.size());
  // With height 3, output row 0 comes from input row 2, and output row 2 from input row 0.
  for (size_t row = 0; row < static_cast<size_t>(height); ++row)
    std::copy_n(rgb.data() + (static_cast<size_t>(height) - 1 - row) * stride, stride, topDown.data() + row * stride);
  if (!stbi_write_png(path.c_str(), width, height, channels, topDown.data(), static_cast<int>(stride))) {
    log::error("cannot write the picture " + path);
    return false;
  }
  return true;
}

}  // namespace platform
