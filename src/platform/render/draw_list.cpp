#include "platform/render/draw_list.h"

#include <algorithm>
#include <functional>

namespace platform {

MaterialState MaterialState::of(const Material& m) {
  MaterialState s;
  s.shader = m.shaderKind();
  s.blend = m.blend;
  s.texture = m.texture.get();
  s.textureRef = m.texture;
  return s;
}

size_t DrawList::drawCallCount() const {
  size_t n = 0;
  for (const auto* batches : {&opaque, &transparent})
    for (const DrawBatch& b : *batches) n += b.visibleCount > 0 ? 1 : 0;
  return n;
}

size_t DrawList::visibleInstanceCount() const {
  size_t n = 0;
  for (const auto* batches : {&opaque, &transparent})
    for (const DrawBatch& b : *batches) n += b.visibleCount;
  return n;
}

size_t DrawListBuilder::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.subMesh));
  mix(static_cast<size_t>(k.shader) * 2 + (k.castShadows ? 1 : 0));
  mix(std::hash<const void*>()(k.texture));
  return h;
}

void DrawListBuilder::add(const MeshPtr& mesh, int subMesh, const Material& material, const DrawInstance& instance,
                          bool castShadows, bool visible) {
  if (!mesh) return;
  if (material.blend == BlendMode::Alpha) {
    if (!visible) return;  // blended things cast no shadow
    const Vec3 at{instance.model.at(0, 3), instance.model.at(1, 3), instance.model.at(2, 3)};
    blended_.push_back({(at - list_.view.position).sqrMagnitude(), mesh, subMesh, MaterialState::of(material), instance});
    return;
  }
  const Key key{mesh.get(), subMesh, material.shaderKind(), material.texture.get(), castShadows};
  auto [it, inserted] = opaqueIndex_.try_emplace(key, list_.opaque.size());
  if (inserted) {
    DrawBatch batch;
    batch.mesh = mesh;
    batch.subMesh = subMesh;
    batch.material = MaterialState::of(material);
    batch.castShadows = castShadows;
    list_.opaque.push_back(std::move(batch));
    casterOnly_.emplace_back();
  }
  if (visible) list_.opaque[it->second].instances.push_back(instance);
  else casterOnly_[it->second].push_back(instance);
}

void DrawListBuilder::finish() {
  for (size_t i = 0; i < list_.opaque.size(); ++i) {
    DrawBatch& b = list_.opaque[i];
    b.visibleCount = b.instances.size();
    b.instances.insert(b.instances.end(), casterOnly_[i].begin(), casterOnly_[i].end());
  }
  casterOnly_.clear();
  opaqueIndex_.clear();
  // Farthest first; equal distances keep the order they came in.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  for (Blended& item : blended_) {
    DrawBatch* last = list_.transparent.empty() ? nullptr : &list_.transparent.back();
    if (!last || last->mesh != item.mesh || last->subMesh != item.subMesh || !last->material.sameAs(item.state)) {
      DrawBatch batch;
      batch.mesh = item.mesh;
      batch.subMesh = item.subMesh;
      batch.material = item.state;
      batch.castShadows = false;
      list_.transparent.push_back(std::move(batch));
      last = &list_.transparent.back();
    }
    last->instances.push_back(item.instance);
    last->visibleCount = last->instances.size();
  }
  blended_.clear();
}

}  // namespace platform
