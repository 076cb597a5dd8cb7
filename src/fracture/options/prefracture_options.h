// What a pre-fracture hands to its fragments, and where it would store their meshes.
#pragma once

#include <string>

#include "platform/core/field_visitor.h"

namespace fracture {

class PrefractureOptions {
 public:
  // One qualifying hit releases every sibling fragment, not only the one hit.
  bool unfreezeAll = true;
  bool saveFragmentsToDisk = false;
  std::string saveLocation;

  void declareFields(platform::FieldVisitor& v) {
    v.field("unfreezeAll", unfreezeAll);
    v.field("saveFragmentsToDisk", saveFragmentsToDisk);
    v.field("saveLocation", saveLocation);
  }
};

}  // namespace fracture
