#include "game/tools/mesh_parts_prefracture.h"

#include <cmath>
#include <vector>

#include "fracture/components/prefracture.h"
#include "fracture/scene/fragment_naming.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace DefaultNamespace::Tools {

using platform::SceneObject;
using platform::Vec3;

std::vector<int> PieceCountsByVolume(const std::vector<float>& volumes, int total) {
  // Summed in double so that many small volumes are not lost beside a large one.
  double known = 0.0;
  int unknown = 0;
  for (float v : volumes) {
    if (std::isfinite(v) && v > 0.0f) known += static_cast<double>(v);
    else ++unknown;
  }
  std::vector<int> counts;
  counts.reserve(volumes.size());
  for (float v : volumes) {
    const bool usable = std::isfinite(v) && v > 0.0f;
    // Parts without a usable volume share equally what the others leave; with none usable,
    // every part gets an equal share.
    const double share = usable ? static_cast<double>(v) / (known > 0.0 ? known : 1.0)
                         : known > 0.0 ? 0.0
                                       : 1.0 / static_cast<double>(unknown);
    // Each part is rounded on its own with halves going up, so the sum can differ from total:
    // volumes 8, 4, 4 with total 10 give 5, 3, 3. A part with share 0 still gets one piece.
    const long rounded = std::lround(share * static_cast<double>(total));
    counts.push_back(rounded < 1 ? 1 : static_cast<int>(rounded));
  }
  return counts;
}

namespace {

// Borrowed pointers into the source object's children; they hold only while those children and
// their components exist.
struct MeshPart {
  SceneObject* object;
  const platform::MeshFilter* filter;
  const platform::MeshRenderer* renderer;
  float volume;
};

std::vector<MeshPart> ShownMeshParts(SceneObject& object) {
  std::vector<MeshPart> parts;
  for (platform::MeshRenderer* renderer : object.getComponentsInChildren<platform::MeshRenderer>()) {
    SceneObject& o = renderer->object();
    const auto* filter = o.getComponent<platform::MeshFilter>();
    // The object itself is skipped because only meshes below it count as parts; a renderer without
    // a mesh has nothing to fracture.
    if (&o == &object || !filter || !filter->sharedMesh()) continue;
    const Vec3 size = Vec3::scale(filter->sharedMesh()->bounds().size(), o.transform().lossyScale());
    // This is the volume of the scaled bounding box, not of the mesh. A mirrored part has a
    // negative scale, hence the absolute value: size (2, 1, 1) at scale (-1, 1, 3) gives 6. A flat
    // mesh gives 0.
    parts.push_back({&o, filter, renderer, std::fabs(size.x * size.y * size.z)});
  }
  return parts;
}

// A stand-in for one part at its world pose and scale, with what a pre-fracture reads: the
// part's mesh and materials, a collider with the object's physics material, and a body.
SceneObject& MakeStandIn(const MeshPart& part, const SceneObject& object, float mass) {
  SceneObject& standIn = part.object->world().createObject(part.object->name);
  const platform::Transform& t = part.object->transform();
  standIn.transform().setPositionAndRotation(t.position(), t.rotation());
  standIn.transform().setLocalScale(t.lossyScale());
  standIn.addComponent<platform::MeshFilter>().mesh = part.filter->mesh;
  standIn.addComponent<platform::MeshRenderer>().materials = part.renderer->materials;
  auto& collider = standIn.addComponent<platform::BoxCollider>();
  if (const auto* own = object.getComponent<platform::Collider>()) collider.setSharedMaterial(own->sharedMaterial());
  standIn.addComponent<platform::RigidBody>().setMass(mass);
  return standIn;
}

// Drawn and collision shapes are replaced together so that they stay the same; a component the
// fragment lacks is skipped.
void KeepPartMesh(SceneObject& fragment, const MeshPart& part) {
  const platform::MeshPtr& mesh = part.filter->sharedMesh();
  if (auto* filter = fragment.getComponent<platform::MeshFilter>()) filter->setSharedMesh(mesh);
  if (auto* collider = fragment.getComponent<platform::MeshCollider>()) collider->setSharedMesh(mesh);
}

}  // namespace

int PreFractureMeshParts(SceneObject& object, const std::string& copyName, int fragmentCount,
                         const std::function<void(fracture::Prefracture&)>& configure) {
  const std::vector<MeshPart> parts = ShownMeshParts(object);
  if (parts.empty()) {
    platform::log::error("pre-fracture of " + object.name + " needs a mesh of its own or shown mesh parts below it",
                         &object);
    return 0;
  }
  std::vector<float> volumes;
  float totalVolume = 0.0f;
  for (const MeshPart& part : parts) {
    volumes.push_back(part.volume);
    // One infinite or NaN volume would otherwise spoil the total, and with it the mass share of
    // every part.
    if (std::isfinite(part.volume)) totalVolume += part.volume;
  }
  const std::vector<int> counts = PieceCountsByVolume(volumes, fragmentCount);
  const auto* body = object.getComponent<platform::RigidBody>();
  const float mass = body ? body->mass() : 1.0f;

  platform::World& world = object.world();
  SceneObject& root = world.createObject(copyName);
  // Parenting comes first because keeping the world pose rewrites the local values; the pose and
  // the unit local scale are then set on top.
  root.transform().setParent(object.transform().parent(), /*keepWorld=*/true);
  root.transform().setPositionAndRotation(object.transform().position(), object.transform().rotation());
  root.transform().setLocalScale(Vec3::one());

  int made = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // With mass 100 and volumes 3 and 1 the parts get 75 and 25. A part without a finite volume
    // takes an equal share by part count, and a share of 0 is raised to the minimum fragment mass
    // below.
    const float share = totalVolume > 0.0f && std::isfinite(parts[i].volume)
                            ? parts[i].volume / totalVolume
                            : 1.0f / static_cast<float>(parts.size());
    SceneObject& standIn = MakeStandIn(parts[i], object, std::fmax(mass * share, fracture::kMinimumFragmentMass));
    auto& prefracture = standIn.addComponent<fracture::Prefracture>();
    configure(prefracture);
    // Must follow configure, which may set a fragment count of its own, as the one from
    // SetUpPreFracture does.
    prefracture.fractureOptions->fragmentCount = counts[i];
    prefracture.ComputeFracture();
    if (SceneObject* pieces = prefracture.fragmentRoot()) {
      // A copy of the child list, since moving the fragments to the new root changes the children
      // of pieces during the loop.
      const std::vector<platform::Transform*> fragments = pieces->transform().children();
      // A part left whole keeps the mesh it names (a built-in shape or a file), not a copy.
      if (counts[i] == 1 && fragments.size() == 1) KeepPartMesh(fragments.front()->object(), parts[i]);
      for (platform::Transform* fragment : fragments) {
        // The part's name goes in front, which tells apart fragments that come from differently
        // named parts.
        fragment->object().name = parts[i].object->name + fragment->object().name;
        fragment->object().layer = platform::layers::kDebris;
        fragment->setParent(&root.transform(), /*keepWorld=*/true);
        ++made;
      }
      // Destroyed only after its fragments have moved out, or they would go with it.
      world.destroyImmediate(*pieces);
    }
    world.destroyImmediate(standIn);
  }
  if (made == 0) {
    world.destroyImmediate(root);
    return 0;
  }
  // Reached only with fragments made, so a failed run leaves the object visible.
  object.setActive(false);
  return made;
}

}  // namespace DefaultNamespace::Tools
