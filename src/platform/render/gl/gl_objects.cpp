/*
 * Turns shader sources, meshes and textures into GL objects, and makes the framebuffers and the
 * shadow map that passes draw into. Meshes and textures go through `upload`, which makes the GL
 * names on first use, refills the same names later and records the source's revision for the
 * caller to compare. Framebuffers and shadow maps go through `create`, which checks completeness
 * and gives everything back on failure. The `release` functions delete the names and reset the
 * struct, so a released one can be uploaded or created again. Instance attributes take two steps:
 * `upload` switches them on in the vertex array, and `pointInstances` must give them a source
 * before a draw.
 */
#include "platform/render/gl/gl_objects.h"

#include <cstddef>

#include "platform/render/draw_list.h"
#include "platform/render/solid_surface.h"

namespace platform::gl {

namespace {
// Returns the shader's name, which the caller then owns, or 0 with the driver's log in `problem`.
// On success `problem` is left as it was.
GLuint compile(GLenum kind, const char* source, std::string& problem) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the message still ends properly if the driver writes no log; a longer log is
    // cut at 1023 characters.
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    problem = std::string("shader does not compile: ") + text;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// GL takes an offset into the bound buffer through a pointer parameter; the result is a byte count
// and must not be dereferenced.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& problem) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, problem);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, problem);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A deleted shader that is still attached lives until its program goes, so from here on the
  // program is the one thing to delete, whether or not it linked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    problem = std::string("shader program does not link: ") + text;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void upload(GpuMesh& m, const Mesh& mesh) {
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
  }
  // The vertex array is bound before the buffers because it records the element buffer binding,
  // and each attribute pointer records the array buffer bound at that moment.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, uv)));
  // The divisor of 1 advances these once per instance instead of once per vertex. They have no
  // source yet, so a draw before `pointInstances` would read undefined data.
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that a later element buffer binding cannot replace this mesh's. The array buffer
  // binding is not part of the vertex array and still names `m.vbo`.
  glBindVertexArray(0);
  m.revision = mesh.revision();
  // Worked out again with each upload, since a new revision may change both the shapes and the
  // number of sub-meshes.
  m.solid.assign(static_cast<size_t>(mesh.subMeshCount()), false);
  for (int i = 0; i < mesh.subMeshCount(); ++i) m.solid[static_cast<size_t>(i)] = isOutwardSolid(mesh, i);
}

void release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  m = {};
}

// Writes into the bound vertex array, so that and the instance buffer must both be bound first.
// With `firstInstance` 3 the base is 3 * 112 = 336 bytes, and the matrix columns start at 336,
// 352, 368 and 384.
void pointInstances(size_t firstInstance) {
  static_assert(sizeof(DrawInstance) == 112, "model (64), colour (16), two vectors (32)");
  const size_t base = firstInstance * sizeof(DrawInstance);
  constexpr GLsizei stride = sizeof(DrawInstance);
  // A matrix attribute takes four locations of four floats, 16 bytes apart. This relies on the
  // matrix being the first member of `DrawInstance`.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + column * 16));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(DrawInstance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(DrawInstance, params)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(DrawInstance, params) + 16));
}

void upload(GpuTexture& t, const Texture& texture) {
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // The minifying filter reads the smaller levels, and a new upload replaces level 0 alone, so
  // they are rebuilt here.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.revision = texture.revision();
}

void release(GpuTexture& t) {
  glDeleteTextures(1, &t.id);
  t = {};
}

// Overwrites `fb` without deleting what it held, so release a used one first. Leaves framebuffer 0
// bound.
bool create(Framebuffer& fb, int width, int height, int samples) {
  fb = {};
  fb.width = width;
  fb.height = height;
  fb.samples = samples;
  glGenFramebuffers(1, &fb.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
  glGenRenderbuffers(1, &fb.color);
  glBindRenderbuffer(GL_RENDERBUFFER, fb.color);
  // Zero samples gives ordinary storage. Colour and depth must use the same count, or the
  // framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
  glGenRenderbuffers(1, &fb.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, fb.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The reset also zeroes width and height, so a failed framebuffer matches no real size.
  if (!complete) release(fb);
  return complete;
}

void release(Framebuffer& fb) {
  if (fb.fbo) glDeleteFramebuffers(1, &fb.fbo);
  if (fb.color) glDeleteRenderbuffers(1, &fb.color);
  if (fb.depth) glDeleteRenderbuffers(1, &fb.depth);
  fb = {};
}

bool create(ShadowMap& map, int size) {
  map = {};
  map.size = size;
  glGenTextures(1, &map.depth);
  glBindTexture(GL_TEXTURE_2D, map.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a shadow sampler return the result of comparing depths instead of the depth, and linear
  // filtering then blends neighbouring results into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &map.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
  // There is no colour attachment; GL 3.3 calls the framebuffer incomplete if a draw or read
  // buffer names one that is absent.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) release(map);
  return complete;
}

void release(ShadowMap& map) {
  if (map.fbo) glDeleteFramebuffers(1, &map.fbo);
  if (map.depth) glDeleteTextures(1, &map.depth);
  map = {};
}

}  // namespace platform::gl
