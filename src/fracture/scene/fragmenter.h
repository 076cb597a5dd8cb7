// Turns the mesh of a scene object into fragment objects: a fracture into a number of pieces by
// random planes (within the call, or spread over frames one cut a frame), and a single cut by a
// given plane. Each piece becomes a copy of a fragment template that the calling component made,
// placed under the parent it hands in. The source object itself is never changed.
//
// The operations return how many objects they made, so a caller can tell a fracture that made
// nothing (a source without triangles) and leave its object as it was.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "fracture/options/fracture_options.h"
#include "fracture/options/slice_options.h"
#include "fracture/scene/fracture_routine.h"
#include "platform/math/vec3.h"

class FragmentData;

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace fracture {

class Fragmenter {
 public:
  Fragmenter() = delete;

  // Fractures the source's mesh into options.fragmentCount pieces and makes their objects.
  // The save switch and folder go no further: nothing is written to disk.
  static int Fracture(platform::SceneObject& sourceObject, const FractureOptions& options,
                      const platform::SceneObject& fragmentTemplate, platform::Transform& parent, bool saveToDisk,
                      const std::string& saveFolderPath);

  // The same fracture as a routine that the caller advances once per frame: one cut per step,
  // the objects in the step after the last cut. onCompletion gets the number of objects made.
  static std::unique_ptr<FractureRoutine> FractureAsync(platform::SceneObject& sourceObject,
                                                        const FractureOptions& options,
                                                        const platform::SceneObject& fragmentTemplate,
                                                        platform::Transform& parent,
                                                        std::function<void(int)> onCompletion);

  // Cuts the source's mesh once, normal and origin in its local space, and makes the objects of
  // the top half, then of the bottom half.
  static int Slice(platform::SceneObject& sourceObject, platform::Vec3 sliceNormal, platform::Vec3 sliceOrigin,
                   const SliceOptions& options, const platform::SceneObject& fragmentTemplate,
                   platform::Transform& parent);

  // Makes the object (or, with floating detection, the objects) of one piece, named with the
  // counter `i`, which advances by one per object made. A piece without triangles makes nothing.
  static void CreateFragment(FragmentData& fragmentMeshData, platform::SceneObject& sourceObject,
                             const platform::SceneObject& fragmentTemplate, platform::Transform& parent,
                             bool saveToDisk, const std::string& saveFolderPath, bool detectFloatingFragments,
                             int& i);
};

// Hands every piece, oldest first, to CreateFragment with one counter starting at 0; returns the
// number of objects made.
int createFragmentObjects(std::deque<FragmentData>& pieces, platform::SceneObject& sourceObject,
                          const platform::SceneObject& fragmentTemplate, platform::Transform& parent,
                          bool detectFloatingFragments);

}  // namespace fracture
