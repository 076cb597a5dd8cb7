/*
 * Works out a material's shader from its name and unlit flag, and keeps its vector parameters in a
 * list searched from the front.
 */
#include "platform/render/material.h"

namespace platform {

ShaderKind Material::shaderKind() const {
  // The name wins over the unlit flag; substr stops at the end of a shorter name, which then
  // simply differs.
  if (std::string_view(name).substr(0, kHighlightSlicePrefix.size()) == kHighlightSlicePrefix)
    return ShaderKind::HighlightSlice;
  return unlit ? ShaderKind::Unlit : ShaderKind::Standard;
}

void Material::setVector(std::string_view parameter, Vec4 value) {
  for (auto& [key, v] : vectors_)
    if (key == parameter) {
      v = value;
      return;
    }
  vectors_.emplace_back(std::string(parameter), value);
}

Vec4 Material::getVector(std::string_view parameter) const {
  for (const auto& [key, v] : vectors_)
    if (key == parameter) return v;
  return {};
}

bool Material::hasVector(std::string_view parameter) const {
  for (const auto& entry : vectors_)
    if (entry.first == parameter) return true;
  return false;
}

}  // namespace platform
