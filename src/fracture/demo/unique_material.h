// Gives the object's renderer a material of its own, so that parameter changes touch it alone.
#pragma once

#include "platform/core/component.h"

namespace fracture {

class UniqueMaterial final : public platform::ComponentOf<UniqueMaterial> {
 public:
  void onStart() override;
};

}  // namespace fracture
