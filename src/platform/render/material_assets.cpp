#include "platform/render/material_assets.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

namespace {
bool readColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) return Color::fromHex(j.get<std::string>(), out);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    channels[i] = j[i].get<float>();
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}
}  // namespace

MaterialPtr loadMaterial(const std::string& assetsRoot, const std::string& name) {
  auto material = std::make_shared<Material>();
  material->name = name;
  const std::string path = paths::join(assetsRoot, "materials/" + name + ".json");
  if (name.find("..") != std::string::npos || !files::exists(path)) return material;
  auto text = files::readText(path);
  const auto j = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  Color color;
  if (!j.is_object() || !j.contains("color") || !readColor(j["color"], color)) {
    log::error("material file " + path + " has no usable \"color\"; the material stays white");
    return material;
  }
  material->color = color;
  return material;
}

}  // namespace platform
