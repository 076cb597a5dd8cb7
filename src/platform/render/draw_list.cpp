/*
 * Sorts a frame's instances into batches. Opaque ones join their batch on arrival, found by the
 * material's look or, for lasting materials, through a table of object addresses; those outside
 * the view wait in a parallel list. Alpha-blended ones are held until finish, which orders
 * everything and makes the transparent batches. DrawListStorage lends the instance vectors and
 * gets them back through recycle.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {
Vec3 positionOf(const DrawInstance& instance) {
  return {instance.model.at(0, 3), instance.model.at(1, 3), instance.model.at(2, 3)};
}
}  // namespace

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

void DrawListStorage::recycle(DrawList&& list) {
  for (auto* batches : {&list.opaque, &list.transparent})
    for (DrawBatch& b : *batches) giveBack(std::move(b.instances));
  // The instance vectors have already moved to the spares; clearing the batches releases their
  // meshes and textures.
  list.opaque.clear();
  list.transparent.clear();
}

std::vector<DrawInstance> DrawListStorage::take() {
  if (spare_.empty()) return {};
  std::vector<DrawInstance> v = std::move(spare_.back());
  spare_.pop_back();
  return v;
}

void DrawListStorage::giveBack(std::vector<DrawInstance>&& instances) {
  instances.clear();
  // A vector that never allocated would save a later list nothing, so it is dropped.
  if (instances.capacity() > 0) spare_.push_back(std::move(instances));
}

size_t DrawListBuilder::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.subMesh));
  // One number holds both fields without overlap: shader value 3 gives 7 with shadows and 6
  // without.
  mix(static_cast<size_t>(k.shader) * 2 + (k.castShadows ? 1 : 0));
  mix(std::hash<const void*>()(k.texture));
  return h;
}

void DrawListBuilder::add(const MeshPtr& mesh, int subMesh, const Material& material, const DrawInstance& instance,
                          bool castShadows, bool visible) {
  if (!mesh) return;
  // The material may be a temporary whose address is reused later, so it is matched by look and
  // its address is not remembered.
  if (material.blend == BlendMode::Opaque) return addInstance(batchFor(mesh, subMesh, material, castShadows, false), instance, visible);
  addLasting(mesh, subMesh, material, instance, castShadows, visible);
}

void DrawListBuilder::addLasting(const MeshPtr& mesh, int subMesh, const Material& material,
                                 const DrawInstance& instance, bool castShadows, bool visible) {
  if (!mesh) return;
  if (material.blend == BlendMode::Alpha) {
    if (!visible) return;  // blended things cast no shadow
    // Squared distance sorts the same as distance and needs no root. Mesh reference, state and
    // instance are stored here, so the material itself is not needed again.
    blended_.push_back({(positionOf(instance) - list_.view.position).sqrMagnitude(), mesh, subMesh, MaterialState::of(material), instance});
    return;
  }
  addInstance(batchFor(mesh, subMesh, material, castShadows, true), instance, visible);
}

void DrawListBuilder::addInstance(size_t batch, const DrawInstance& instance, bool visible) {
  // Casters outside the view wait apart, so finish can sort the visible ones alone.
  if (visible) list_.opaque[batch].instances.push_back(instance);
  else casterOnly_[batch].push_back(instance);
}

size_t DrawListBuilder::batchFor(const MeshPtr& mesh, int subMesh, const Material& material, bool castShadows,
                                 bool lasting) {
  if (!lasting) return batchByLook(mesh, subMesh, material, castShadows);
  // Runs before the lookup, so a free slot exists to end every probe. The empty table passes as 0
  // >= 0 and gets 64 slots; with 32 used, the next call grows it to 128.
  if (used_ * 2 >= slots_.size()) {
    // Grow and re-insert: the table stays at most half full.
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    used_ = 0;
    for (const Slot& o : old)
      if (o.mesh) {
        // The start position depends on the table's size, so each entry is placed afresh under the
        // new mask.
        size_t i = slotIndex(o.mesh, o.material, o.subMesh);
        while (slots_[i].mesh) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = o;
        ++used_;
      }
  }
  // Probing steps to the next slot and wraps with the mask, which works because the size is a
  // power of two: in 64 slots, (63 + 1) & 63 = 0.
  size_t i = slotIndex(mesh.get(), &material, subMesh);
  for (;; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (!slot.mesh) break;
    // The shadow flag is not part of the hash, so entries that differ only there share a start
    // slot and are told apart here.
    if (slot.mesh == mesh.get() && slot.material == &material && slot.subMesh == subMesh && slot.castShadows == castShadows)
      return slot.batch;
  }
  // First time for this material object: its look decides the batch.
  const size_t batch = batchByLook(mesh, subMesh, material, castShadows);
  // Several slots may name one batch: two material objects with the same look are drawn together.
  slots_[i] = Slot{mesh.get(), &material, subMesh, castShadows, static_cast<uint32_t>(batch)};
  ++used_;
  return batch;
}

size_t DrawListBuilder::batchByLook(const MeshPtr& mesh, int subMesh, const Material& material, bool castShadows) {
  const Key key{mesh.get(), subMesh, material.shaderKind(), material.texture.get(), castShadows};
  // The current size is the index the new batch will get; a known key keeps its old one. Indices
  // stay valid when the vector grows, where pointers would not.
  auto [it, inserted] = opaqueIndex_.try_emplace(key, list_.opaque.size());
  if (inserted) {
    DrawBatch batch;
    batch.mesh = mesh;
    batch.subMesh = subMesh;
    batch.material = MaterialState::of(material);
    batch.castShadows = castShadows;
    batch.instances = storage_.take();
    list_.opaque.push_back(std::move(batch));
    // Grows in step with the opaque batches, so one index serves both.
    casterOnly_.push_back(storage_.take());
  }
  return it->second;
}

size_t DrawListBuilder::slotIndex(const Mesh* mesh, const Material* material, int subMesh) const {
  auto bits = [](const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); };
  uint64_t h = bits(mesh) * 0x9e3779b97f4a7c15ull ^ (bits(material) + static_cast<uint64_t>(subMesh)) * 0xc2b2ae3d27d4eb4full;
  // The mask keeps only low bits, so higher ones are folded down to affect the slot.
  h ^= h >> 29;
  return static_cast<size_t>(h) & (slots_.size() - 1);
}

void DrawListBuilder::finish() {
  const Vec3 eye = list_.view.position;
  const auto nearer = [eye](const DrawInstance& a, const DrawInstance& b) {
    return (positionOf(a) - eye).sqrMagnitude() < (positionOf(b) - eye).sqrMagnitude();
  };
  for (size_t i = 0; i < list_.opaque.size(); ++i) {
    DrawBatch& b = list_.opaque[i];
    // Nearest first, so the depth test turns away most of what lies behind before it is shaded.
    std::sort(b.instances.begin(), b.instances.end(), nearer);
    // Taken before the casters are appended, as it marks the border between the two groups.
    b.visibleCount = b.instances.size();
    b.instances.insert(b.instances.end(), casterOnly_[i].begin(), casterOnly_[i].end());
    storage_.giveBack(std::move(casterOnly_[i]));
  }
  // The tables hold plain addresses that are good only up to here; a later object could reuse one
  // and match a stale entry.
  casterOnly_.clear();
  opaqueIndex_.clear();
  slots_.clear();
  used_ = 0;
  // Farthest first; equal distances keep the order they came in.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  for (Blended& item : blended_) {
    DrawBatch* last = list_.transparent.empty() ? nullptr : &list_.transparent.back();
    // Only the last batch is compared, since joining an earlier one would break the depth order:
    // A, A, B, A makes three batches.
    if (!last || last->mesh != item.mesh || last->subMesh != item.subMesh || !last->material.sameAs(item.state)) {
      DrawBatch batch;
      batch.mesh = item.mesh;
      batch.subMesh = item.subMesh;
      batch.material = item.state;
      batch.castShadows = false;
      batch.instances = storage_.take();
      list_.transparent.push_back(std::move(batch));
      last = &list_.transparent.back();
    }
    last->instances.push_back(item.instance);
    last->visibleCount = last->instances.size();
  }
  blended_.clear();
}

}  // namespace platform
