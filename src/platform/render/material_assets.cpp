/*
 * Builds a material from its JSON file, starting from a plain white one and changing only what the
 * file gives properly. loadMaterial hands each key to readEntry, which either sets a field or adds
 * to one string of problems, so a bad entry does not stop the others. That string is logged once
 * at the end, and the caller gets a material in every case.
 */
#include "platform/render/material_assets.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

namespace {
using nlohmann::json;

// Accepts from `least` to 4 numbers. Elements the array lacks keep what the caller put in `out`,
// which is how defaults get in; after a failure `out` may be partly written.
bool readFloats(const json& j, size_t least, float (&out)[4]) {
  if (!j.is_array() || j.size() < least || j.size() > 4) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool readColor(const json& j, Color& out) {
  if (j.is_string()) return Color::fromHex(j.get<std::string>(), out);
  // Alpha starts at 1, so [1, 0, 0] is an opaque red.
  float channels[4] = {0, 0, 0, 1};
  if (!readFloats(j, 3, channels)) return false;
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Reads one key of a material file into the material; a problem is appended to `problems`.
void readEntry(const std::string& key, const json& value, const std::string& assetsRoot, Material& m,
               std::string& problems) {
  auto problem = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
  if (key == "color") {
    Color c;
    if (readColor(value, c)) m.color = c;
    else problem("\"color\" is not a colour");
  } else if (key == "unlit") {
    if (value.is_boolean()) m.unlit = value.get<bool>();
    else problem("\"unlit\" is not true or false");
  } else if (key == "blend") {
    const std::string mode = value.is_string() ? value.get<std::string>() : std::string();
    if (mode == "opaque") m.blend = BlendMode::Opaque;
    else if (mode == "alpha") m.blend = BlendMode::Alpha;
    else problem("\"blend\" is not \"opaque\" or \"alpha\"");
  } else if (key == "shader") {
    const std::string shader = value.is_string() ? value.get<std::string>() : std::string();
    // The JSON library hands out object keys in alphabetical order, so an "unlit" entry is read
    // after "shader" and has the last word.
    if (shader == "Unlit") m.unlit = true;
    else if (shader == "HighlightSlice" && m.shaderKind() != ShaderKind::HighlightSlice)
      problem("the HighlightSlice shader needs a name beginning with HighlightSlice");
    else if (shader != "Standard" && shader != "HighlightSlice") problem("unknown shader '" + shader + "'");
  } else if (key == "texture") {
    if (!value.is_string()) problem("\"texture\" is not a texture name");
    else m.texture = loadTexture(assetsRoot, value.get<std::string>());  // a bad picture reports itself
  } else if (key == "vectors") {
    if (!value.is_object()) return problem("\"vectors\" is not an object");
    for (const auto& [parameter, v] : value.items()) {
      // A parameter given as three numbers gets 0 as its fourth.
      float f[4] = {0, 0, 0, 0};
      if (!isKnownVectorParameter(parameter)) problem("unknown parameter '" + parameter + "'");
      else if (!readFloats(v, 3, f)) problem("parameter '" + parameter + "' is not 3 or 4 numbers");
      else m.setVector(parameter, {f[0], f[1], f[2], f[3]});
    }
  } else {
    problem("unknown key \"" + key + "\"");
  }
}
}  // namespace

bool isKnownVectorParameter(std::string_view parameter) {
  return parameter == kCutPlaneNormal || parameter == kCutPlaneOrigin || parameter == "HighlightColor";
}

MaterialPtr loadMaterial(const std::string& assetsRoot, const std::string& name) {
  auto material = std::make_shared<Material>();
  // Set before any entry is read, because the "shader" check asks shaderKind(), which goes by the
  // name.
  material->name = name;
  const std::string path = paths::join(assetsRoot, "materials/" + name + ".json");
  // A name without a file is a plain white material of that name (scenes name such materials).
  if (name.find("..") != std::string::npos || !files::exists(path)) return material;
  auto text = files::readText(path);
  // With exceptions off, bad text parses to a discarded value, which is not an object. A file that
  // cannot be read becomes empty text and ends in the same error.
  const auto j = json::parse(text ? *text : std::string(), nullptr, false);
  if (!j.is_object()) {
    log::error("material file " + path + " is not a JSON object; the material stays white");
    return material;
  }
  std::string problems;
  for (const auto& [key, value] : j.items()) readEntry(key, value, assetsRoot, *material, problems);
  if (!problems.empty()) log::error("material file " + path + ": " + problems + " (left out)");
  return material;
}

}  // namespace platform
