// The world's drawing service. In the Draw3D phase it gathers what to draw (every active mesh
// renderer with a mesh, the main camera or a framing one, the light) into a draw list and hands
// it to a backend; without a backend (headless runs, tests) it draws nothing. The GL backend
// lives in render/gl/, so nothing here needs a GL context.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/world_service.h"
#include "platform/math/color.h"
#include "platform/math/mat4.h"
#include "platform/math/vec2.h"
#include "platform/render/camera_math.h"
#include "platform/core/mesh.h"

namespace platform {

class Camera;
class World;

struct DrawItem {
  MeshPtr mesh;
  Mat4 model;
  std::vector<Color> subMeshColors;  // one a sub-mesh; renderers with fewer materials repeat the last
};

struct DrawList {
  CameraView view;
  Vec2 viewport;
  Color sky{0.53f, 0.72f, 0.90f, 1.0f};
  Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
  Color lightColor{0.80f, 0.78f, 0.72f, 1.0f};
  Vec3 lightDirection = Vec3{0.35f, -0.8f, 0.45f}.normalized();  // the way the light travels
  std::vector<DrawItem> items;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const DrawList& list) = 0;
};

class Renderer : public WorldService {
 public:
  explicit Renderer(World& world) : WorldService({FramePhase::Draw3D}), world_(world) {}

  // Replaces the backend (nullptr: draw nothing). A GL backend must be let go of while its
  // context is still current.
  void setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  // The drawable size in pixels.
  void setViewport(Vec2 pixels) { viewport_ = pixels; }
  Vec2 viewport() const { return viewport_; }

  Camera* mainCamera() const;
  // The main camera's view, or one framing every renderer from the front and above.
  CameraView currentView() const;
  // A ray through a screen point (pixels, origin bottom left) of the current view.
  Ray screenPointToRay(Vec2 screenPoint) const;
  // World bounds of every active renderer's mesh; `found` is false when there is none.
  Bounds rendererBounds(bool& found) const;
  DrawList collect() const;

  void phase(FramePhase phase, float deltaTime) override;

 private:
  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  Vec2 viewport_{1280.0f, 720.0f};
};

}  // namespace platform
