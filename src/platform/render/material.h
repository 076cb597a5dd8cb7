// A material: a name, a colour, how it is lit and blended, an optional texture and named vector
// parameters that shaders read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec4.h"
#include "platform/render/texture.h"

namespace platform {

// The shaders the renderer has. A material whose name begins with "HighlightSlice" draws with
// the highlight shader, whatever its file says.
enum class ShaderKind { Standard, Unlit, HighlightSlice };
enum class BlendMode { Opaque, Alpha };

inline constexpr std::string_view kHighlightSlicePrefix = "HighlightSlice";
inline constexpr std::string_view kCutPlaneNormal = "CutPlaneNormal";
inline constexpr std::string_view kCutPlaneOrigin = "CutPlaneOrigin";

class Material {
 public:
  std::string name;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  // Unlit: the colour as it is, no light, shadow or fog darkening (beams, glows).
  bool unlit = false;
  // Alpha: drawn after every opaque thing, back to front, blended by the colour's alpha.
  BlendMode blend = BlendMode::Opaque;
  // Multiplies the colour; nullptr draws the colour alone.
  TexturePtr texture;

  ShaderKind shaderKind() const;

  void setVector(std::string_view parameter, Vec4 value);
  // (0, 0, 0, 0) when never set.
  Vec4 getVector(std::string_view parameter) const;
  bool hasVector(std::string_view parameter) const;
  const std::vector<std::pair<std::string, Vec4>>& vectors() const { return vectors_; }

 private:
  // Few a material: a list is faster to search than a map and needs no allocation to look up.
  std::vector<std::pair<std::string, Vec4>> vectors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
