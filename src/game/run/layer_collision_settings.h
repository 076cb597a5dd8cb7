// The run's physics layer matrix, as scene data: pairs of layers whose colliders pass through
// each other (the beams and the character's body, the two beams).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace DefaultNamespace {

class LayerCollisionSettings : public platform::ComponentOf<LayerCollisionSettings> {
 public:
  struct LayerPair {
    std::string layerA;
    std::string layerB;
    void declareFields(platform::FieldVisitor& v) {
      v.field("layerA", layerA);
      v.field("layerB", layerB);
    }
  };
  std::vector<LayerPair> ignoredPairs;

  void declareFields(platform::FieldVisitor& v) override { v.field("ignoredPairs", ignoredPairs); }
  // Applied when created; an unknown layer name is logged and its pair skipped.
  void onCreate() override;
};

}  // namespace DefaultNamespace
