// Writing pictures (screenshots) as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes rows of RGB bytes (RGBA with `channels` 4), bottom row first (as GL reads them back, and
// as render targets hold them), as a PNG with the top row first. False (and a logged error) when
// the size does not match or the file cannot be written.
bool writePngBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                      int channels = 3);

}  // namespace platform
