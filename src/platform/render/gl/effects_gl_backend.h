// The GL 3.3 drawing of the effects: particles as instanced camera-facing quads with a soft
// round edge (additive ones first, then alpha-blended ones, depth-tested against the meshes
// without writing depth), and the full-screen cover. Make it, use it and let it go while its
// context is current.
#pragma once

#include <memory>
#include <string>

#include "platform/render/effects_drawing.h"

namespace platform {

class EffectsGlBackend final : public EffectsBackend {
 public:
  // nullptr (with `problem` set) when the shaders cannot be built.
  static std::unique_ptr<EffectsGlBackend> create(std::string& problem);
  ~EffectsGlBackend() override;
  EffectsGlBackend(const EffectsGlBackend&) = delete;
  EffectsGlBackend& operator=(const EffectsGlBackend&) = delete;

  void drawBillboards(const EffectsFrame& frame, const CameraView& view, float aspect) override;
  void drawScreenCover(Color color, Vec2 viewport) override;

 private:
  struct Impl;
  explicit EffectsGlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

class GlRenderer;

// Gives the effects a GL backend and has the renderer draw their billboards after its meshes;
// false (with `problem` set) when the shaders cannot be built. Detach while the context is current.
bool attachEffectsBackend(GlRenderer& renderer, EffectsDrawing& effects, std::string& problem);
void detachEffectsBackend(GlRenderer& renderer, EffectsDrawing& effects);

}  // namespace platform
