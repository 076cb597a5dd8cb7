// A key that shows or hides a text object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/key_code.h"

namespace fracture {

class ToggleText final : public platform::ComponentOf<ToggleText> {
 public:
  platform::Key toggleKey = platform::Key::None;
  platform::Ref<platform::SceneObject> textObject;

  void declareFields(platform::FieldVisitor& v) override;
  void onUpdate() override;
};

}  // namespace fracture
