// The quick path of reading a mesh file: the exact layout that meshToJson writes
// ({"name": ..., "vertices": [...], "subMeshes": [[...], ...]}, any white space), read straight
// into numbers without building a JSON tree, since a city's pre-fractured copies load a couple of
// megabytes of them at a scene switch. Anything else is left to the general JSON reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MeshFileData {
  std::string name;
  std::vector<float> vertices;  // 8 numbers a vertex, as written
  std::vector<std::vector<uint32_t>> subMeshes;
};

// The file's data, or nothing when the text is not in that layout (the caller then reads it as
// general JSON, which also reports what is wrong). Numbers are read as doubles and then narrowed,
// as the general reader does, so both give the same floats.
std::optional<MeshFileData> readMeshFileQuickly(std::string_view text);

}  // namespace platform
