#include "platform/render/renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {
constexpr Color kNoMaterial{0.7f, 0.7f, 0.7f, 1.0f};

float aspectOf(Vec2 viewport) { return viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f; }

// The renderers that have something to draw, with their mesh.
template <class F>
void forEachDrawable(World& world, F&& f) {
  for (MeshRenderer* r : world.findComponents<MeshRenderer>()) {
    if (!r->enabled()) continue;
    auto* filter = r->object().getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->empty()) continue;
    f(*r, filter->sharedMesh());
  }
}
}  // namespace

Camera* Renderer::mainCamera() const { return platform::mainCamera(world_); }

Bounds Renderer::rendererBounds(bool& found) const {
  Bounds all;
  found = false;
  forEachDrawable(world_, [&](MeshRenderer& r, const MeshPtr& mesh) {
    const Mat4 model = r.transform().localToWorld();
    const Vec3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      const Vec3 w = model.multiplyPoint3x4(p);
      if (!found) all = Bounds(w, Vec3::zero());
      all.encapsulate(w);
      found = true;
    }
  });
  return all;
}

CameraView Renderer::currentView() const {
  if (Camera* camera = mainCamera()) return camera->view();
  bool found = false;
  Bounds box = rendererBounds(found);
  if (!found) box = Bounds(Vec3::zero(), Vec3::one());
  return framingView(box, aspectOf(viewport_));
}

Ray Renderer::screenPointToRay(Vec2 screenPoint) const {
  return platform::screenPointToRay(currentView(), screenPoint, viewport_);
}

DrawList Renderer::collect() const {
  DrawList list;
  list.view = currentView();
  list.viewport = viewport_;
  forEachDrawable(world_, [&](MeshRenderer& r, const MeshPtr& mesh) {
    DrawItem item;
    item.mesh = mesh;
    item.model = r.transform().localToWorld();
    Color last = kNoMaterial;
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
      const auto index = static_cast<size_t>(i);
      if (index < r.materials.size()) last = r.materials[index].ptr ? r.materials[index].ptr->color : kNoMaterial;
      item.subMeshColors.push_back(last);
    }
    list.items.push_back(std::move(item));
  });
  return list;
}

void Renderer::phase(FramePhase phase, float) {
  if (phase != FramePhase::Draw3D || !backend_) return;
  backend_->draw(collect());
}

}  // namespace platform
