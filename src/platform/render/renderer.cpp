/*
 * Keeps lists of mesh renderers, cameras and level-of-detail groups and turns them into draw lists
 * for a backend. In the Draw3D phase it draws the cameras that have a texture, then the screen,
 * then runs the after-pass hooks. For each view, collect marks the unselected detail levels, tests
 * cached bounds against the view and shadow frustums, and lets contributors add their own items.
 * The lists hold plain pointers, so whatever is added must be removed before it is destroyed.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/culling.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shadow_frame.h"

namespace platform {

namespace {
// A viewport without height counts as square, which avoids a division by zero.
float aspectOf(Vec2 viewport) { return viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f; }

// Lives until the program ends, so a draw list may keep pointing at it.
const Material& noMaterial() {
  static const Material grey = [] {
    Material m;
    m.name = "(none)";
    m.color = {0.7f, 0.7f, 0.7f, 1.0f};
    return m;
  }();
  return grey;
}

bool finite(Vec4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

// The cut plane as the highlight shader takes it. An origin at infinity (the highlight switched
// off) or any other non-finite value gives no plane: both vectors zero.
void setCutPlane(const Material& m, DrawInstance& instance) {
  const Vec4 normal = m.getVector(kCutPlaneNormal), origin = m.getVector(kCutPlaneOrigin);
  // Leaves params as the caller set them, which in collect means zeros.
  if (!finite(normal) || !finite(origin)) return;
  instance.params[0] = normal;
  instance.params[1] = origin;
}

template <class T>
void removeStable(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// ---- registration ----

void Renderer::add(MeshRenderer& r) {
  // slot_ doubles as the mark of being registered, so adding twice does nothing.
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
}

void Renderer::remove(MeshRenderer& r) {
  // The last test refuses a renderer whose slot belongs to another Renderer's list.
  if (r.slot_ < 0 || static_cast<size_t>(r.slot_) >= renderers_.size() || renderers_[static_cast<size_t>(r.slot_)] != &r)
    return;
  // Swap with the last: order does not matter to drawing.
  MeshRenderer* last = renderers_.back();
  // Removing slot 1 of four moves the renderer from slot 3 into slot 1. When r is itself the last,
  // these writes change nothing that matters, but r.slot_ must be set to -1 after them.
  renderers_[static_cast<size_t>(r.slot_)] = last;
  last->slot_ = r.slot_;
  renderers_.pop_back();
  r.slot_ = -1;
}

void Renderer::add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
// Keeps the order, unlike the renderers' removal, because mainCamera and screenCamera fall back to
// the first camera that fits.
void Renderer::remove(Camera& camera) { removeStable(cameras_, &camera); }
void Renderer::add(LODGroup& group) {
  if (std::find(lodGroups_.begin(), lodGroups_.end(), &group) == lodGroups_.end()) lodGroups_.push_back(&group);
}
void Renderer::remove(LODGroup& group) { removeStable(lodGroups_, &group); }

// Both kinds of hook draw ids from one counter, so an id names a single hook and removeHook can
// search both lists.
int Renderer::addContributor(Contributor contributor) {
  contributors_.emplace_back(nextHook_, std::move(contributor));
  return nextHook_++;
}

int Renderer::addAfterPass(AfterPass pass) {
  afterPasses_.emplace_back(nextHook_, std::move(pass));
  return nextHook_++;
}

void Renderer::removeHook(int id) {
  // Must not be called from inside a running hook, as collect and phase are then looping over
  // these vectors.
  std::erase_if(contributors_, [id](const auto& h) { return h.first == id; });
  std::erase_if(afterPasses_, [id](const auto& h) { return h.first == id; });
}

// ---- cameras and views ----

Camera* Renderer::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->object().tag == "MainCamera") return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

Camera* Renderer::screenCamera() const {
  Camera* main = mainCamera();
  // A main camera that draws into a texture gives way to the first camera without one.
  if (main && !main->target()) return main;
  for (Camera* c : cameras_)
    if (!c->target()) return c;
  return nullptr;
}

Bounds Renderer::rendererBounds(bool& found) const {
  Bounds all;
  found = false;
  for (const MeshRenderer* r : renderers_) {
    bool has = false;
    const Bounds b = r->worldBounds(has);
    if (!has) continue;
    // The first box replaces the default one. Merging with it instead could stretch the result to
    // a place where nothing stands.
    if (!found) all = b;
    else all.encapsulate(b);
    found = true;
  }
  return all;
}

CameraView Renderer::currentView() const {
  if (Camera* camera = screenCamera()) return camera->view();
  bool found = false;
  Bounds box = rendererBounds(found);
  if (!found) box = Bounds(Vec3::zero(), Vec3::one());
  return framingView(box, aspectOf(viewport_));
}

Ray Renderer::screenPointToRay(Vec2 screenPoint) const {
  return platform::screenPointToRay(currentView(), screenPoint, viewport_);
}

// ---- the draw list ----

void Renderer::hideUnselectedLevels(const CameraView& view, uint64_t stamp) const {
  for (const LODGroup* group : lodGroups_) {
    const int selected = group->selectLevel(view);
    const auto& levels = group->getLODs();
    // Every level is marked before the selected one is cleared, so a renderer listed in several
    // levels of the group still shows when the selected level has it.
    for (const LODLevel& level : levels)
      for (const Ref<MeshRenderer>& r : level.renderers)
        if (MeshRenderer* mr = r.get()) mr->lodHiddenFrame_ = stamp;
    // A negative selection shows no level, so the whole group stays hidden.
    if (selected < 0) continue;
    for (const Ref<MeshRenderer>& r : levels[static_cast<size_t>(selected)].renderers)
      if (MeshRenderer* mr = r.get()) mr->lodHiddenFrame_ = 0;
  }
}

DrawList Renderer::collect(const CameraView& view, Vec2 viewport, Color clearColor) const {
  DrawList list;
  list.view = view;
  list.viewport = viewport;
  list.clearColor = clearColor;
  list.light = lighting_;
  const float aspect = aspectOf(viewport);
  const Frustum inView = Frustum::fromViewProjection(projectionMatrix(view, aspect) * viewMatrix(view));
  const bool shadows = lighting_.shadows;
  if (shadows) list.lightViewProjection = shadowViewProjection(view, aspect, lighting_.direction, lighting_.shadowDistance);
  // Without shadows this is made from the list's initial matrix, and the test below checks shadows
  // before using it.
  const Frustum inShadow = Frustum::fromViewProjection(list.lightViewProjection);

  // Each collected view gets a new stamp, so marks left by an earlier view lapse without a pass to
  // reset them.
  const uint64_t stamp = ++lodStamp_;
  hideUnselectedLevels(view, stamp);
  DrawListBuilder builder(list, &storage_);
  for (MeshRenderer* r : renderers_) {
    if (r->lodHiddenFrame_ == stamp) continue;
    const MeshPtr* meshRef = r->drawnMesh();
    if (!meshRef || (*meshRef)->empty()) continue;
    const Mesh& mesh = **meshRef;
    // Must come before cachedWorldBounds, which only returns what this call last stored.
    const Mat4& model = r->cachedModel(mesh);
    const Bounds& box = r->cachedWorldBounds();
    const bool visible = inView.intersects(box);
    // A mesh outside the view is kept when its shadow may still fall into it.
    if (!visible && !(shadows && r->castShadows && inShadow.intersects(box))) continue;
    // Declared outside the loop so that the last material carries on. With three sub-meshes and
    // two materials, sub-mesh 2 uses material 1; if that entry is empty, sub-meshes 1 and 2 are
    // both grey.
    const Material* material = &noMaterial();
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
      const auto index = static_cast<size_t>(i);
      if (index < r->materials.size()) material = r->materials[index].ptr ? r->materials[index].ptr.get() : &noMaterial();
      DrawInstance instance{model, material->color, {}};
      if (material->shaderKind() == ShaderKind::HighlightSlice) setCutPlane(*material, instance);
      // Unlit things are lights (beams, glows): they cast no shadow.
      const bool casts = r->castShadows && material->shaderKind() != ShaderKind::Unlit;
      // An unlit sub-mesh outside the view is dropped here even when the mesh passed the shadow
      // test.
      if (visible || casts) builder.addLasting(*meshRef, i, *material, instance, casts, visible);
    }
  }
  // Contributors add through the same builder, so they must run before finish.
  for (const auto& [id, contribute] : contributors_) contribute(builder, list);
  builder.finish();
  return list;
}

DrawList Renderer::collect(const Camera& camera) const {
  const RenderTexture* target = camera.target();
  // A texture's own size sets the aspect and viewport, whatever the size of the screen.
  const Vec2 size = target ? Vec2{static_cast<float>(target->width()), static_cast<float>(target->height())} : viewport_;
  DrawList list = collect(camera.view(), size, camera.backgroundColor);
  list.target = camera.targetTexture.ptr;
  list.sky = camera.drawSky;
  return list;
}

DrawList Renderer::collect() const {
  if (Camera* camera = screenCamera()) return collect(*camera);
  if (!cameras_.empty()) {
    // Every camera draws into a texture: the screen shows the sky alone.
    DrawList list;
    list.view = currentView();
    list.viewport = viewport_;
    list.light = lighting_;
    return list;
  }
  // With no camera at all, the view is one that frames everything drawable.
  return collect(currentView(), viewport_, kSkyColor);
}

void Renderer::phase(FramePhase phase, float) {
  if (phase != FramePhase::Draw3D || !backend_) return;
  // Textures come before the screen, so a screen material showing one gets this frame's picture.
  for (Camera* camera : cameras_) {
    RenderTexture* target = camera->target();
    if (!target) continue;
    const int limit = backend_->maxRenderTargetSize();
    if (target->width() > limit || target->height() > limit) {
      // Weak pointers keep no target alive, and clearing the expired ones stops the list from
      // growing as targets come and go.
      std::erase_if(tooLarge_, [](const auto& weak) { return weak.expired(); });
      const bool reported = std::any_of(tooLarge_.begin(), tooLarge_.end(),
                                        [target](const auto& weak) { return weak.lock().get() == target; });
      if (!reported) {
        // Remembered so that the error is logged once for a target and not every frame.
        tooLarge_.push_back(camera->targetTexture.ptr);
        log::error("render target " + target->name + " of camera " + camera->object().name + " is larger than " +
                       std::to_string(limit) + " pixels a side; nothing is drawn into it",
                   camera);
      }
      continue;
    }
    DrawList list = collect(*camera);
    backend_->draw(list);
    recycle(std::move(list));
  }
  DrawList screen = collect();
  backend_->draw(screen);
  // The hooks read the screen's list, so they must run before it is given up to recycle.
  for (const auto& [id, pass] : afterPasses_) pass(screen);
  recycle(std::move(screen));
}

}  // namespace platform
