// What the effects hand to the drawing each frame: camera-facing billboards (particles) in two
// blend modes, world-space texts (drawn by the UI), and the full-screen cover (fades, flashes).
// Filled in the Effects phase. A backend draws the billboards when the renderer asks, after the
// meshes and against their depth, and the cover over everything in the DrawUI phase. Without a
// backend (headless runs, tests) nothing is drawn, and the lists can be read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world_service.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/camera_math.h"

namespace platform {

class World;

// 32 bytes: one instance of a camera-facing quad.
struct BillboardInstance {
  Vec3 position;
  float size;  // full width in world units
  Color color;
};
static_assert(sizeof(BillboardInstance) == 32);

enum class BillboardBlend : int32_t { Additive = 0, Alpha = 1 };

struct WorldText {
  std::string text;
  Vec3 position;
  float height;  // of a line, in world units
  Color color;
};

struct EffectsFrame {
  std::vector<BillboardInstance> additive;
  std::vector<BillboardInstance> alpha;
  std::vector<WorldText> texts;
  Color screenCover = Color::clear();

  // Keeps the lists' memory for the next frame.
  void clear() {
    additive.clear();
    alpha.clear();
    texts.clear();
    screenCover = Color::clear();
  }
  std::vector<BillboardInstance>& list(BillboardBlend blend) { return blend == BillboardBlend::Alpha ? alpha : additive; }
};

class EffectsBackend {
 public:
  virtual ~EffectsBackend() = default;
  virtual void drawBillboards(const EffectsFrame& frame, const CameraView& view, float aspect) = 0;
  virtual void drawScreenCover(Color color, Vec2 viewport) = 0;
};

class EffectsDrawing : public WorldService {
 public:
  explicit EffectsDrawing(World& world);

  EffectsFrame& frame() { return frame_; }
  const EffectsFrame& frame() const { return frame_; }
  // nullptr: draw nothing. A GL backend must be let go of while its context is current.
  void setBackend(std::unique_ptr<EffectsBackend> backend) { backend_ = std::move(backend); }
  EffectsBackend* backend() const { return backend_.get(); }

  // The renderer's hook for the main view, after its meshes.
  void drawBillboards(const CameraView& view, float aspect);
  void phase(FramePhase phase, float deltaTime) override;

 private:
  World& world_;
  EffectsFrame frame_;
  std::unique_ptr<EffectsBackend> backend_;
};

}  // namespace platform
