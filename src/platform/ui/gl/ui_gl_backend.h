// The GL 3.3 core backend of the UI: draws the UI draw list over the 3D frame, one draw call a
// batch, with the glyph atlas as a distance-field texture and images from assets/textures/.
// Make it, use it and let it go while its context is current.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ui_service.h"

namespace platform {

class UiGlBackend final : public UiBackend {
 public:
  // nullptr (with `problem` set) when the shader cannot be built.
  static std::unique_ptr<UiGlBackend> create(std::string& problem);
  ~UiGlBackend() override;
  UiGlBackend(const UiGlBackend&) = delete;
  UiGlBackend& operator=(const UiGlBackend&) = delete;

  void draw(const UiDrawList& list, const FontLibrary* fonts) override;
  int drawCallsLastFrame() const;

 private:
  struct Impl;
  explicit UiGlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
