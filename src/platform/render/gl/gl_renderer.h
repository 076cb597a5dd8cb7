// The GL 3.3 core backend of the renderer: one lambert + ambient shader, meshes uploaded once
// and again when their revision changes. Make it, use it and let it go while its context is
// current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

class GlRenderer final : public RenderBackend {
 public:
  // nullptr (with `problem` set) when the shader cannot be built.
  static std::unique_ptr<GlRenderer> create(std::string& problem);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(const DrawList& list) override;
  // The colour buffer of the last frame as rows of RGB bytes, bottom row first.
  std::vector<std::uint8_t> readPixels(int width, int height) const;
  std::size_t uploadedMeshCount() const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
