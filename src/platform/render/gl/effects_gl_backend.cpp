/*
 * Draws particles as instanced quads and the cover as one flat colour, both with GL 3.3 shaders.
 * create builds the programs and records the vertex layouts once, so drawing only sets state,
 * uploads instances and issues the calls. attachEffectsBackend links the chain: the renderer's
 * extra pass calls EffectsDrawing, which calls this backend. The GL context must be current for
 * all of it, destruction included.
 */
#include "platform/render/gl/effects_gl_backend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/render/camera_math.h"
#include "platform/render/gl/gl_objects.h"
#include "platform/render/gl/gl_renderer.h"

namespace platform {

namespace {

// Corners run from -0.5 to 0.5, so the size is a full width: size 2 puts the top right corner 1
// unit right and 1 up from the centre. Using the camera's own axes keeps the quad facing it.
constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// r is 0 at the centre, 1 at the middle of a side and about 1.41 in a corner. The fade makes the
// square a soft disc, full up to 0.35 and gone from 1.
constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  float edge = 1.0 - smoothstep(0.35, 1.0, r);
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Corners of 0.5 times 4 reach 2, past the clip limit of 1, so the quad fills any viewport without
// a matrix.
constexpr const char* kCoverVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner * 4.0, 0.0, 1.0); }
)";

constexpr const char* kCoverFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

struct EffectsGlBackend::Impl {
  GLuint billboards = 0, cover = 0;
  GLint viewProjection = -1, right = -1, up = -1, coverColor = -1;
  GLuint vao = 0, coverVao = 0, corners = 0, instances = 0;
  // Counted in instances, not bytes.
  size_t capacity = 0;

  // Names still zero are ignored by GL, so an Impl left half built by a failed create can be
  // destroyed too.
  ~Impl() {
    glDeleteVertexArrays(1, &vao);
    glDeleteVertexArrays(1, &coverVao);
    glDeleteBuffers(1, &corners);
    glDeleteBuffers(1, &instances);
    if (billboards) glDeleteProgram(billboards);
    if (cover) glDeleteProgram(cover);
  }

  // Expects the billboard program, vertex array and blend mode to be set by the caller.
  void drawList(const std::vector<BillboardInstance>& list) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const size_t bytes = list.size() * sizeof(BillboardInstance);
    if (list.size() > capacity) {
      // Room to spare avoids reallocating as the count creeps up: 100 instances against a capacity
      // of 60 allocate 200. The buffer keeps its name, so the vertex array stays valid.
      capacity = list.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(BillboardInstance)), nullptr, GL_STREAM_DRAW);
    }
    // Both lists of a frame go through this buffer in turn; GL applies commands in order, so the
    // earlier draw still sees its own data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
  }
};

EffectsGlBackend::EffectsGlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EffectsGlBackend::~EffectsGlBackend() = default;

std::unique_ptr<EffectsGlBackend> EffectsGlBackend::create(std::string& problem) {
  auto impl = std::make_unique<Impl>();
  impl->billboards = gl::buildProgram(kBillboardVertex, kBillboardFragment, problem);
  if (!impl->billboards) return nullptr;
  impl->cover = gl::buildProgram(kCoverVertex, kCoverFragment, problem);
  // Returning here destroys impl, which deletes the first program.
  if (!impl->cover) return nullptr;
  impl->viewProjection = glGetUniformLocation(impl->billboards, "uViewProjection");
  impl->right = glGetUniformLocation(impl->billboards, "uRight");
  impl->up = glGetUniformLocation(impl->billboards, "uUp");
  impl->coverColor = glGetUniformLocation(impl->cover, "uColor");

  // Strip order: bottom left, bottom right, top left, top right.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &impl->vao);
  glGenBuffers(1, &impl->corners);
  glGenBuffers(1, &impl->instances);
  glBindVertexArray(impl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // An attribute remembers the buffer bound when it is described, so this must come before
  // attributes 1 and 2.
  glBindBuffer(GL_ARRAY_BUFFER, impl->instances);
  glEnableVertexAttribArray(1);
  // Four floats from the start of the struct take in the position and the size after it.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardInstance), nullptr);
  // Advances once per instance, so the four corners share one centre and size.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardInstance),
                        reinterpret_cast<const void*>(offsetof(BillboardInstance, color)));
  glVertexAttribDivisor(2, 1);
  // The cover reads the corners only.
  glGenVertexArrays(1, &impl->coverVao);
  glBindVertexArray(impl->coverVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->corners);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return std::unique_ptr<EffectsGlBackend>(new EffectsGlBackend(std::move(impl)));
}

void EffectsGlBackend::drawBillboards(const EffectsFrame& frame, const CameraView& view, float aspect) {
  Impl& d = *impl_;
  const Mat4 viewProjection = projectionMatrix(view, aspect) * viewMatrix(view);
  const Vec3 right = view.rotation * Vec3::right(), up = view.rotation * Vec3::up();
  glUseProgram(d.billboards);
  // Passed without transposing, so the matrix must be stored column by column.
  glUniformMatrix4fv(d.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(d.right, right.x, right.y, right.z);
  glUniform3f(d.up, up.x, up.y, up.z);
  glBindVertexArray(d.vao);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Meshes still hide particles, but particles write no depth, or nearer ones would cut out those
  // drawn later behind them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Adding light gives the same sum in any order, so this list needs no sorting.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  d.drawList(frame.additive);
  // Here order does matter, and the list is drawn as it was filled.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  d.drawList(frame.alpha);
  // Restored because clearing the depth buffer also obeys this mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void EffectsGlBackend::drawScreenCover(Color color, Vec2 viewport) {
  Impl& d = *impl_;
  // The cover belongs on the screen, whichever framebuffer was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
  glUseProgram(d.cover);
  glUniform4f(d.coverColor, color.r, color.g, color.b, color.a);
  glBindVertexArray(d.coverVao);
  // Without the depth test, nothing already drawn can hide the cover.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  glUseProgram(0);
}

bool attachEffectsBackend(GlRenderer& renderer, EffectsDrawing& effects, std::string& problem) {
  auto backend = EffectsGlBackend::create(problem);
  // A failed build leaves the renderer and the effects as they were.
  if (!backend) return false;
  effects.setBackend(std::move(backend));
  // The pass holds effects by reference, so detach before effects is destroyed.
  renderer.setExtraPass([&effects](const CameraView& view, float aspect) { effects.drawBillboards(view, aspect); });
  return true;
}

void detachEffectsBackend(GlRenderer& renderer, EffectsDrawing& effects) {
  // The pass goes first, so the renderer no longer calls in when the backend is destroyed.
  renderer.setExtraPass(nullptr);
  effects.setBackend(nullptr);
}

}  // namespace platform
