// A layout rectangle: where a widget sits inside its parent's rectangle, in canvas units
// (a 1280x720 reference screen; see Canvas). Anchors are fractions of the parent rectangle, the
// pivot a fraction of this one; `anchoredPosition` moves the pivot away from the anchors' point
// and `sizeDelta` adds to the span between the anchors (the size itself when both anchors meet).
//
// The object's transform local position mirrors the rectangle: after each layout it holds the
// pivot relative to the parent rectangle's pivot (x, y in canvas units), and code that sets it
// (transform().setLocalPosition) moves the rectangle there at the next layout; before the first
// layout a non-zero transform position counts as set by code. The local scale
// scales the rectangle and its children about the pivot.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec2.h"
#include "platform/ui/ui_parts.h"

namespace platform {

// An axis-aligned rectangle: `min` is the lower left corner (y up).
struct Rect2 {
  Vec2 min;
  Vec2 size;
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// Maps a rectangle's own canvas space to screen pixels: screen = offset + scale * p.
struct Map2 {
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};
  Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  Vec2 unapply(Vec2 q) const;
  // The bounding box of the mapped corners, so a mirrored (negatively scaled) widget still has
  // a positive size.
  Rect2 apply(const Rect2& r) const {
    const Vec2 a = apply(r.min), b = apply(r.max());
    const Vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    const Vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
    return {lo, hi - lo};
  }
  // This map after `inner`.
  Map2 then(const Map2& inner) const { return {apply(inner.offset), {scale.x * inner.scale.x, scale.y * inner.scale.y}}; }
};

class UiRect : public ComponentOf<UiRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  void declareFields(FieldVisitor& v) override;

  // ---- results of the last layout ----
  // This rectangle in its parent rectangle's space (canvas units, the parent's lower left at 0).
  const Rect2& rect() const { return rect_; }
  // The size from the fields and the parent rectangle's size as it is now, so a rectangle just
  // made or resized reads right before the next layout.
  Vec2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  // This rectangle in screen pixels (origin bottom left), local scales included.
  Rect2 screenRect() const { return toScreen_.apply(Rect2{{0, 0}, rect_.size}); }
  // Maps this rectangle's own space (its lower left at 0) to screen pixels.
  const Map2& toScreen() const { return toScreen_; }

  // The pivot relative to the parent rectangle's pivot, in canvas units.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 position);

  // Lays this rectangle out inside `parentSize` (canvas units) with the parent's pivot at
  // `parentPivot`; `parentToScreen` maps the parent's space to pixels. Called by the UI service.
  void layout(Vec2 parentSize, Vec2 parentPivot, const Map2& parentToScreen);

  // The object's widget components, kept by the UI service.
  UiPartsCache parts;

 private:
  void takeTransformPosition(Vec2 parentSize, Vec2 parentPivot);
  Vec2 anchorPoint(Vec2 parentSize) const;

  Rect2 rect_{{0, 0}, {100, 100}};
  Map2 toScreen_;
  Vec2 parentSize_;
  Vec2 parentPivot_;
  Vec2 writtenLocal_;  // what the last layout wrote into the transform
  bool laidOut_ = false;
};

}  // namespace platform
