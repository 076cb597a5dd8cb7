/*
 * Enters the tools in the global registries under fixed strings, which must match the names used
 * in scene data.
 */
#include "game/tools/register_tools_components.h"

#include "game/tools/click_to_break.h"
#include "game/tools/export_camera_texture.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"

namespace DefaultNamespace {

void registerToolsComponents() {
  platform::ComponentRegistry::global().add<Click2Break>("Click2Break");
  platform::ComponentRegistry::global().add<ExportCameraTexture2PNG>("ExportCameraTexture2PNG");
  // Binds the handler name to the member function, so a button in scene data can start the export.
  platform::HandlerRegistry::global().add<ExportCameraTexture2PNG>("ExportCameraTexture",
                                                                   &ExportCameraTexture2PNG::ExportCameraTexture);
}

}  // namespace DefaultNamespace
