// Pictures that materials draw with, and the render targets cameras draw into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An RGBA8 picture kept on the CPU; the drawing backend uploads it once per revision.
class Texture {
 public:
  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows bottom first, four bytes a pixel.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // False (and a logged error naming the texture) when the size does not match the pixels.
  bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  uint64_t revision() const { return revision_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// "<assets>/textures/<name>.png"; nullptr (one logged error naming it) when the file is missing
// or is not a picture.
TexturePtr loadTexture(const std::string& assetsRoot, const std::string& name);

// The largest side a render target may have when no drawing context says otherwise.
inline constexpr int kDefaultMaxRenderTargetSize = 8192;

// A texture a camera draws into. The backend copies each frame drawn into it back here, so its
// pixels can be read without a context; before any frame (and in headless runs) they are all
// zero: the target keeps its size and reads back empty.
class RenderTexture {
 public:
  // nullptr (one logged error naming `label`) for a side of 0 or less or above `maxSize`.
  static std::shared_ptr<RenderTexture> create(int width, int height, const std::string& label,
                                               int maxSize = kDefaultMaxRenderTargetSize);

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8, rows bottom first, width x height x 4 bytes.
  const std::vector<std::uint8_t>& readPixels() const { return pixels_; }
  // The number of frames drawn into it so far (0: it reads back empty).
  uint64_t framesDrawn() const { return framesDrawn_; }
  // For the backend: the frame just drawn. Ignored (with a logged error) when the size differs.
  void storeFrame(std::vector<std::uint8_t> rgba);

 private:
  RenderTexture(int width, int height);
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  uint64_t framesDrawn_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// "<assets>/rendertargets/<name>.json" holds { "width": W, "height": H }; nullptr (one logged
// error naming it) when missing, malformed or out of range.
RenderTexturePtr loadRenderTexture(const std::string& assetsRoot, const std::string& name);

}  // namespace platform
