/*
 * Draws one `DrawList` per call of `draw`: it uploads the instances, fills the shadow map, draws
 * opaque meshes, sky and transparent meshes into an off-screen surface, then resolves that into
 * the screen or the list's target. `Impl` holds the GL objects and caches them by source object,
 * uploading again when a revision differs. Lists for targets gather their references in `drawing`,
 * and a list for the screen ends the frame, frees stale entries and publishes the pass times. The
 * passes share GL state such as the depth mask and the bound program, so their order and what they
 * restore matter.
 */
#include "platform/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/camera_math.h"
#include "platform/render/gl/gl_objects.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/shadow_frame.h"

namespace platform {

namespace {
constexpr int kWantedSamples = 4;

// The draw call wants bytes, so index 6 becomes 24. Widening before the multiplication keeps a
// large index from wrapping at 32 bits where pointers are 64 bits wide.
const void* indexOffset(uint32_t firstIndex) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t));
}

// The position in this array is the first index of `Impl::lit`, and `create` builds the variants
// in the same order.
constexpr ShaderKind kShaderKinds[] = {ShaderKind::Standard, ShaderKind::Unlit, ShaderKind::HighlightSlice};
constexpr size_t kShaderKindCount = std::size(kShaderKinds);

size_t shaderIndex(ShaderKind kind) {
  for (size_t i = 0; i < kShaderKindCount; ++i)
    if (kShaderKinds[i] == kind) return i;
  // A kind that is not in the array is drawn as the first one, Standard.
  return 0;
}

// The version directive has to come before everything else in the source, so the defines go
// between it and the body. Standard without a texture gets no define.
std::string litFragmentSource(ShaderKind kind, bool textured) {
  std::string source = "#version 330 core\n";
  if (kind == ShaderKind::Unlit) source += "#define UNLIT\n";
  if (kind == ShaderKind::HighlightSlice) source += "#define HIGHLIGHT\n";
  if (textured) source += "#define TEXTURED\n";
  return source + gl::kLitFragmentBody;
}

// `create` fills this by position, so a field added or moved here needs the same change in its
// list there.
struct LitUniforms {
  GLint viewProjection, lightViewProjection, normalOffset, texture, shadows, shadowMap, shadowTexel, shadowFadeStart,
      shadowFadeEnd, toLight, lightColor, skyAmbient, groundAmbient, fogColor, fogStart, fogEnd, cameraPosition;
};

// One variant of the lit pass's program, and the draw list its frame uniforms were last set for.
struct LitProgram {
  GLuint id = 0;
  LitUniforms u{};
  // Zero means not set yet: list numbers start at 1, so a program's first use sets its uniforms.
  uint64_t uniformsOfList = 0;
};

// The multisampled framebuffer and, for a render target, the plain one it resolves into.
struct Surface {
  gl::Framebuffer multisampled;
  gl::Framebuffer resolved;
  uint64_t lastFrame = 0;
};
}  // namespace

struct GlRenderer::Impl {
  ExtraPass extraPass;
  // By shader kind, then untextured / textured.
  LitProgram lit[kShaderKindCount][2];
  // Core GL needs a vertex array bound for a draw even when no attributes are read; `emptyVao`
  // serves the sky.
  GLuint depth = 0, sky = 0, emptyVao = 0;
  GLint skyInverse = -1, skyCamera = -1, skyHorizon = -1;
  // The list being drawn, for the frame uniforms of each program variant it uses.
  struct Drawing {
    uint64_t number = 0;
    const DrawList* list = nullptr;
    float aspect = 1.0f;
    bool shadows = false;
  } current;
  // What `useProgram` last bound, to skip needless switches. Code that binds a program some other
  // way must update this or reset it to 0.
  GLuint programInUse = 0;
  GLint depthLightViewProjection = -1;
  GLuint instanceBuffer = 0;
  // Counted in instances, not bytes; it grows and does not shrink.
  size_t instanceCapacity = 0;
  gl::ShadowMap shadowMap;
  // `create` raises this to what the driver offers, at most `kWantedSamples`; `surfaceFor` lowers
  // it to 1 if a framebuffer is refused.
  int samples = 1;
  int maxTarget = kDefaultMaxRenderTargetSize;
  // Keyed by the mesh / texture / target object; revisions say whether an upload is stale.
  std::unordered_map<const Mesh*, gl::GpuMesh> meshes;
  std::unordered_map<const Texture*, gl::GpuTexture> textures;
  std::unordered_map<const RenderTexture*, Surface> surfaces;
  Surface screen;
  // Keeps everything drawn last frame alive, so a key is never a reused address of a freed one.
  std::vector<std::shared_ptr<const void>> held;
  // Collects the references of target draws too, until a screen draw moves them into `held`.
  std::vector<std::shared_ptr<const void>> drawing;
  // Counts calls of `draw`, to targets as well as to the screen.
  uint64_t frame = 0;
  size_t lastDrawCalls = 0;
  size_t meshUploads = 0;
  bool timing = false;
  PassTimes passTimes;
  std::chrono::steady_clock::time_point passStart;

  // With timing on: waits for the pass just asked for and adds its time to `into`.
  void endPass(double& into) {
    if (!timing) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    into += std::chrono::duration<double>(now - passStart).count();
    // The next pass starts where this one ended, so the measured intervals join without gaps.
    passStart = now;
  }

  // Runs after a failed `create` as well, when some names are still 0. The context must be
  // current.
  ~Impl() {
    for (auto& [mesh, gpu] : meshes) gl::release(gpu);
    for (auto& [texture, gpu] : textures) gl::release(gpu);
    for (auto& [target, s] : surfaces) releaseSurface(s);
    releaseSurface(screen);
    gl::release(shadowMap);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    for (auto& kind : lit)
      for (LitProgram& program : kind)
        if (program.id) glDeleteProgram(program.id);
    if (depth) glDeleteProgram(depth);
    if (sky) glDeleteProgram(sky);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }

  static void releaseSurface(Surface& s) {
    gl::release(s.multisampled);
    gl::release(s.resolved);
  }

  gl::GpuMesh& meshFor(const MeshPtr& mesh) {
    gl::GpuMesh& gpu = meshes[mesh.get()];
    // A new map entry has vertex array 0 and so is uploaded. The shadow pass may come first; the
    // lit pass then finds the mesh ready.
    if (!gpu.vao || gpu.revision != mesh->revision()) {
      gl::upload(gpu, *mesh);
      ++meshUploads;
    }
    gpu.lastFrame = frame;
    drawing.push_back(mesh);
    return gpu;
  }

  // Uploads every instance of the list into one buffer; returns each batch's first instance.
  std::vector<size_t> uploadInstances(const DrawList& list) {
    // One entry per batch, opaque ones first and then transparent ones, empty batches included.
    // Batches of 3, 0 and 5 instances give 0, 3 and 3. The passes index this by batch position, so
    // both loops must walk the lists in the same order.
    std::vector<size_t> first;
    size_t total = 0;
    for (const auto* batches : {&list.opaque, &list.transparent})
      for (const DrawBatch& b : *batches) {
        first.push_back(total);
        total += b.instances.size();
      }
    if (!instanceBuffer) glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Doubling keeps a slowly growing scene from changing the size each frame: from 100, a need of
    // 120 gives 200, and a need of 500 gives 500.
    if (total > instanceCapacity) instanceCapacity = std::max(total, instanceCapacity * 2);
    // A fresh store each frame: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(DrawInstance)), nullptr,
                 GL_STREAM_DRAW);
    size_t at = 0;
    for (const auto* batches : {&list.opaque, &list.transparent})
      for (const DrawBatch& b : *batches) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first[at++] * sizeof(DrawInstance)),
                        static_cast<GLsizeiptr>(b.instances.size() * sizeof(DrawInstance)), b.instances.data());
      }
    return first;
  }

  // Draws `count` instances of a batch from `firstInstance`; false when there is nothing to draw.
  // `beforeDraw` sees the mesh's upload first (the shadow pass picks the faces to draw by it).
  template <class BeforeDraw>
  bool drawBatch(const DrawBatch& b, size_t firstInstance, size_t count, BeforeDraw beforeDraw) {
    const auto& subMeshes = b.mesh->subMeshes();
    // Tested before `meshFor`, so a skipped batch neither uploads its mesh nor marks it as used.
    if (count == 0 || b.subMesh < 0 || static_cast<size_t>(b.subMesh) >= subMeshes.size()) return false;
    const SubMesh& sub = subMeshes[static_cast<size_t>(b.subMesh)];
    if (sub.indexCount == 0) return false;
    const gl::GpuMesh& gpu = meshFor(b.mesh);
    beforeDraw(gpu);
    glBindVertexArray(gpu.vao);
    // An upload in `meshFor` leaves the mesh's own vertex buffer bound, so the instance buffer is
    // bound again before the attributes are pointed at it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no base-instance draw, so the attribute pointers are moved to the batch's first
    // instance instead.
    gl::pointInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            indexOffset(sub.indexStart), static_cast<GLsizei>(count));
    return true;
  }
  bool drawBatch(const DrawBatch& b, size_t firstInstance, size_t count) {
    return drawBatch(b, firstInstance, count, [](const gl::GpuMesh&) {});
  }

  // Binds the material's texture and the program variant for its shader kind, with or without it.
  void useMaterial(const MaterialState& m) {
    // A texture without pixels counts as none and selects the untextured variant.
    const bool textured = m.texture && !m.texture->pixels().empty();
    useProgram(lit[shaderIndex(m.shader)][textured ? 1 : 0]);
    if (!textured) return;
    gl::GpuTexture& gpu = textures[m.texture];
    if (!gpu.id || gpu.revision != m.texture->revision()) gl::upload(gpu, *m.texture);
    gpu.lastFrame = frame;
    drawing.push_back(m.textureRef);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
  }

  void shadowPass(const DrawList& list, const std::vector<size_t>& first) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
    glViewport(0, 0, shadowMap.size, shadowMap.size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Clearing depth obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Thin and open shapes cast too, so both their sides go in; a solid's front faces are met
    // first from the light, so its back faces are left out. The offset keeps lit faces clear.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Mirrors the GL culling switch so that it is touched just when a batch differs from the one
    // before; it must start equal to the disable that follows.
    bool culling = false;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth);
    glUniformMatrix4fv(depthLightViewProjection, 1, GL_FALSE, list.lightViewProjection.m.data());
    for (size_t i = 0; i < list.opaque.size(); ++i) {
      const DrawBatch& b = list.opaque[i];
      if (!b.castShadows) continue;
      // Passes the full instance count, where the lit passes stop at `visibleCount`: an instance
      // outside the view can still throw a shadow into it.
      drawBatch(b, first[i], b.instances.size(), [&](const gl::GpuMesh& gpu) {
        // The upload has already happened when this runs, so the flags match the current revision,
        // and `drawBatch` has ruled out a negative sub-mesh.
        const bool solid = gpu.solid.size() > static_cast<size_t>(b.subMesh) && gpu.solid[static_cast<size_t>(b.subMesh)];
        if (solid == culling) return;
        culling = solid;
        if (culling) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
      });
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  Surface& surfaceFor(const DrawList& list, int width, int height) {
    Surface& s = list.target ? surfaces[list.target.get()] : screen;
    s.lastFrame = frame;
    // A surface that could not be made has size 0, so the next draw tries again.
    if (s.multisampled.width != width || s.multisampled.height != height || !s.multisampled.valid()) {
      releaseSurface(s);
      // A refusal lowers the sample count for the surfaces made later too, and the next line makes
      // a single-sampled one at once.
      if (samples > 1 && !gl::create(s.multisampled, width, height, samples)) samples = 1;
      if (samples <= 1) gl::create(s.multisampled, width, height, 0);
      if (list.target) gl::create(s.resolved, width, height, 0);
    }
    return s;
  }

  void useProgram(LitProgram& program) {
    if (programInUse != program.id) {
      glUseProgram(program.id);
      programInUse = program.id;
    }
    // Uniform values stay with their program, so each variant needs them once per list, however
    // many batches use it.
    if (program.uniformsOfList == current.number) return;
    program.uniformsOfList = current.number;
    setFrameUniforms(program.u, *current.list, current.aspect, current.shadows);
  }

  void setFrameUniforms(const LitUniforms& u, const DrawList& list, float aspect, bool shadows) {
    const Lighting& l = list.light;
    const Mat4 viewProjection = projectionMatrix(list.view, aspect) * viewMatrix(list.view);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, list.lightViewProjection.m.data());
    // The light's direction points away from the light; shading wants the way back to it.
    const Vec3 toLight = -l.direction.normalized();
    glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(u.lightColor, l.color.r, l.color.g, l.color.b);
    glUniform3f(u.skyAmbient, l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
    glUniform3f(u.groundAmbient, l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    glUniform3f(u.fogColor, list.clearColor.r, list.clearColor.g, list.clearColor.b);
    // Fog ends no farther than the far plane, and the start is held to half the end so the two
    // cannot meet. A start of 80 and end of 200 with a far plane at 100 become 50 and 100. The
    // tiny minimum keeps the end above zero.
    const float fogEnd = std::max(1e-3f, std::min(l.fogEnd, list.view.farClip));
    glUniform1f(u.fogEnd, fogEnd);
    glUniform1f(u.fogStart, std::min(l.fogStart, fogEnd * 0.5f));
    glUniform3f(u.cameraPosition, list.view.position.x, list.view.position.y, list.view.position.z);
    glUniform1i(u.shadows, shadows ? 1 : 0);
    const float reach = std::min(l.shadowDistance, list.view.farClip);
    // Shadows fade over the last fifth of their reach: a distance of 60 with a far plane at 100
    // fades from 48 to 60.
    glUniform1f(u.shadowFadeStart, reach * 0.8f);
    glUniform1f(u.shadowFadeEnd, reach);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    // About one and a half shadow-map texels of the shadowed region, in world units.
    glUniform1f(u.normalOffset, 1.5f * 2.0f * reach / static_cast<float>(kShadowMapSize));
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depth);
  }

  // After the opaque meshes, on the far plane: only the pixels they left empty are shaded.
  void skyPass(const DrawList& list, float aspect) {
    const Mat4 viewProjection = projectionMatrix(list.view, aspect) * viewMatrix(list.view);
    const Mat4 inverse = viewProjection.inverse();
    glEnable(GL_DEPTH_TEST);
    // The depth buffer was cleared to 1, which is also the far plane's depth; a strict less-than
    // test would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(sky);
    // Recorded so that the transparent pass binds its lit program again even if it is the one the
    // opaque pass used last.
    programInUse = sky;
    glUniformMatrix4fv(skyInverse, 1, GL_FALSE, inverse.m.data());
    glUniform3f(skyCamera, list.view.position.x, list.view.position.y, list.view.position.z);
    glUniform3f(skyHorizon, list.clearColor.r, list.clearColor.g, list.clearColor.b);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Put back for what follows: the next clear needs depth writing on, and the transparent pass
    // relies on the strict test and on culling.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
  }

  void opaquePass(const DrawList& list, const std::vector<size_t>& first) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles wind clockwise seen from the front; clip space keeps the left-handed frame,
    // so they stay clockwise on screen.
    glFrontFace(GL_CW);
    for (size_t i = 0; i < list.opaque.size(); ++i) {
      const DrawBatch& b = list.opaque[i];
      useMaterial(b.material);
      // Draws the first `visibleCount` instances, so a batch must hold its visible ones at the
      // front. A batch with none is not counted.
      if (drawBatch(b, first[i], b.visibleCount)) ++lastDrawCalls;
    }
  }

  void transparentPass(const DrawList& list, const std::vector<size_t>& first) {
    // The offsets of the transparent batches follow those of the opaque ones in `first`.
    size_t at = list.opaque.size();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque meshes still hide these, but they do not hide one another
    // and blend in list order.
    glDepthMask(GL_FALSE);
    for (const DrawBatch& b : list.transparent) {
      useMaterial(b.material);
      // `at` moves on even when the batch is skipped, which keeps later batches matched to their
      // offsets.
      if (drawBatch(b, first[at++], b.visibleCount)) ++lastDrawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  // Frees what was not drawn in the last frames and keeps this frame's things alive.
  template <class Map, class Release>
  void dropStale(Map& map, Release release) {
    for (auto it = map.begin(); it != map.end();) {
      // Keeps entries used in this draw or the one before: at 10, those marked 9 or 10 stay and
      // one marked 8 goes. Adding on the left avoids wrapping below zero.
      if (it->second.lastFrame + 1 >= frame) {
        ++it;
      } else {
        // Erasing alone would leak the GL names, since the structs do not delete them on
        // destruction.
        release(it->second);
        it = map.erase(it);
      }
    }
  }

  void endFrame() {
    dropStale(meshes, [](gl::GpuMesh& m) { gl::release(m); });
    dropStale(textures, [](gl::GpuTexture& t) { gl::release(t); });
    dropStale(surfaces, [](Surface& s) { releaseSurface(s); });
    held = std::move(drawing);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    drawing.clear();
  }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where `Impl` is complete, because the `unique_ptr` has to be able to delete it.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& problem) {
  auto impl = std::make_unique<Impl>();
  for (size_t kind = 0; kind < kShaderKindCount; ++kind)
    for (int textured = 0; textured < 2; ++textured) {
      LitProgram& program = impl->lit[kind][textured];
      program.id = gl::buildProgram(gl::kLitVertex, litFragmentSource(kShaderKinds[kind], textured != 0).c_str(), problem);
      // Returning early destroys `impl`, which deletes the programs built so far; `problem`
      // already holds the reason.
      if (!program.id) return nullptr;
      // A uniform the variant does not use gives -1, and GL ignores values set at -1, so
      // `setFrameUniforms` needs no case per variant.
      auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
      program.u = {at("uViewProjection"), at("uLightViewProjection"), at("uNormalOffset"),   at("uTexture"),
                   at("uShadows"),        at("uShadowMap"),           at("uShadowTexel"),    at("uShadowFadeStart"),
                   at("uShadowFadeEnd"),  at("uToLight"),             at("uLightColor"),     at("uSkyAmbient"),
                   at("uGroundAmbient"),  at("uFogColor"),            at("uFogStart"),       at("uFogEnd"),
                   at("uCameraPosition")};
    }
  impl->depth = gl::buildProgram(gl::kDepthVertex, gl::kDepthFragment, problem);
  if (!impl->depth) return nullptr;
  impl->depthLightViewProjection = glGetUniformLocation(impl->depth, "uLightViewProjection");
  impl->sky = gl::buildProgram(gl::kSkyVertex, gl::kSkyFragment, problem);
  if (!impl->sky) return nullptr;
  impl->skyInverse = glGetUniformLocation(impl->sky, "uInverseViewProjection");
  impl->skyCamera = glGetUniformLocation(impl->sky, "uCameraPosition");
  impl->skyHorizon = glGetUniformLocation(impl->sky, "uHorizon");
  glGenVertexArrays(1, &impl->emptyVao);
  // Not fatal: the framebuffer name stays 0, and `draw` checks it before the shadow pass.
  if (!gl::create(impl->shadowMap, kShadowMapSize))
    log::warning("the drawing context has no shadow map; everything is drawn unshadowed");
  GLint maxSamples = 1, maxTexture = 0, maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  // A driver that reports 8 gives 4, and one that reports 0 gives 1.
  impl->samples = std::clamp(static_cast<int>(maxSamples), 1, kWantedSamples);
  impl->maxTarget = std::max(1, std::min({kDefaultMaxRenderTargetSize, static_cast<int>(maxTexture),
                                          static_cast<int>(maxRenderbuffer)}));
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::draw(const DrawList& list) {
  Impl& d = *impl_;
  ++d.frame;
  d.lastDrawCalls = 0;
  // At least one pixel each way, so the aspect ratio does not divide by zero and the surface has a
  // valid size.
  const int width = std::max(1, static_cast<int>(list.viewport.x)), height = std::max(1, static_cast<int>(list.viewport.y));
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  PassTimes times;
  if (d.timing) {
    // Waits for earlier work so that it is not counted in the first pass. The instance upload
    // below counts as shadow time.
    glFinish();
    d.passStart = std::chrono::steady_clock::now();
  }
  const std::vector<size_t> first = d.uploadInstances(list);
  const bool shadows = list.light.shadows && d.shadowMap.fbo;
  if (shadows) d.shadowPass(list, first);
  d.endPass(times.shadow);

  Surface& surface = d.surfaceFor(list, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, surface.multisampled.fbo);  // 0 (the screen) if it failed
  glViewport(0, 0, width, height);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Set before the passes, as `useProgram` reads the list from here; the new number makes each
  // variant set its uniforms again.
  d.current = {d.current.number + 1, &list, aspect, shadows};
  // The shadow pass and an extra pass bind programs without recording them, so the remembered one
  // is dropped.
  d.programInUse = 0;
  d.opaquePass(list, first);
  if (list.sky) d.skyPass(list, aspect);
  d.transparentPass(list, first);
  // Runs for the screen alone, while the multisampled surface is still bound, so what it draws is
  // depth-tested against the meshes and resolved with them.
  if (!list.target && d.extraPass) d.extraPass(list.view, aspect);
  glUseProgram(0);
  // The list belongs to the caller, so the pointer is not kept past this call.
  d.current.list = nullptr;
  d.endPass(times.lit);

  // Resolve into the screen or the target, and read a target's frame back.
  const GLuint destination = list.target ? surface.resolved.fbo : 0;
  if (surface.multisampled.fbo && surface.multisampled.fbo != destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.multisampled.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // A multisampled source needs equal rectangles on both sides, hence no scaling here.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Pixels cannot be read from a multisampled framebuffer, so this uses the resolved copy. The
  // read waits for the GPU; a 256 by 256 target brings back 262144 bytes.
  if (list.target && surface.resolved.fbo) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.resolved.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    list.target->storeFrame(std::move(rgba));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.endPass(times.resolve);
  if (list.target) {
    // The frame stays open: the target is kept alive until a screen draw ends it.
    d.drawing.push_back(list.target);
  } else {
    d.passTimes = times;
    d.endFrame();
  }
}

int GlRenderer::maxRenderTargetSize() const { return impl_->maxTarget; }

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
  // A negative size counts as 0, and an empty result returns before GL is asked for anything.
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 3);
  if (rgb.empty()) return rgb;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows are packed without padding: a width of 5 takes 15 bytes, and the default alignment of 4
  // would step 16 and write past the end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

std::size_t GlRenderer::uploadedMeshCount() const { return impl_->meshes.size(); }
std::size_t GlRenderer::meshUploads() const { return impl_->meshUploads; }
int GlRenderer::samples() const { return impl_->samples; }
void GlRenderer::setExtraPass(ExtraPass pass) { impl_->extraPass = std::move(pass); }
std::size_t GlRenderer::lastDrawCalls() const { return impl_->lastDrawCalls; }
void GlRenderer::setPassTiming(bool on) { impl_->timing = on; }
GlRenderer::PassTimes GlRenderer::lastPassTimes() const { return impl_->passTimes; }
void GlRenderer::finish() const { glFinish(); }

}  // namespace platform
