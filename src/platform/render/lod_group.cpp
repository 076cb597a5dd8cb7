/*
 * Chooses which level of a group to draw from how tall the group looks to a camera. selectLevel
 * checks the levels, merges the bounds of the renderers of every level, turns that box into a
 * share of the screen's height and takes the first threshold it reaches. Groups are registered
 * with the world's Renderer while enabled.
 */
#include "platform/render/lod_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {
bool levelsUsable(const std::vector<LODLevel>& levels) {
  if (levels.empty()) return false;
  for (size_t i = 0; i < levels.size(); ++i) {
    const float t = levels[i].screenRelativeTransitionHeight;
    if (levels[i].renderers.empty() || !std::isfinite(t) || t < 0.0f) return false;
    // Equal thresholds are refused as well: with 0.5 twice, the second level could never be
    // selected.
    if (i > 0 && !(t < levels[i - 1].screenRelativeTransitionHeight)) return false;
  }
  return true;
}
}  // namespace

int lodLevelForHeight(const std::vector<LODLevel>& levels, float height) {
  for (size_t i = 0; i < levels.size(); ++i)
    if (height >= levels[i].screenRelativeTransitionHeight) return static_cast<int>(i);
  return -1;
}

void LODGroup::setLODs(std::vector<LODLevel> levels) {
  levels_ = std::move(levels);
  reported_ = false;
}

bool LODGroup::valid() const {
  if (levelsUsable(levels_)) return true;
  // selectLevel comes through here each time, so the flag keeps a bad group to one error until
  // setLODs clears it.
  if (!reported_) {
    reported_ = true;
    log::error("level-of-detail group on " + (hasOwner() ? object().name : std::string("?")) +
                   ": levels are empty or their thresholds do not fall; level 0 is always drawn",
               this);
  }
  return false;
}

Bounds LODGroup::worldBounds(bool& found) const {
  Bounds all;
  found = false;
  for (const LODLevel& level : levels_)
    for (const Ref<MeshRenderer>& ref : level.renderers) {
      MeshRenderer* r = ref.get();
      bool has = false;
      const Bounds b = r ? r->worldBounds(has) : Bounds{};
      if (!has) continue;
      if (!found) all = b;
      else all.encapsulate(b);
      found = true;
    }
  return all;
}

float LODGroup::screenRelativeHeight(const CameraView& view) const {
  bool found = false;
  const Bounds box = worldBounds(found);
  // A height of 0 still selects a level whose threshold is 0.
  if (!found) return 0.0f;
  const Vec3 s = box.size();
  const float size = std::max({s.x, s.y, s.z});
  const float distance = (box.center - view.position).magnitude();
  const float halfTan = std::tan(view.fieldOfView * math::kDeg2Rad * 0.5f);
  if (!(distance > 1e-5f) || !(halfTan > 0.0f)) return 1.0f;  // at the camera: as big as it gets
  // A box 2 units across, 10 units away under a 60 degree field of view, gives 2 / (2 * 10 *
  // 0.577), about 0.17.
  return size / (2.0f * distance * halfTan);
}

int LODGroup::selectLevel(const CameraView& view) const {
  if (!valid()) return levels_.empty() ? -1 : 0;
  return lodLevelForHeight(levels_, screenRelativeHeight(view));
}

void LODGroup::onEnable() { world().service<Renderer>().add(*this); }

void LODGroup::onDisable() {
  if (Renderer* r = world().findService<Renderer>()) r->remove(*this);
}

}  // namespace platform
