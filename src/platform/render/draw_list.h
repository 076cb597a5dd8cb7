// What one camera draws in a frame, handed from the renderer to a backend: batches of instances
// that share a mesh, a sub-mesh and a material's drawing state, each instance with its own pose,
// colour and shader parameters. Opaque batches come first in any order, the visible instances
// of each nearest first; blended ones after them, back to front.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/mat4.h"
#include "platform/math/vec2.h"
#include "platform/render/camera_math.h"
#include "platform/render/material.h"
#include "platform/core/mesh.h"
#include "platform/render/texture.h"

namespace platform {

// The parts of a material that need a draw call of their own; colour and vector parameters
// travel with each instance instead.
struct MaterialState {
  ShaderKind shader = ShaderKind::Standard;
  BlendMode blend = BlendMode::Opaque;
  const Texture* texture = nullptr;
  TexturePtr textureRef;  // keeps the texture alive while the list is drawn
  static MaterialState of(const Material& m);
  bool sameAs(const MaterialState& o) const { return shader == o.shader && blend == o.blend && texture == o.texture; }
};

struct DrawInstance {
  Mat4 model;
  Color color;
  // Shader parameters: HighlightSlice reads "CutPlaneNormal" and "CutPlaneOrigin" here.
  Vec4 params[2];
};

struct DrawBatch {
  MeshPtr mesh;
  int subMesh = 0;
  MaterialState material;
  bool castShadows = true;
  // The first `visibleCount` instances are in the camera's view; the rest only cast shadows
  // into it.
  std::vector<DrawInstance> instances;
  size_t visibleCount = 0;
};

struct Lighting {
  Vec3 direction = Vec3{0.35f, -0.8f, 0.45f}.normalized();  // the way the light travels
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  Color skyAmbient{0.42f, 0.48f, 0.58f, 1.0f};     // ambient on surfaces facing up
  Color groundAmbient{0.24f, 0.22f, 0.20f, 1.0f};  // ambient on surfaces facing down
  bool shadows = true;
  float shadowDistance = 150.0f;  // shadows are drawn this far from the camera
  // Fog toward the clear colour, from `fogStart` to `fogEnd` (fractions of the far plane when
  // the camera's far plane is nearer than fogEnd).
  float fogStart = 50.0f;
  float fogEnd = 260.0f;
};

struct DrawList {
  CameraView view;
  Vec2 viewport;
  // nullptr: the screen.
  RenderTexturePtr target;
  Color clearColor{0.53f, 0.72f, 0.90f, 1.0f};
  // A sky deepening above the horizon instead of the flat clear colour.
  bool sky = true;
  Lighting light;
  // The light's view-projection covering the shadowed part of the view (valid with shadows).
  Mat4 lightViewProjection = Mat4::identity();
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;

  // Draw calls of the camera's pass (one a batch with something visible).
  size_t drawCallCount() const;
  size_t visibleInstanceCount() const;
};

// Instance lists kept from one frame's draw list to the next, so building a list does not
// allocate them again (the renderer keeps one).
class DrawListStorage {
 public:
  // Takes the list's instance lists, emptied, for later lists.
  void recycle(DrawList&& list);
  std::vector<DrawInstance> take();
  void giveBack(std::vector<DrawInstance>&& instances);

 private:
  std::vector<std::vector<DrawInstance>> spare_;
};

// Gathers instances into a list's batches. Passes that add to the 3D scene (particles, say) get
// one in the renderer's contributor hook.
class DrawListBuilder {
 public:
  explicit DrawListBuilder(DrawList& list, DrawListStorage* storage = nullptr)
      : list_(list), storage_(storage ? *storage : ownStorage_) {}
  // Adds one instance; `visible` false for a shadow caster outside the view. Blended materials
  // go to the back-to-front list, opaque ones to the batch of their mesh and state.
  void add(const MeshPtr& mesh, int subMesh, const Material& material, const DrawInstance& instance,
           bool castShadows = true, bool visible = true);
  // The same for a material object that lives, unchanged, until finish() (a renderer's): its
  // batch is remembered by the object's address.
  void addLasting(const MeshPtr& mesh, int subMesh, const Material& material, const DrawInstance& instance,
                  bool castShadows, bool visible);
  // Sorts the blended instances back to front and makes their batches; call once, at the end.
  void finish();

 private:
  struct Key {
    const Mesh* mesh;
    int subMesh;
    ShaderKind shader;
    const Texture* texture;
    bool castShadows;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Blended {
    float depth;
    MeshPtr mesh;
    int subMesh;
    MaterialState state;
    DrawInstance instance;
  };
  // The batch of a (mesh, sub-mesh, material object) seen before, found without looking at the
  // material's look: an open-addressing table, as this lookup runs once a drawn sub-mesh.
  struct Slot {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int32_t subMesh = 0;
    bool castShadows = false;
    uint32_t batch = 0;
  };
  size_t batchFor(const MeshPtr& mesh, int subMesh, const Material& material, bool castShadows, bool lasting);
  size_t batchByLook(const MeshPtr& mesh, int subMesh, const Material& material, bool castShadows);
  void addInstance(size_t batch, const DrawInstance& instance, bool visible);
  size_t slotIndex(const Mesh* mesh, const Material* material, int subMesh) const;

  DrawList& list_;
  DrawListStorage ownStorage_;
  DrawListStorage& storage_;
  std::unordered_map<Key, size_t, KeyHash> opaqueIndex_;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  // Instances that only cast shadows, per opaque batch, appended after the visible ones.
  std::vector<std::vector<DrawInstance>> casterOnly_;
  std::vector<Blended> blended_;
};

}  // namespace platform
