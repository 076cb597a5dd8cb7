#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A non-finite field is reported once per layout that meets it and replaced by its default.
void sanitize(Vec2& v, Vec2 fallback, const char* name, const UiRect& owner) {
  if (finite(v)) return;
  log::error("UiRect on '" + owner.object().name + "': " + name + " is not a number; using its default", &owner.object());
  v = fallback;
}

}  // namespace

Vec2 Map2::unapply(Vec2 q) const {
  return {scale.x != 0.0f ? (q.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (q.y - offset.y) / scale.y : 0.0f};
}

void UiRect::declareFields(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
}

Vec2 UiRect::anchorPoint(Vec2 parentSize) const {
  // The point the pivot hangs from: between the anchors, weighted by the pivot.
  const Vec2 lo{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
  const Vec2 hi{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
  return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

Vec2 UiRect::size() const {
  Vec2 parentSize = parentSize_;
  if (hasOwner())
    if (Transform* p = transform().parent())
      if (const UiRect* parent = p->object().getComponent<UiRect>()) parentSize = parent->size();
  const Vec2 span{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
  return {std::fmax(0.0f, span.x + sizeDelta.x), std::fmax(0.0f, span.y + sizeDelta.y)};
}

Vec2 UiRect::localPosition() const {
  return anchorPoint(parentSize_) + anchoredPosition - parentPivot_;
}

void UiRect::setLocalPosition(Vec2 position) {
  if (!finite(position)) {
    log::error("UiRect on '" + (hasOwner() ? object().name : std::string("?")) + "': local position is not a number; ignored");
    return;
  }
  anchoredPosition = position + parentPivot_ - anchorPoint(parentSize_);
}

void UiRect::takeTransformPosition(Vec2 parentSize, Vec2 parentPivot) {
  if (!hasOwner()) return;
  const Vec3 local = transform().localPosition();
  const Vec2 now{local.x, local.y};
  if (!finite(now)) return;
  // Code (or scene data) moved the transform since the last layout, or before the first one:
  // the rectangle follows it. Before the first layout an untouched transform sits at zero.
  if (laidOut_ ? now == writtenLocal_ : now == Vec2{}) return;
  parentSize_ = parentSize;
  parentPivot_ = parentPivot;
  setLocalPosition(now);
}

void UiRect::layout(Vec2 parentSize, Vec2 parentPivot, const Map2& parentToScreen) {
  sanitize(anchorMin, {0.5f, 0.5f}, "anchorMin", *this);
  sanitize(anchorMax, {0.5f, 0.5f}, "anchorMax", *this);
  sanitize(pivot, {0.5f, 0.5f}, "pivot", *this);
  sanitize(anchoredPosition, {0, 0}, "anchoredPosition", *this);
  sanitize(sizeDelta, {100, 100}, "sizeDelta", *this);
  takeTransformPosition(parentSize, parentPivot);
  parentSize_ = parentSize;
  parentPivot_ = parentPivot;

  const Vec2 span{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
  // A negative size is drawn as nothing rather than inside out.
  const Vec2 size{std::fmax(0.0f, span.x + sizeDelta.x), std::fmax(0.0f, span.y + sizeDelta.y)};
  const Vec2 pivotAt = anchorPoint(parentSize) + anchoredPosition;
  rect_ = {{pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y}, size};

  // Own space: lower left at 0, scaled about the pivot by the local scale.
  Vec2 scale{1.0f, 1.0f};
  if (hasOwner()) {
    const Vec3 s = transform().localScale();
    if (std::isfinite(s.x) && std::isfinite(s.y)) scale = {s.x, s.y};
  }
  const Vec2 pivotLocal{pivot.x * size.x, pivot.y * size.y};
  // parent point = pivotAt + scale * (own point - pivotLocal)
  const Map2 own{{pivotAt.x - scale.x * pivotLocal.x, pivotAt.y - scale.y * pivotLocal.y}, scale};
  toScreen_ = parentToScreen.then(own);

  if (hasOwner()) {
    const Vec2 local = localPosition();
    const Vec3 old = transform().localPosition();
    if (old.x != local.x || old.y != local.y) transform().setLocalPosition({local.x, local.y, old.z});
    writtenLocal_ = local;
  }
  laidOut_ = true;
}

}  // namespace platform
