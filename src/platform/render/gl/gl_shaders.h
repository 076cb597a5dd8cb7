// The GLSL of the GL backend: the lit pass and the shadow map's depth pass. Per-instance data
// comes in as vertex attributes 3 to 9 (model matrix columns, colour, two shader vectors).
#pragma once

namespace platform::gl {

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParam0;
layout(location = 9) in vec4 aParam1;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParam0;
out vec4 vParam1;
out vec4 vLightClip;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals stay normal under non-uniform scale.
  vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  vParam0 = aParam0;
  vParam1 = aParam1;
  // Looked up a little off the surface, so a surface does not shadow itself.
  vLightClip = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// The lit pass's fragment shader, built in variants by defines put before it: UNLIT (the colour as
// it is), HIGHLIGHT (the cut plane's tint and glow) or neither (the standard shader), each with
// TEXTURED or without. Variants rather than branches on a uniform: a software rasterizer runs
// both sides of a branch for its blocks of pixels, so every fragment would pay for them all.
inline constexpr const char* kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParam0;
in vec4 vParam1;
in vec4 vLightClip;
uniform sampler2D uTexture;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowFadeStart;
uniform float uShadowFadeEnd;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCameraPosition;
out vec4 fragColor;

// 0 in shadow .. 1 lit: the mean of 3 x 3 hardware-filtered taps one texel apart. Along an
// axis those weigh four texels (1 - f, 1, 1, f) / 3 (f: the point's fraction between texel
// centres), which two filtered taps give exactly when placed and weighted as below: the same
// filter in 4 lookups instead of 9.
float lightReaching() {
  if (!uShadows) return 1.0;
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 t = p.xy / uShadowTexel - 0.5;  // texel centres at whole numbers
  vec2 base = floor(t);
  vec2 f = t - base;
  vec2 low = (base - 0.5 + 1.0 / (2.0 - f)) * uShadowTexel;  // texels base - 1 and base
  vec2 high = (base + 1.5 + f / (1.0 + f)) * uShadowTexel;     // texels base + 1 and base + 2
  vec2 wLow = (2.0 - f) / 3.0, wHigh = (1.0 + f) / 3.0;
  float z = p.z - 0.0004;
  float lit = wLow.x * wLow.y * texture(uShadowMap, vec3(low.x, low.y, z)) +
              wHigh.x * wLow.y * texture(uShadowMap, vec3(high.x, low.y, z)) +
              wLow.x * wHigh.y * texture(uShadowMap, vec3(low.x, high.y, z)) +
              wHigh.x * wHigh.y * texture(uShadowMap, vec3(high.x, high.y, z));
  float far = distance(vWorld, uCameraPosition);
  return mix(lit, 1.0, smoothstep(uShadowFadeStart, uShadowFadeEnd, far));
}

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef UNLIT
  fragColor = base;
#else
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, uToLight), 0.0);
  float light = facing > 0.0 ? facing * lightReaching() : 0.0;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient + uLightColor * light);
#ifdef HIGHLIGHT
  if (dot(vParam0.xyz, vParam0.xyz) > 0.25) {
    // The cut plane: the side its normal points to is tinted, a band along the cut glows.
    float side = dot(vWorld - vParam1.xyz, normalize(vParam0.xyz));
    vec3 tint = vec3(1.0, 0.42, 0.08);
    if (side > 0.0) color = mix(color, tint * (0.55 + 0.45 * facing), 0.55);
    float band = 1.0 - smoothstep(0.0, 0.05, abs(side));
    color = mix(color, vec3(1.0, 0.92, 0.55), band * 0.85);
  }
#endif
  // A soft shoulder above 0.8 keeps bright lit faces from clipping flat white.
  vec3 over = max(color - 0.8, 0.0);
  color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
  float fog = smoothstep(uFogStart, uFogEnd, distance(vWorld, uCameraPosition));
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
#endif
}
)";

// The sky behind everything: a triangle over the whole screen, the clear colour at the horizon
// deepening toward the zenith, a little darker below the horizon.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 up = normalize(far.xyz / far.w - uCameraPosition);
  vec3 zenith = uHorizon * vec3(0.55, 0.72, 0.95);
  float height = clamp(up.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, zenith, pow(height, 0.55));
  vec3 below = uHorizon * 0.88;
  fragColor = vec4(up.y >= 0.0 ? sky : mix(uHorizon, below, clamp(-up.y * 4.0, 0.0, 1.0)), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace platform::gl
