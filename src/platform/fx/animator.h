// An animation controller's parameters: named floats that scene data declares and code sets by
// name or by an id derived once from the name (parameterId). What reads them (the walk rig)
// animates from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace platform {

struct AnimatorParameter {
  std::string name;
  float value = 0.0f;
  void declareFields(FieldVisitor& v) {
    v.field("name", name);
    v.field("value", value);
  }
};

class Animator : public ComponentOf<Animator> {
 public:
  std::vector<AnimatorParameter> parameters;

  // The id of a parameter name: the same name gives the same id in every run.
  static int32_t parameterId(std::string_view name);

  void declareFields(FieldVisitor& v) override;

  // A parameter the animator does not declare is logged once and left alone; a value that is
  // not a number is logged once and ignored.
  void setFloat(std::string_view name, float value);
  void setFloat(int32_t id, float value);
  // 0 for a parameter the animator does not declare.
  float getFloat(std::string_view name) const;
  float getFloat(int32_t id) const;
  bool hasParameter(int32_t id) const { return find(id) != nullptr; }

 private:
  AnimatorParameter* find(int32_t id);
  const AnimatorParameter* find(int32_t id) const;
  void report(int32_t id, const std::string& text);

  // Ids of the declared names, rebuilt when the list changes size.
  mutable std::vector<int32_t> ids_;
  mutable size_t idsFor_ = static_cast<size_t>(-1);
  std::vector<int32_t> reported_;
};

}  // namespace platform
