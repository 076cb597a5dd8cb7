#include "platform/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>

#include "platform/render/camera_math.h"

namespace platform {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, uToLight), 0.0);
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * lambert), uColor.a);
}
)";

GLuint compile(GLenum kind, const char* source, std::string& problem) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    problem = std::string("shader does not compile: ") + text;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A mesh on the GPU, tagged with the revision it was uploaded from.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t revision = 0;
  uint64_t lastFrame = 0;
};

void release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}

void upload(GpuMesh& m, const Mesh& mesh) {
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glBindVertexArray(0);
  m.revision = mesh.revision();
}

// The upper 3x3 of the inverse transpose: normals stay normal under non-uniform scale.
std::array<float, 9> normalMatrix(const Mat4& model) {
  const Mat4 it = model.inverse().transposed();
  std::array<float, 9> out{};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[static_cast<size_t>(c * 3 + r)] = it.at(r, c);
  return out;
}

}  // namespace

struct GlRenderer::Impl {
  GLuint program = 0;
  GLint viewProjection = -1, model = -1, normal = -1, color = -1, toLight = -1, lightColor = -1, ambient = -1;
  // Keyed by the mesh object; the revision says whether the upload is stale.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  // Keeps every mesh drawn last frame alive, so a key is never a reused address of a freed mesh.
  std::vector<MeshPtr> held;
  uint64_t frame = 0;

  ~Impl() {
    for (auto& [mesh, gpu] : meshes) release(gpu);
    if (program) glDeleteProgram(program);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& problem) {
  auto impl = std::make_unique<Impl>();
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, problem);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, problem);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  impl->program = glCreateProgram();
  glAttachShader(impl->program, vs);
  glAttachShader(impl->program, fs);
  glLinkProgram(impl->program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(impl->program, GL_LINK_STATUS, &ok);
  if (!ok) {
    problem = "shader program does not link";
    return nullptr;
  }
  auto at = [&](const char* name) { return glGetUniformLocation(impl->program, name); };
  impl->viewProjection = at("uViewProjection");
  impl->model = at("uModel");
  impl->normal = at("uNormalMatrix");
  impl->color = at("uColor");
  impl->toLight = at("uToLight");
  impl->lightColor = at("uLightColor");
  impl->ambient = at("uAmbient");
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::draw(const DrawList& list) {
  Impl& d = *impl_;
  ++d.frame;
  const int width = static_cast<int>(list.viewport.x), height = static_cast<int>(list.viewport.y);
  glViewport(0, 0, width, height);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our triangles wind clockwise seen from the front; clip space keeps the left-handed frame,
  // so they stay clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(d.program);

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection = projectionMatrix(list.view, aspect) * viewMatrix(list.view);
  glUniformMatrix4fv(d.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  const Vec3 toLight = -list.light.direction;
  glUniform3f(d.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(d.lightColor, list.light.color.r, list.light.color.g, list.light.color.b);
  glUniform3f(d.ambient, list.light.skyAmbient.r, list.light.skyAmbient.g, list.light.skyAmbient.b);

  std::vector<MeshPtr> drawn;
  for (const auto* batches : {&list.opaque, &list.transparent})
    for (const DrawBatch& batch : *batches) {
      GpuMesh& gpu = d.meshes[batch.mesh.get()];
      if (!gpu.vao || gpu.revision != batch.mesh->revision()) upload(gpu, *batch.mesh);
      gpu.lastFrame = d.frame;
      drawn.push_back(batch.mesh);
      const auto& subMeshes = batch.mesh->subMeshes();
      if (batch.subMesh < 0 || static_cast<size_t>(batch.subMesh) >= subMeshes.size()) continue;
      const SubMesh& sub = subMeshes[static_cast<size_t>(batch.subMesh)];
      if (sub.indexCount == 0) continue;
      glBindVertexArray(gpu.vao);
      for (size_t i = 0; i < batch.visibleCount; ++i) {
        const DrawInstance& instance = batch.instances[i];
        glUniformMatrix4fv(d.model, 1, GL_FALSE, instance.model.m.data());
        const auto normals = normalMatrix(instance.model);
        glUniformMatrix3fv(d.normal, 1, GL_FALSE, normals.data());
        glUniform4f(d.color, instance.color.r, instance.color.g, instance.color.b, instance.color.a);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
      }
    }
  glBindVertexArray(0);
  // Meshes not drawn this frame give their buffers back.
  for (auto it = d.meshes.begin(); it != d.meshes.end();) {
    if (it->second.lastFrame != d.frame) {
      release(it->second);
      it = d.meshes.erase(it);
    } else {
      ++it;
    }
  }
  d.held = std::move(drawn);
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 3);
  if (rgb.empty()) return rgb;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

std::size_t GlRenderer::uploadedMeshCount() const { return impl_->meshes.size(); }

}  // namespace platform
