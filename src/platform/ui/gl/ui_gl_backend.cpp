/*
 * Draws a UI draw list over the current framebuffer with one shader program that serves pictures,
 * flat quads and distance-field glyphs. Creation builds the program, the vertex layout and a
 * one-pixel white texture. Each draw then refreshes the glyph atlas if it changed, uploads the
 * list's vertices and indices whole, and issues one call a batch, loading pictures the first time
 * they are named. Impl owns the GL objects and the picture cache.
 */
#include "platform/ui/gl/ui_gl_backend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>

#include "platform/io/paths.h"
#include "platform/render/gl/gl_objects.h"
#include "platform/render/texture.h"
#include "platform/ui/text/font_library.h"

namespace platform {

namespace {

// Positions are pixels from the bottom left: on a 1280x720 screen (0, 0) maps to clip (-1, -1) and
// (640, 360) to (0, 0). The attribute locations must match those that create sets up.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDistanceField;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vDistanceField;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDistanceField = aDistanceField;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs: the atlas holds a distance field whose edge is at one half; the smoothing follows the
// screen size of a texel so text stays crisp at every size.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDistanceField;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (vDistanceField > 0.5) {
    float d = texel.a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
  } else {
    fragColor = vColor * texel;
  }
}
)";

}  // namespace

// A GL name of 0 means not made yet. The destructor relies on this, so an Impl dropped early, as
// when the program does not build, deletes just what exists.
struct UiGlBackend::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, atlas = 0, white = 0;
  GLint screenLocation = -1, textureLocation = -1;
  std::uint64_t atlasRevision = 0;
  int atlasSize = 0;
  // The source stays loaded so that its revision can be compared with the uploaded one at each
  // use.
  struct Picture {
    GLuint texture = 0;
    std::uint64_t revision = 0;
    TexturePtr source;
  };
  std::unordered_map<std::string, Picture> pictures;  // a failed load stays as no texture
  int drawCalls = 0;

  // Makes GL calls, so the context that owns these objects must still be current.
  ~Impl() {
    for (auto& [name, p] : pictures)
      if (p.texture) glDeleteTextures(1, &p.texture);
    if (atlas) glDeleteTextures(1, &atlas);
    if (white) glDeleteTextures(1, &white);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }

  void uploadAtlas(const GlyphAtlas& a) {
    // An unchanged atlas costs no upload; the size is compared along with the revision.
    if (atlas && a.revision() == atlasRevision && a.size() == atlasSize) return;
    if (!atlas) glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    // Rows are packed at one byte a texel. With GL's default alignment of 4, a width not divisible
    // by 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.size(), a.size(), 0, GL_RED, GL_UNSIGNED_BYTE, a.pixels().data());
    // The default minifying filter expects mipmaps; without any, the texture would be incomplete
    // and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel read as white with that alpha: flat quads sample the white corner.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // The shader's glyph branch reads the distance from alpha, which is where this puts the red
    // channel.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    atlasRevision = a.revision();
    atlasSize = a.size();
  }

  // The picture's texture, or 0 when it is missing.
  GLuint picture(const std::string& name) {
    // The entry is made before loading and kept if that fails, so a missing picture is read and
    // logged once, not every frame.
    auto [it, made] = pictures.try_emplace(name);
    Picture& p = it->second;
    if (made) p.source = loadTexture(paths::assetsRoot(), name);
    if (!p.source) return 0;
    // True on first use and again after setPixels, which gives the source a new revision.
    if (!p.texture || p.revision != p.source->revision()) {
      if (!p.texture) glGenTextures(1, &p.texture);
      glBindTexture(GL_TEXTURE_2D, p.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.source->width(), p.source->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   p.source->pixels().data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      p.revision = p.source->revision();
    }
    return p.texture;
  }
};

UiGlBackend::UiGlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
UiGlBackend::~UiGlBackend() = default;

// Needs a current GL context. When the program does not build, it returns nullptr with the reason
// in `problem`.
std::unique_ptr<UiGlBackend> UiGlBackend::create(std::string& problem) {
  auto impl = std::make_unique<Impl>();
  impl->program = gl::buildProgram(kVertexShader, kFragmentShader, problem);
  if (!impl->program) {
    problem = "UI " + problem;
    return nullptr;
  }
  impl->screenLocation = glGetUniformLocation(impl->program, "uScreen");
  impl->textureLocation = glGetUniformLocation(impl->program, "uTexture");
  glGenVertexArrays(1, &impl->vao);
  glGenBuffers(1, &impl->vbo);
  glGenBuffers(1, &impl->ebo);
  // Bound first because the vertex array records the element buffer and the attribute setup that
  // follow.
  glBindVertexArray(impl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ebo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, distanceField)));
  glBindVertexArray(0);
  // What an image whose picture is missing draws with: its colour alone.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &impl->white);
  glBindTexture(GL_TEXTURE_2D, impl->white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return std::unique_ptr<UiGlBackend>(new UiGlBackend(std::move(impl)));
}

int UiGlBackend::drawCallsLastFrame() const { return impl_->drawCalls; }

void UiGlBackend::draw(const UiDrawList& list, const FontLibrary* fonts) {
  Impl& g = *impl_;
  g.drawCalls = 0;
  // The count is already reset, so a skipped frame reports 0 calls. Without fonts there is no
  // atlas, and nothing is drawn, pictures included.
  if (list.indices.empty() || !fonts) return;
  g.uploadAtlas(fonts->atlas());

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // These three switches and the viewport are put back at the end; the blend function and texture
  // binding stay as set below.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glViewport(0, 0, static_cast<GLsizei>(list.screen.x), static_cast<GLsizei>(list.screen.y));
  // Without depth testing, the order of the batches alone decides what lies on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor, so the target's coverage holds: half-transparent over opaque
  // gives 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(g.program);
  glUniform2f(g.screenLocation, list.screen.x, list.screen.y);
  glUniform1i(g.textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Replacing the whole store lets the driver hand out fresh memory instead of waiting for earlier
  // draws that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const UiBatch& b : list.batches) {
    // A batch without a picture name uses the atlas, which serves both text and flat quads.
    GLuint texture = g.atlas;
    if (!b.texture.empty()) {
      texture = g.picture(b.texture);
      if (!texture) texture = g.white;
    }
    // Bound after picture(), which may bind another texture while uploading.
    glBindTexture(GL_TEXTURE_2D, texture);
    // The last argument is a byte offset into the element buffer: a firstIndex of 6 starts at byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++g.drawCalls;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace platform
