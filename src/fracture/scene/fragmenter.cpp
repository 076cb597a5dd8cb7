/*
 * Takes a source's mesh through cutting to finished scene objects. Fracture() and Slice() both
 * read the mesh, produce a deque of pieces and pass it to createFragmentObjects(), which calls
 * CreateFragment() for each piece; the frame-spread routine ends in the same function. A missing
 * mesh gives 0 without a log entry, while a standard exception during cutting or object making is
 * logged and also gives 0.
 */
#include "fracture/scene/fragmenter.h"

#include <exception>
#include <vector>

#include "fracture/fragment/fragment_data.h"
#include "fracture/fragment/mesh_slicer.h"
#include "fracture/scene/fracture_cutter.h"
#include "fracture/scene/fragment_naming.h"
#include "fracture/scene/fragment_parts.h"
#include "fracture/utilities/mesh_utils.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fracture {

using platform::SceneObject;
using platform::Transform;

namespace {

void logFailure(const SceneObject& source, const char* operation, const std::exception& e) {
  platform::log::error(std::string(operation) + " of " + source.name + " failed: " + e.what(), &source);
}

}  // namespace

int createFragmentObjects(std::deque<FragmentData>& pieces, SceneObject& sourceObject,
                          const SceneObject& fragmentTemplate, Transform& parent, bool detectFloatingFragments) {
  // One counter runs through all pieces, so the numbers have no gaps: if the first piece makes two
  // objects and the second none, the third starts at Fragment2.
  int i = 0;
  for (FragmentData& piece : pieces)
    Fragmenter::CreateFragment(piece, sourceObject, fragmentTemplate, parent, false, std::string(),
                               detectFloatingFragments, i);
  return i;
}

int Fragmenter::Fracture(SceneObject& sourceObject, const FractureOptions& options,
                         const SceneObject& fragmentTemplate, Transform& parent, bool /*saveToDisk*/,
                         const std::string& /*saveFolderPath*/) {
  const platform::MeshPtr mesh = meshOf(sourceObject);
  if (!mesh) return 0;
  try {
    FractureCutter cutter(*mesh, options);
    while (cutter.needsCut()) {
      cutter.cutNext(sourceObject.world().random());
      // The halves must be back in the queue before needsCut() is asked again: the first cut
      // empties the queue, and an empty queue ends the loop.
      cutter.appendPending();
    }
    return createFragmentObjects(cutter.pieces(), sourceObject, fragmentTemplate, parent, options.detectFloatingFragments);
  } catch (const std::exception& e) {
    logFailure(sourceObject, "fracture", e);
    return 0;
  }
}

std::unique_ptr<FractureRoutine> Fragmenter::FractureAsync(SceneObject& sourceObject, const FractureOptions& options,
                                                           const SceneObject& fragmentTemplate, Transform& parent,
                                                           std::function<void(int)> onCompletion) {
  // Nothing is read or cut here; the work begins with the caller's first MoveNext(). The routine
  // keeps its own copy of the options.
  return std::make_unique<FractureRoutine>(sourceObject, options, fragmentTemplate, parent, std::move(onCompletion));
}

int Fragmenter::Slice(SceneObject& sourceObject, platform::Vec3 sliceNormal, platform::Vec3 sliceOrigin,
                      const SliceOptions& options, const SceneObject& fragmentTemplate, Transform& parent) {
  const platform::MeshPtr mesh = meshOf(sourceObject);
  if (!mesh) return 0;
  try {
    FragmentData whole(*mesh);
    std::deque<FragmentData> halves;
    halves.emplace_back(0, 0);
    halves.emplace_back(0, 0);
    MeshSlicer::Slice(whole, sliceNormal, sliceOrigin, options.textureScale, options.textureOffset, halves[0],
                      halves[1]);
    return createFragmentObjects(halves, sourceObject, fragmentTemplate, parent, options.detectFloatingFragments);
  } catch (const std::exception& e) {
    logFailure(sourceObject, "slice", e);
    return 0;
  }
}

void Fragmenter::CreateFragment(FragmentData& fragmentMeshData, SceneObject& sourceObject,
                                const SceneObject& fragmentTemplate, Transform& parent, bool /*saveToDisk*/,
                                const std::string& /*saveFolderPath*/, bool detectFloatingFragments, int& i) {
  // When a cut leaves one side empty, only the other half becomes an object, and i keeps its
  // value.
  if (fragmentMeshData.triangleCount() == 0) return;
  platform::MeshPtr whole = fragmentMeshData.ToMesh();
  std::vector<platform::MeshPtr> meshes;
  if (detectFloatingFragments) meshes = MeshUtils::FindDisconnectedMeshes(*whole);
  else meshes.push_back(whole);

  const platform::MeshPtr sourceMesh = meshOf(sourceObject);
  // Mass follows the share of box volume: a source box of 2 x 2 x 2 with mass 4 and a piece box of
  // 1 x 2 x 2 give mass 2. Both boxes come from mesh bounds, without the object's scale, so their
  // ratio holds at any scale. Boxes of pieces can overlap, so the masses need not add up to the
  // source's.
  const float sourceVolume = sourceMesh ? boxVolume(sourceMesh->bounds()) : 0.0f;
  const float sourceMass = massOf(sourceObject);
  const platform::Vec3 scale = sourceObject.transform().localScale();
  platform::World& world = sourceObject.world();

  for (const platform::MeshPtr& mesh : meshes) {
    SceneObject& copy = world.instantiate(fragmentTemplate, &parent);
    copy.name = fragmentObjectName(i);
    // The copy sits unrotated at the parent's origin, so the parent's pose decides where it
    // appears; only the local scale is taken from the source.
    copy.transform().setLocalPose(platform::Vec3::zero(), platform::Quat::identity());
    copy.transform().setLocalScale(scale);
    mesh->name = platform::newGuid();
    const bool fitted = fitFragment(copy, mesh, fragmentMass(boxVolume(mesh->bounds()), sourceVolume, sourceMass));
    // The template is kept inactive so its body never simulates; each copy starts once fitted.
    copy.setActive(true);
    // A copy that could not be fitted counts too, since it exists under the parent.
    ++i;
    if (!fitted) return;
  }
}

}  // namespace fracture
