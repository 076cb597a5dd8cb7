/*
 * Adds four component types to the global registry, then the mesh and material loaders. The
 * registered names are separate strings, so renaming a class does not change the name it is
 * registered under.
 */
#include "platform/render/register_render.h"

#include "platform/core/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

void registerRenderComponents() {
  ComponentRegistry::global().add<MeshFilter>("MeshFilter");
  ComponentRegistry::global().add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::global().add<Camera>("Camera");
  ComponentRegistry::global().add<LODGroup>("LODGroup");
  registerRenderAssetLoaders();
}

}  // namespace platform
