// The GL objects the backend keeps: programs, meshes, textures and framebuffers. Everything
// here needs a current GL 3.3 context.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mesh.h"
#include "platform/render/texture.h"

namespace platform::gl {

// 0 (with `problem` set) when a shader does not compile or the program does not link.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& problem);

// A mesh on the GPU, tagged with the revision it was uploaded from. Its vertex array also has
// the per-instance attributes (3 to 9) switched on, read from whatever buffer is bound when
// `pointInstances` is called.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t revision = 0;
  uint64_t lastFrame = 0;
  // Per sub-mesh: it bounds an outward solid, so the shadow pass may leave its back faces out.
  std::vector<bool> solid;
};
void upload(GpuMesh& gpu, const Mesh& mesh);
void release(GpuMesh& gpu);
// Points the bound vertex array's instance attributes at the bound array buffer, `firstInstance`
// instances in.
void pointInstances(size_t firstInstance);

struct GpuTexture {
  GLuint id = 0;
  uint64_t revision = 0;
  uint64_t lastFrame = 0;
};
void upload(GpuTexture& gpu, const Texture& texture);
void release(GpuTexture& gpu);

// Where a pass draws: a framebuffer with colour and depth, multisampled when `samples` > 1,
// or a plain one whose colour is a texture (a resolve target).
struct Framebuffer {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool valid() const { return fbo != 0; }
};
// False (and nothing kept) when the driver refuses the combination.
bool create(Framebuffer& fb, int width, int height, int samples);
void release(Framebuffer& fb);

// A depth texture for the shadow map, compared in the lookup (a filtered shadow sampler).
struct ShadowMap {
  GLuint fbo = 0, depth = 0;
  int size = 0;
};
bool create(ShadowMap& map, int size);
void release(ShadowMap& map);

}  // namespace platform::gl
