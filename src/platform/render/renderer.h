// The world's drawing service. Mesh renderers, cameras and level-of-detail groups join it when
// enabled and leave when disabled; in the Draw3D phase it builds one draw list a camera with a
// render target, then the screen's, and hands each to a backend. Without a backend (headless
// runs, tests) it draws nothing. The GL backend lives in render/gl/, so nothing here needs GL.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/world_service.h"
#include "platform/math/color.h"
#include "platform/math/mat4.h"
#include "platform/math/vec2.h"
#include "platform/render/camera_math.h"
#include "platform/render/draw_list.h"
#include "platform/core/mesh.h"

namespace platform {

class Camera;
class LODGroup;
class MeshRenderer;
class World;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws one camera's list into its target, or into the screen when it has none.
  virtual void draw(const DrawList& list) = 0;
  // The largest render target side the backend can draw into.
  virtual int maxRenderTargetSize() const { return kDefaultMaxRenderTargetSize; }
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

  // The light, ambient and fog every list gets.
  Lighting& lighting() { return lighting_; }

  // The first registered camera on an object tagged "MainCamera", else the first registered one.
  Camera* mainCamera() const;
  // The camera that draws to the screen: the main camera when it has no render target, else the
  // first without one; nullptr when there is none.
  Camera* screenCamera() const;
  // The screen camera's view, or one framing every renderer from the front and above.
  CameraView currentView() const;
  // A ray through a screen point (pixels, origin bottom left) of the current view.
  Ray screenPointToRay(Vec2 screenPoint) const;
  // World bounds of every registered renderer's mesh; `found` is false when there is none.
  Bounds rendererBounds(bool& found) const;

  // The screen's list: every registered renderer in view (and those casting shadows into it),
  // with the level each level-of-detail group selects.
  DrawList collect() const;
  // The list of one camera, into its target when it has one.
  DrawList collect(const Camera& camera) const;
  // The list for a view into a viewport.
  DrawList collect(const CameraView& view, Vec2 viewport, Color clearColor) const;

  // Hands a drawn list back, so the next lists reuse its memory.
  void recycle(DrawList&& list) const { storage_.recycle(std::move(list)); }

  // Something else that draws into the 3D scene adds its instances here, for every list built.
  using Contributor = std::function<void(DrawListBuilder&, const DrawList&)>;
  int addContributor(Contributor contributor);
  // Drawn after the screen's 3D pass, in the order added, only when there is a backend (2D
  // overlays). The argument is the screen's list.
  using AfterPass = std::function<void(const DrawList&)>;
  int addAfterPass(AfterPass pass);
  void removeHook(int id);

  // Registration, from the components' onEnable / onDisable.
  void add(MeshRenderer& renderer);
  void remove(MeshRenderer& renderer);
  void add(Camera& camera);
  void remove(Camera& camera);
  void add(LODGroup& group);
  void remove(LODGroup& group);
  size_t rendererCount() const { return renderers_.size(); }
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void phase(FramePhase phase, float deltaTime) override;

 private:
  void hideUnselectedLevels(const CameraView& view, uint64_t stamp) const;

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  Vec2 viewport_{1280.0f, 720.0f};
  Lighting lighting_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<LODGroup*> lodGroups_;
  std::vector<std::pair<int, Contributor>> contributors_;
  std::vector<std::pair<int, AfterPass>> afterPasses_;
  int nextHook_ = 1;
  // Render targets already reported as too large for the backend.
  std::vector<std::weak_ptr<const RenderTexture>> tooLarge_;
  mutable uint64_t lodStamp_ = 0;
  mutable DrawListStorage storage_;
};

}  // namespace platform
