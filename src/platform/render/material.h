// A material: a name, a colour and named vector parameters that shaders read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vec4.h"

namespace platform {

class Material {
 public:
  std::string name;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};

  void setVector(std::string_view parameter, Vec4 value) { vectors_[std::string(parameter)] = value; }
  // (0, 0, 0, 0) when never set.
  Vec4 getVector(std::string_view parameter) const {
    auto it = vectors_.find(std::string(parameter));
    return it == vectors_.end() ? Vec4{} : it->second;
  }
  bool hasVector(std::string_view parameter) const { return vectors_.count(std::string(parameter)) != 0; }

 private:
  std::map<std::string, Vec4> vectors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
