// Level of detail: levels of renderers, each shown while the group's height on screen (a share of
// the screen's height, 0..1) is at least its threshold. Thresholds fall from level 0 (the most
// detailed) on; below the last one the group draws nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/bounds.h"
#include "platform/render/camera_math.h"

namespace platform {

class MeshRenderer;

struct LODLevel {
  float screenRelativeTransitionHeight = 0.0f;
  std::vector<Ref<MeshRenderer>> renderers;

  void declareFields(FieldVisitor& v) {
    v.field("screenRelativeTransitionHeight", screenRelativeTransitionHeight);
    v.field("renderers", renderers);
  }
};

class LODGroup final : public ComponentOf<LODGroup> {
 public:
  LODGroup() = default;
  LODGroup(const LODGroup& other) : ComponentOf<LODGroup>(other), levels_(other.levels_) {}

  // The levels in order, with their renderers in order.
  const std::vector<LODLevel>& getLODs() const { return levels_; }
  int lodCount() const { return static_cast<int>(levels_.size()); }
  // Replaces the levels. Levels without renderers, or thresholds that do not fall, log one error
  // naming the object and the group then always draws level 0.
  void setLODs(std::vector<LODLevel> levels);
  // True when the levels are usable as they are (else level 0 is drawn).
  bool valid() const;

  // The level to draw for this camera and viewport height: -1 draws nothing.
  int selectLevel(const CameraView& view) const;
  // The share of the screen's height the group covers seen from this camera.
  float screenRelativeHeight(const CameraView& view) const;
  // The world bounds of every renderer of every level; `found` is false without any.
  Bounds worldBounds(bool& found) const;

  void onEnable() override;
  void onDisable() override;
  void declareFields(FieldVisitor& v) override { v.field("lods", levels_); }

 private:
  std::vector<LODLevel> levels_;
  mutable bool reported_ = false;
};

// Which level a height on screen selects in a list of falling thresholds: the first whose
// threshold it reaches, -1 below them all.
int lodLevelForHeight(const std::vector<LODLevel>& levels, float screenRelativeHeight);

}  // namespace platform
