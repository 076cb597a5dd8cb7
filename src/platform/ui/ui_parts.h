// The widget components of one UI object, looked up once and again only when the object's
// components change, so a frame's layout and batching cast nothing.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
class SceneObject;
class Image;
class Label;
class Slider;
class ProgressBar;
class PointerWidget;

struct UiParts {
  Image* image = nullptr;
  Label* label = nullptr;
  Slider* slider = nullptr;
  ProgressBar* bar = nullptr;
  PointerWidget* pointer = nullptr;
};

class UiPartsCache {
 public:
  UiPartsCache() = default;
  // A copy belongs to another object: it looks its parts up afresh.
  UiPartsCache(const UiPartsCache&) {}
  UiPartsCache& operator=(const UiPartsCache&) {
    seen_.clear();
    return *this;
  }

  const UiParts& get(const SceneObject& object);

 private:
  bool current(const SceneObject& object) const;
  std::vector<const Component*> seen_;
  std::vector<Ref<Component>> found_;
  UiParts parts_;
  bool valid_ = false;
};

}  // namespace platform
