// The GL 3.3 core backend of the renderer: a shadow map from the light, then the lit pass into a
// multisampled framebuffer (where the driver offers one) resolved into the screen or a camera's
// render target. Batches are drawn instanced; meshes and textures are uploaded once and again
// when their revision changes. Make it, use it and let it go while its context is current.
// After a screen frame framebuffer 0 is bound, for reading back and for passes drawn after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

class GlRenderer final : public RenderBackend {
 public:
  // nullptr (with `problem` set) when the shaders cannot be built.
  static std::unique_ptr<GlRenderer> create(std::string& problem);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(const DrawList& list) override;
  int maxRenderTargetSize() const override;
  // The screen's colour buffer of the last frame as rows of RGB bytes, bottom row first.
  std::vector<std::uint8_t> readPixels(int width, int height) const;
  std::size_t uploadedMeshCount() const;
  // Mesh uploads since the backend was made (one a mesh, and one again a change of it).
  std::size_t meshUploads() const;
  // Samples a pixel of the screen's frames (1: no multisampling).
  int samples() const;
  // Instanced draw calls of the last list drawn (its shadow pass not counted).
  std::size_t lastDrawCalls() const;
  // Drawn into the screen's frame after the meshes, against their depth, before the frame is
  // resolved (the effects' billboards); not for render targets. Empty for none.
  using ExtraPass = std::function<void(const CameraView& view, float aspect)>;
  void setExtraPass(ExtraPass pass);
  // With timing on, each pass of a screen frame is waited for and timed (seconds), which costs
  // some of the overlap between the program and the driver: for finding where a frame goes.
  struct PassTimes {
    double shadow = 0, lit = 0, resolve = 0;
  };
  void setPassTiming(bool on);
  PassTimes lastPassTimes() const;
  // Waits until everything asked of the driver so far is drawn.
  void finish() const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
