// Pre-fracture of an object whose meshes sit on its children (a car of body, cabin and wheels,
// a building of walls and roof): each shown mesh part is fractured on its own, so every piece
// keeps its part's material, and all pieces go under one frozen copy beside the object.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fracture {
class Prefracture;
}
namespace platform {
class SceneObject;
}

namespace DefaultNamespace::Tools {

// The parts' shares of `total` pieces, in proportion to their volumes: at least one piece each,
// rounded to the nearest count. Volumes that are not finite or not positive count as equal
// shares of what is left. Returns as many counts as volumes.
std::vector<int> PieceCountsByVolume(const std::vector<float>& volumes, int total);

// Fractures every shown part below `object` that has a mesh filter with a mesh and a mesh
// renderer into frozen fragments (their share of `fragmentCount`), placed directly under a new
// root named `copyName` beside the object at its pose, then hides the object. `configure` sets
// up the pre-fracture of each part (trigger options, inside material, folder). Each piece's mass
// is its share of the object's body mass. Returns the number of fragments made; with none the
// root is removed and the object is left as it was.
int PreFractureMeshParts(platform::SceneObject& object, const std::string& copyName, int fragmentCount,
                         const std::function<void(fracture::Prefracture&)>& configure);

}  // namespace DefaultNamespace::Tools
