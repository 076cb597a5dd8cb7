/*
 * Loads PNG pictures and JSON-described render targets from the assets folder, and holds their
 * pixels as RGBA8 bytes on the CPU. Each loader checks the name before reading, then hands the
 * decoded size to a function that checks it: setPixels for pictures, RenderTexture::create for
 * targets. Failures are logged, and either give nullptr or leave the old pixels in place.
 */
#include "platform/render/texture.h"

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

namespace {
// Widened before multiplying, as 32768 x 32768 x 4 is 2^32 and would overflow an int.
size_t byteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// Asset names stay inside the assets folder.
bool safeName(const std::string& name) {
  // Two dots in a row are refused anywhere, so "a..b" fails too, while "ui/icon" passes.
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
}  // namespace

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != byteCount(width, height)) {
    log::error("texture " + name + ": pixels do not match a " + std::to_string(width) + "x" + std::to_string(height) +
               " picture; kept as it was");
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // One counter serves all textures, so two pictures do not share a revision, and 0 is left for a
  // texture whose pixels were never set.
  static uint64_t nextRevision = 0;
  revision_ = ++nextRevision;
  return true;
}

TexturePtr loadTexture(const std::string& assetsRoot, const std::string& name) {
  const std::string path = paths::join(assetsRoot, "textures/" + name + ".png");
  // A refused name ends like an unreadable file: one error and nullptr.
  auto bytes = safeName(name) ? files::readText(path) : std::nullopt;
  if (!bytes) {
    log::error("texture " + name + ": cannot read " + path);
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load_thread(1);  // rows bottom first, as GL takes them
  // Asking for 4 channels makes the decoder expand grey or RGB pictures to RGBA, which byteCount
  // relies on; `channels` receives the file's own count.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                                        &width, &height, &channels, 4);
  if (!data) {
    log::error("texture " + name + ": " + path + " is not a PNG picture (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  // The vector copies the bytes, so the decoder's buffer can be freed straight after.
  texture->setPixels(width, height, std::vector<std::uint8_t>(data, data + byteCount(width, height)));
  stbi_image_free(data);
  return texture;
}

// The pixels start as zeros and their count fixes the frame size storeFrame accepts. The sides
// must already be checked, since a negative one would become a huge count here.
RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height), pixels_(byteCount(width, height)) {}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, const std::string& label, int maxSize) {
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    log::error("render target " + label + ": size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not between 1 and " + std::to_string(maxSize) + "; the camera draws to the screen");
    return nullptr;
  }
  // The constructor is private and out of reach of std::make_shared, hence the plain new.
  auto target = std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
  target->name = label;
  return target;
}

void RenderTexture::storeFrame(std::vector<std::uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) {
    log::error("render target " + name + ": a frame of the wrong size was not stored");
    return;
  }
  pixels_ = std::move(rgba);
  ++framesDrawn_;
}

RenderTexturePtr loadRenderTexture(const std::string& assetsRoot, const std::string& name) {
  const std::string path = paths::join(assetsRoot, "rendertargets/" + name + ".json");
  auto text = safeName(name) ? files::readText(path) : std::nullopt;
  // Parses without exceptions: a missing file becomes empty text, which gives a discarded value,
  // so the is_object() test catches both.
  const auto j = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer()) {
    log::error("render target " + name + ": " + path + " needs integer \"width\" and \"height\"; no target");
    return nullptr;
  }
  const auto w = j["width"].get<int64_t>(), h = j["height"].get<int64_t>();
  // Limited before narrowing, so a width of 2^32 + 16 fails the range check in create instead of
  // wrapping to 16.
  const auto clampInt = [](int64_t v) { return static_cast<int>(std::max<int64_t>(-1, std::min<int64_t>(v, 1 << 30))); };
  return RenderTexture::create(clampInt(w), clampInt(h), name);
}

}  // namespace platform
